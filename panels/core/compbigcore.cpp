// SPDX-License-Identifier: MIT
#include "panels/core/compbigcore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include "model/blocks/dynblocks.h"
#include "model/blocks/ganging.h"
#include "model/node/devicenode.h"
#include "panels/core/dyneqcore.h"
#include "panels/core/ganging.h"
#include "panels/core/limitercore.h"
#include "panels/core/panel_env.h"

namespace panelcore {

namespace {

// Holds the compressor's values as integer steps, turns them into text and back, and computes the
// transfer curve. CompBigCore needs Bind for the block and then Reload for its steps. Commit and
// Stepped both end in Set, which clamps, keeps the step and passes it to m_write, the owner's
// route to the block. CompCurve works apart from those steps: ComputeCurve reads the block,
// UpdateLayout sets the plot area and CurvePixel joins the two.
constexpr Range kAnyStep{INT32_MIN + 1, INT32_MAX - 1};
// Hard ranges in steps, in the order of CompField. By the formula in ComputeCurve, threshold step
// 45 is 45 * 0.2 - 23 = -14 dB and step 220 is +21 dB.
const Range kFull[kCompFields] = {{45, 220}, {0, 99}, {0, 99}, {0, 14}, {0, 2}, {0, 60}};
// Block members by field.
CBaseData CCompbig::* const kParams[kCompFields] = {&CCompbig::threshold, &CCompbig::attack, &CCompbig::release,
                                                    &CCompbig::ratio,     &CCompbig::knee,   &CCompbig::gain};
// 1/R - 1 by ratio step, as the device computes its curve.
const double kSlopes[15] = {0.0,  -0.09090909, -0.23076923, -0.33333333, -0.41176471,
                            -0.5, -0.6,        -0.66666667, -0.71428571, -0.75,
                            -0.8, -0.83333333, -0.875,      -0.9,        -0.95};

// The fields the limiter takes over; threshold, attack and release stay free while it is on.
bool IsLockable(CompField f) { return f == CompField::Ratio || f == CompField::Knee || f == CompField::Gain; }

}  // namespace

Range CompFullRange(CompField f) { return kFull[int(f)]; }

wxString CompText(CompField f, int32_t step) {
    switch (f) {
        case CompField::Threshold: return FormatNumber("%+3.1f", static_cast<float>(DbFromIndexBase23(step))) + " dB";
        case CompField::Attack: return LimText(LimField::Attack, step);
        case CompField::Release: return LimText(LimField::Release, step);
        // The label table goes on with "limiter", which no ratio step means.
        case CompField::Ratio: return step <= kFull[int(f)].max ? LabelAt(RatioLabels, step) : wxString();
        case CompField::Knee: return LabelAt(KneeLabels, step);
        case CompField::Gain: return LevelText(StepsToDbFromMinus6(step));
    }
    return wxString();
}

bool ParseComp(CompField f, const wxString& text, int32_t& step) {
    switch (f) {
        case CompField::Threshold: return ParseThreshold(text, step);
        case CompField::Attack: return ParseLim(LimField::Attack, text, step);
        case CompField::Release: return ParseLim(LimField::Release, text, step);
        case CompField::Gain: {
            double db = 0;
            if (!ParseTyped(text, {"db"}, db)) return false;
            // No range check here: a gain beyond the range still parses, and Set clamps it.
            step = DbToStepsFromMinus6(db);
            return true;
        }
        // Ratio and knee are picked from label tables by stepping, so typed text is refused.
        case CompField::Ratio:
        case CompField::Knee: break;
    }
    return false;
}

// Copies the limits once, so limits that change later need another Bind. The steps are not loaded,
// and a null block leaves the earlier binding in place.
void CompBigCore::Bind(CCompbig* block) {
    if (!block) return;
    m_block = block;
    // Ratio and knee keep their own ranges, whatever the block's limits say.
    for (CompField f : {CompField::Threshold, CompField::Attack, CompField::Release, CompField::Gain}) {
        const CBaseData& p = block->*kParams[int(f)];
        m_params[int(f)] = {p.global.min, p.global.max};
    }
}

CBaseData& CompBigCore::ParamOf(CompField f) const { return m_block->*kParams[int(f)]; }

void CompBigCore::Reload() {
    if (!m_block) return;
    for (CompField f : {CompField::Threshold, CompField::Attack, CompField::Release})
        m_steps[int(f)] = (m_block->*kParams[int(f)]).value;
    m_limiter = m_block->limit.value == 1;
    // While limiting, the fixed steps are shown whatever the block has stored for these three
    // fields.
    m_steps[int(CompField::Ratio)] = m_limiter ? kLimiterRatio : m_block->ratio.value;
    m_steps[int(CompField::Knee)] = m_limiter ? 0 : m_block->knee.value;
    m_steps[int(CompField::Gain)] = m_limiter ? kCompLimiterGain : m_block->gain.value;
    m_on = m_block->on.value;
}

Range CompBigCore::SpinRange(CompField f) const {
    // A range of a single value leaves the spin control nowhere to go.
    if (Locked(f)) return {Step(f), Step(f)};
    return kFull[int(f)];
}

bool CompBigCore::Locked(CompField f) const { return m_limiter && IsLockable(f); }

// Checks neither block nor lock; the callers do. The clamped step is kept and sent alike, so
// display and device agree.
void CompBigCore::Set(CompField f, int32_t step) {
    const int i = int(f);
    const COptions& options = PanelEnv().Options();
    m_steps[i] = (f == CompField::Knee || f == CompField::Gain) ? ClampToLimit(step, kFull[i], m_params[i], options)
                                                                : ClampTwice(step, kFull[i], m_params[i], options);
    m_write(kParams[i], m_steps[i]);
}

bool CompBigCore::Commit(CompField f, const wxString& text) {
    int32_t step = 0;
    if (!m_block || Locked(f) || !ParseComp(f, text, step)) return false;
    Set(f, step);
    return true;
}

bool CompBigCore::Stepped(CompField f, int direction) {
    if (!m_block || Locked(f)) return false;
    // The sum is formed as a double, so it cannot overflow at the ends of int32_t. kAnyStep hardly
    // limits it; the real ranges are applied in Set.
    Set(f, StepFromDouble(double(Step(f)) + direction, kAnyStep));
    return true;
}

// Writes the same ratio, knee and gain in both directions, so switching the limiter off does not
// bring earlier values back. These writes bypass Set and are not clamped.
void CompBigCore::SetLimiter(bool on) {
    if (!m_block) return;
    m_limiter = on;
    m_write(&CCompbig::limit, on ? 1 : 0);
    m_steps[int(CompField::Ratio)] = kLimiterRatio;
    m_write(&CCompbig::ratio, kLimiterRatio);
    m_steps[int(CompField::Knee)] = 0;
    m_write(&CCompbig::knee, 0);
    m_steps[int(CompField::Gain)] = kCompLimiterGain;
    m_write(&CCompbig::gain, kCompLimiterGain);
}

void CompBigCore::ToggleOn() {
    if (!m_block) return;
    // 0 is on, so any other value toggles to on.
    m_on = m_on == 0 ? 1 : 0;
    m_write(&CCompbig::on, m_on);
}

// Returns true only when the release was too short for the attack and had to be raised. The new
// step goes through Set, so it is clamped and written like an edit.
bool CompBigCore::EnforceMinimumRelease() {
    int32_t raised = 0;
    if (!m_block || !MinimumRelease(Step(CompField::Attack), Step(CompField::Release), 5.0, raised)) return false;
    Set(CompField::Release, raised);
    return true;
}

void WriteGangedCompbig(CDeviceNode* node, CCompbig& block, CBaseData CCompbig::*param, int32_t value,
                        const std::function<void(int)>& written) {
    IGangedChannels* channels = GangedChannelsOf(node);
    const int own = block.graph.channel;
    // A block that is no input of a ganged processor still takes its own edit.
    if (!channels || own < 0 || own >= CGanging::kChannels) {
        StoreAndSend(node, block.*param, value);
        return;
    }
    // An input without a compressor gives null instead of an address formed from a null block.
    auto paramOf = [&](int i) -> CBaseData* {
        CCompbig* b = channels->CompbigOf(i);
        return b ? &(b->*param) : nullptr;
    };
    GangedWrite(channels->Ganging(false), channels->Count(false), own, block.*param, paramOf, node, value, written);
}

// A step outside the table takes its nearest end. Step 5 gives -0.5, a ratio of 2:1, because 1/2 -
// 1 = -0.5.
double CompSlope(int32_t ratio) { return kSlopes[std::clamp<int32_t>(ratio, 0, 14)]; }

RgbColour CurveColour(int32_t on) { return on == 0 ? RgbColour{0, 200, 0} : RgbColour{0, 80, 0}; }

// A refused range leaves the old one standing. Minimum below maximum is what keeps ToPixels from
// dividing by zero and std::clamp within its contract.
bool CompCurve::SetValueRange(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(minimum < maximum)) return false;
    m_min = minimum;
    m_max = maximum;
    return true;
}

