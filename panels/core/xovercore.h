// SPDX-License-Identifier: MIT
// The crossover filter rows without windows: the type as one code or as direction and slope,
// and the row's actions over a cell record and a send function.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/eqcore.h"

class CXovEq;

namespace panelcore {

constexpr Range kXoverFrequencyRange{0, 220};
constexpr Range kXoverTypeRange{0, 25};
constexpr int kXoverTypeNames = 25;  // "Flat (Not Active)", 12 low-pass, 12 high-pass
constexpr int kXoverSlopes = 13;     // "Flat (Not Active)" and the 12 slopes of each direction

enum XoverDirection { kLowPass = 0, kHighPass = 1 };

// Slope 0 is flat whatever the direction; high-pass codes follow the twelve low-pass ones.
int32_t XoverTypeOf(int direction, int slope);
struct XoverChoices {
    int direction;  // kLowPass or kHighPass
    int slope;      // -1 for a code that names no filter
};
// A flat filter shows high-pass in the first filter's row and low-pass in the second's.
XoverChoices XoverChoicesOf(int32_t type, int filter);

// One crossover cell row: frequency and type with their own and parameter ranges.
class XovEqRow {
public:
    explicit XovEqRow(SendFn send) : m_send(std::move(send)) {}

    void Bind(CXovEq* cell);  // null keeps the old record
    CXovEq* Cell() const { return m_cell; }
    int Filter() const { return m_filter; }
    // The output the cell belongs to (0 for the first), -1 when it is no output's.
    int Output() const { return m_output; }
    void Reload();

    int32_t Frequency() const { return m_freq; }
    int32_t Type() const { return m_type; }
    Range TypeLimits() const { return m_typeParam; }

    wxString CommitFrequency(const wxString& text);  // "FREQ" even when the text is refused
    wxString StepFrequency(int direction);
    wxString ChooseType(int32_t type);
    // Only "FREQ" drags, only with the frequency drag on; "" when ignored.
    wxString Drag(const wxString& keyword, long value, bool frequencyDrag);

    // Frequency then type of another cell, clamped ("SETDEFAULT").
    wxString CopyFilterFrom(const CXovEq& source);
    // "FREQ", "TYPE", "SETDEFAULT" (frequency then type) onto another cell, unclamped; false for
    // a keyword that changes nothing.
    bool CopyParameterTo(CXovEq& target, const wxString& keyword) const;

private:
    void SetFrequency(int32_t step);

    SendFn m_send;
    CXovEq* m_cell = nullptr;
    int m_filter = 0, m_output = -1;
    int32_t m_freq = 120, m_type = 0;
    Range m_freqParam = kXoverFrequencyRange, m_typeParam = kXoverTypeRange;
};

}  // namespace panelcore
