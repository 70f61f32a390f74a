// SPDX-License-Identifier: MIT
// The pages of an amplifier's printed report as tables built from its device data: a page per
// pair of inputs, a page per pair of outputs and the tables under the global graphic.
#pragma once
#include <vector>
#include "report/core/print_pages.h"

class CKabdspDeviceData;

namespace zreport {

// Channel pair 0 (1-2) or 1 (3-4) as the "CONFIGURATION" table prints it.
ReportTableData KabConfigurationTable(const CKabdspDeviceData& data, int pair);
ReportTableData KabPropertiesTable(const CKabdspDeviceData& data, const PrintContext& ctx);

// pair: 0 for channels 1-2, 1 for 3-4.
std::vector<PlacedTable> KabInputPage(const CKabdspDeviceData& data, const PrintContext& ctx, int pair);
std::vector<PlacedTable> KabOutputPage(const CKabdspDeviceData& data, const PrintContext& ctx, int pair);
// The properties and environmental tables below the plot.
std::vector<PlacedTable> KabGraphicTables(const CKabdspDeviceData& data, const PrintContext& ctx);

bool IsFourChannelKab(int type);

}  // namespace zreport
