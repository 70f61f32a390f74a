// SPDX-License-Identifier: MIT
// The dynamic-equaliser band without windows: threshold texts, time presets, the type flags,
// and the band's actions over its record and a send function (frequency, gain and the
// parametric bandwidth are the parametric row's).
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/eqcore.h"

class CDynEq;

namespace panelcore {

// Threshold steps of 0.2 dB (single precision) over -23 dB: "%+2.1f dB".
double DbFromIndexBase23(int32_t step);
int32_t DbToStepsFromMinus23(double db);
wxString ThresholdText(int32_t step);
bool ParseThreshold(const wxString& text, int32_t& step);

// Type 0 shows its width as Q or octaves and takes it typed; the shelves (1, 2) show a fixed
// shelf Q and take none; any other type shows nothing.
wxString DynBandwidthText(int32_t type, int mode, int32_t step);
bool ParseDynBandwidth(const wxString& text, int32_t type, int mode, int32_t& step);

constexpr int kTimePresets = 7;
// The preset shown for an attack step; attack and release of a preset (0 for one outside 0..6).
int TimePresetFromAttack(int32_t attack);
int32_t TimeOfPreset(int preset);

struct DynTypeFlags {
    bool frequency, gain, bandwidth, type, threshold, time, inverse, side, on;
};
// Types outside 0..2 get the shelves' flags, so a real type can still be chosen.
DynTypeFlags DynFlagsOfType(int32_t type);

enum class DynField { Frequency, Gain, Bandwidth, Threshold };
const char* KeywordOf(DynField f);  // "FREQ", "GAIN", "BAND", "THRESH"

constexpr Range kDynTypeRange{0, 2};
constexpr Range kDynThresholdRange{0, 220};

class DynEqRow {
public:
    using Fields = BandFields<CDynEq, DynField, 4>;
    explicit DynEqRow(SendFn send);

    void Bind(CDynEq* band);  // null keeps the old record
    CDynEq* Band() const { return m_band; }
    int BandIndex() const { return m_index; }
    void Reload();

    int32_t Step(DynField f) const { return m_fields.Step(f); }
    int32_t Type() const { return m_type; }
    int Preset() const { return m_preset; }
    int32_t Inverse() const { return m_inverse; }
    int32_t Side() const { return m_side; }
    bool On() const { return m_on; }
    Range TypeLimits() const { return m_typeParam; }
    DynTypeFlags Flags() const { return DynFlagsOfType(m_type); }
    wxString Text(DynField f, int mode) const { return m_fields.Text(f, m_type, mode); }
    wxString TextAt(DynField f, int32_t step, int mode) const { return m_fields.TextAt(f, step, m_type, mode); }
    Range HardRange(DynField f) const { return m_fields.Hard(f); }
    // The band's parameter of a field; only with a band bound.
    const CBaseData& ParamOf(DynField f) const { return m_fields.Param(*m_band, f); }

    wxString Commit(DynField f, const wxString& text, int mode);  // the keyword, even when refused
    wxString Stepped(DynField f, int direction);
    // The type, then gain 76 and bandwidth 19 unclamped.
    wxString ChooseType(int32_t type);
    wxString ChooseTime(int preset);
    wxString SetInverse(int32_t v);  // "INV"
    wxString SetSide(int32_t v);     // "SIDE"
    wxString SetOn(bool on);         // "BYPASS"
    wxString Drag(const wxString& keyword, long value, bool frequencyDrag, bool gainDrag);

    // All ten values of another band, clamped ("SETDEFAULT").
    wxString CopyBandFrom(const CDynEq& source);
    // One change onto the same band of another block, unclamped; false for a keyword that
    // changes nothing.
    bool CopyParameterTo(CDynEq& target, const wxString& keyword) const;

private:
    void Set(DynField f, int32_t step);
    void SendPreset(CDynEq& target, int preset) const;
    void SendLimited(CBaseData& p, int32_t v) const;

    SendFn m_send;
    CDynEq* m_band = nullptr;
    int m_index = 0;
    Fields m_fields;
    int32_t m_type = 0;
    int m_preset = 0;
    int32_t m_inverse = 0, m_side = 0;
    bool m_on = false;
    Range m_typeParam = kDynTypeRange;
};

}  // namespace panelcore
