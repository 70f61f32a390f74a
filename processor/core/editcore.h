// SPDX-License-Identifier: MIT
// What a processor edit dialog decides without a window: one traits row per model, the pages
// with their tab titles and channels, the live-data streams as pages are shown and left, the gang
// images of the tabs, where a parameter refresh and a received meter block go, and what the
// pages' change events refresh.
#pragma once
#include <vector>
#include <wx/string.h>
#include "app/core/editcore.h"
#include "model/node/nodesinks.h"

class CDeviceNode;
class CGanging;
class COptions;

namespace tqcore {

// Page kinds, in notebook order; a Tq51 has no Out5 and Out6.
enum class EditPage {
    In, Out, GeqA, GeqB, PeqA, PeqB, DeqA, DeqB,
    Out1, Out2, Out3, Out4, Out5, Out6,
    Global, Rta, Splm, Setup, Development,
    None,  // no page is shown
};
constexpr int kEditPageKinds = 19;
constexpr int kTabImages = 8;
constexpr int kNoChannel = 256;

struct EditTraits {
    FrameKind kind;
    int dialogId;
    const char* caption;
    int areaId;
    int notebookId;
    int outputs;
    int pageCount;             // with "R&D"
    const char* const* titles; // by page index
    bool gangRefreshImages;    // a ganging register's refresh redraws the tab images
};

// Null for a kind without a processor edit dialog.
const EditTraits* EditTraitsOf(FrameKind kind);
const EditTraits* EditTraitsForType(int type);

EditPage PageAt(const EditTraits& traits, int index);
// The page's notebook index; -1 when the model has no such page.
int IndexOf(const EditTraits& traits, EditPage page);
EditPage OutputPage(int output);  // from 0
// 256 no channel, 0 and 1 the inputs, 128 + m output m (from 0).
int ChannelCode(EditPage page);
// The tab's title: the model's title and the channel's letter or digit when the page has one.
wxString TabTitle(const EditTraits& traits, int index);
// The "R&D" page stays only under advanced mode at level 3.
int PagesByAccess(const EditTraits& traits, const COptions& options);

using EditStep = editcore::StepOf<EditPage>;

// Page 0 registers 1 (In), 7 (Out), 4 (either DEQ), 8 (RTA) and 11 (SPLM); the close box
// switches them off in that order.
class EditLiveData : public editcore::PageLiveSwitch<EditPage> {
public:
    explicit EditLiveData(CDeviceNode& node);
};

// The tab images by page index (-1: none yet): input B's EQ tabs stand out while input B is not
// ganged to A; an output takes the image of the lowest output of its gang. Output images stay
// as they are while output ganging is off.
void UpdateTabImages(const EditTraits& traits, const CGanging& inputs, const CGanging& outputs,
                     int images[kEditPageKinds]);

// The pages whose meters a received block refreshes while `shown` is on view.
std::vector<EditPage> MeterPages(EditPage shown, const wxString& tag);

// A parameter refresh; `kept` is the number of pages in the notebook (from the front).
std::vector<EditStep> RouteRefresh(const EditTraits& traits, int kept, int ownId, int id, int pageHigh, int pageLow,
                                   int reg);
// What a page built late takes as it is built: its share of a refresh of everything.
std::vector<EditStep> FirstRefresh(const EditTraits& traits, EditPage page);

enum class EditEvent {
    Level,        // the In page's change, with its tag
    Limiter,      // the Out page's change, with its tag
    Layout,       // the Setup page: name, group or other properties
    Environment,  // temperature or unit
    DynEq,        // a DEQ page; "CHAINED_UPDATE" with the input
    Ase,          // the SPLM page
    Preset,       // the preset bar: the current preset changed
    OutPage,      // an output page; "CHAINED_UPDATE" with the output
    InEq,         // a PEQ page; "CHAINED_UPDATE" with the input
    Geq,          // a GEQ page; "CHAINED_UPDATE" with the input
    LittleOutput, // a compact output strip, as the output pages pass it on
    Delay,        // a delay panel, as the pages pass it on
    ChannelName,  // "INCHNAME" with the input, "OUTCHNAME" with 128 + the output
};
std::vector<EditStep> RouteEvent(const EditTraits& traits, EditEvent event, const wxString& tag, int n);

}  // namespace tqcore
