// SPDX-License-Identifier: MIT
// The loudspeakers' limiter without windows: the compressor-family conversions (with their
// single-precision factors), the minimum release, and the limiter's edits over its CComp block
// and a send function.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/eqcore.h"

class CComp;

namespace panelcore {

// Release steps of 0.01 s from 0.01 s; the factor is 0.01 in single precision.
double SecondsFromIndex(int32_t step);
int32_t IndexFromSeconds(double seconds);
// dB over -44 and over -9 in steps of 0.2 (single precision).
int32_t DbToStepsFromMinus44(double db);
double DbFromIndexBase9(int32_t step);
int32_t DbToStepsFromMinus9(double db);

// The release step that `factor` times the attack asks for; false when the release is long
// enough already. The comparison is in the single-precision steps, as the device counts.
bool MinimumRelease(int32_t attack, int32_t release, double factor, int32_t& raised);

// dB over `base` in steps of 0.2 (single precision).
double DbFromIndexBase(int32_t step, double base);
int32_t DbToStepsFromBase(double db, double base);

enum class LimField { Threshold, Trim, Attack, Release };
constexpr int kLimFields = 4;
// Where the threshold's steps start: the loudspeakers' limiters, the processors' output strips.
constexpr double kLimThresholdBase = -44.0;
constexpr double kStripThresholdBase = -23.0;
Range LimFullRange(LimField f);
wxString LimText(LimField f, int32_t step, double thresholdBase = kLimThresholdBase);
bool ParseLim(LimField f, const wxString& text, int32_t& step, double thresholdBase = kLimThresholdBase);
constexpr Range kRatioRange{0, 14};
constexpr int32_t kLimiterRatio = 14;  // "20.0:1"
// The ratio as shown: "limiter" while limiting, else its label (empty outside the table).
wxString RatioText(int32_t step, bool limiter);

// The threshold shown against the top of its parameter range: (step - top) * 0.2 dB, so the
// top reads +0.0 dB and never -0.0 dB; typed values are read the same way.
wxString RelativeThresholdText(int32_t step, int32_t top);
bool ParseRelativeThreshold(const wxString& text, int32_t top, int32_t& step);

struct LimiterStart {
    int32_t threshold, ratio;
    bool limiter;
};

class LimiterCore {
public:
    LimiterCore(SendFn send, const LimiterStart& start);

    void SetThresholdBase(double base) { m_thresholdBase = base; }
    // The threshold read against the top of its parameter range (0.0 dB there) rather than
    // against the base alone.
    void SetThresholdRelative(bool relative) { m_relative = relative; }
    // The field's text of a step, in the threshold's form.
    wxString Text(LimField f, int32_t step) const;
    wxString Text(LimField f) const { return Text(f, Step(f)); }
    // Takes the parameter ranges of a block; null keeps the old one.
    void Bind(CComp* block);
    CComp* Block() const { return m_block; }
    // The block's parameter of a field; only with a block bound.
    CBaseData& ParamOf(LimField f) const;
    void Reload();  // steps from the block; the ratio shows 14 while limiting
    int32_t Step(LimField f) const { return m_steps[int(f)]; }
    // The steps a field may take: its block's range once bound.
    Range ParamRange(LimField f) const { return m_params[int(f)]; }
    int32_t Ratio() const { return m_ratio; }
    bool Limiter() const { return m_limiter; }

    // False when the text does not parse (nothing written).
    bool Commit(LimField f, const wxString& text);
    void Stepped(LimField f, int direction);
    // Nothing while limiting.
    bool StepRatio(int direction);
    // The switch, then ratio 14 in both directions.
    void SetLimiter(bool on);
    // Release raised to five times the attack when shorter; true when it was written.
    bool EnforceMinimumRelease();

private:
    void Set(LimField f, int32_t step);

    SendFn m_send;
    CComp* m_block = nullptr;
    int32_t m_steps[kLimFields];
    Range m_params[kLimFields];
    int32_t m_ratio;
    bool m_limiter;
    double m_thresholdBase = kLimThresholdBase;
    bool m_relative = false;
};

}  // namespace panelcore
