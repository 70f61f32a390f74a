// SPDX-License-Identifier: MIT
// The pages of a loudspeaker's printed report as tables built from its device data: which
// table goes where, by device type and expert mode.
#pragma once
#include <vector>
#include "report/core/print_pages.h"

class CVornDeviceData;
class CComp;
class CVornoutputch;

namespace zreport {

using VornPrintContext = PrintContext;

// The printing rules shared by the tables: kept on the device data's output count, since a
// second output is what makes a loudspeaker print "OUT HIGH".
bool IsTwoOutputVorn(const CVornDeviceData& data);

ReportTableData VornInputLevelTable(const CVornDeviceData& data);
// limiter: the output's "LIMITER" heading in place of "COMPRESSOR".
ReportTableData VornCompressorTable(const CComp& comp, bool limiter);
ReportTableData VornOutputLevelTable(const CVornoutputch& out);
ReportTableData VornShortLevelTable(const CVornDeviceData& data, int output);
ReportTableData VornXoverTable(const CVornoutputch& out);
// cell 0: "HPF", cell 1: "LPF", both from output 1.
ReportTableData VornFilterFreqTable(const CVornDeviceData& data, int cell);
ReportTableData VornPropertiesTable(const CVornDeviceData& data, const VornPrintContext& ctx);
ReportTableData VornEnvironmentTable(const CVornDeviceData& data);

std::vector<PlacedTable> VornInputPage(const CVornDeviceData& data, const VornPrintContext& ctx);
std::vector<PlacedTable> VornOutputPage(const CVornDeviceData& data, const VornPrintContext& ctx);

// What the global-graphic page shows besides the frame.
struct VornGraphicPage {
    bool fullPlot = false;         // else the input EQ alone
    bool legendAndBoxes = false;   // the legend and the three include boxes
    PlacedTable properties;
};
VornGraphicPage VornGraphicPageOf(const CVornDeviceData& data, const VornPrintContext& ctx);

}  // namespace zreport
