// SPDX-License-Identifier: MIT
// The parametric band row without windows: texts and parsers of frequency, gain, bandwidth
// and slope, the type table with its enabling flags and defaults, and the row's actions over
// a band record and a send function, so the order of writes is plain to see and to test.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/bandfields.h"

class CParEq;

namespace panelcore {

// Frequency steps of a twentieth of an octave over 15.625 Hz: "%3.0f" above 100 Hz, "%3.1f"
// at and below, then " Hz". Every equaliser, crossover and dynamic-equaliser row uses these.
wxString FrequencyText(int32_t step);
// Hertz as typed ("1000 Hz", "1000hz", "1000"); false for no number or one at or below 0.
bool ParseFrequency(const wxString& text, int32_t& step);
// A frequency in hertz (from a plot drag) to its step; false at or below 0.
bool FrequencyStepOfHz(double hz, int32_t& step);

// Gain steps of 0.2 dB around 76: "%+.1f dB", "-inf" for step 0.
wxString GainText(int32_t step);
bool ParseGain(const wxString& text, int32_t& step);

// How a type shows its bandwidth.
enum class BandwidthShape { QOrOctaves, LinearQ, Phase, None };
BandwidthShape ShapeOfType(int32_t type);
// mode: 0 Q, 1 octaves (the settings' choice); any other mode shows Q-or-octave types empty.
wxString BandwidthText(int32_t type, int mode, int32_t step);
// False when the type takes no typed bandwidth, or for a Q at or below 0.
bool ParseBandwidth(const wxString& text, int32_t type, int mode, int32_t& step);

// Slope steps of 0.5 dB per octave over 6: "%2.1f dB/oct".
wxString SlopeText(int32_t step);
bool ParseSlope(const wxString& text, int32_t& step);

// Which controls a type enables. Types outside the table enable no value field but keep the
// type choice and the bypass box, so a real type can still be chosen.
struct EqTypeFlags {
    bool frequency, gain, bandwidth, slope, choice, flat;
};
EqTypeFlags FlagsOfType(int32_t type);

// What choosing a type resets; the frequency only for the crossover-cell types (14 and up).
struct EqTypeDefaults {
    bool setsFrequency;
    int32_t frequency, gain, bandwidth, slope;
};
EqTypeDefaults DefaultsOfType(int32_t type);

// A type list filled from the parameter's minimum up to its maximum, the maximum excluded,
// never past the names there are.
struct TypeList {
    int32_t first = 0, count = 0;
    // -1 for a type the list does not hold.
    int Position(int32_t type) const { return type >= first && type < first + count ? int(type - first) : -1; }
    int32_t TypeAt(int position) const { return first + position; }
};
TypeList TypeListFor(const Range& param, int names);

// The four value fields of a row.
enum class EqField { Frequency, Gain, Bandwidth, Slope };
const char* KeywordOf(EqField f);  // "FREQ", "GAIN", "BAND", "SLOPE"

constexpr Range kEqFrequencyRange{0, 220};
constexpr Range kEqGainRange{1, 151};
constexpr Range kEqBandwidthRange{0, 59};
constexpr Range kEqSlopeRange{0, 12};
constexpr Range kEqTypeRange{0, 13};

// The frequency, gain and bandwidth fields every equaliser band row has, over its record's
// members.
template <class Band>
constexpr FieldSpec<Band> FrequencyField() {
    return {"FREQ", kEqFrequencyRange, &Band::frequency, 120, &PlainText<FrequencyText>, &PlainParse<ParseFrequency>};
}
template <class Band>
constexpr FieldSpec<Band> GainField(int32_t initial) {
    return {"GAIN", kEqGainRange, &Band::gain, initial, &PlainText<GainText>, &PlainParse<ParseGain>};
}
template <class Band, wxString (*text)(int32_t, int, int32_t),
          bool (*parse)(const wxString&, int32_t, int, int32_t&)>
constexpr FieldSpec<Band> BandwidthField(int32_t initial) {
    return {"BAND", kEqBandwidthRange, &Band::bandwidth, initial, &TypedText<text>, parse};
}

// One band row's working state over its record: current steps, own and parameter ranges.
// Every edit clamps, stores and sends through `send` and answers the keyword to post (empty:
// nothing to post).
class ParEqRow {
public:
    using Fields = BandFields<CParEq, EqField, 4>;
    explicit ParEqRow(SendFn send);

    // Takes the record's band index and limits and reloads the steps; null keeps the old record.
    void Bind(CParEq* band);
    CParEq* Band() const { return m_band; }
    int BandIndex() const { return m_index; }
    // Steps from the record, unclamped.
    void Reload();

    int32_t Step(EqField f) const { return m_fields.Step(f); }
    int32_t Type() const { return m_type; }
    bool Flat() const { return m_flat; }
    wxString Text(EqField f, int mode) const { return m_fields.Text(f, m_type, mode); }
    // The band's parameter of a field; only with a band bound.
    const CBaseData& ParamOf(EqField f) const { return m_fields.Param(*m_band, f); }
    Range TypeLimits() const { return m_typeParam; }
    EqTypeFlags Flags() const { return FlagsOfType(m_type); }
    // The type choice is usable only with the bypass box set and the type's choice flag.
    bool TypeChoiceEnabled() const { return m_flat && Flags().choice; }

    // Enter or focus loss after an edit: a text that does not parse changes nothing.
    wxString Commit(EqField f, const wxString& text, int mode);
    // Spin button or arrow key: one step up (+1) or down (-1), clamped, sent even when unchanged.
    wxString Stepped(EqField f, int direction);
    wxString ChooseType(int32_t type);
    wxString SetFlat(bool flat);
    // The "d" button.
    wxString SetDefaults();
    // A plot drag; "" when the drag is ignored.
    wxString Drag(const wxString& keyword, long value, bool frequencyDrag, bool gainDrag);

    // The six values of another band, clamped as if typed ("SETDEFAULT").
    wxString CopyBandFrom(const CParEq& source);
    // One change of this band onto the same band of another block, unclamped. False for a
    // keyword that changes nothing.
    bool CopyParameterTo(CParEq& target, const wxString& keyword);

private:
    void Set(EqField f, int32_t step);  // clamps, stores and sends
    void SendTypeDefaults(CParEq& target, int32_t type, bool withFrequency, bool andOwnSteps);

    SendFn m_send;
    CParEq* m_band = nullptr;
    int m_index = 0;
    Fields m_fields;
    int32_t m_type = 0;
    bool m_flat = false;
    Range m_typeParam = kEqTypeRange, m_flatParam{0, 1};
};

// The rows a register refresh reaches: all for a block kind or register of 256, else the row
// of the register (`registersPerRow` each), none for registers past the rows. Another node's
// refresh (id neither the own one nor 256) reaches none. Bit r set for row r.
unsigned RowsToRefresh(int32_t nodeId, int32_t ownId, int32_t kind, int32_t reg, int rows, int registersPerRow);

// Whether highlighting `active` returns `row` to the normal colour: every other row, all rows
// for an active index outside 0..rows-1.
inline bool ClearsRow(int active, int row, int rows) { return active < 0 || active >= rows || row != active; }

}  // namespace panelcore
