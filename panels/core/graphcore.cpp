// SPDX-License-Identifier: MIT
#include "panels/core/graphcore.h"

#include <cmath>
#include "model/blocks/bands.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "curves/curvecalc.h"

namespace graphcore {

// Supplies what the EQ and crossover graphs draw: axes, colours, handle positions, the routing of
// drags and selections, and the curves. A channel's curves come about in stages: pointers to its
// blocks are gathered in ChannelBlocks, ComputeChannelSections turns them into filter sections,
// EvaluateChannel turns those into curves, and ChannelTotal adds up the parts its flags admit. The
// functions share constant tables only, so a caller holds the results and recomputes them after an
// edit.
const EqGraphTraits kDynEqGraph{3, kDynamicHandle, 0};
const EqGraphTraits kInEqGraph{5, kParametricHandle, 0};
// Crossover handles are numbered after the bands: with five bands and two filters they are 5 and
// 6, which XoverHandle relies on when it subtracts 5.
const EqGraphTraits kOutEqGraph{5, kParametricHandle, 2};

const PlotTraits kSpeakerPlot{10101, false, 32000.0, 96000};
const PlotTraits kProcessorPlot{10125, false, 24000.0, 48000};
const PlotTraits kAmplifierPlot{10497, true, 24000.0, 48000};

// Two entries per output, filter 0 then filter 1, for six outputs; XoverColour computes the index.
const RgbColour XoverCurveColours[12] = {{254, 192, 50}, {76, 186, 41},  {230, 121, 51}, {41, 186, 92},
                                         {200, 176, 19}, {41, 186, 159}, {192, 185, 50}, {41, 126, 186},
                                         {192, 50, 106}, {41, 80, 186},  {143, 50, 192}, {82, 41, 186}};

const RgbColour kInactivePhaseColour{70, 70, 70};
const RgbColour kGlobalColours[2] = {{152, 0, 4}, {152, 136, 0}};

namespace {

const RgbColour kActive[5] = {{255, 0, 0}, {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {250, 50, 200}};
const RgbColour kInactive[5] = {{100, 0, 0}, {0, 100, 0}, {0, 100, 100}, {100, 100, 0}, {100, 10, 70}};

zwxPlotAxis Axis(double minimum, double maximum, std::vector<double> ticks, std::vector<wxString> labels) {
    zwxPlotAxis a;
    a.minimum = minimum;
    a.maximum = maximum;
    a.ticks = std::move(ticks);
    a.labels = std::move(labels);
    return a;
}

}  // namespace

zwxPlotAxis FrequencyAxis(const PlotTraits& t) {
    std::vector<double> ticks;
    std::vector<wxString> labels;
    // Nine ticks per decade from 10 to 9000 Hz, then four more, make 31. They do not depend on the
    // traits, so with an axis end of 24000 the last two lie beyond it.
    for (double decade : {10.0, 100.0, 1000.0})
        for (int m = 1; m <= 9; ++m) ticks.push_back(m * decade);
    for (double f : {10000.0, 20000.0, 30000.0, 32000.0}) ticks.push_back(f);
    for (double f : ticks) {
        const int v = int(f);
        // Ticks without a text still add an empty label, which keeps both lists equally long and
        // each label at its tick's index.
        wxString label;
        if (v == 20 || v == 50 || v == 100 || v == 200 || v == 500) label = wxString::Format("%dHz", v);
        if (v == 1000 || v == 2000 || v == 5000 || v == 10000 || v == 20000)
            label = wxString::Format("%dkHz", v / 1000);
        labels.push_back(label);
    }
    return Axis(10.0, t.axisEnd, ticks, labels);
}

// Ticks run from the top down and each label stands at its tick's position, so the two lists must
// be edited together. The wide range reaches down to -60 dB in 10 dB steps, the other to -20 dB in
// 5 dB steps.
zwxPlotAxis MagnitudeAxis(bool wide) {
    if (wide)
        return Axis(-60.0, 20.0, {20, 10, 0, -10, -20, -30, -40, -50, -60},
                    {"+20dB", "+10dB", "  0dB", "-10dB", "-20dB", "-30dB", "-40dB", "-50dB", "-60dB"});
    return Axis(-20.0, 20.0, {20, 15, 10, 5, 0, -5, -10, -15, -20},
                {"+20dB", "+15dB", "+10dB", "+ 5dB", "  0dB", "- 5dB", "-10dB", "-15dB", "-20dB"});
}

// The degree sign is not ASCII, so the labels are decoded as UTF-8 explicitly; a plain char string
// would be converted by the current locale.
zwxPlotAxis PhaseAxis() {
    return Axis(-180.0, 180.0, {180, 135, 90, 45, 0, -45, -90, -135, -180},
                {wxString::FromUTF8("+180°"), wxString::FromUTF8("+135°"), wxString::FromUTF8(" +90°"),
                 wxString::FromUTF8(" +45°"), wxString::FromUTF8("   0°"), wxString::FromUTF8(" -45°"),
                 wxString::FromUTF8(" -90°"), wxString::FromUTF8("-135°"), wxString::FromUTF8("-180°")});
}

// The two numberings are crossed, 1 becoming 2 and 2 becoming 1, so a phase mode must not be
// assigned to the plot directly. Other values give 0.
int32_t RightAxisMode(int phaseMode) {
    // Selected cell: the individual phase curves; all cells: the total phase.
    return phaseMode == 1 ? 2 : phaseMode == 2 ? 1 : 0;
}

void SetupPlot(zwxPlotCore& core, const PlotTraits& t, bool wideRange, int phaseMode, const RgbColour (&colours)[kGraphColours]) {
    core.lineMode = true;
    core.xAxisType = 0;
    core.axesShown = true;
    core.rightAxisMode = RightAxisMode(phaseMode);
    core.x = FrequencyAxis(t);
    core.left = MagnitudeAxis(wideRange);
    core.right = PhaseAxis();
    // Colours are taken by position, entries 1 to 9, so the caller's array must keep this order.
    core.frameColour = colours[1];
    core.leftAxisColour = colours[2];
    core.leftLabelColour = colours[3];
    core.xAxisColour = colours[4];
    core.xLabelColour = colours[5];
    core.rightAxisColour = colours[6];
    core.rightLabelColour = colours[7];
    core.sumMagnitudeColour = colours[8];
    core.sumPhaseColour = colours[9];
    core.lineWidth = 1;
    core.sumMagnitudeWidth = 2;
    core.sumPhaseWidth = 2;
}

// Twenty steps make an octave, starting at 15.625 Hz: step 120 gives 15.625 * 2^6 = 1000 Hz.
double HandleFrequency(int32_t step) { return 15.625 * std::pow(2.0, step / 20.0); }

// Gain step 76 is 0 dB and a step is 0.2 dB, so step 101 means +5 dB. Type 0 places the handle at
// that height, types 1 and 2 at 0.71 of it, 3.55 dB, and other types on the 0 dB line.
double DynEqHandleGain(int32_t type, int32_t gainStep) {
    const double dB = (gainStep - 76) * 0.2;
    if (type == 0) return dB;
    if (type == 1 || type == 2) return dB * 0.71;
    return 0.0;
}

// The gain scale is that of DynEqHandleGain, but the type numbers differ: types 2 to 7 place the
// handle at half the gain, so step 106, +6 dB, sits at 3 dB. Type 1 stays on the 0 dB line.
double StaticEqHandleGain(int32_t type, int32_t gainStep) {
    const double dB = (gainStep - 76) * 0.2;
    if (type == 0) return dB;
    if (type >= 2 && type <= 7) return dB / 2.0;
    return 0.0;
}

namespace {
zwxFilterDragControl Handle(int index, int kind, double x, double y, RgbColour colour) {
    zwxFilterDragControl h;
    h.id = index;
    h.shape = kind;
    h.x = x;
    h.y = y;
    h.colour = colour;
    h.owner = 1;
    h.draggable = 1;
    return h;
}
}  // namespace

zwxFilterDragControl DynEqHandle(int index, const CDynEq& band) {
    return Handle(index, kDynamicHandle, HandleFrequency(band.frequency.value),
                  DynEqHandleGain(band.type.value, band.gain.value), BandColour(index, true));
}

zwxFilterDragControl StaticEqHandle(int index, const CParEq& band) {
    return Handle(index, kParametricHandle, HandleFrequency(band.frequency.value),
                  StaticEqHandleGain(band.type.value, band.gain.value), BandColour(index, true));
}

// A crossover has no gain to show, so its handle stays at 0 dB. The index is the graph's handle
// number, 5 or 6, and becomes filter 0 or 1 for the colour.
zwxFilterDragControl XoverHandle(int index, const CXovEq& cell, int output) {
    return Handle(index, kXoverHandle, HandleFrequency(cell.frequency.value), 0.0, XoverColour(output, index - 5));
}

RgbColour BandColour(int band, bool active) {
    // A band outside the five-entry tables gets the grey of inactive phases instead of reading
    // past them.
    if (band < 0 || band >= 5) return kInactivePhaseColour;
    return active ? kActive[band] : kInactive[band];
}

RgbColour XoverColour(int output, int filter) {
    // Outputs are held to 0 to 5 so that the index stays within the table. Output 3 with filter 1
    // takes entry 7; a filter other than 1 takes the output's first colour.
    const int m = output < 0 ? 0 : output > 5 ? 5 : output;
    return XoverCurveColours[2 * m + (filter == 1 ? 1 : 0)];
}

// A drag concerns one editor. Each pair holds the editor's number and the handle as that editor
// counts it: with five bands, handle 6 gives {6, 1}. A handle out of range gives an empty list.
std::vector<Forward> DragTargets(const EqGraphTraits& t, int handle) {
    if (handle < 0 || handle >= t.Editors()) return {};
    if (handle < t.bands) return {{handle, handle}};
    return {{handle, handle - t.bands}};
}

// A selection goes to both groups, the one holding the handle first, and the other group gets -1.
// With five bands and two filters, handle 6 sends 1 to editors 5 and 6, then -1 to editors 0 to 4.
// Unlike in DragTargets a negative handle is not refused: -1 reaches the bands and the crossovers
// alike.
std::vector<Forward> SelectTargets(const EqGraphTraits& t, int handle) {
    std::vector<Forward> out;
    if (handle >= t.Editors()) return out;
    if (handle < t.bands) {
        for (int e = 0; e < t.bands; ++e) out.push_back({e, handle});
        for (int x = 0; x < t.xoverFilters; ++x) out.push_back({t.bands + x, -1});
    } else {
        for (int x = 0; x < t.xoverFilters; ++x) out.push_back({t.bands + x, handle - t.bands});
        for (int e = 0; e < t.bands; ++e) out.push_back({e, -1});
    }
    return out;
}

std::vector<Forward> OptionChangeTargets(const EqGraphTraits& t) {
    std::vector<Forward> out;
    for (int e = 0; e < t.Editors(); ++e) out.push_back({e, 0});
    return out;
}

// Evaluating a default biquad, which changes nothing, gives a line at 0 that serves as the base
// for both kinds of sum.
zwxPointList FlatCurve(int32_t sampleRate) {
    zwxPointList magnitude, phase;
    EvaluateBiquadResponse(magnitude, phase, zwxBiquad(), sampleRate);
    return magnitude;
}

void SumCurves(const std::vector<const zwxPointList*>& parts, zwxPointList& magnitudeTotal, int32_t sampleRate) {
    // The total is replaced, not added to, so an empty list of parts leaves the flat line.
    magnitudeTotal = FlatCurve(sampleRate);
    for (const zwxPointList* p : parts) AddMagnitudeCurves(*p, magnitudeTotal);
}

void SumPhases(const std::vector<const zwxPointList*>& parts, zwxPointList& phaseTotal, int32_t sampleRate) {
    phaseTotal = FlatCurve(sampleRate);  // 0 dB of a unity biquad is also 0 degrees
    for (const zwxPointList* p : parts) AddPhaseCurves(*p, phaseTotal);
}

namespace {
// An output's crossover cells, EQ bands and level.
template <class Output>
ChannelBlocks OutputBlocks(Output& out) {
    // The blocks are referred to by address, not copied: the set follows later edits and may be
    // used only while the device data exists. Input bands are not touched here; callers that have
    // them add them with InputEq.
    ChannelBlocks b;
    for (int f = 0; f < 2; ++f) b.xover[f] = &out.xover.cells[f];
    for (int k = 0; k < 5; ++k) b.outEq[k] = &out.staticEq.bands[k];
    b.level = &out.level;
    return b;
}
void InputEq(ChannelBlocks& b, CStaticEq& eq) {
    for (int k = 0; k < 5; ++k) b.inEq[k] = &eq.bands[k];
}
}  // namespace

ChannelBlocks SpeakerChannel(CVornDeviceData& data, int output) {
    // An index out of range returns a set of null pointers, which ComputeChannelSections turns
    // into sections of count 0.
    if (output < 0 || output >= CVornDeviceData::kMaxChannels) return {};
    ChannelBlocks b = OutputBlocks(data.outputs[output]);
    // Each speaker output is combined with the EQ of input 0, whereas an amplifier channel takes
    // the input of its own number.
    InputEq(b, data.inputs[0].staticEq);
    return b;
}

ChannelBlocks ProcessorChannel(CTqDeviceData& data, int output) {
    if (output < 0 || output >= CTqDeviceData::kOutputs) return {};
    return OutputBlocks(data.outputs[output]);
}

ChannelBlocks AmplifierChannel(CKabdspDeviceData& data, int channel) {
    if (channel < 0 || channel >= CKabdspDeviceData::kChannels) return {};
    ChannelBlocks b = OutputBlocks(data.outputs[channel]);
    InputEq(b, data.inputs[channel].staticEq);
    return b;
}

void ComputeChannelSections(const ChannelBlocks& b, int32_t sampleRate, ChannelSections& s) {
    auto eq = [&](CParEq* band, zwxSections& out) {
        // Counts are cleared before the test for a missing block because s may still hold an
        // earlier result, whose sections would otherwise be evaluated again.
        out.count = 0;
        if (!band) return;
        zwxGraphicEq calc;
        calc.block = band;
        calc.Sections(out, sampleRate, false);
    };
    for (int k = 0; k < 5; ++k) eq(b.inEq[k], s.inEq[k]);
    for (int k = 0; k < 5; ++k) eq(b.outEq[k], s.outEq[k]);
    s.level.count = 0;
    if (b.level) {
        zwxGraphicLevel level;
        level.block = b.level;
        level.Sections(s.level, sampleRate, true, true);
    }
    for (int f = 0; f < 2; ++f) {
        s.xover[f].count = 0;
        if (!b.xover[f]) continue;
        zwxGraphicXover calc;
        calc.block = b.xover[f];
        calc.Sections(s.xover[f], sampleRate);
    }
}

ChannelCurves EvaluateChannel(const ChannelSections& s, int32_t sampleRate) {
    ChannelCurves c;
    // EvaluateSections delivers a phase curve as well; this one list receives them in turn and is
    // dropped, as ChannelCurves is filled with magnitudes only.
    zwxPointList phase;
    auto one = [&](const zwxSections& from, zwxPointList& to) { EvaluateSections(from, sampleRate, to, phase); };
    for (int f = 0; f < 2; ++f) one(s.xover[f], c.xover[f]);
    for (int k = 0; k < 5; ++k) one(s.outEq[k], c.outEq[k]);
    one(s.level, c.level);
    for (int k = 0; k < 5; ++k) one(s.inEq[k], c.inEq[k]);
    return c;
}

void ComputeChannelCurves(const ChannelBlocks& b, int32_t sampleRate, ChannelCurves& c, double) {
    ChannelSections s;
    ComputeChannelSections(b, sampleRate, s);
    c = EvaluateChannel(s, sampleRate);
}

zwxPointList ChannelTotal(const ChannelCurves& c, const GlobalFlags& flags, int32_t sampleRate, int filters) {
    // The list points into c and serves only within this call. The first crossover is included
    // whatever the flags say, the second when filters exceeds 1. With two filters and all three
    // flags set, 2 + 5 + 1 + 5 = 13 curves are added.
    std::vector<const zwxPointList*> parts{&c.xover[0]};
    if (filters > 1) parts.push_back(&c.xover[1]);
    if (flags.outputEq)
        for (const zwxPointList& b : c.outEq) parts.push_back(&b);
    if (flags.outputGains) parts.push_back(&c.level);
    if (flags.inputEq)
        for (const zwxPointList& b : c.inEq) parts.push_back(&b);
    zwxPointList total;
    SumCurves(parts, total, sampleRate);
    return total;
}

// In factory mode the stored flags count. Otherwise they are ignored: the input EQ is switched on
// and the other flags keep the defaults of GlobalFlags.
GlobalFlags EffectiveGlobalFlags(bool factory, const GlobalFlags& stored) {
    if (factory) return stored;
    GlobalFlags f;
    f.inputEq = true;
    return f;
}

void ComputeGlobalCurves(CVornDeviceData& data, GlobalCurves& c) {
    // Both sets are computed whatever the number of outputs in use; SpeakerTotals decides how many
    // are shown.
    for (int k = 0; k < 2; ++k) ComputeChannelCurves(SpeakerChannel(data, k), kSpeakerPlot.sampleRate, c[k]);
}

std::vector<zwxPointList> SpeakerTotals(const ChannelCurves* c, bool factory, int outputs, const GlobalFlags& flags) {
    const int32_t fs = kSpeakerPlot.sampleRate;
    // Outside factory mode there is one total, taken from the first set. A single output adds both
    // of its crossover filters, while with more outputs only the first filter goes in.
    if (!factory) return {ChannelTotal(c[0], EffectiveGlobalFlags(false, flags), fs, outputs == 1 ? 2 : 1)};
    std::vector<zwxPointList> totals;
    // Factory mode gives a total per output but stops at two, so c must hold two sets once outputs
    // exceeds 1.
    for (int k = 0; k < (outputs > 1 ? 2 : 1); ++k) totals.push_back(ChannelTotal(c[k], flags, fs));
    return totals;
}

OutRefresh OutputPageRefresh(int32_t nodeId, int32_t ownId, int32_t kind) {
    // A change on another node is dropped before its kind is looked at.
    if (!ForThisNode(nodeId, ownId)) return OutRefresh::Nothing;
    switch (kind) {
        case 8: return OutRefresh::Eq;
        case 7: return OutRefresh::Xover;
        case 0: return OutRefresh::Level;
        case kAny: return OutRefresh::All;
        default: return OutRefresh::Nothing;
    }
}

GroupState GroupAccess(bool shown, bool editable, bool open, bool expert) {
    // The order of the tests sets their rank. A group not shown gets nothing, even for an expert.
    // An open one is editable only if editable says so, even for an expert. A closed one appears
    // to experts alone, and then it can be edited whatever editable says.
    if (!shown) return {};
    if (open) return {true, editable};
    if (expert) return {true, true};
    return {};
}

}  // namespace graphcore
