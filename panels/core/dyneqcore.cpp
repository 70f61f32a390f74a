// SPDX-License-Identifier: MIT
#include "panels/core/dyneqcore.h"

#include <climits>
#include <cmath>
#include "model/blocks/bands.h"
#include "model/blocks/basedata.h"
#include "model/blocks/eqscales.h"
#include "panels/core/panel_env.h"

namespace panelcore {

namespace {

// Runs one dynamic equaliser band: typed texts, clicks, drags and copies become steps that go out
// through the send function, and the row's actions return a keyword naming the change. Bind must
// come first, since without a band the actions return empty. It takes the limits and lets Reload
// fill the cached values the panel shows. CopyParameterTo takes such a keyword and repeats the
// change on another band. Set and SendLimited apply limits, while direct sends go out as they are.
constexpr Range kAnyStep{INT32_MIN + 1, INT32_MAX - 1};
// Must stay ascending: TimePresetFromAttack uses each time as the upper bound of its preset.
const int32_t kPresetTimes[kTimePresets] = {0, 3, 7, 19, 39, 79, 99};

}  // namespace

// Step 115 is 0 dB and step 220 is +21 dB.
double DbFromIndexBase23(int32_t step) { return step * double(0.2f) - 23.0; }

// Rounds to the nearest step: 0 dB gives 23 / 0.2 = 115. The wide range leaves the real limits to
// the row's Set.
int32_t DbToStepsFromMinus23(double db) { return StepFromDouble(std::floor((db + 23.0) / 0.2 + 0.5), kAnyStep); }

wxString ThresholdText(int32_t step) { return LevelText(DbFromIndexBase23(step)); }

bool ParseThreshold(const wxString& text, int32_t& step) {
    double db = 0;
    if (!ParseTyped(text, {"db"}, db)) return false;
    step = DbToStepsFromMinus23(db);
    return true;
}

// The parametric row's shapes: its type 0 for the dynamic band's type 0, a fixed shelf (type 2)
// for the dynamic shelves, none for anything else.
static int32_t ParametricTypeOf(int32_t type) { return type == 0 ? 0 : (type == 1 || type == 2 ? 2 : -1); }

wxString DynBandwidthText(int32_t type, int mode, int32_t step) {
    return BandwidthText(ParametricTypeOf(type), mode, step);
}

// The type is tested first, so for a shelf the text is not even parsed and step keeps its value.
bool ParseDynBandwidth(const wxString& text, int32_t type, int mode, int32_t& step) {
    return type == 0 && ParseBandwidth(text, 0, mode, step);
}

// Takes the first preset whose time is not below the attack: 4 gives preset 2 (time 7). Anything
// above 79 falls through to the last preset.
int TimePresetFromAttack(int32_t attack) {
    for (int p = 0; p < kTimePresets - 1; ++p)
        if (attack <= kPresetTimes[p]) return p;
    return kTimePresets - 1;
}

int32_t TimeOfPreset(int preset) { return preset >= 0 && preset < kTimePresets ? kPresetTimes[preset] : 0; }

DynTypeFlags DynFlagsOfType(int32_t type) {
    // Filled by position in the order of DynTypeFlags; only the third, bandwidth, depends on the
    // type.
    return {true, true, type == 0, true, true, true, true, true, true};
}

namespace {
// The rows follow the order of DynField. The 76 and 19 here are the same steps that ChooseType
// sends.
constexpr DynEqRow::Fields::Table kFields = {
    FrequencyField<CDynEq>(), GainField<CDynEq>(76), BandwidthField<CDynEq, DynBandwidthText, ParseDynBandwidth>(19),
    {"THRESH", kDynThresholdRange, &CDynEq::threshold, 120, &PlainText<ThresholdText>, &PlainParse<ParseThreshold>},
};
}  // namespace

const char* KeywordOf(DynField f) { return DynEqRow::Fields::Keyword(kFields, f); }

DynEqRow::DynEqRow(SendFn send) : m_send(std::move(send)), m_fields(kFields) {}

// The row keeps the pointer without owning the record, so the band must outlive its use here. The
// type's limits are cached at this point, whereas SendLimited reads a parameter's limits at each
// call.
void DynEqRow::Bind(CDynEq* band) {
    if (!band) return;
    m_band = band;
    m_index = band->graph.band;
    m_fields.TakeLimits(*band);
    m_typeParam = LimitsOf(band->type);
    Reload();
}

void DynEqRow::Reload() {
    if (!m_band) return;
    m_type = m_band->type.value;
    m_fields.Reload(*m_band);
    // The preset is judged from the attack alone; a differing release does not show.
    m_preset = TimePresetFromAttack(m_band->attack.value);
    m_inverse = m_band->inverse.value;
    m_side = m_band->sideChain.value;
    // A bypass value of 1 means the band is on, matching what SetOn sends.
    m_on = m_band->bypass.value == 1;
}

// Dereferences the band unchecked, so each caller tests m_band first.
void DynEqRow::Set(DynField f, int32_t step) { m_fields.Set(f, *m_band, step, PanelEnv().Options(), m_send); }

void DynEqRow::SendLimited(CBaseData& p, int32_t v) const { m_send(p, ClampToLimits(v, LimitsOf(p))); }

wxString DynEqRow::Commit(DynField f, const wxString& text, int mode) {
    if (!m_band) return wxString();
    int32_t step = 0;
    // A refused text sends nothing, yet the keyword is still returned; only a missing band gives
    // an empty string.
    if (m_fields.Parse(f, text, m_type, mode, step)) Set(f, step);
    return KeywordOf(f);
}

wxString DynEqRow::Stepped(DynField f, int direction) {
    if (!m_band) return wxString();
    // Added as doubles so that a step near the int32 limit cannot overflow; Set then applies the
    // limits.
    Set(f, StepFromDouble(double(Step(f)) + direction, kAnyStep));
    return KeywordOf(f);
}

wxString DynEqRow::ChooseType(int32_t type) {
    if (!m_band) return wxString();
    m_type = ClampTwice(type, kDynTypeRange, m_typeParam, PanelEnv().Options());
    m_send(m_band->type, m_type);
    // Store changes the row's own steps and m_send passes the same numbers on, which bypasses the
    // clamping in Set.
    m_fields.Store(DynField::Gain, 76);
    m_fields.Store(DynField::Bandwidth, 19);
    m_send(m_band->gain, 76);
    m_send(m_band->bandwidth, 19);
    return "TYPE";
}

// Sends one time to both attack and release, unclamped, for copying onto another band.
void DynEqRow::SendPreset(CDynEq& target, int preset) const {
    m_send(target.attack, TimeOfPreset(preset));
    m_send(target.release, TimeOfPreset(preset));
}

wxString DynEqRow::ChooseTime(int preset) {
    if (!m_band) return wxString();
    // Keeps the choice as given until the next Reload derives it from the attack again. If the
    // limits cut preset 4's 39 down to 10, the record then reads as preset 3.
    m_preset = preset;
    SendLimited(m_band->attack, TimeOfPreset(preset));
    SendLimited(m_band->release, TimeOfPreset(preset));
    return "TIME";
}

wxString DynEqRow::SetInverse(int32_t v) {
    if (!m_band) return wxString();
    // The row shows v as given; only the value sent is limited.
    m_inverse = v;
    SendLimited(m_band->inverse, v);
    return "INV";
}

wxString DynEqRow::SetSide(int32_t v) {
    if (!m_band) return wxString();
    m_side = v;
    SendLimited(m_band->sideChain, v);
    return "SIDE";
}

wxString DynEqRow::SetOn(bool on) {
    if (!m_band) return wxString();
    m_on = on;
    SendLimited(m_band->bypass, on ? 1 : 0);
    return "BYPASS";
}

wxString DynEqRow::Drag(const wxString& keyword, long value, bool frequencyDrag, bool gainDrag) {
    if (!m_band) return wxString();
    int32_t step = 0;
    if (keyword == "FREQ") {
        // The value is an absolute frequency in Hz. A refused drag returns an empty string, which
        // CopyParameterTo turns down in its turn.
        if (!frequencyDrag || !FrequencyStepOfHz(double(value), step)) return wxString();
        Set(DynField::Frequency, step);
        return "FREQ";
    }
    if (keyword == "GAIN") {
        if (!gainDrag || !IndexFromGain(double(value), 0.2, step)) return wxString();
        Set(DynField::Gain, step);
        return "GAIN";
    }
    if (keyword == "BANDSHAPE") {
        // gainDrag covers the width as well, and only type 0 has a width that can change.
        if (!gainDrag || m_type != 0) return wxString();
        // Unlike the other two, this value is a change relative to the current step. The keyword
        // returned is "BAND", the name CopyParameterTo knows, not "BANDSHAPE".
        Set(DynField::Bandwidth, StepFromDouble(double(Step(DynField::Bandwidth)) + double(value), kAnyStep));
        return "BAND";
    }
    return wxString();
}

wxString DynEqRow::CopyBandFrom(const CDynEq& s) {
    if (!m_band) return wxString();
    Set(DynField::Frequency, s.frequency.value);
    Set(DynField::Gain, s.gain.value);
    Set(DynField::Bandwidth, s.bandwidth.value);
    Set(DynField::Threshold, s.threshold.value);
    // Sets the type directly because ChooseType would overwrite the gain and bandwidth just copied
    // with 76 and 19.
    m_type = ClampTwice(s.type.value, kDynTypeRange, m_typeParam, PanelEnv().Options());
    m_send(m_band->type, m_type);
    SendLimited(m_band->attack, s.attack.value);
    SendLimited(m_band->release, s.release.value);
    SendLimited(m_band->inverse, s.inverse.value);
    SendLimited(m_band->sideChain, s.sideChain.value);
    SendLimited(m_band->bypass, s.bypass.value);
    // Preset, inverse, side and on are not set above, so they are taken from the record once the
    // sends are done.
    Reload();
    return "SETDEFAULT";
}

bool DynEqRow::CopyParameterTo(CDynEq& t, const wxString& keyword) const {
    if (!m_band) return false;
    const CDynEq& own = *m_band;
    const struct {
        const char* keyword;
        CBaseData CDynEq::*param;
    } plain[] = {
        {"FREQ", &CDynEq::frequency}, {"GAIN", &CDynEq::gain},      {"BAND", &CDynEq::bandwidth},
        {"TYPE", &CDynEq::type},      {"THRESH", &CDynEq::threshold}, {"ATK", &CDynEq::attack},
        {"REL", &CDynEq::release},    {"INV", &CDynEq::inverse},    {"SIDE", &CDynEq::sideChain},
        {"BYPASS", &CDynEq::bypass},
    };
    // These keywords map to one parameter each, sent with the own record's value; "ATK" and "REL"
    // therefore copy the exact times.
    for (const auto& p : plain) {
        if (keyword != p.keyword) continue;
        m_send(t.*p.param, (own.*p.param).value);
        return true;
    }
    // "TIME" and "SETDEFAULT" copy the preset instead of the exact times: an own attack of 4
    // reaches the target as 7, for attack and release alike.
    const int preset = TimePresetFromAttack(own.attack.value);
    if (keyword == "TIME") {
        SendPreset(t, preset);
        return true;
    }
    // Any other keyword, the empty one included, sends nothing.
    if (keyword != "SETDEFAULT") return false;
    for (CBaseData CDynEq::*p : {&CDynEq::frequency, &CDynEq::gain, &CDynEq::bandwidth, &CDynEq::type,
                                 &CDynEq::threshold, &CDynEq::inverse, &CDynEq::sideChain})
        m_send(t.*p, (own.*p).value);
    SendPreset(t, preset);
    m_send(t.bypass, own.bypass.value);
    return true;
}

}  // namespace panelcore
