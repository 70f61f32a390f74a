// SPDX-License-Identifier: MIT
#include "panels/core/namecore.h"
#include "model/blocks/basename.h"
#include "model/node/devicenode.h"
#include "model/texts.h"

namespace panelcore {

namespace {
// Decides which channel-name rows a refresh reaches and what each row shows, and commits typed
// names. Refreshed rows are returned as positions in the given vector, not as window ids.
constexpr int kRefreshAll = 256;
}

bool RowExists(const NameRow& row, int type) { return !row.exists || row.exists(type); }

std::vector<int> NameRowsToRefresh(const std::vector<NameRow>& rows, int type, int code, int what) {
    std::vector<int> out;
    if (what != 1 && what != kRefreshAll) return out;
    for (size_t i = 0; i < rows.size(); ++i)
        if ((code == kRefreshAll || code == rows[i].refreshCode) && RowExists(rows[i], type)) out.push_back(int(i));
    return out;
}

NameRowAccess NameAccess(const NameRow& row, bool shown, bool editable, bool boot, int type) {
    if (row.steadyLabel) return {shown, shown && editable && !boot, true};
    if (!RowExists(row, type) || !shown) return {false, false, false};
    // A row limited to certain device types keeps its label in boot mode; only its field is
    // disabled.
    if (row.exists) return {true, editable && !boot, true};
    return {true, editable && !boot, !boot};
}

wxString ShownChannelName(const CBaseName& name) { return TrailingSpacesTrimmed(name.GetName()); }

wxString CommitChannelName(CDeviceNode& node, CBaseName& name, const NameRow& row, const wxString& text) {
    name.SetName(text);
    // Sends name.text after SetName, so the device gets the stored form rather than the typed
    // text.
    node.SendChannelName(row.output ? 1 : 0, row.index, name.text);
    return ShownChannelName(name);
}

}  // namespace panelcore