// Computes output over input in dB; the gain parameter is not part of it. With threshold step 115
// (0 dB), ratio step 5 and no knee, an input of 10 dB gives 10 + 20 * -0.5 * 0.5 = 5 dB.
void CompCurve::ComputeCurve(const CCompbig& b) {
    const double threshold = b.threshold.value * 0.2 - 23.0;
    const bool limiter = b.limit.value == 1;
    const double s = CompSlope(b.ratio.value);
    // Knee width in units of 20 dB: 0.5 spreads the bend over 10 dB, half on each side of the
    // threshold. With 0 both edges equal the threshold, so the branch that divides by e is never
    // reached.
    const double e = b.knee.value == 1 ? 0.25 : b.knee.value == 2 ? 0.5 : 0.0;
    const double t = threshold / 20, o = t - e / 2, u = t + e / 2;
    for (int i = 0; i < kCurvePoints; ++i) {
        // Divided by the number of points, not by one less, so the last point lies one step short
        // of the maximum.
        const double x = m_min + i * (m_max - m_min) / kCurvePoints;
        double y = x;
        if (limiter) {
            if (x > threshold) y = threshold;
        } else {
            const double m = x / 20;
            // Above the knee the line is straight. The parabola below meets it at the upper edge,
            // where both add 20 * s * e / 2.
            if (m > u) y = x + 20 * s * (m - t);
            else if (m > o) y = x + 20 * s * (m - o) * (m - o) / (2 * e);
        }
        m_x[i] = x;
        m_y[i] = y;
    }
}

