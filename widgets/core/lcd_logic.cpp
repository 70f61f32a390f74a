// SPDX-License-Identifier: MIT
#include "widgets/core/lcd_logic.h"

namespace zwxcore {

// Keeps the display's four lines and, in Update, copies them to the shown ones and picks colours
// by state. SetContent and SetState both end there, while the constructor only stores, so the
// placeholders stay until one of them is called. A row outside the four has an empty label.
const char* LcdLogic::Label(int row) {
    static const char* const kLabels[kRows] = {"NAME", "PRESET", "SPLM", "GROUP"};
    return row >= 0 && row < kRows ? kLabels[row] : "";
}

// The lines are filled in the order of Row, with splm before group, unlike the parameters.
LcdLogic::LcdLogic(int model, int state, const wxString& name, const wxString& preset, const wxString& group,
                   const wxString& splm)
    : m_model(model), m_state(state), m_lines{name, preset, splm, group} {}

void LcdLogic::SetContent(int model, int state, const wxString& name, const wxString& preset, const wxString& group,
                          const wxString& splm) {
    m_model = model;
    m_state = state;
    m_lines[kName] = name;
    m_lines[kPreset] = preset;
    m_lines[kSplm] = splm;
    m_lines[kGroup] = group;
    Update();
}

void LcdLogic::SetState(int state) {
    m_state = state;
    Update();
}

void LcdLogic::Update() {
    // Any other state leaves the colours as they were.
    if (m_state == kStateNormal) {
        m_coloured = true;
        m_background = {30, 100, 220};
        m_foreground = {255, 255, 255};
    } else if (m_state == kStateUpdate) {
        m_coloured = true;
        m_background = {180, 180, 180};
        m_foreground = {0, 0, 0};
        // This overwrites the stored lines, so the earlier texts return only with a new
        // SetContent.
        m_lines[kName] = m_model == kModelTq53 ? " TQ530 " : " TQ510 ";
        m_lines[kPreset] = " UPDATE MODE!";
        m_lines[kGroup].clear();
        m_lines[kSplm].clear();
    }
    for (int r = 0; r < kRows; ++r) m_shown[r] = m_lines[r];
    if (m_model != kModelTq53) m_groupShown = false;
}

}  // namespace zwxcore
