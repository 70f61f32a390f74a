// SPDX-License-Identifier: MIT
// The processors' big compressor without windows: value texts and parsers, the limiter and on
// switches, the minimum release, and the static transfer curve with its plot geometry.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>
#include "model/labels.h"
#include "panels/core/valuecore.h"

class CBaseData;
class CCompbig;
class CDeviceNode;

namespace panelcore {

enum class CompField { Threshold, Attack, Release, Ratio, Knee, Gain };
constexpr int kCompFields = 6;
Range CompFullRange(CompField f);
// The value as the panel shows it: ratio and knee by label (empty outside their tables).
wxString CompText(CompField f, int32_t step);
// Typed threshold, attack, release and gain; ratio and knee are never typed.
bool ParseComp(CompField f, const wxString& text, int32_t& step);
constexpr int32_t kCompLimiterGain = 30;  // +0.0 dB

// Writes one parameter of the block (the panel writes every ganged input).
using CompWriteFn = std::function<void(CBaseData CCompbig::*param, int32_t value)>;

class CompBigCore {
public:
    explicit CompBigCore(CompWriteFn write) : m_write(std::move(write)) {}

    // Takes the ranges of threshold, attack, release and gain; null keeps the old block.
    void Bind(CCompbig* block);
    CCompbig* Block() const { return m_block; }
    // Steps from the block; while limiting, ratio, knee and gain show 14, 0 and 30 unwritten.
    void Reload();
    int32_t Step(CompField f) const { return m_steps[int(f)]; }
    bool Limiter() const { return m_limiter; }
    int32_t On() const { return m_on; }
    // The spin range of a value: ratio, knee and gain are held at one step while limiting.
    Range SpinRange(CompField f) const;
    // Ratio, knee and gain are locked while limiting.
    bool Locked(CompField f) const;

    // False when nothing was written: a text that does not parse, or a locked value.
    bool Commit(CompField f, const wxString& text);
    bool Stepped(CompField f, int direction);
    // The switch, then ratio 14, knee 0 and gain 30, each written.
    void SetLimiter(bool on);
    // 0 becomes 1, anything else 0; written.
    void ToggleOn();
    // Release raised to five times the attack when shorter; true when it was written.
    bool EnforceMinimumRelease();
    // The block's parameter of a field; only with a block bound.
    CBaseData& ParamOf(CompField f) const;

private:
    void Set(CompField f, int32_t step);

    CompWriteFn m_write;
    CCompbig* m_block = nullptr;
    int32_t m_steps[kCompFields] = {220, 0, 0, 14, 0, 30};
    Range m_params[kCompFields] = {{45, 220}, {0, 99}, {0, 99}, {0, 14}, {0, 2}, {0, 60}};
    bool m_limiter = true;
    int32_t m_on = 1;
};

// The write of a big compressor value: with input ganging on, the own input and every input of
// its mask below the input count, in rising order, `written` after each; otherwise (or for a
// node without processor data) the own block alone, `written` not called.
void WriteGangedCompbig(CDeviceNode* node, CCompbig& block, CBaseData CCompbig::*param, int32_t value,
                        const std::function<void(int)>& written);

// The transfer curve: output over input in dB on one scale for both axes.
constexpr int kCurvePoints = 50;
// The gain slope 1/R - 1 of a ratio step; a step outside the table takes its nearest end.
double CompSlope(int32_t ratio);
// (0, 200, 0) when on (0), (0, 80, 0) otherwise.
RgbColour CurveColour(int32_t on);

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint& o) const { return x == o.x && y == o.y; }
};

class CompCurve {
public:
    // An empty or inverted range is refused (the old one stays).
    bool SetValueRange(double minimum, double maximum);
    double Maximum() const { return m_max; }

    void ComputeCurve(const CCompbig& block);
    double InputAt(int i) const { return m_x[i]; }
    double OutputAt(int i) const { return m_y[i]; }

    // Plot rectangle inside the client area, with a margin of the largest label extent + 4.
    void UpdateLayout(int clientWidth, int clientHeight, int labelWidth, int labelHeight);
    int PlotX() const { return m_plotX; }
    int PlotY() const { return m_plotY; }
    int PlotWidth() const { return m_plotW; }
    int PlotHeight() const { return m_plotH; }

    PixelPoint ToPixels(double x, double y) const;
    void ClampPoint(double& x, double& y) const;
    // Point i clamped into the range (kept so) and mapped.
    PixelPoint CurvePixel(int i);

private:
    double m_min = -20, m_max = 20;
    double m_x[kCurvePoints] = {}, m_y[kCurvePoints] = {};
    int m_plotX = 4, m_plotY = 4, m_plotW = 0, m_plotH = 0;
};

}  // namespace panelcore
