// SPDX-License-Identifier: MIT
// What an amplifier edit dialog decides without a window: one traits row per device type, the
// pages with their tabs, the live-data streams as pages are shown and left, which pages a meter
// block and a parameter refresh reach, and what the pages' change events refresh.
#pragma once
#include <vector>
#include <wx/string.h>
#include "app/core/editcore.h"
#include "model/node/nodesinks.h"

class CDeviceNode;
class COptions;

namespace kabcore {

// Page kinds, in notebook order.
enum class EditPage { Input, Output, InEq, OutEq, OutDeq, Global, Setup, Development, None };
constexpr int kEditPages = 8;

struct EditTraits {
    int type;
    FrameKind kind;
    int dialogId;
    const char* caption;
    int areaId;
    int notebookId;
    int channels;
};

// Null for a type without an amplifier edit dialog.
const EditTraits* EditTraitsForType(int type);

inline EditPage PageAt(int index) {
    return index >= 0 && index < kEditPages ? EditPage(index) : EditPage::None;
}
wxString TabTitle(int index);
// The "R&D" page stays only under advanced mode at level 3.
int PagesByAccess(const COptions& options);

using EditStep = editcore::StepOf<EditPage>;

// Page 0 registers 1 (Input), 7 (Output), 4 (Out DEQ) and 5 (Setup); the close box switches them
// off in that order.
class EditLiveData : public editcore::PageLiveSwitch<EditPage> {
public:
    explicit EditLiveData(CDeviceNode& node);
};

// The pages whose meters a received block refreshes while `shown` is on view.
std::vector<EditPage> MeterPages(EditPage shown, const wxString& tag);

// A parameter refresh; `kept` is the number of pages in the notebook (from the front).
std::vector<EditStep> RouteRefresh(int kept, int ownId, int id, int pageHigh, int pageLow, int reg);
// What a page built late takes as it is built: its share of a refresh of everything.
std::vector<EditStep> FirstRefresh(EditPage page);

enum class EditEvent {
    InputPage,    // the Input page's change, with its tag
    OutputPage,   // the Output page's change, with its tag
    Layout,       // the Setup page: name, group or other properties
    Environment,  // temperature or unit
    Preset,       // the preset bar: the current preset changed
    LittleOutput, // a compact output strip with its output
    Delay,        // a small delay panel with its output
    ChannelName,  // "INCHNAME" with the input, "OUTCHNAME" with 128 + the output
};
std::vector<EditStep> RouteEvent(const EditTraits& traits, EditEvent event, const wxString& tag, int n);

}  // namespace kabcore
