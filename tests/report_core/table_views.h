// SPDX-License-Identifier: MIT
// Printed tables as short lists a test can compare: a page's layout, a column, the row labels.
#pragma once
#include <string>
#include <vector>
#include "report/core/print_pages.h"

namespace tableviews {

// Tables of a page as "x,y heading" in drawing order.
inline std::vector<std::string> Layout(const std::vector<zreport::PlacedTable>& page) {
    std::vector<std::string> out;
    for (const zreport::PlacedTable& p : page)
        out.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + " " + p.table.ColLabel(0).ToStdString());
    return out;
}

inline std::vector<wxString> Column(const zreport::ReportTableData& t, int col = 0) {
    std::vector<wxString> out;
    for (int r = 0; r < t.Rows(); ++r) out.push_back(t.Value(r, col));
    return out;
}

inline std::vector<wxString> RowLabels(const zreport::ReportTableData& t) {
    std::vector<wxString> out;
    for (int r = 0; r < t.Rows(); ++r) out.push_back(t.RowLabel(r));
    return out;
}

}  // namespace tableviews