void CompCurve::UpdateLayout(int clientWidth, int clientHeight, int labelWidth, int labelHeight) {
    // The label margin is taken on both sides, which centres the plot: a client width of 150 and
    // labels 16 wide give an x of 20 and a width of 110.
    m_plotX = labelWidth + 4;
    m_plotY = labelHeight + 4;
    m_plotW = clientWidth - 2 * m_plotX;
    m_plotH = clientHeight - 2 * m_plotY;
}

PixelPoint CompCurve::ToPixels(double x, double y) const {
    const double r = m_max - m_min;
    const int bottom = m_plotY + m_plotH;
    // Screen y grows downwards, so the height is taken off the bottom. With a range of -20 to 20,
    // a plot 120 wide and x = 5, the offset is 120 / 40 * 25 = 75 pixels.
    return {m_plotX + int(std::trunc(m_plotW / r * (x - m_min))), bottom - int(std::trunc(m_plotH / r * (y - m_min)))};
}

void CompCurve::ClampPoint(double& x, double& y) const {
    x = std::clamp(x, m_min, m_max);
    y = std::clamp(y, m_min, m_max);
}

PixelPoint CompCurve::CurvePixel(int i) {
    // Clamps the stored point itself. After the range has been narrowed, points drawn once stay at
    // its edge until ComputeCurve runs again.
    ClampPoint(m_x[i], m_y[i]);
    return ToPixels(m_x[i], m_y[i]);
}

}  // namespace panelcore
