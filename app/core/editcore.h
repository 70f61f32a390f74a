// SPDX-License-Identifier: MIT
// What every family's edit dialog decides without a window: the things it does in answer to a
// refresh or a page event, and the live-data streams it switches as pages are shown and left.
// The families give their page kinds and their tables; the dialog base acts on the steps.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>
#include <wx/string.h>

class CDeviceNode;

namespace editcore {

// One thing the dialog does in answer to a refresh or a page event.
enum class Act {
    Title,         // the title again from the node
    Update,        // the page's UpdateParameter with args
    Plot,          // the page recomputes its plot (or refreshes as a whole)
    Names,         // the page shows its channel names again
    PageTitle,     // the page's own title line again
    RefreshAll,    // the page reloads everything it shows
    PresetName,    // the preset bar shows the current preset again
    PresetPanel,   // the preset bar's UpdatePanel with args
    FrameTag,      // the control frame's OnEditCommand with tag
    ControlFrame,  // the control frame refreshes all its controls
    All,           // the dialog's own UpdateParameter (256, 256, 256, 256), under a busy cursor
    TabImages,     // the tabs' gang images again
};

template <class PageT>
struct StepOf {
    explicit StepOf(Act a = Act::Title, PageT p = PageT{}) : act(a), page(p) {}
    Act act;
    PageT page;
    int args[4] = {256, 256, 256, 256};
    wxString tag;
};

template <class PageT>
StepOf<PageT> UpdateOf(PageT page, int id, int pageHigh, int pageLow, int reg) {
    StepOf<PageT> s;
    s.act = Act::Update;
    s.page = page;
    s.args[0] = id;
    s.args[1] = pageHigh;
    s.args[2] = pageLow;
    s.args[3] = reg;
    return s;
}

template <class PageT>
bool operator==(const StepOf<PageT>& a, const StepOf<PageT>& b) {
    return a.act == b.act && a.page == b.page && a.tag == b.tag && a.args[0] == b.args[0] &&
           a.args[1] == b.args[1] && a.args[2] == b.args[2] && a.args[3] == b.args[3];
}

// A name, group or routing change: the title, the control frame and the preset bar's line again.
template <class PageT>
void AppendLayoutSteps(std::vector<StepOf<PageT>>& steps, PageT page = PageT{}) {
    steps.emplace_back(Act::Title, page);
    steps.emplace_back(Act::ControlFrame, page);
    StepOf<PageT> bar(Act::PresetPanel, page);
    bar.args[2] = 0;
    steps.push_back(bar);
}

// The control frame's line `tag` again (a level edited on a page).
template <class PageT>
void AppendFrameTag(std::vector<StepOf<PageT>>& steps, const wxString& tag) {
    StepOf<PageT> s(Act::FrameTag);
    s.tag = tag;
    steps.push_back(s);
}

// The preset bar chose another preset: the control frame, then the whole dialog.
template <class PageT>
void AppendPresetSteps(std::vector<StepOf<PageT>>& steps) {
    steps.emplace_back(Act::ControlFrame);
    steps.emplace_back(Act::All);
}

// A compact output strip ("OUTLEVEL", register 0; it also changes the control frame's level
// line) or a small delay panel ("DELAY", register 2) changed output `n` of `outputs`: that
// output's row (page 17 + n) on the page that shows all outputs.
template <class PageT>
void AppendOutputStripSteps(std::vector<StepOf<PageT>>& steps, bool delayPanel, PageT outputsPage,
                            const wxString& tag, int n, int outputs) {
    if (!delayPanel) AppendFrameTag(steps, "LEVEL");
    if (tag != (delayPanel ? "DELAY" : "OUTLEVEL") || n < 0 || n >= outputs) return;
    steps.push_back(UpdateOf(outputsPage, 256, 17 + n, delayPanel ? 2 : 0, 256));
}

// The row of a family's traits table whose `key` holds `value`; null when none does.
template <class Row, std::size_t N, class Key>
const Row* FindRow(const Row (&rows)[N], Key Row::*key, Key value) {
    for (const Row& row : rows)
        if (row.*key == value) return &row;
    return nullptr;
}

// The live-data registers (page 0) a page kind streams while it is shown; 0 ends the list.
struct LiveRow {
    int page;
    int regs[2];
};

// Switches the device's live-data streams as pages are shown and left; writes nothing while the
// node is in boot mode.
class LiveSwitch {
public:
    // `allOff`: the registers the close box switches off, in that order.
    LiveSwitch(CDeviceNode& node, std::vector<LiveRow> rows, std::vector<int> allOff)
        : m_node(node), m_rows(std::move(rows)), m_allOff(std::move(allOff)) {}
    void Entered(int page) { Write(page, true); }
    void Leaving(int page) { Write(page, false); }
    void AllOff();

private:
    void Write(int page, bool on);
    CDeviceNode& m_node;
    std::vector<LiveRow> m_rows;
    std::vector<int> m_allOff;
};

// The switch by a family's page kind.
template <class PageT>
class PageLiveSwitch {
public:
    PageLiveSwitch(CDeviceNode& node, std::vector<LiveRow> rows, std::vector<int> allOff)
        : m_switch(node, std::move(rows), std::move(allOff)) {}
    void Entered(PageT page) { m_switch.Entered(int(page)); }
    void Leaving(PageT page) { m_switch.Leaving(int(page)); }
    void AllOff() { m_switch.AllOff(); }

private:
    LiveSwitch m_switch;
};

}  // namespace editcore
