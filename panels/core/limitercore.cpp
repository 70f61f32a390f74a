// SPDX-License-Identifier: MIT
#include "panels/core/limitercore.h"

#include <climits>
#include <cmath>
#include "model/blocks/dynblocks.h"
#include "model/labels.h"
#include "panels/core/gatecore.h"
#include "panels/core/panel_env.h"

namespace panelcore {

namespace {

// Converts limiter steps to and from dB, milliseconds, seconds and text, and applies edits of
// those steps to a bound compressor block. Typed text runs from Commit through a parser to a raw
// step; Set then clamps it, stores it in the core and hands it to the send function. Edits do
// nothing until Bind has supplied a block. Bind takes only the parameter ranges, so Reload has to
// follow it to fetch the steps.
constexpr Range kAnyStep{INT32_MIN + 1, INT32_MAX - 1};
// Indexed by LimField, in steps: over the -44 dB base the threshold's 45..220 spans -35 to 0 dB,
// the trim's 0..45 spans -9 to 0 dB, and the release's 0..99 spans 0.01 to 1.00 s.
const Range kFull[kLimFields] = {{45, 220}, {0, 45}, {0, 99}, {0, 99}};
const char* const kUnits[kLimFields] = {"db", "db", "ms", "s"};

int32_t Floor(double v) { return StepFromDouble(std::floor(v), kAnyStep); }

}  // namespace

double SecondsFromIndex(int32_t step) { return step * double(0.01f) + 0.01; }
// Adding 0.5 before the floor rounds to the nearest step: 0.05 s gives 4.5, hence step 4.
int32_t IndexFromSeconds(double seconds) { return Floor((seconds - 0.01) / 0.01 + 0.5); }
double DbFromIndexBase(int32_t step, double base) { return step * double(0.2f) + base; }
int32_t DbToStepsFromBase(double db, double base) { return Floor((db - base) / 0.2 + 0.5); }
int32_t DbToStepsFromMinus44(double db) { return DbToStepsFromBase(db, -44.0); }
double DbFromIndexBase9(int32_t step) { return step * double(0.2f) - 9.0; }
int32_t DbToStepsFromMinus9(double db) { return Floor((db + 9.0) / 0.2 + 0.5); }

bool MinimumRelease(int32_t attack, int32_t release, double factor, int32_t& raised) {
    const double least = MillisecondsFromIndex(attack) * 0.001 * factor;
    if (!(SecondsFromIndex(release) < least)) return false;
    // An attack of 20 ms with factor 5 asks for 0.1 s; a release at step 4 (0.05 s) is shorter, so
    // raised becomes 9.
    raised = IndexFromSeconds(least);
    return true;
}

Range LimFullRange(LimField f) { return kFull[int(f)]; }

wxString LimText(LimField f, int32_t step, double thresholdBase) {
    switch (f) {
        case LimField::Threshold:
            return FormatNumber("%+3.1f", static_cast<float>(DbFromIndexBase(step, thresholdBase))) + " dB";
        case LimField::Trim: return FormatNumber("%+2.1f", static_cast<float>(DbFromIndexBase9(step))) + " dB";
        case LimField::Attack: return FormatNumber("%3.0f", static_cast<float>(MillisecondsFromIndex(step))) + " ms";
        case LimField::Release: return FormatNumber("%1.2f", static_cast<float>(SecondsFromIndex(step))) + " s";
    }
    return wxString();
}

bool ParseLim(LimField f, const wxString& text, int32_t& step, double thresholdBase) {
    double x = 0;
    // On unreadable text step keeps the caller's value; a parsed step is not yet limited to the
    // field's range.
    if (!ParseTyped(text, {kUnits[int(f)]}, x)) return false;
    switch (f) {
        case LimField::Threshold: step = DbToStepsFromBase(x, thresholdBase); break;
        case LimField::Trim: step = DbToStepsFromMinus9(x); break;
        case LimField::Attack: step = IndexFromMilliseconds(x); break;
        case LimField::Release: step = IndexFromSeconds(x); break;
    }
    return true;
}

wxString RelativeThresholdText(int32_t step, int32_t top) {
    const double db = (double(step) - double(top)) * double(0.2f);
    return FormatNumber("%+3.1f", static_cast<float>(db)) + " dB";
}

bool ParseRelativeThreshold(const wxString& text, int32_t top, int32_t& step) {
    double x = 0;
    if (!ParseTyped(text, {"db"}, x)) return false;
    // The base cancels out, so any would do: with top 220 a typed -1 gives 21 - 1 = 20 dB, then
    // (20 + 23) / 0.2 = 215, five steps below the top.
    step = DbToStepsFromBase(x + DbFromIndexBase(top, kStripThresholdBase), kStripThresholdBase);
    return true;
}

wxString RatioText(int32_t step, bool limiter) { return limiter ? wxString("limiter") : LabelAt(RatioLabels, step); }

LimiterCore::LimiterCore(SendFn send, const LimiterStart& start)
    : m_send(std::move(send)),
      m_steps{start.threshold, 45, 0, 0},
      m_params{kFull[0], kFull[1], kFull[2], kFull[3]},
      m_ratio(start.ratio),
      m_limiter(start.limiter) {}

// Block positions: attack 0, release 1, ratio 2, threshold 3, trim 4, limiter switch 5.
CBaseData& LimiterCore::ParamOf(LimField f) const {
    switch (f) {
        // The names cross here: the threshold field edits maxThreshold, while the block's own
        // threshold holds the trim.
        case LimField::Threshold: return m_block->maxThreshold;
        case LimField::Trim: return m_block->threshold;
        case LimField::Attack: return m_block->attack;
        case LimField::Release: break;
    }
    return m_block->release;
}

void LimiterCore::Bind(CComp* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kLimFields; ++i) {
        const CBaseData& p = ParamOf(LimField(i));
        m_params[i] = {p.global.min, p.global.max};
    }
}

