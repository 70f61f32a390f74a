// SPDX-License-Identifier: MIT
// The typed value fields of an equaliser band row (the parametric and the dynamic one): per
// field its keyword, hard range, the record's own limits, text and parser; the current steps,
// and a set that clamps to both ranges, stores and sends. The rows give their field table.
#pragma once
#include <cstdint>
#include <functional>
#include <wx/string.h>
#include "panels/core/valuecore.h"

class CBaseData;
class COptions;

namespace panelcore {

// Stores a value in a parameter and writes it to the device (StoreAndSend in the panels).
using SendFn = std::function<void(CBaseData& param, int32_t value)>;

// A parameter's own limits; a value clamped into a range.
Range LimitsOf(const CBaseData& param);
inline int32_t ClampToLimits(int32_t v, const Range& r) { return v > r.max ? r.max : (v < r.min ? r.min : v); }

// One typed field of a band record.
template <class Band>
struct FieldSpec {
    const char* keyword;
    Range hard;
    CBaseData Band::*param;
    int32_t initial;
    wxString (*text)(int32_t step, int32_t type, int mode);
    bool (*parse)(const wxString& text, int32_t type, int mode, int32_t& step);
};

// A field's text and parser that need neither the band type nor the display mode.
template <wxString (*text)(int32_t)>
wxString PlainText(int32_t step, int32_t, int) {
    return text(step);
}
// A text that depends on the band type and the display mode, as the texts take them.
template <wxString (*text)(int32_t type, int mode, int32_t step)>
wxString TypedText(int32_t step, int32_t type, int mode) {
    return text(type, mode, step);
}
template <bool (*parse)(const wxString&, int32_t&)>
bool PlainParse(const wxString& text, int32_t, int, int32_t& step) {
    return parse(text, step);
}

// `Field` numbers the fields from 0; `type` and `mode` are the row's band type and the
// settings' bandwidth display mode, for the fields whose text depends on them.
template <class Band, class Field, int N>
class BandFields {
public:
    using Table = FieldSpec<Band>[N];

    explicit BandFields(const Table& fields) : m_specs(fields) {
        for (int i = 0; i < N; ++i) {
            m_steps[i] = fields[i].initial;
            m_limits[i] = fields[i].hard;
        }
    }

    static const char* Keyword(const Table& fields, Field f) { return Valid(f) ? fields[int(f)].keyword : ""; }
    const char* Keyword(Field f) const { return Keyword(m_specs, f); }
    int32_t Step(Field f) const { return Valid(f) ? m_steps[int(f)] : 0; }
    void Store(Field f, int32_t step) {
        if (Valid(f)) m_steps[int(f)] = step;
    }
    wxString Text(Field f, int32_t type, int mode) const {
        return Valid(f) ? m_specs[int(f)].text(m_steps[int(f)], type, mode) : wxString();
    }
    // The text of any step of a field, and the field's hard range.
    wxString TextAt(Field f, int32_t step, int32_t type, int mode) const {
        return Valid(f) ? m_specs[int(f)].text(step, type, mode) : wxString();
    }
    Range Hard(Field f) const { return Valid(f) ? m_specs[int(f)].hard : Range{0, 0}; }
    bool Parse(Field f, const wxString& text, int32_t type, int mode, int32_t& step) const {
        return Valid(f) && m_specs[int(f)].parse(text, type, mode, step);
    }

    const CBaseData& Param(const Band& band, Field f) const { return band.*m_specs[int(f)].param; }
    // The record's limits of every field.
    void TakeLimits(const Band& band) {
        for (int i = 0; i < N; ++i) m_limits[i] = LimitsOf(band.*m_specs[i].param);
    }
    // The steps from the record, unclamped.
    void Reload(const Band& band) {
        for (int i = 0; i < N; ++i) m_steps[i] = (band.*m_specs[i].param).value;
    }
    int32_t Clamped(Field f, int32_t step, const COptions& options) const {
        return Valid(f) ? ClampTwice(step, m_specs[int(f)].hard, m_limits[int(f)], options) : step;
    }
    // Clamps to both ranges, keeps the step and sends it as the band's parameter.
    void Set(Field f, Band& band, int32_t step, const COptions& options, const SendFn& send) {
        if (!Valid(f)) return;
        const int32_t v = Clamped(f, step, options);
        m_steps[int(f)] = v;
        send(band.*m_specs[int(f)].param, v);
    }

private:
    static bool Valid(Field f) { return int(f) >= 0 && int(f) < N; }

    const Table& m_specs;
    int32_t m_steps[N];
    Range m_limits[N];
};

}  // namespace panelcore
