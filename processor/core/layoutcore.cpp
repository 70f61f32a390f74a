// SPDX-License-Identifier: MIT
#include "processor/core/layoutcore.h"
#include "model/blocks/access.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"

namespace tqcore {

namespace {
// Answers the Setup page's questions about channel names and routing selectors, writes chosen
// routings to the device and computes the signal-path picture. The setters share one path: find
// the processor's data, check the entry against the item count, store it in the model, then send
// the register from there. The picture takes two steps: ComputeSignalPath turns size and routing
// into coordinates, and PathLines turns those into segments.
constexpr int kMeterPointParam = 7;  // register 50
constexpr int kSixOutputType = 65;

bool IsSixOutputType(int type) { return type == kSixOutputType; }

const CBaseData& MeterPointParam(const CTqDeviceData& d) { return d.config.param[kMeterPointParam]; }

// The caller's condition can only take enabling away: a selector must also be shown and editable
// by its access info, so a hidden one is never reported as enabled.
SelectorAccess Access(const COptions& options, int32_t level, const CGlobalInfo& info, bool enabledWhenEditable) {
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, level, &info);
    return {shown, shown && editable && enabledWhenEditable};
}

void Send(CDeviceNode& node, const CBaseData& p) {
    node.SendParameter(p.vscp.page, p.vscp.reg, p.value, p.vscp.size, 0, 1);
}
}  // namespace

// Built once and returned by reference. In the output rows the numbers run with the index: Out 3
// has index 2, 128 + 2 = 130 and 17 + 2 = 19.
const std::vector<panelcore::NameRow>& TqNameRows() {
    static const std::vector<panelcore::NameRow> rows = {
        {"In A", 10326, false, 0, "INCHNAME", 0, 1, nullptr, true},
        {"In B", 10327, false, 1, "INCHNAME", 1, 2, nullptr, true},
        {"Out 1", 10328, true, 0, "OUTCHNAME", 128, 17, nullptr, false},
        {"Out 2", 10329, true, 1, "OUTCHNAME", 129, 18, nullptr, false},
        {"Out 3", 10330, true, 2, "OUTCHNAME", 130, 19, nullptr, false},
        {"Out 4", 10331, true, 3, "OUTCHNAME", 131, 20, nullptr, false},
        {"Out 5", 10332, true, 4, "OUTCHNAME", 132, 21, &IsSixOutputType, false},
        {"Out 6", 10333, true, 5, "OUTCHNAME", 133, 22, &IsSixOutputType, false},
    };
    return rows;
}

// The index alone is ambiguous, since 0 is both In A and Out 1; row.output picks the array.
CBaseName& TqRowName(CTqDeviceData& data, const panelcore::NameRow& row) {
    return row.output ? data.outputs[row.index].name : data.inputs[row.index].name;
}

std::vector<wxString> OutputSourceItems() { return {"Input A", "Input B", "Input A+B"}; }
std::vector<wxString> InputSourceItems() { return {"Analog Input", "Digital Input"}; }

int SourceSelection(int32_t value, int items) { return value >= 0 && value < items ? int(value) : -1; }

SelectorAccess OutputRoutingAccess(const COptions& options, int32_t level, const CTqDeviceData& data, int output) {
    return Access(options, level, data.outputs[output].routing.global, IsEditablePresetKind(data.GetPresetType()));
}

SelectorAccess InputSourceAccess(const COptions& options, int32_t level, const CTqDeviceData& data, RoutingHost host) {
    // The panel passes on its host alone and leaves the decision to the access info; the dialog
    // also needs factory level or an editable preset.
    const bool byHost = host == RoutingHost::Panel || IsFactoryLevelOrAbove(options) ||
                        IsEditablePresetKind(data.GetPresetType());
    return Access(options, level, data.config.param[CTqconfig::kInputRouting].global, byHost);
}

SelectorAccess MeterPointAccess(const COptions& options, int32_t level, const CTqDeviceData& data) {
    const bool byKind = IsFactoryLevelOrAbove(options) || IsEditablePresetKind(data.GetPresetType());
    return Access(options, level, MeterPointParam(data).global, byKind);
}

