// SPDX-License-Identifier: MIT
// What a processor's Setup page and its "Setup Properties " dialog decide without a window: the
// channel-name rows, the routing selectors' items, selections and rights, the writes behind
// them, the signal-path picture's grid and which children a refresh of the page reaches.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "panels/core/namecore.h"
#include "panels/core/propcore.h"

class CBaseName;
class CDeviceNode;
class COptions;
class CTqDeviceData;

namespace tqcore {

// ---- channel names

// In A, In B, Out 1 .. Out 6; Out 5 and 6 only on type 65.
const std::vector<panelcore::NameRow>& TqNameRows();
CBaseName& TqRowName(CTqDeviceData& data, const panelcore::NameRow& row);

// ---- routing selectors

std::vector<wxString> OutputSourceItems();  // "Input A", "Input B", "Input A+B"
std::vector<wxString> InputSourceItems();   // "Analog Input", "Digital Input"
// The item of a stored value; -1 (no selection, value kept) when the value has no item.
int SourceSelection(int32_t value, int items);

// Where the selectors sit: the Setup page's panel or the properties dialog.
enum class RoutingHost { Panel, Dialog };
struct SelectorAccess {
    bool shown, enabled;
};
SelectorAccess OutputRoutingAccess(const COptions& options, int32_t level, const CTqDeviceData& data, int output);
// The panel: enabled when editable. The dialog: enabled only at factory level or above.
SelectorAccess InputSourceAccess(const COptions& options, int32_t level, const CTqDeviceData& data, RoutingHost host);
SelectorAccess MeterPointAccess(const COptions& options, int32_t level, const CTqDeviceData& data);

// Writes of a chosen item, each sent at once (kind 0, linked); a negative entry or one without
// an item writes nothing.
void SetOutputRouting(CDeviceNode& node, int output, int entry);
// Both inputs' routing follow register 32; only register 32 is sent.
void SetInputSource(CDeviceNode& node, int entry);
void SetMeterPoint(CDeviceNode& node, int entry);
// 0 "Pre-Mute" or 1 "Post-Mute".
int MeterPointSelection(const CTqDeviceData& data);

// ---- signal-path picture

struct Pt {
    int x, y;
};
struct PathLine {
    Pt from, to;
};
struct SignalPathGeometry {
    int ux = 0, uy = 0;
    int rowA = 0, rowB = 0, rowSum = 0;
    int busA = 0, busSum = 0, busB = 0, busTop = 0, busBottom = 0;
    int tap = 0;         // the sum's vertical
    int inputStart = 0, outputEnd = 0, inputPicture = 0, outputPicture = 0, outputLabel = 0;
    std::vector<int> outputRows;
    std::vector<int> outputStart;  // the line's start x; -1: routing outside 0..2, no line
    const char* labels[3] = {"A", "A+B", "B"};
};
// outputs 4 (TQ510) or 6 (TQ530); the TQ530 shows "L", "L+R", "R" for any input source but 0.
SignalPathGeometry ComputeSignalPath(int outputs, int width, int height, const std::vector<int32_t>& routing,
                                     int32_t inputSource);
// Every line of the picture, the output lines only for outputs with a source.
std::vector<PathLine> PathLines(const SignalPathGeometry& g);

// ---- the Setup page

using panelcore::LayoutPageRefresh;
using panelcore::LayoutRefresh;

}  // namespace tqcore
