// SPDX-License-Identifier: MIT
#include "panels/core/xovercore.h"

#include <climits>
#include "model/blocks/bands.h"
#include "model/blocks/basedata.h"
#include "panels/core/panel_env.h"

namespace panelcore {

// Maps a crossover type code to direction and slope and back, and carries out one row's edits on a
// bound cell. The row holds its own copies of frequency and type: an edit clamps the new value,
// keeps it and hands it to m_send with the cell's parameter. The actions that return a keyword
// return an empty one while no cell is bound. High-pass slope 3 gives code 15, low-pass slope 3
// gives 3.
int32_t XoverTypeOf(int direction, int slope) {
    if (slope <= 0) return 0;
    return direction == kHighPass ? slope + 12 : slope;
}

XoverChoices XoverChoicesOf(int32_t type, int filter) {
    if (type >= 1 && type <= 12) return {kLowPass, int(type)};
    if (type >= 13 && type <= 24) return {kHighPass, int(type - 12)};
    // Code 0 is flat with slope 0; any other code that gets here, such as 25, has slope -1.
    return {filter == 0 ? kHighPass : kLowPass, type == 0 ? 0 : -1};
}

void XovEqRow::Bind(CXovEq* cell) {
    if (!cell) return;
    m_cell = cell;
    m_filter = cell->graph.band;
    const int32_t c = cell->graph.channel;
    m_output = c >= 128 && c < 256 ? c - 128 : -1;
    m_freqParam = {cell->frequency.global.min, cell->frequency.global.max};
    m_typeParam = {cell->type.global.min, cell->type.global.max};
    Reload();
}

void XovEqRow::Reload() {
    if (!m_cell) return;
    m_freq = m_cell->frequency.value;
    m_type = m_cell->type.value;
}

// Dereferences m_cell, so each caller checks it first.
void XovEqRow::SetFrequency(int32_t step) {
    m_freq = ClampTwice(step, kXoverFrequencyRange, m_freqParam, PanelEnv().Options());
    m_send(m_cell->frequency, m_freq);
}

wxString XovEqRow::CommitFrequency(const wxString& text) {
    if (!m_cell) return wxString();
    int32_t step = 0;
    if (ParseFrequency(text, step)) SetFrequency(step);
    return "FREQ";
}

wxString XovEqRow::StepFrequency(int direction) {
    if (!m_cell) return wxString();
    // The sum is made in double, so stepping cannot overflow int32 before the clamp sees it.
    SetFrequency(StepFromDouble(double(m_freq) + direction, {INT32_MIN + 1, INT32_MAX - 1}));
    return "FREQ";
}

wxString XovEqRow::ChooseType(int32_t type) {
    if (!m_cell) return wxString();
    m_type = ClampTwice(type, kXoverTypeRange, m_typeParam, PanelEnv().Options());
    m_send(m_cell->type, m_type);
    return "TYPE";
}

wxString XovEqRow::Drag(const wxString& keyword, long value, bool frequencyDrag) {
    int32_t step = 0;
    if (!m_cell || keyword != "FREQ" || !frequencyDrag || !FrequencyStepOfHz(double(value), step)) return wxString();
    SetFrequency(step);
    return "FREQ";
}

wxString XovEqRow::CopyFilterFrom(const CXovEq& source) {
    if (!m_cell) return wxString();
    SetFrequency(source.frequency.value);
    ChooseType(source.type.value);
    return "SETDEFAULT";
}

bool XovEqRow::CopyParameterTo(CXovEq& target, const wxString& keyword) const {
    if (!m_cell) return false;
    const bool freq = keyword == "FREQ" || keyword == "SETDEFAULT";
    const bool type = keyword == "TYPE" || keyword == "SETDEFAULT";
    // Sends the row's held values, which Reload last read or an edit last set, and leaves the row
    // itself unchanged.
    if (freq) m_send(target.frequency, m_freq);
    if (type) m_send(target.type, m_type);
    return freq || type;
}

}  // namespace panelcore