void SetOutputRouting(CDeviceNode& node, int output, int entry) {
    CTqDeviceData* d = ProcessorData(node);
    // The output is checked before it indexes the array. The 3 is the length of OutputSourceItems
    // and must change with it; -1, no selection, ends here too.
    if (!d || output < 0 || output >= CTqDeviceData::kOutputs || SourceSelection(entry, 3) < 0) return;
    CBaseData& source = d->outputs[output].routing.source;
    source.value = entry;
    Send(node, source);
}

void SetInputSource(CDeviceNode& node, int entry) {
    CTqDeviceData* d = ProcessorData(node);
    if (!d || SourceSelection(entry, 2) < 0) return;
    // The inputs' own routing values change in the model only, since the single register sent
    // below covers both. Without this loop they would keep the old source.
    for (CTqinputch& in : d->inputs) in.routing.source.value = entry;
    CBaseData& reg = d->config.param[CTqconfig::kInputRouting];
    reg.value = entry;
    Send(node, reg);
}

void SetMeterPoint(CDeviceNode& node, int entry) {
    CTqDeviceData* d = ProcessorData(node);
    if (!d || SourceSelection(entry, 2) < 0) return;
    CBaseData& reg = d->config.param[kMeterPointParam];
    reg.value = entry;
    Send(node, reg);
}

// Any nonzero value counts as the second item, so unlike SourceSelection this never returns -1.
int MeterPointSelection(const CTqDeviceData& data) { return MeterPointParam(data).value != 0 ? 1 : 0; }

SignalPathGeometry ComputeSignalPath(int outputs, int width, int height, const std::vector<int32_t>& routing,
                                     int32_t inputSource) {
    const bool six = outputs == 6;
    SignalPathGeometry g;
    // Whole-pixel grid cells: 400 by 200 with four outputs gives 10 by 10. The remainder of the
    // division stays unused at the right and bottom edges.
    g.ux = width / 40;
    g.uy = height / (six ? 40 : 20);
    const int ux = g.ux, uy = g.uy;
    g.rowA = (six ? 15 : 6) * uy;
    g.rowB = (six ? 29 : 14) * uy;
    g.rowSum = (six ? 22 : 10) * uy;
    g.busA = 21 * ux;
    g.busSum = 22 * ux;
    g.busB = 23 * ux;
    g.busTop = 4 * uy;
    g.busBottom = (six ? 39 : 16) * uy;
    g.tap = 19 * ux;
    g.inputStart = 3 * ux;
    g.outputEnd = 36 * ux;
    g.inputPicture = 2 * ux;
    g.outputPicture = 24 * ux + 2;
    g.outputLabel = 37 * ux + 5;
    static const int rows4[] = {4, 8, 12, 16}, rows6[] = {4, 11, 18, 25, 32, 39};
    for (int m = 0; m < outputs; ++m) {
        g.outputRows.push_back((six ? rows6 : rows4)[m] * uy);
        // An output beyond the end of the routing list is drawn as source 0, input A.
        const int32_t r = m < int(routing.size()) ? routing[size_t(m)] : 0;
        g.outputStart.push_back(r == 0 ? g.busA : r == 1 ? g.busB : r == 2 ? g.busSum : -1);
    }
    if (six && inputSource != 0) {
        g.labels[0] = "L";
        g.labels[1] = "L+R";
        g.labels[2] = "R";
    }
    return g;
}

std::vector<PathLine> PathLines(const SignalPathGeometry& g) {
    // Three buses, the two input lines and the sum: the tap joins both input rows and feeds the
    // sum bus at rowSum.
    std::vector<PathLine> lines = {
        {{g.busA, g.busTop}, {g.busA, g.busBottom}},
        {{g.busSum, g.busTop}, {g.busSum, g.busBottom}},
        {{g.busB, g.busTop}, {g.busB, g.busBottom}},
        {{g.inputStart, g.rowA}, {g.busA, g.rowA}},
        {{g.inputStart, g.rowB}, {g.busB, g.rowB}},
        {{g.tap, g.rowSum}, {g.busSum, g.rowSum}},
        {{g.tap, g.rowA}, {g.tap, g.rowB}},
    };
    for (size_t m = 0; m < g.outputRows.size(); ++m)
        if (g.outputStart[m] >= 0) lines.push_back({{g.outputStart[m], g.outputRows[m]}, {g.outputEnd, g.outputRows[m]}});
    return lines;
}

}  // namespace tqcore
