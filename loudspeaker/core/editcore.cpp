// SPDX-License-Identifier: MIT
#include "loudspeaker/core/editcore.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"

namespace lscore {

namespace {

constexpr int kAny = CDeviceNode::kAny;

using P = Page;
// Page order is more than layout, because PagesByAccess returns a count taken from the front of
// the list. On VornSat the 5 normal pages end at Global, 7 add both output pages and 8 add
// Development; on MerixSat the 3 normal pages end at Setup. Moving a page therefore changes who
// can see it. The subwoofer rows name 7 pages, and the eighth element is zero-filled, which equals
// InOut, so loops must stop at pageCount.
const EditTraits kEditTraits[] = {
    {FrameKind::VornSat, true, false, "Sat Edit", "INLEVEL",
     {P::InOut, P::Peq, P::Deq, P::Setup, P::Global, P::OutLow, P::OutHigh, P::Development}, 8, 5, 7},
    {FrameKind::MerixSat, true, true, "Sat Edit", "INLEVEL",
     {P::InOut, P::Peq, P::Setup, P::Global, P::Deq, P::OutLow, P::OutHigh, P::Development}, 8, 3, 7},
    {FrameKind::VornSub, false, false, "Sub Edit", "LEVEL",
     {P::InOut, P::Peq, P::Deq, P::Setup, P::Global, P::OutLow, P::Development}, 7, 5, 6},
    {FrameKind::MerixSub, false, true, "Sub Edit", "LEVEL",
     {P::InOut, P::Peq, P::Setup, P::Global, P::Deq, P::OutLow, P::Development}, 7, 3, 6},
};

// Only the reported value may be the wildcard; `wanted` is a concrete channel. A report for 256
// thus matches 17 as well as 18.
bool Matches(int value, int wanted) { return value == wanted || value == kAny; }

}  // namespace

const EditTraits* EditTraitsOf(FrameKind kind) { return editcore::FindRow(kEditTraits, &EditTraits::kind, kind); }

// Types 10 to 31 fall between the two families and yield null like any other unlisted type, so the
// result needs a check before use.
const EditTraits* EditTraitsForType(int type) {
    if (type >= 0 && type <= 5) return EditTraitsOf(FrameKind::VornSat);
    if (type >= 6 && type <= 9) return EditTraitsOf(FrameKind::VornSub);
    switch (type) {
        case 32: case 34: case 37: case 40: case 42: return EditTraitsOf(FrameKind::MerixSat);
        case 33: case 35: case 36: case 38: case 39: case 41: return EditTraitsOf(FrameKind::MerixSub);
        default: return nullptr;
    }
}

const char* PageTitle(Page page) {
    // Indexed by the enum's value, so the titles must keep the order of Page. The extra empty
    // entry at index 8 answers Page::None.
    static const char* const kTitles[kPageKinds + 1] = {"In/Out",  "PEQ",      "DEQ",
                                                        "Setup",   "Global",   "Out Low",
                                                        "Out High", "Development R&D", ""};
    return kTitles[int(page)];
}

int PagesByAccess(const EditTraits& traits, const COptions& options) {
    if (!options.advanced) return traits.normalPages;
    // Level 3 is compared for equality; every other level gets advancedPages. A satellite then
    // keeps 7 of its 8 pages and loses only Development.
    return options.advancedLevel == 3 ? traits.pageCount : traits.advancedPages;
}

int PageIndex(const EditTraits& traits, Page page) {
    for (int i = 0; i < traits.pageCount; ++i)
        if (traits.pages[i] == page) return i;
    return -1;
}

// ---- live data

namespace {

// Each row pairs a page with its registers, and 0 fills the place of a second register where there
// is none. Register 5 serves Setup and, on a merix dialog, In/Out as well. A register added here
// also belongs in the list the LiveData constructor passes, which now names 1, 4 and 5.
std::vector<editcore::LiveRow> LiveRows(const EditTraits& traits) {
    return {
        {int(Page::InOut), {1, traits.merix ? 5 : 0}},
        {int(Page::Deq), {4, 0}},
        {int(Page::Setup), {5, 0}},
    };
}

}  // namespace

LiveData::LiveData(CDeviceNode& node, const EditTraits& traits) : PageLiveSwitch(node, LiveRows(traits), {1, 4, 5}) {}

// ---- routing

namespace {

Step Do(Act act) { return Step{act}; }

}  // namespace

// Filters by node id first, then picks one branch from the channel (pageHigh) and block (pageLow).
// A matching id always yields at least the Title step, even when no branch applies.
std::vector<Step> RouteRefresh(const EditTraits& traits, int ownId, Page shown, int id, int pageHigh, int pageLow,
                               int reg) {
    std::vector<Step> steps;
    if (id != ownId && id != kAny) return steps;
    steps.push_back(Do(Act::Title));
    // Drops the step unless the page is on screen and belongs to this dialog, so the branches
    // below may name OutHigh without asking whether the dialog is a subwoofer's.
    auto whileShown = [&](Page page) {
        if (page == shown && PageIndex(traits, page) >= 0) steps.push_back(UpdateOf(page, id, pageHigh, pageLow, reg));
    };
    const bool global = shown == Page::Global;
    // Channel 0 has to be tested before the blocks: a report for (0, 1) would otherwise be taken
    // as block 1 of an audio channel and Setup would miss it.
    if (pageHigh == 0) {
        whileShown(Page::Setup);
        if (traits.merix) whileShown(Page::InOut);
    } else if ((pageLow >= 0 && pageLow <= 3) || pageLow == 6) {
        whileShown(Page::InOut);
        if (global) steps.push_back(Do(Act::Plot));
    } else if (pageLow == 7) {
        // The Global page is refreshed by a Plot step, not by an Update, here and in the other
        // branches.
        if (global) {
            steps.push_back(Do(Act::Plot));
        } else if (!traits.satellite) {
            // A subwoofer has a single output page, so the channel is not compared.
            whileShown(Page::OutLow);
        } else {
            if (Matches(pageHigh, 17)) whileShown(Page::OutLow);
            if (Matches(pageHigh, 18)) whileShown(Page::OutHigh);
        }
    } else if (pageLow == 8) {
        if (global) steps.push_back(Do(Act::Plot));
        if (Matches(pageHigh, 1)) whileShown(Page::Peq);
        if (Matches(pageHigh, 17)) whileShown(Page::OutLow);
        if (Matches(pageHigh, 18)) whileShown(Page::OutHigh);
    } else if (pageLow == 9) {
        whileShown(Page::Deq);
    } else if (pageLow == kAny) {
        // This branch ignores which page is shown. It is reached for any channel but 0: (17, 256)
        // also updates every page of the dialog, with 17 passed on in each step.
        for (int i = 0; i < traits.pageCount; ++i) {
            const Page page = traits.pages[i];
            steps.push_back(page == Page::Global ? Do(Act::Plot) : UpdateOf(page, id, pageHigh, kAny, reg));
        }
        steps.push_back(Do(Act::PresetName));
    }
    return steps;
}

// Routes a refresh with wildcards everywhere and keeps only this page's share, so Title and
// PresetName drop out. Global gets its single Plot step, and a page the dialog lacks gets an empty
// list.
std::vector<Step> FirstRefresh(const EditTraits& traits, Page page) {
    std::vector<Step> steps;
    for (const Step& s : RouteRefresh(traits, kAny, page, kAny, kAny, kAny, kAny))
        if ((s.act == Act::Update && s.page == page) || (s.act == Act::Plot && page == Page::Global))
            steps.push_back(s);
    return steps;
}

std::vector<Step> RouteEvent(const EditTraits& traits, PageEvent event, const wxString& tag) {
    std::vector<Step> steps;
    auto outputs = [&](int low) {
        steps.push_back(UpdateOf(Page::OutLow, kAny, kAny, low, kAny));
        if (traits.satellite) steps.push_back(UpdateOf(Page::OutHigh, kAny, kAny, low, kAny));
    };
    switch (event) {
        case PageEvent::Level:
            // The tag depends on the dialog: "INLEVEL" matches on a satellite and "LEVEL" on a
            // subwoofer. A tag that fits none of the three cases produces no steps.
            if (tag == traits.levelTag) {
                editcore::AppendFrameTag(steps, tag);
            } else if (tag == "OUTLEVEL") {
                // A level edit touches block 0 only, while a crossover edit refreshes the output
                // pages for every block.
                outputs(0);
            } else if (tag == "XOVER") {
                outputs(kAny);
            }
            break;
        case PageEvent::Layout: editcore::AppendLayoutSteps(steps); break;
        case PageEvent::Environment: steps.push_back(UpdateOf(Page::InOut, kAny, kAny, kAny, kAny)); break;
        case PageEvent::Preset: editcore::AppendPresetSteps(steps); break;
        // Channel 17 with block 7 is enough, because LevelRefreshSlots ties the filter panel to
        // output 1 alone.
        case PageEvent::Xover: steps.push_back(UpdateOf(Page::InOut, kAny, 17, 7, kAny)); break;
        case PageEvent::OutputLevel:
            if (tag != "OUTLEVEL") break;
            steps.push_back(UpdateOf(Page::InOut, kAny, 17, 0, kAny));
            if (traits.satellite) steps.push_back(UpdateOf(Page::InOut, kAny, 18, 0, kAny));
            break;
    }
    return steps;
}

}  // namespace lscore
