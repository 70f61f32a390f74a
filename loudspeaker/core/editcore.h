// SPDX-License-Identifier: MIT
// What a loudspeaker edit dialog decides without a window: its pages and which of them the
// options leave in the notebook, the live-data switches as pages are shown and left, where a
// parameter refresh goes, and what the pages' change events refresh. One traits row per dialog.
#pragma once
#include <vector>
#include <wx/string.h>
#include "app/core/editcore.h"
#include "model/node/nodesinks.h"

class CDeviceNode;
class COptions;

namespace lscore {

// None: no page is shown.
enum class Page { InOut, Peq, Deq, Setup, Global, OutLow, OutHigh, Development, None };
constexpr int kPageKinds = 8;

struct EditTraits {
    FrameKind kind;
    bool satellite;
    bool merix;
    const char* caption;    // given at creation, replaced by the title at once
    const char* levelTag;   // the level page's tag that only the frame's MUTE cares about
    Page pages[kPageKinds]; // notebook order
    int pageCount;
    int normalPages;        // advanced mode off
    int advancedPages;      // advanced mode on below level 3
};

// Null for a kind without a loudspeaker edit dialog.
const EditTraits* EditTraitsOf(FrameKind kind);
// The dialog a device type opens; null for other types and for the loudspeaker types that carry
// no device data (43 and 56), which would have nothing to edit.
const EditTraits* EditTraitsForType(int type);

const char* PageTitle(Page page);
// How many pages, from the front, stay in the notebook: the set is fixed when the dialog opens.
int PagesByAccess(const EditTraits& traits, const COptions& options);
// The page's position in the traits; -1 when the dialog has no such page.
int PageIndex(const EditTraits& traits, Page page);

// Switches the device's live-data streams as pages are shown and left (page 0, registers 1, 4
// and 5); writes nothing while the node is in boot mode.
class LiveData : public editcore::PageLiveSwitch<Page> {
public:
    LiveData(CDeviceNode& node, const EditTraits& traits);
};

using editcore::Act;
using Step = editcore::StepOf<Page>;
inline Step UpdateOf(Page page, int id, int pageHigh, int pageLow, int reg) {
    return editcore::UpdateOf(page, id, pageHigh, pageLow, reg);
}

// A parameter refresh: `shown` is the page on screen (a page gets the refresh only then, except
// a refresh of everything, which every page takes).
std::vector<Step> RouteRefresh(const EditTraits& traits, int ownId, Page shown, int id, int pageHigh, int pageLow,
                               int reg);

// What a page built late takes as it is built: its share of a refresh of everything, so that it
// shows what it would show had it been refreshed all along.
std::vector<Step> FirstRefresh(const EditTraits& traits, Page page);

enum class PageEvent {
    Level,        // the In/Out page's change, with its tag
    Layout,       // the Setup page: name, group or other properties
    Environment,  // temperature or unit
    Preset,       // the preset bar: the current preset changed
    Xover,        // a crossover filter edit let through by an output page
    OutputLevel,  // an output level edit let through by an output page, with its tag
};
std::vector<Step> RouteEvent(const EditTraits& traits, PageEvent event, const wxString& tag);

}  // namespace lscore
