// SPDX-License-Identifier: MIT
// The pages of a processor's printed report as tables built from its device data: a page per
// input, a page per pair of outputs, the tables of the global-graphic page and the
// sound-pressure page.
#pragma once
#include <vector>
#include "report/core/print_pages.h"

class CGanging;
class CTqDeviceData;

namespace zreport {

// Print-own labels; a value outside a table prints empty.
extern const char* const TqInputKindLabels[3];
extern const char* const TqOutputSourceLabels[3];
extern const char* const TqMicGainLabels[6];
extern const char* const TqGeqRowLabels[28];

ReportTableData TqGeqTable(const CTqDeviceData& data, int input);
ReportTableData TqRoutingTable(const CTqDeviceData& data);
// flags[r][c]: channel c is in channel r's gang, for r, c below count (at most 8).
using GangMatrix = std::vector<std::vector<int>>;
GangMatrix BuildGangMatrix(const CGanging& gang, int count);
ReportTableData TqInputGangingTable(const CTqDeviceData& data);
ReportTableData TqOutputGangingTable(const CTqDeviceData& data);
ReportTableData TqRtaTable(const CTqDeviceData& data);
ReportTableData TqProgramNameTable(const CTqDeviceData& data, int program);
ReportTableData TqScheduleTable(const CTqDeviceData& data, int program);

std::vector<PlacedTable> TqInputPage(const CTqDeviceData& data, const PrintContext& ctx, int input);
// pair: 0, 1 or 2 for outputs 1-2, 3-4, 5-6.
std::vector<PlacedTable> TqOutputPage(const CTqDeviceData& data, const PrintContext& ctx, int pair);
// Properties, environment, routing and the two ganging tables.
std::vector<PlacedTable> TqGraphicTables(const CTqDeviceData& data, const PrintContext& ctx);
std::vector<PlacedTable> TqSoundPressurePage(const CTqDeviceData& data);

}  // namespace zreport
