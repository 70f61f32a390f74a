// SPDX-License-Identifier: MIT
// The channel-name rows of a device's Setup page without a window: which rows a refresh reaches,
// what a row shows in boot mode, and taking a typed name over.
#pragma once
#include <vector>
#include <wx/string.h>

class CBaseName;
class CDeviceNode;

namespace panelcore {

struct NameRow {
    const char* label;
    int id;
    bool output;
    int index;          // within its kind
    const char* keyword;
    int code;           // the change event's integer
    int refreshCode;    // the register-page code that refreshes the field
    bool (*exists)(int type);  // the device types that have the row; null: every type
    bool steadyLabel;   // the label stays whatever the rights and boot mode
};
bool RowExists(const NameRow& row, int type);
// The rows a refresh reaches: nothing unless `what` is 1 or 256; code 256 reaches every row.
std::vector<int> NameRowsToRefresh(const std::vector<NameRow>& rows, int type, int code, int what);

struct NameRowAccess {
    bool fieldShown, fieldEnabled, labelShown;
};
// A steady label always stays; otherwise in boot mode the labels of the rows every type has go.
NameRowAccess NameAccess(const NameRow& row, bool shown, bool editable, bool boot, int type);

// The stored name without its trailing blanks.
wxString ShownChannelName(const CBaseName& name);
// Stores the text as the device keeps it (12 low bytes, blank-padded), sends it and returns the
// text to show back.
wxString CommitChannelName(CDeviceNode& node, CBaseName& name, const NameRow& row, const wxString& text);

}  // namespace panelcore
