// SPDX-License-Identifier: MIT
#include "panels/core/eqcore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include "model/blocks/bands.h"
#include "model/blocks/basedata.h"
#include "model/blocks/eqscales.h"
#include "panels/core/panel_env.h"

namespace panelcore {

namespace {

// Turns the steps of a parametric band into text and back, and runs the edits of one band row.
// Typed text is parsed to a step, then Set clamps, stores and sends it. The band type selects the
// bandwidth format, the usable fields and the defaults. Bind must supply a band first, since the
// actions do nothing without one. The keyword an action returns is one that CopyParameterTo
// understands, so the same change can be repeated on another band.
constexpr double kBaseHz = 15.625;
// Only keeps a parsed number inside int32_t. The field's real limits are applied later, in
// ParEqRow::Set.
constexpr Range kAnyStep{INT32_MIN + 1, INT32_MAX - 1};

int32_t Rounded(double v) { return StepFromDouble(std::floor(v + 0.5), kAnyStep); }

constexpr ParEqRow::Fields::Table kFields = {
    FrequencyField<CParEq>(), GainField<CParEq>(75), BandwidthField<CParEq, BandwidthText, ParseBandwidth>(20),
    {"SLOPE", kEqSlopeRange, &CParEq::slope, 0, &PlainText<SlopeText>, &PlainParse<ParseSlope>},
};

// Frequency, gain, bandwidth, slope, type choice, bypass box.
const EqTypeFlags kFlags[14] = {
    {true, true, true, false, true, true},   {true, false, true, false, true, true},
    {true, true, false, false, true, true},  {true, true, false, false, true, true},
    {true, true, false, true, true, true},   {true, true, false, false, true, true},
    {true, true, false, false, true, true},  {true, true, false, true, true, true},
    {true, false, true, false, true, true},  {true, false, true, false, true, true},
    {true, false, true, false, true, true},  {true, false, true, false, true, true},
    {true, false, true, false, true, true},  {true, false, false, true, true, true},
};

// Gain, bandwidth, slope by type 0..13.
const int32_t kDefaults[14][3] = {
    {76, 19, 0}, {0, 19, 0},  {76, 52, 0}, {76, 52, 12}, {76, 52, 0},  {76, 52, 0},  {76, 52, 12},
    {76, 52, 0}, {76, 52, 0}, {76, 19, 0}, {76, 52, 0},  {76, 14, 0},  {76, 52, 12}, {76, 52, 12},
};

}  // namespace

// Step 120 is six octaves above the base, 15.625 * 64 = 1000 Hz; the top step 220 is eleven
// octaves, 32000 Hz.
wxString FrequencyText(int32_t step) {
    const double hz = ScaleByTwentiethOctaves(kBaseHz, step);
    return FormatNumber(hz > 100.0 ? "%3.0f" : "%3.1f", hz) + " Hz";
}

bool FrequencyStepOfHz(double hz, int32_t& step) {
    // Written as a negated comparison so that NaN is refused too. The step is left alone on
    // failure.
    if (!(hz > 0.0)) return false;
    step = TwentiethOctaveIndex(kBaseHz, hz);
    return true;
}

bool ParseFrequency(const wxString& text, int32_t& step) {
    double hz = 0;
    return ParseTyped(text, {"hz"}, hz) && FrequencyStepOfHz(hz, step);
}

// Step 76 is 0 dB, step 1 is -15.0 dB and step 151 is +15.0 dB. Step 0 lies below the editable
// range but is the default gain of type 1.
wxString GainText(int32_t step) {
    if (step == 0) return "-inf";
    return FormatNumber("%+.1f", GainFromIndex(step, 0.2)) + " dB";
}

bool ParseGain(const wxString& text, int32_t& step) {
    double db = 0;
    return ParseTyped(text, {"db"}, db) && IndexFromGain(db, 0.2, step);
}

BandwidthShape ShapeOfType(int32_t type) {
    switch (type) {
        case 0: case 1: case 9: return BandwidthShape::QOrOctaves;
        case 11: return BandwidthShape::Phase;
        default: return type >= 2 && type <= 13 ? BandwidthShape::LinearQ : BandwidthShape::None;
    }
}

wxString BandwidthText(int32_t type, int mode, int32_t step) {
    switch (ShapeOfType(type)) {
        case BandwidthShape::QOrOctaves: {
            // The +1 keeps n above zero for steps from 0 up, so the Q formula does not divide by
            // zero. Step 19 is n = 1 octave, which gives 1.414 / (2 - 1), shown as 1.41.
            const double n = (step + 1) * 0.05;
            if (mode == 0) return FormatNumber("%.2f", std::pow(2.0, n / 2) / (std::pow(2.0, n) - 1)) + " (Q)";
            if (mode == 1) return FormatNumber("%.2f", n) + " oct";
            return wxString();
        }
        // Runs downwards: step 0 is 3.30, step 52 is 0.70 and step 59 is 0.35.
        case BandwidthShape::LinearQ: return FormatNumber("%.2f", 3.3 - 0.05 * step) + " (Q)";
        case BandwidthShape::Phase:
            // Each step is 3 degrees, so step 14 shows -45 and step 58 shows -177. Step 59 would
            // reach -180 and is shown as -179 instead.
            return FormatNumber("%3.0f", step >= 59 ? -179.0 : -3.0 * (step + 1)) + wxString::FromUTF8("°");
        case BandwidthShape::None: break;
    }
    return wxString();
}

bool ParseBandwidth(const wxString& text, int32_t type, int mode, int32_t& step) {
    double x = 0;
    switch (ShapeOfType(type)) {
        case BandwidthShape::QOrOctaves:
            if (mode == 0) {
                // The negated test refuses NaN as well as zero and negative Q, which the logarithm
                // below could not take.
                if (!ParseTyped(text, {"(q)"}, x) || !(x > 0)) return false;
                // Far past the narrowest step already; keeps 4 x x finite.
                x = std::min(x, 1e6);
                // Solves the Q formula of BandwidthText for n, with 2.8854 standing for 2 / ln 2.
                // A typed 1.41 gives n of about 1.003, then 19.06, and so step 19 again.
                const double n = 2.8854 * std::log((std::sqrt(4 * x * x + 1) + 1) / (2 * x));
                step = Rounded(n / 0.05 - 1);
                return true;
            }
            // The step is found and bounded in floating point: no integer step may overflow.
            if (mode == 1 && ParseTyped(text, {"oct"}, x)) {
                step = Rounded(x / 0.05 - 1);
                return true;
            }
            return false;
        case BandwidthShape::LinearQ:
            // The shelves show their fixed shape but take none typed.
            if (type >= 2 && type <= 7) return false;
            if (!ParseTyped(text, {"(q)"}, x)) return false;
            // The inverse of the LinearQ text: 0.70 gives 2.6 / 0.05 = 52.
            step = Rounded((3.3 - x) / 0.05);
            return true;
        case BandwidthShape::Phase: {
            wxString t = text;
            t.Replace(wxString::FromUTF8("°"), wxString(), false);
            if (!ParseTyped(t, {}, x)) return false;
            // The sign is ignored, so 45 and -45 both give step 14. From 179 up the last step is
            // taken, which matches the -179 that BandwidthText shows for it.
            step = std::fabs(x) < 179 ? Rounded(std::fabs(x) / 3 - 1) : 59;
            return true;
        }
        case BandwidthShape::None: break;
    }
    return false;
}

wxString SlopeText(int32_t step) { return FormatNumber("%2.1f", static_cast<float>(6 + 0.5 * step)) + " dB/oct"; }

bool ParseSlope(const wxString& text, int32_t& step) {
    double x = 0;
    if (!ParseTyped(text, {"db/oct"}, x)) return false;
    // Rounds down, not to the nearest step: 6.9 gives 1.8 and so step 1, shown as 6.5 dB/oct.
    step = StepFromDouble(std::floor((x - 6) * 2), kAnyStep);
    return true;
}

EqTypeFlags FlagsOfType(int32_t type) {
    if (type >= 0 && type < 14) return kFlags[type];
    return {false, false, false, false, true, true};
}

// Type 0, for example, gets 0 dB (76) and one octave (19). The frequency is filled in for types
// inside the table too, because SetDefaults sends it whatever setsFrequency says.
EqTypeDefaults DefaultsOfType(int32_t type) {
    if (type >= 0 && type < 14) return {false, 120, kDefaults[type][0], kDefaults[type][1], kDefaults[type][2]};
    return {true, 120, 76, 8, 12};
}

TypeList TypeListFor(const Range& param, int names) {
    TypeList l;
    l.first = std::max<int32_t>(param.min, 0);
    // The parameter's maximum is excluded: limits 0 and 14 with 14 names list types 0 to 13. When
    // the end does not pass the first type the count is 0, not negative.
    const int32_t end = std::min<int32_t>(param.max, names);
    l.count = end > l.first ? end - l.first : 0;
    return l;
}

Range LimitsOf(const CBaseData& p) { return {p.global.min, p.global.max}; }

const char* KeywordOf(EqField f) { return ParEqRow::Fields::Keyword(kFields, f); }

// With 6 registers per row, register 13 lies in row 2 and gives the mask 4. The rows must number
// fewer than 32, or the shift for the full mask is undefined, and registersPerRow must not be 0.
unsigned RowsToRefresh(int32_t nodeId, int32_t ownId, int32_t kind, int32_t reg, int rows, int registersPerRow) {
    if (nodeId != 256 && nodeId != ownId) return 0;
    if (kind == 256 || reg == 256) return (1u << rows) - 1;
    if (reg < 0 || reg >= rows * registersPerRow) return 0;
    return 1u << (reg / registersPerRow);
}

// ---- the row ----

ParEqRow::ParEqRow(SendFn send) : m_send(std::move(send)), m_fields(kFields) {}

// Only the pointer is kept, so the record must outlive the row's use of it or be replaced by
// another Bind. Limits are read here and not in Reload, so a change of limits needs a new Bind.
void ParEqRow::Bind(CParEq* band) {
    if (!band) return;
    m_band = band;
    m_index = band->graph.band;
    m_fields.TakeLimits(*band);
    m_typeParam = LimitsOf(band->type);
    m_flatParam = LimitsOf(band->flat);
    Reload();
}

void ParEqRow::Reload() {
    if (!m_band) return;
    m_fields.Reload(*m_band);
    m_type = m_band->type.value;
    m_flat = m_band->flat.value == 1;
}

// Dereferences m_band without a test, so each caller has to check it first.
void ParEqRow::Set(EqField f, int32_t step) { m_fields.Set(f, *m_band, step, PanelEnv().Options(), m_send); }

wxString ParEqRow::Commit(EqField f, const wxString& text, int mode) {
    if (!m_band) return wxString();
    int32_t step = 0;
    // A text that does not parse skips Set, but the keyword is still returned.
    if (m_fields.Parse(f, text, m_type, mode, step)) Set(f, step);
    return KeywordOf(f);
}

wxString ParEqRow::Stepped(EqField f, int direction) {
    if (!m_band) return wxString();
    // Added in double, so that a step near the int32_t limits cannot overflow before it is
    // clamped.
    Set(f, StepFromDouble(double(Step(f)) + direction, kAnyStep));
    return KeywordOf(f);
}

// The target may be a band other than the bound one. In that case andOwnSteps must be false, or
// this row would show defaults that were sent elsewhere.
void ParEqRow::SendTypeDefaults(CParEq& target, int32_t type, bool withFrequency, bool andOwnSteps) {
    const EqTypeDefaults d = DefaultsOfType(type);
    withFrequency = withFrequency || d.setsFrequency;
    // Unclamped: the notch's gain 0 lies below the own gain range.
    if (withFrequency) m_send(target.frequency, d.frequency);
    m_send(target.gain, d.gain);
    m_send(target.bandwidth, d.bandwidth);
    m_send(target.slope, d.slope);
    if (!andOwnSteps) return;
    if (withFrequency) m_fields.Store(EqField::Frequency, d.frequency);
    m_fields.Store(EqField::Gain, d.gain);
    m_fields.Store(EqField::Bandwidth, d.bandwidth);
    m_fields.Store(EqField::Slope, d.slope);
}

wxString ParEqRow::ChooseType(int32_t type) {
    if (!m_band) return wxString();
    // The clamped type, not the requested one, selects the defaults, so the type and the values
    // sent after it belong together.
    m_type = ClampTwice(type, kEqTypeRange, m_typeParam, PanelEnv().Options());
    m_send(m_band->type, m_type);
    SendTypeDefaults(*m_band, m_type, false, true);
    return "TYPE";
}

wxString ParEqRow::SetFlat(bool flat) {
    if (!m_band) return wxString();
    m_flat = flat;
    m_send(m_band->flat, ClampToLimits(flat ? 1 : 0, m_flatParam));
    return "FLAT";
}

wxString ParEqRow::SetDefaults() {
    if (!m_band) return wxString();
    // The band is bypassed while its values change, and the last send puts the row's own bypass
    // state back.
    m_send(m_band->flat, 1);
    SendTypeDefaults(*m_band, m_type, true, true);
    m_send(m_band->flat, m_flat ? 1 : 0);
    return "SETDEFAULT";
}

// The value means something different for each keyword: hertz for FREQ, decibels for GAIN, and for
// BANDSHAPE a number of steps to add to the current one. FREQ depends on frequencyDrag, the other
// two on gainDrag.
wxString ParEqRow::Drag(const wxString& keyword, long value, bool frequencyDrag, bool gainDrag) {
    if (!m_band) return wxString();
    if (keyword == "FREQ") {
        int32_t step = 0;
        if (!frequencyDrag || !FrequencyStepOfHz(double(value), step)) return wxString();
        Set(EqField::Frequency, step);
        return "FREQ";
    }
    if (!gainDrag) return wxString();
    if (keyword == "GAIN") {
        int32_t step = 0;
        if (!Flags().gain || !IndexFromGain(double(value), 0.2, step)) return wxString();
        Set(EqField::Gain, step);
        return "GAIN";
    }
    if (keyword == "BANDSHAPE") {
        // One drag serves two fields: types 4 and 7 move the slope, while types 2, 3, 5 and 6
        // ignore it. On type 0 at step 19, a value of 3 sets bandwidth step 22.
        const bool bandwidth = m_type == 0 || m_type == 1 || (m_type >= 8 && m_type <= 13);
        const bool slope = m_type == 4 || m_type == 7;
        if (!bandwidth && !slope) return wxString();
        const EqField f = bandwidth ? EqField::Bandwidth : EqField::Slope;
        Set(f, StepFromDouble(double(Step(f)) + double(value), kAnyStep));
        return KeywordOf(f);
    }
    return wxString();
}

wxString ParEqRow::CopyBandFrom(const CParEq& source) {
    if (!m_band) return wxString();
    m_send(m_band->flat, 1);
    Set(EqField::Frequency, source.frequency.value);
    Set(EqField::Gain, source.gain.value);
    Set(EqField::Bandwidth, source.bandwidth.value);
    Set(EqField::Slope, source.slope.value);
    // The type is sent without SendTypeDefaults, which would overwrite the gain, bandwidth and
    // slope just copied.
    m_type = ClampTwice(source.type.value, kEqTypeRange, m_typeParam, PanelEnv().Options());
    m_send(m_band->type, m_type);
    const int32_t flat = ClampToLimits(source.flat.value, m_flatParam);
    m_flat = flat == 1;
    m_send(m_band->flat, flat);
    return "SETDEFAULT";
}

bool ParEqRow::CopyParameterTo(CParEq& target, const wxString& keyword) {
    if (!m_band) return false;
    // The bypass state is taken from the record, while the other values are the row's own steps.
    const int32_t flat = m_band->flat.value;
    const int32_t freq = Step(EqField::Frequency), gain = Step(EqField::Gain),
                  bandwidth = Step(EqField::Bandwidth), slope = Step(EqField::Slope);
    if (keyword == "FREQ") m_send(target.frequency, freq);
    else if (keyword == "GAIN") m_send(target.gain, gain);
    else if (keyword == "BAND") m_send(target.bandwidth, bandwidth);
    else if (keyword == "SLOPE") m_send(target.slope, slope);
    else if (keyword == "FLAT") m_send(target.flat, flat);
    else if (keyword == "TYPE") {
        // A type change carries the type's defaults to the target, not this row's values. The
        // row's own steps stay as they are.
        m_send(target.type, m_type);
        SendTypeDefaults(target, m_type, false, true);
    } else if (keyword == "SETDEFAULT") {
        // The same bracket as in SetDefaults: bypass first, the real bypass state last.
        m_send(target.flat, 1);
        m_send(target.frequency, freq);
        m_send(target.gain, gain);
        m_send(target.bandwidth, bandwidth);
        m_send(target.slope, slope);
        m_send(target.type, m_type);
        m_send(target.flat, flat);
    } else {
        return false;
    }
    return true;
}

}  // namespace panelcore
