// SPDX-License-Identifier: MIT
// The noise gate without windows: texts and parsers of threshold, attack, release and range,
// the rule that keeps the release at least ten times the attack, and the gate's edits over
// its block and a send function.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/eqcore.h"

class CNoise;

namespace panelcore {

// Attack steps of one millisecond from 1 ms.
double MillisecondsFromIndex(int32_t step);
int32_t IndexFromMilliseconds(double ms);

// The gate's values by field; its block holds attack, release, threshold, range, on.
enum class GateField { Threshold, Attack, Release, Range };
constexpr int kGateFields = 4;
Range GateFullRange(GateField f);
double GateReleaseSeconds(int32_t step);
int32_t GateReleaseStep(double seconds);
wxString GateText(GateField f, int32_t step);
// The gate's own reading: the first unit word removed, blanks kept (only leading ones are
// skipped), the rest a whole decimal number.
bool ParseGate(GateField f, const wxString& text, int32_t& step);

class GateCore {
public:
    explicit GateCore(SendFn send) : m_send(std::move(send)) {}

    void Bind(CNoise* block);  // null keeps the old block
    CNoise* Block() const { return m_block; }
    void Reload();
    int32_t Step(GateField f) const { return m_steps[int(f)]; }
    bool On() const { return m_on; }

    // Each answers whether anything was written; a text that does not parse writes nothing.
    bool Commit(GateField f, const wxString& text);
    bool Stepped(GateField f, int direction);
    void SetOn(bool on);
    // A step from the fader: clamped, stored, sent.
    void Set(GateField f, int32_t step);
    // The block's parameter of a field; only with a block bound.
    CBaseData& ParamOf(GateField f) const;

private:
    void KeepReleaseAboveAttack();

    SendFn m_send;
    CNoise* m_block = nullptr;
    int32_t m_steps[kGateFields] = {0, 0, 0, 0};
    Range m_params[kGateFields] = {{0, 80}, {0, 99}, {0, 48}, {0, 80}};
    bool m_on = false;
};

}  // namespace panelcore
