// SPDX-License-Identifier: MIT
#include "amplifier/core/editcore.h"
#include "model/files/options.h"
#include "model/labels.h"
#include "model/node/devicenode.h"

namespace kabcore {

namespace {

// Turns a parameter refresh or a change event into an ordered list of steps for the caller to
// carry out; nothing here touches a window. RouteRefresh starts from an address (id, page high,
// page low, register), RouteEvent from what was changed on a page, and both return an empty list
// when nothing is concerned. FirstRefresh runs RouteRefresh with kAny for the whole address, so a
// page built late follows the same routing. The functions keep no state between calls.
constexpr int kAny = CDeviceNode::kAny;
using P = EditPage;
using editcore::Act;
using editcore::UpdateOf;

// Types 71 and 72 differ only in their caption: they share the frame kind, all window ids and the
// four channels.
const EditTraits kEditTraits[] = {
    {70, FrameKind::Kab7710, 10574, "KAB7710 Edit", 10575, 10576, 2},
    {71, FrameKind::Kab7730, 10538, "KAB7730 Edit", 10539, 10540, 4},
    {72, FrameKind::Kab7730, 10538, "KAB5530 Edit", 10539, 10540, 4},
};

}  // namespace

const EditTraits* EditTraitsForType(int type) { return editcore::FindRow(kEditTraits, &EditTraits::type, type); }

// The range test comes before the array access, so -1 or 8 gives an empty title instead of reading
// outside KabPageTitles.
wxString TabTitle(int index) { return index >= 0 && index < kEditPages ? KabPageTitles[index] : ""; }

// Dropping one from the count removes exactly Development, because it is the last page in notebook
// order. Level 2 therefore gives 7, pages 0 to 6.
int PagesByAccess(const COptions& options) {
    return options.advanced && options.advancedLevel == 3 ? kEditPages : kEditPages - 1;
}

EditLiveData::EditLiveData(CDeviceNode& node)
    : PageLiveSwitch(node,
                     {{int(P::Input), {1, 0}}, {int(P::Output), {7, 0}}, {int(P::OutDeq), {4, 0}}, {int(P::Setup), {5, 0}}},
                     {1, 7, 4, 5}) {}

// The tag has to belong to the page on view: "OUT" while Input is shown gives an empty list.
std::vector<EditPage> MeterPages(EditPage shown, const wxString& tag) {
    if ((shown == P::Input && tag == "MAIN") || (shown == P::Output && tag == "OUT") ||
        (shown == P::OutDeq && tag == "DYNEQ"))
        return {shown};
    return {};
}

std::vector<EditStep> RouteRefresh(int kept, int ownId, int id, int pageHigh, int pageLow, int reg) {
    std::vector<EditStep> steps;
    // Another node's id ends here without even a title step; kAny as id is accepted for whichever
    // node owns the dialog.
    if (id != ownId && id != kAny) return steps;
    steps.push_back(EditStep(Act::Title));
    // Pages are kept from the front, so comparing the page number is enough: with 7 kept,
    // Development (7) is skipped.
    auto present = [&](P page) { return int(page) < kept; };
    auto pages = [&](std::initializer_list<P> list) {
        for (P page : list) {
            if (!present(page)) continue;
            // The Global page reloads as a whole.
            if (page == P::Global)
                steps.push_back(EditStep(Act::RefreshAll, page));
            else
                steps.push_back(UpdateOf(page, id, pageHigh, pageLow, reg));
        }
    };
    // Settled before the switch, so page low has no say here: page high 0 with page low 2 gives
    // the title and Setup, not Input, Output and OutEq.
    if (pageHigh == 0) {
        pages({P::Setup});
        return steps;
    }
    switch (pageLow) {
        case 0: case 1: case 3: case 6: pages({P::Input, P::Output, P::Global, P::Setup}); break;
        case 2: pages({P::Input, P::Output, P::OutEq}); break;
        case 7: pages({P::OutEq, P::Global}); break;
        case 8: pages({P::InEq, P::OutEq, P::Global}); break;
        case 9: pages({P::OutDeq}); break;
        case kAny: {
            pages({P::Input, P::Output, P::InEq, P::OutDeq, P::OutEq, P::Global, P::Setup, P::Development});
            // Added outside the `pages` helper, so the preset panel is refreshed however many
            // pages are kept.
            EditStep bar = EditStep(Act::PresetPanel);
            steps.push_back(bar);
            break;
        }
        // An unlisted page low reaches no page, but the title step is still returned.
        default: break;
    }
    return steps;
}

std::vector<EditStep> FirstRefresh(EditPage page) {
    std::vector<EditStep> steps;
    // The test on `act` leaves out the title and preset panel steps, which are not a page's own
    // share.
    for (const EditStep& s : RouteRefresh(kEditPages, kAny, kAny, kAny, kAny, kAny))
        if (s.page == page && (s.act == Act::Update || s.act == Act::RefreshAll)) steps.push_back(s);
    return steps;
}

std::vector<EditStep> RouteEvent(const EditTraits& traits, EditEvent event, const wxString& tag, int n) {
    std::vector<EditStep> steps;
    auto frameLevel = [&] { editcore::AppendFrameTag(steps, "LEVEL"); };
    // True for a channel index from 0 to channels - 1; the input name branch below relies on it.
    const bool output = n >= 0 && n < traits.channels;
    switch (event) {
        case EditEvent::InputPage:
            if (tag == "LEVEL" || tag == "INLEVEL") frameLevel();
            break;
        case EditEvent::OutputPage:
            if (tag == "OUTLEVEL") {
                frameLevel();
                steps.push_back(UpdateOf(P::OutEq, kAny, kAny, 0, kAny));
            } else if (tag == "DELAY") {
                steps.push_back(UpdateOf(P::OutEq, kAny, kAny, 2, kAny));
            }
            break;
        case EditEvent::LittleOutput:
        case EditEvent::Delay:
            editcore::AppendOutputStripSteps(steps, event == EditEvent::Delay, P::Output, tag, n, traits.channels);
            break;
        case EditEvent::ChannelName:
            // An output arrives as 128 plus its index and leaves as its page high byte: the third
            // output is 130, and 130 - 111 = 19, which is 17 + 2. A two-channel model accepts only
            // 128 and 129.
            if (tag == "OUTCHNAME" && n >= 128 && n < 128 + traits.channels) {
                steps.push_back(UpdateOf(P::Output, kAny, n - 111, 1, 0));
                steps.push_back(EditStep(Act::Names, P::OutEq));
            } else if (tag == "INCHNAME" && output) {
                steps.push_back(UpdateOf(P::Input, kAny, n + 1, 1, 0));
                steps.push_back(EditStep(Act::Names, P::InEq));
            }
            break;
        case EditEvent::Layout: editcore::AppendLayoutSteps(steps, P::Input); break;
        case EditEvent::Environment:
            steps.push_back(UpdateOf(P::Input, kAny, kAny, kAny, kAny));
            steps.push_back(UpdateOf(P::Output, kAny, kAny, kAny, kAny));
            // OutEq takes only page low 2, the same block that the Output page's "DELAY" tag
            // refreshes.
            steps.push_back(UpdateOf(P::OutEq, kAny, kAny, 2, kAny));
            break;
        case EditEvent::Preset: editcore::AppendPresetSteps(steps); break;
    }
    return steps;
}

}  // namespace kabcore
