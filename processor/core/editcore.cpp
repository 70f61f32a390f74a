// SPDX-License-Identifier: MIT
#include "processor/core/editcore.h"
#include "model/blocks/ganging.h"
#include "model/files/options.h"
#include "model/labels.h"
#include "model/node/devicenode.h"

namespace tqcore {

namespace {

// The wildcard for node id, pages and register alike. RouteRefresh also uses it as a case label
// beside the real low pages, so it must differ from them.
constexpr int kAny = CDeviceNode::kAny;
using P = EditPage;
using editcore::Act;
using editcore::UpdateOf;

// The page count must equal 8 leading pages + outputs + 5 tail pages: 8 + 4 + 5 = 17 and 8 + 6 + 5
// = 19.
const EditTraits kEditTraits[] = {
    {FrameKind::Tq51, 15300, "TQ510 Edit", 15301, 15302, 4, 17, Tq51PageTitles, false},
    {FrameKind::Tq53, 10256, "TQ530 Edit", 10257, 10258, 6, 19, Tq53PageTitles, true},
};

// The tabs after the last output, in tab order. Development has to stay last, since PagesByAccess
// hides it by taking one off the count.
constexpr P kTail[] = {P::Global, P::Rta, P::Splm, P::Setup, P::Development};
constexpr int kFirstOutputIndex = 8;

EditStep UpdateAll(P page) { return UpdateOf(page, kAny, kAny, kAny, kAny); }

}  // namespace

const EditTraits* EditTraitsOf(FrameKind kind) { return editcore::FindRow(kEditTraits, &EditTraits::kind, kind); }

// Types other than these two give null, so the result needs a test before use.
const EditTraits* EditTraitsForType(int type) {
    switch (type) {
        case 64: return EditTraitsOf(FrameKind::Tq51);
        case 65: return EditTraitsOf(FrameKind::Tq53);
        default: return nullptr;
    }
}

// Counts on Out1 to Out6 being consecutive in the enum; the output number isn't checked.
EditPage OutputPage(int output) { return EditPage(int(P::Out1) + output); }

// Up to the last output the tab index is the enum value itself; after that the tail table takes
// over. On a Tq51, index 11 is the fourth output, 12 is Global and 16 Development; on a Tq53,
// Global is 14. An index of pageCount or more would read past the table.
EditPage PageAt(const EditTraits& traits, int index) {
    const int tail = kFirstOutputIndex + traits.outputs;
    if (index < tail) return EditPage(index);
    return kTail[index - tail];
}

// Searches through PageAt, so the two can't disagree. A page the model lacks, such as Out5 on a
// Tq51, gives -1.
int IndexOf(const EditTraits& traits, EditPage page) {
    for (int i = 0; i < traits.pageCount; ++i)
        if (PageAt(traits, i) == page) return i;
    return -1;
}

// Inputs are 0 and 1, outputs start at 128, so Out3 gives 130. Pages without a channel of their
// own give kNoChannel.
int ChannelCode(EditPage page) {
    switch (page) {
        case P::GeqA: case P::PeqA: case P::DeqA: return 0;
        case P::GeqB: case P::PeqB: case P::DeqB: return 1;
        default: break;
    }
    if (page >= P::Out1 && page <= P::Out6) return 128 + int(page) - int(P::Out1);
    return kNoChannel;
}

wxString TabTitle(const EditTraits& traits, int index) {
    if (index < 0 || index >= traits.pageCount) return wxString();
    wxString title = traits.titles[index];
    const int code = ChannelCode(PageAt(traits, index));
    // The stored titles lack the channel; code 1 adds InputLetters[1], code 130 adds
    // OutputNumbers[2].
    if (code == 0 || code == 1) title += InputLetters[code];
    if (code >= 128 && code < 128 + 8) title += OutputNumbers[code - 128];
    return title;
}

// Both the advanced switch and level 3 are needed for the last tab: a Tq51 has 17 tabs with them
// and 16 otherwise.
int PagesByAccess(const EditTraits& traits, const COptions& options) {
    return options.advanced && options.advancedLevel == 3 ? traits.pageCount : traits.pageCount - 1;
}

// ---- live data

EditLiveData::EditLiveData(CDeviceNode& node)
    : PageLiveSwitch(node,
                     {{int(P::In), {1, 0}},
                      {int(P::Out), {7, 0}},
                      {int(P::DeqA), {4, 0}},
                      {int(P::DeqB), {4, 0}},
                      {int(P::Rta), {8, 0}},
                      {int(P::Splm), {11, 0}}},
                     {1, 7, 4, 8, 11}) {}

// ---- tab images

void UpdateTabImages(const EditTraits& traits, const CGanging& inputs, const CGanging& outputs,
                     int images[kEditPageKinds]) {
    for (P page : {P::GeqA, P::PeqA, P::DeqA}) images[IndexOf(traits, page)] = 0;
    // B differs from A only when ganging is enabled and B isn't ganged to it. With ganging off,
    // both sides carry image 0.
    const int b = inputs.enable.value == 1 && !inputs.IsGanged(1, 0) ? 1 : 0;
    for (P page : {P::GeqB, P::PeqB, P::DeqB}) images[IndexOf(traits, page)] = b;
    // Leaves the output entries as the caller set them, so the array must hold sensible values
    // beforehand.
    if (outputs.enable.value != 1) return;
    for (int m = 0; m < traits.outputs; ++m) {
        // An output takes the image of the lowest output it is ganged with, or its own if there is
        // none. With outputs 1 and 4 ganged, m = 3 stops at j = 0 and both get image 2, while a
        // free output 2 gets 3.
        int lead = m;
        for (int j = 0; j < m; ++j)
            if (outputs.IsGanged(m, j)) {
                lead = j;
                break;
            }
        images[IndexOf(traits, OutputPage(m))] = 2 + lead;
    }
}

// ---- meters and refreshes

std::vector<EditPage> MeterPages(EditPage shown, const wxString& tag) {
    // Meter data matters only to the page on show, so a tag meant for another page gives an empty
    // list. Either DEQ page brings in both, as they share one tag.
    switch (shown) {
        case P::In: return tag == "MAIN" ? std::vector<EditPage>{P::In} : std::vector<EditPage>{};
        case P::Out: return tag == "OUT" ? std::vector<EditPage>{P::Out} : std::vector<EditPage>{};
        case P::DeqA:
        case P::DeqB: return tag == "DYNEQ" ? std::vector<EditPage>{P::DeqA, P::DeqB} : std::vector<EditPage>{};
        case P::Rta: return tag == "RTA" ? std::vector<EditPage>{P::Rta} : std::vector<EditPage>{};
        default: return {};
    }
}

std::vector<EditStep> RouteRefresh(const EditTraits& traits, int kept, int ownId, int id, int pageHigh,
                                   int pageLow, int reg) {
    std::vector<EditStep> steps;
    // Changes of other nodes yield nothing, not even a title step; the wildcard id passes for the
    // own node.
    if (id != ownId && id != kAny) return steps;
    steps.push_back(EditStep(Act::Title));
    // The window may hold only the first `kept` tabs: with 16 on a Tq51, Development at index 16
    // is left out. The test against 0 drops pages the model lacks.
    auto present = [&](P page) {
        const int index = IndexOf(traits, page);
        return index >= 0 && index < kept;
    };
    auto update = [&](P page) {
        if (present(page)) steps.push_back(UpdateOf(page, id, pageHigh, pageLow, reg));
    };
    auto global = [&] {
        if (present(P::Global)) steps.push_back(EditStep(Act::Plot, P::Global));
    };
    auto outputs = [&] {
        for (int m = 0; m < traits.outputs; ++m) update(OutputPage(m));
    };
    // Handled ahead of the switch, because with high page 0 the low page isn't looked at.
    if (pageHigh == 0) {
        update(P::Setup);
        return steps;
    }
    // Only the low page picks the pages to refresh. A change to one output therefore queues a step
    // for every output page, each carrying the high page along.
    switch (pageLow) {
        case 0: case 1: case 3: case 6: case 11:
            update(P::In);
            update(P::Out);
            global();
            update(P::Setup);
            break;
        case 2:
            update(P::In);
            update(P::Out);
            outputs();
            break;
        case 7:
            outputs();
            global();
            break;
        case 8:
            update(P::PeqA);
            update(P::PeqB);
            outputs();
            global();
            break;
        case 9:
            update(P::DeqA);
            update(P::DeqB);
            break;
        case 10:
            for (P page : {P::GeqA, P::GeqB})
                if (present(page)) steps.push_back(EditStep(Act::RefreshAll, page));
            break;
        case 12: update(P::Rta); break;
        case 14:
        case 15:
            // With the flag off, as on the Tq51, low pages 14 and 15 yield only the title step.
            if (traits.gangRefreshImages) steps.push_back(EditStep(Act::TabImages));
            break;
        case kAny:
            // A change of everything walks the tabs in order and gives each its own kind of step;
            // Splm and Development get none.
            for (int i = 0; i < kept && i < traits.pageCount; ++i) {
                const P page = PageAt(traits, i);
                if (page == P::GeqA || page == P::GeqB)
                    steps.push_back(EditStep(Act::RefreshAll, page));
                else if (page == P::Global)
                    steps.push_back(EditStep(Act::Plot, page));
                else if (page != P::Splm && page != P::Development)
                    steps.push_back(UpdateOf(page, id, pageHigh, kAny, reg));
            }
            // Built as a normal update of In, then given another act, so it keeps the page and
            // four wildcards. FirstRefresh has to filter it out for that reason.
            steps.push_back(UpdateOf(P::In, kAny, kAny, kAny, kAny));
            steps.back().act = Act::PresetPanel;
            steps.push_back(EditStep(Act::TabImages));
            break;
        default: break;
    }
    return steps;
}

// Runs the refresh of everything with all tabs present and keeps the steps of one page, so both
// follow the same rules. The test on the act drops the preset panel step, which also names In.
// Splm and Development give an empty list.
std::vector<EditStep> FirstRefresh(const EditTraits& traits, EditPage page) {
    std::vector<EditStep> steps;
    for (const EditStep& s : RouteRefresh(traits, traits.pageCount, kAny, kAny, kAny, kAny, kAny))
        if (s.page == page && (s.act == Act::Update || s.act == Act::Plot || s.act == Act::RefreshAll))
            steps.push_back(s);
    return steps;
}

std::vector<EditStep> RouteEvent(const EditTraits& traits, EditEvent event, const wxString& tag, int n) {
    std::vector<EditStep> steps;
    auto frameLevel = [&] { editcore::AppendFrameTag(steps, "LEVEL"); };
    auto outputs = [&](int low) {
        for (int m = 0; m < traits.outputs; ++m) steps.push_back(UpdateOf(OutputPage(m), kAny, kAny, low, kAny));
    };
    const bool chained = tag == "CHAINED_UPDATE";
    // The meaning of n depends on the event, so both ranges are worked out here and each case
    // tests the one it needs. A number out of range adds no page step.
    const bool input = n == 0 || n == 1;
    const bool output = n >= 0 && n < traits.outputs;
    switch (event) {
        case EditEvent::Level:
            if (tag == "LEVEL") frameLevel();
            break;
        case EditEvent::Limiter:
            // A level change reaches the frame and low page 0 of every output; a delay change only
            // low page 2.
            if (tag == "OUTLEVEL") {
                frameLevel();
                outputs(0);
            } else if (tag == "DELAY") {
                outputs(2);
            }
            break;
        case EditEvent::Layout: editcore::AppendLayoutSteps(steps, P::In); break;
        case EditEvent::Environment:
            steps.push_back(UpdateAll(P::In));
            steps.push_back(UpdateAll(P::Out));
            outputs(2);
            break;
        case EditEvent::DynEq:
            if (chained && input) steps.push_back(UpdateAll(n == 0 ? P::DeqA : P::DeqB));
            break;
        case EditEvent::Ase: steps.push_back(EditStep(Act::ControlFrame)); break;
        case EditEvent::Preset: editcore::AppendPresetSteps(steps); break;
        case EditEvent::OutPage:
            if (chained && output) steps.push_back(UpdateAll(OutputPage(n)));
            break;
        case EditEvent::InEq:
            if (chained && input) steps.push_back(UpdateAll(n == 0 ? P::PeqA : P::PeqB));
            break;
        case EditEvent::Geq:
            if (chained && input) steps.push_back(EditStep(Act::RefreshAll, n == 0 ? P::GeqA : P::GeqB));
            break;
        case EditEvent::LittleOutput:
        case EditEvent::Delay:
            editcore::AppendOutputStripSteps(steps, event == EditEvent::Delay, P::Out, tag, n, traits.outputs);
            break;
        case EditEvent::ChannelName:
            if (tag == "INCHNAME") {
                if (input) steps.push_back(UpdateOf(P::In, kAny, 1 + n, 1, 0));
            } else if (tag == "OUTCHNAME") {
                // Output names arrive with the channel code: 130 gives m = 2, so high page 19 and
                // the title of Out3.
                const int m = n - 128;
                if (m >= 0 && m < traits.outputs) {
                    steps.push_back(UpdateOf(P::Out, kAny, 17 + m, 1, 0));
                    steps.push_back(EditStep(Act::PageTitle, OutputPage(m)));
                }
                // Stands outside the range test, so Global renews its names for any output name
                // event.
                steps.push_back(EditStep(Act::Names, P::Global));
            }
            break;
    }
    return steps;
}

}  // namespace tqcore
