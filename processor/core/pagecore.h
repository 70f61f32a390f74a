// SPDX-License-Identifier: MIT
// What the processor edit pages decide without a window: which of their editors a refresh
// reaches, and the channel labels over their columns.
#pragma once
#include <vector>
#include <wx/string.h>

namespace tqcore {

// The editors of the input page a refresh reaches; `names` is 1 (A), 2 (B), 256 (both) or 0.
struct InRefresh {
    bool levels = false, compressors = false, delays = false;
    int names = 0;
};
InRefresh InPageRefresh(int pageHigh, int pageLow);

// The editors of the output page a refresh reaches: -1 none, 256 every column, else the column.
struct OutRefresh {
    int strip = -1, delay = -1, names = -1;
    bool relayout = false;
};
OutRefresh OutPageRefresh(int outputs, int ownId, int id, int pageHigh, int pageLow);

// "A: name" or "3: name", with the trailing blanks of the whole label gone.
wxString InputLabel(int input, const wxString& name);
wxString OutputLabel(int output, const wxString& name);

}  // namespace tqcore
