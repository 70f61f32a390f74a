// SPDX-License-Identifier: MIT
// The wx-free half of the response-graph panels: axis tables and plot set-up, handle
// positions and colours, which editors hear a plot event and with which index, the sums of
// band and global curves, and which refreshes a graph page acts on.
#pragma once
#include <cstdint>
#include <vector>
#include "model/labels.h"
#include "curves/curvedata.h"
#include "widgets/core/plotcore.h"

class CDynEq;
class CParEq;
class CXovEq;
class CVornDeviceData;
class CTqDeviceData;
class CKabdspDeviceData;
class CLevel;

namespace graphcore {

// The curve calculators always span 10 Hz .. 32 kHz; what a plot shows of it is its family's.
constexpr double kUpperFrequency = 32000.0;
constexpr double kLowerFrequency = 10.0;
constexpr int kGraphColours = 10;
constexpr int kAny = 256;

// Handle kinds the plot draws apart.
enum HandleKind { kParametricHandle = 0, kDynamicHandle = 1, kXoverHandle = 2 };

// What one kind of EQ graph shows: its bands, their handle kind and crossover filters behind them.
struct EqGraphTraits {
    int bands;         // 3 dynamic, 5 static
    int handleKind;    // kDynamicHandle or kParametricHandle
    int xoverFilters;  // 0, or 2 on an output
    int Editors() const { return bands + xoverFilters; }
};
extern const EqGraphTraits kDynEqGraph;
extern const EqGraphTraits kInEqGraph;
extern const EqGraphTraits kOutEqGraph;

// What a device family's response plot differs in.
struct PlotTraits {
    int firstRadioId;   // range narrow, range wide, phase none, selected cell, all cells
    bool gridCells;     // option radios in grid-bag cells with 3-pixel borders
    double axisEnd;     // frequency axis end, Hz
    int32_t sampleRate; // of the curves
};
extern const PlotTraits kSpeakerPlot;
extern const PlotTraits kProcessorPlot;
extern const PlotTraits kAmplifierPlot;
enum PlotRadio { kRangeNarrow = 0, kRangeWide, kPhaseNone, kPhaseSelected, kPhaseAll, kPlotRadios };

// ---- axes
zwxPlotAxis FrequencyAxis(const PlotTraits& t);
// wide: -60..+20 dB in 10 dB steps, else -20..+20 in 5 dB steps.
zwxPlotAxis MagnitudeAxis(bool wide);
zwxPlotAxis PhaseAxis();
// Phase-plot option (0 none, 1 selected cell, 2 all cells) -> the plot's right-axis mode.
int32_t RightAxisMode(int phaseMode);
// Axes, format-free drawing options, colours (graph colours 1..10) and widths of a response plot.
void SetupPlot(zwxPlotCore& core, const PlotTraits& t, bool wideRange, int phaseMode, const RgbColour (&colours)[kGraphColours]);

// ---- handles
double HandleFrequency(int32_t step);
double DynEqHandleGain(int32_t type, int32_t gainStep);
double StaticEqHandleGain(int32_t type, int32_t gainStep);
zwxFilterDragControl DynEqHandle(int index, const CDynEq& band);
zwxFilterDragControl StaticEqHandle(int index, const CParEq& band);
// Index 5 or 6 of an output graph, coloured by the output's index.
zwxFilterDragControl XoverHandle(int index, const CXovEq& cell, int output);
RgbColour BandColour(int band, bool active);
// Crossover filter k of output m: entry 2m + k (outputs 0..5).
extern const RgbColour XoverCurveColours[12];
RgbColour XoverColour(int output, int filter);
extern const RgbColour kInactivePhaseColour;

// ---- plot events to editors. Editor slots: the bands first, then the crossover filters.
struct Forward {
    int editor;
    int index;
    bool operator==(const Forward& o) const { return editor == o.editor && index == o.index; }
};
std::vector<Forward> DragTargets(const EqGraphTraits& t, int handle);
std::vector<Forward> SelectTargets(const EqGraphTraits& t, int handle);
// After an option change every editor selects index 0.
std::vector<Forward> OptionChangeTargets(const EqGraphTraits& t);

// ---- sums. A flat start, so that a curve without points (no table row) drops out alone.
zwxPointList FlatCurve(int32_t sampleRate);
void SumCurves(const std::vector<const zwxPointList*>& parts, zwxPointList& magnitudeTotal, int32_t sampleRate);
void SumPhases(const std::vector<const zwxPointList*>& parts, zwxPointList& phaseTotal, int32_t sampleRate);

// The blocks that make one channel's overall response: an output's crossover filters, its
// EQ bands and level, and the input EQ bands in front of it (null where the family has none).
struct ChannelBlocks {
    CXovEq* xover[2] = {};
    CParEq* outEq[5] = {};
    CLevel* level = nullptr;
    CParEq* inEq[5] = {};
};
// Per family: output k of a loudspeaker behind its input 1; output k of a processor; input and
// output k of an amplifier, whatever the routing. A channel outside the data: all null.
ChannelBlocks SpeakerChannel(CVornDeviceData& data, int output);
ChannelBlocks ProcessorChannel(CTqDeviceData& data, int output);
ChannelBlocks AmplifierChannel(CKabdspDeviceData& data, int channel);

// The magnitude curves of one channel; a missing block leaves its curve empty.
struct ChannelCurves {
    zwxPointList xover[2];
    zwxPointList outEq[5];
    zwxPointList level;
    zwxPointList inEq[5];
};
// EQ bands unforced (a switched-off band is flat); the level with both its gains; points up to `top` Hz.
void ComputeChannelCurves(const ChannelBlocks& b, int32_t sampleRate, ChannelCurves& c, double top = kUpperFrequency);
// The same curves as their biquads, a few hundred bytes each: what a plot keeps between refreshes.
struct ChannelSections {
    zwxSections xover[2];
    zwxSections outEq[5];
    zwxSections level;
    zwxSections inEq[5];
};
void ComputeChannelSections(const ChannelBlocks& b, int32_t sampleRate, ChannelSections& s);
ChannelCurves EvaluateChannel(const ChannelSections& s, int32_t sampleRate);

struct GlobalFlags {
    bool inputEq = false;
    bool outputEq = false;
    bool outputGains = false;
};
// Crossover filter 1 (+ filter 2 unless `filters` is 1) [+ output EQ] [+ output gain] [+ input EQ].
zwxPointList ChannelTotal(const ChannelCurves& c, const GlobalFlags& flags, int32_t sampleRate, int filters = 2);

// A loudspeaker's two outputs behind its input 1.
using GlobalCurves = ChannelCurves[2];
void ComputeGlobalCurves(CVornDeviceData& data, GlobalCurves& c);
// The loudspeaker's rule. Below factory level only the input EQ counts, whatever the stored flags.
GlobalFlags EffectiveGlobalFlags(bool factory, const GlobalFlags& stored);
// Factory level: one total per output (two only with two outputs); below it one, of output 1's
// first filter (both with a single output) and the input EQ.
// c: the two outputs' curves.
std::vector<zwxPointList> SpeakerTotals(const ChannelCurves* c, bool factory, int outputs, const GlobalFlags& flags);
extern const RgbColour kGlobalColours[2];

// ---- refreshes
// A page acts for its own node or for any (256).
inline bool ForThisNode(int32_t nodeId, int32_t ownId) { return nodeId == kAny || nodeId == ownId; }
// What an output page refreshes for a block kind (page low byte).
enum class OutRefresh { Nothing, Eq, Xover, Level, All };
OutRefresh OutputPageRefresh(int32_t nodeId, int32_t ownId, int32_t kind);

// ---- rights of one group of a page's windows
// `open`: the current preset may be edited; `expert`: advanced level 2 or above, which opens a
// protected preset for editing.
struct GroupState {
    bool shown = false, enabled = false;
    bool operator==(const GroupState& o) const { return shown == o.shown && enabled == o.enabled; }
};
GroupState GroupAccess(bool shown, bool editable, bool open, bool expert);

}  // namespace graphcore