void LimiterCore::Reload() {
    if (!m_block) return;
    for (int i = 0; i < kLimFields; ++i) m_steps[i] = ParamOf(LimField(i)).value;
    m_limiter = m_block->limiter.value == 1;
    m_ratio = m_limiter ? kLimiterRatio : m_block->ratio.value;
}

void LimiterCore::Set(LimField f, int32_t step) {
    const int i = int(f);
    // Held to the field's full range and the bound block's range. ParamOf dereferences the block,
    // so callers check for one first.
    m_steps[i] = ClampTwice(step, kFull[i], m_params[i], PanelEnv().Options());
    m_send(ParamOf(f), m_steps[i]);
}

wxString LimiterCore::Text(LimField f, int32_t step) const {
    if (f == LimField::Threshold && m_relative) return RelativeThresholdText(step, m_params[int(f)].max);
    return LimText(f, step, m_thresholdBase);
}

bool LimiterCore::Commit(LimField f, const wxString& text) {
    int32_t step = 0;
    if (!m_block) return false;
    const bool read = f == LimField::Threshold && m_relative
                          ? ParseRelativeThreshold(text, m_params[int(f)].max, step)
                          : ParseLim(f, text, step, m_thresholdBase);
    if (!read) return false;
    Set(f, step);
    return true;
}

void LimiterCore::Stepped(LimField f, int direction) {
    // Added as double, so a step near the int32 limit cannot overflow before Set clamps it.
    if (m_block) Set(f, StepFromDouble(double(Step(f)) + direction, kAnyStep));
}

bool LimiterCore::StepRatio(int direction) {
    if (!m_block || m_limiter) return false;
    m_ratio = ClampTwice(StepFromDouble(double(m_ratio) + direction, kAnyStep), kRatioRange, kRatioRange,
                         PanelEnv().Options());
    m_send(m_block->ratio, m_ratio);
    return true;
}

void LimiterCore::SetLimiter(bool on) {
    if (!m_block) return;
    m_limiter = on;
    m_send(m_block->limiter, on ? 1 : 0);
    // Switching off does not bring the earlier ratio back: StepRatio then starts from 14, and one
    // step down gives 13.
    m_ratio = kLimiterRatio;
    m_send(m_block->ratio, m_ratio);
}

// Commit and Stepped do not call this, so a caller that wants the rule applies it after an edit.
bool LimiterCore::EnforceMinimumRelease() {
    int32_t raised = 0;
    if (!m_block || !MinimumRelease(Step(LimField::Attack), Step(LimField::Release), 5.0, raised)) return false;
    Set(LimField::Release, raised);
    return true;
}

}  // namespace panelcore
