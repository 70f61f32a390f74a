// SPDX-License-Identifier: MIT
#include "panels/core/gatecore.h"

#include <climits>
#include <cmath>
#include "model/blocks/dynblocks.h"
#include "panels/core/panel_env.h"

namespace panelcore {

namespace {

// Converts the gate's typed text, fader moves and single steps into whole parameter steps, and
// steps back into text. Commit and Stepped both lead to Set, which clamps, keeps the result and
// passes it to the send function; an attack or release edit then runs the release rule. Bind has
// to come first, since edits do nothing without a block.
constexpr Range kAnyStep{INT32_MIN + 1, INT32_MAX - 1};
// Rows follow the order of GateField, as do kUnits and kPosition, so a change to the enum must be
// made in all three.
const Range kFull[kGateFields] = {{0, 80}, {0, 99}, {0, 48}, {0, 80}};
const char* const kUnits[kGateFields] = {"dbu", "ms", "s", "db"};
// Block positions: attack 0, release 1, threshold 2, range 3, on 4.
const int kPosition[kGateFields] = {2, 0, 1, 3};

// Callers add 0.5 first, which makes this rounding to nearest: 7.6 ms gives 7.6 - 1 + 0.5 = 7.1,
// so step 7, shown as 8 ms.
int32_t Floor(double v) { return StepFromDouble(std::floor(v), kAnyStep); }

}  // namespace

double MillisecondsFromIndex(int32_t step) { return step + 1.0; }
int32_t IndexFromMilliseconds(double ms) { return Floor(ms - 1 + 0.5); }

Range GateFullRange(GateField f) { return kFull[int(f)]; }

// Two scales meet here. Steps 0 to 9 cover 10 to 100 ms by tens; from step 10, at 200 ms, each
// step adds 100 ms, so step 48 is 4 s.
double GateReleaseSeconds(int32_t step) {
    return step <= 9 ? (10.0 * step + 10) / 1000 : ((step - 10) * 100.0 + 200) / 1000;
}

int32_t GateReleaseStep(double seconds) {
    // Exactly 0.1 s takes the second formula and still gets step 9: -1 + 10 + 0.5 is 9.5, floored.
    return seconds < 0.1 ? Floor(seconds / 0.01 - 1 + 0.5) : Floor((seconds - 0.2) / 0.1 + 10 + 0.5);
}

wxString GateText(GateField f, int32_t step) {
    switch (f) {
        case GateField::Threshold: return FormatNumber("%+2.1f", static_cast<float>(step - 60)) + "dBu";
        case GateField::Attack: return FormatNumber("%3.0f", static_cast<float>(MillisecondsFromIndex(step))) + "ms";
        case GateField::Release: return FormatNumber("%1.2f", static_cast<float>(GateReleaseSeconds(step))) + "s";
        case GateField::Range: return FormatNumber("%+2.1f", static_cast<float>(step - 80)) + "dB";
    }
    return wxString();
}

bool ParseGate(GateField f, const wxString& text, int32_t& step) {
    wxString t = text.Lower();
    const int at = t.Find(kUnits[int(f)]);
    if (at != wxNOT_FOUND) t.erase(size_t(at), strlen(kUnits[int(f)]));
    t.Trim(false);
    double x = 0;
    // With only leading blanks trimmed, "5 ms" leaves a blank behind the number and is refused,
    // while "5ms" is read. On refusal step keeps its old value.
    if (t.empty() || t.Find(' ') != wxNOT_FOUND || t.Find('\t') != wxNOT_FOUND || !ParseTyped(t, {}, x)) return false;
    switch (f) {
        case GateField::Threshold: step = Floor(x + 60 + 0.5); break;
        case GateField::Attack: step = IndexFromMilliseconds(x); break;
        case GateField::Release: step = GateReleaseStep(x); break;
        case GateField::Range: step = Floor(x + 80 + 0.5); break;
    }
    return true;
}

void GateCore::Bind(CNoise* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kGateFields; ++i) {
        const CBaseData& p = block->param[kPosition[i]];
        // The block's limits are copied at binding only. Reload refreshes the values but not
        // these.
        m_params[i] = {p.global.min, p.global.max};
    }
    Reload();
}

void GateCore::Reload() {
    if (!m_block) return;
    for (int i = 0; i < kGateFields; ++i) m_steps[i] = m_block->param[kPosition[i]].value;
    m_on = m_block->param[4].value == 1;
}

CBaseData& GateCore::ParamOf(GateField f) const { return m_block->param[kPosition[int(f)]]; }

void GateCore::Set(GateField f, int32_t step) {
    if (!m_block) return;
    const int i = int(f);
    m_steps[i] = ClampTwice(step, kFull[i], m_params[i], PanelEnv().Options());
    m_send(ParamOf(f), m_steps[i]);
    // Raising the attack or lowering the release can each break the ratio, so both are checked,
    // after the edit itself was sent.
    if (f == GateField::Attack || f == GateField::Release) KeepReleaseAboveAttack();
}

void GateCore::KeepReleaseAboveAttack() {
    // Attack step 19 is 20 ms, so the release is wanted at 0.2 s, step 10. A shorter release moves
    // to the step nearest that; the attack stays as set. Storing and sending happen here because
    // going through Set would start this check again.
    const double least = MillisecondsFromIndex(Step(GateField::Attack)) * 0.001 * 10;
    if (GateReleaseSeconds(Step(GateField::Release)) >= least) return;
    const int r = int(GateField::Release);
    m_steps[r] = ClampTwice(GateReleaseStep(least), kFull[r], m_params[r], PanelEnv().Options());
    m_send(ParamOf(GateField::Release), m_steps[r]);
}

bool GateCore::Commit(GateField f, const wxString& text) {
    int32_t step = 0;
    if (!m_block || !ParseGate(f, text, step)) return false;
    Set(f, step);
    return true;
}

bool GateCore::Stepped(GateField f, int direction) {
    if (!m_block) return false;
    // Adding in double keeps a step at the edge of int32_t from overflowing before it is clamped.
    Set(f, StepFromDouble(double(Step(f)) + direction, kAnyStep));
    return true;
}

void GateCore::SetOn(bool on) {
    if (!m_block) return;
    m_on = on;
    const CBaseData& p = m_block->param[4];
    m_send(m_block->param[4], std::max(p.global.min, std::min(p.global.max, on ? 1 : 0)));
}

}  // namespace panelcore
