// SPDX-License-Identifier: MIT
// Opening edit dialogs in the real program (offline, virtual units, every family registered),
// and the group controller's window on the desktop, each against floors timed alone in the same
// round: a plain dialog of the window's own size whose wxNotebook has as many tabs, each holding
// one text, opened with no other dialog on screen, and a switch between two of its tabs. Every
// wait for a paint sleeps in an event loop, as the program waits. Per round and unit: the
// opening to the first paint and to the last (once nothing was drawn for 150 ms), the group
// controller's Group Assign page's first show against a plain tab switch, each further page's first show, the memory the dialog holds with every page visited,
// its close, and what the process keeps after it. Run on a display: tools/own-display.sh
// build/bench/zendal_edit_open [type] [cold]; several runs with their spread:
// tools/own-display.sh python3 bench/edit_open.py build [runs]. With ZENDAL_EDIT_OPEN_ONLY set,
// only the unit opened first is measured.
//
// Output: one "fig <unit>|<figure>|<value>" line per figure and round, for bench/edit_open.py.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "amplifier/edit_dialog.h"
#include "app/device_tree.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "bench/drag/drag_steps.h"
#include "loudspeaker/edit_dialog.h"
#include "model/node/devicenode.h"
#include "panels/ase_panels.h"
#include "presets/grpctrl_frame.h"
#include "processor/edit_dialog.h"
#include "zendal/families.h"

namespace {

using benchdrag::PaintedOnce;
using benchdrag::Settle;
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Resident memory, and the part of it that is the process's own (not mapped files: code, fonts).
struct Memory {
    double resident = 0, anonymous = 0;
    Memory operator-(const Memory& o) const { return Memory{resident - o.resident, anonymous - o.anonymous}; }
};
Memory MemoryNow() {
    Memory m;
    if (FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) m.resident = kb / 1024.0;
            if (std::sscanf(line, "Anonymous: %ld kB", &kb) == 1) m.anonymous = kb / 1024.0;
        }
        std::fclose(f);
    }
    return m;
}

// Heap in use: unlike the resident size it is not hidden by memory an earlier dialog freed. The
// process runs with GLib's slice cache off (see main), or GTK's widgets would come from
// slices an earlier dialog freed, which malloc counts as in use all along.
double HeapMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The floor: a plain notebook dialog (wx's own notebook, not the edit dialog's) of the measured
// window's size, `tabs` pages of one text each. A dialog's opening grows with its size (the
// server clears and composes every pixel), so a floor of another size is no floor.
struct Plain {
    wxDialog* dialog;
    wxNotebook* book;
    std::vector<wxWindow*> pages;
};
// Built hidden, so that a watch can be set on it before its first paint.
Plain BuildPlain(wxWindow* parent, size_t tabs, wxSize size) {
    Plain p;
    p.dialog = new wxDialog(parent, wxID_ANY, "plain", wxDefaultPosition, size);
    p.book = new wxNotebook(p.dialog, wxID_ANY);
    for (size_t i = 0; i < tabs; ++i) {
        auto* page = new wxPanel(p.book);
        new wxStaticText(page, wxID_ANY, "One text", wxPoint(10, 10));
        p.book->AddPage(page, wxString::Format("Tab %zu", i + 1));
        p.pages.push_back(page);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(p.book, 1, wxEXPAND);
    p.dialog->SetSizer(sizer);
    return p;
}
Plain OpenPlain(wxWindow* parent, size_t tabs, wxSize size) {
    Plain p = BuildPlain(parent, tabs, size);
    p.dialog->Show();
    return p;
}

// The processors' SPL manager in a built page, if any.
AsePanel* FindSchedule(wxWindow* w) {
    if (auto* a = dynamic_cast<AsePanel*>(w)) return a;
    for (wxWindow* c : w->GetChildren())
        if (AsePanel* a = FindSchedule(c)) return a;
    return nullptr;
}

int Windows(const wxWindow* w) {
    int n = 1;
    for (const wxWindow* c : w->GetChildren()) n += Windows(c);
    return n;
}

// The window kinds below `w`, by class name, for seeing which kinds a page's count and heap go to.
void CountKinds(const wxWindow* w, std::map<wxString, int>& kinds) {
    ++kinds[w->GetClassInfo() ? wxString(w->GetClassInfo()->GetClassName()) : wxString("?")];
    for (const wxWindow* c : w->GetChildren()) CountKinds(c, kinds);
}

wxString KindsText(const wxWindow* w) {
    std::map<wxString, int> kinds;
    CountKinds(w, kinds);
    std::vector<std::pair<int, wxString>> most;
    for (const auto& [name, n] : kinds) most.emplace_back(-n, name);
    std::sort(most.begin(), most.end());
    wxString text;
    for (const auto& [n, name] : most) text += wxString::Format("%s%s %d", text.empty() ? "" : ", ", name, -n);
    return text;
}

void Gone(wxWindow* dialog) {
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}

struct Unit {
    int type;
    const char* name;
};

EditDialogBase* BuildDialog(wxWindow* parent, CDeviceNode& node) {
    const int type = node.GetType();
    DeviceEditDialog* d = type >= 70 ? BuildAmplifierEditDialog(parent, node)
                          : type >= 64 ? BuildProcessorEditDialog(parent, node)
                                       : BuildLoudspeakerEditDialog(parent, node);
    return dynamic_cast<EditDialogBase*>(d);
}

void Fig(const Unit& u, const char* what, double value) { std::printf("fig %s|%s|%.3f\n", u.name, what, value); }

// A layout's first opening in the process apart from the later ones: the first builds what the
// later ones reuse.
void FigFirstOrLater(const Unit& u, int round, double ratio) {
    Fig(u, round == 0 ? "first open in the process, ratio to floor" : "later open, ratio to floor", ratio);
}

// The plain dialog opened and painted: `firstMs` to its first paint, `lastMs` to its last (once
// nothing was drawn for 150 ms after it).
Plain PlainToLastPaint(wxWindow* parent, size_t tabs, wxSize size, double& firstMs, double& lastMs) {
    const auto t0 = Clock::now();
    Plain p = BuildPlain(parent, tabs, size);
    benchprobe::PaintWatch watch(p.dialog);
    p.dialog->Show();
    PaintedOnce(p.pages[0]);
    const auto painted = Clock::now();
    firstMs = Ms(painted - t0);
    lastMs = Ms(watch.Quiet(painted) - t0);
    return p;
}

constexpr int kGroupControllerType = 260;

// The group controller's window: a frame on the main frame's desktop, added and opened from its
// node as the Groups menu and the tree open it, against the plain dialog of its size and tabs.
void GroupWindowRounds(MainFrame& frame) {
    const Unit u{kGroupControllerType, "group controller (type 260)"};
    CDeviceNode* node = frame.GroupControls().AddNode(&frame, true, kGroupControllerType);
    if (!node) {
        std::printf("no group controller\n");
        return;
    }
    if (TreeControl* tree = frame.GetTree()) tree->AddDeviceItem(node);
    node->UpdateTreeLabel(node->GetTitle("Controller"));
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        node->OpenControlFrame();
        auto* window = dynamic_cast<GrpCtrlFrame*>(node->GetControlFrame());
        if (!window) {
            std::printf("no group controller window\n");
            return;
        }
        const auto shown = Clock::now();
        benchprobe::PaintWatch watch(window);
        wxAuiNotebook* book = window->GetPanel()->GetNotebook();
        PaintedOnce(book->GetPage(size_t(book->GetSelection())));
        const auto painted = Clock::now();
        const double open = Ms(painted - t0);
        const double paint = Ms(painted - shown);
        const double made = Ms(shown - t0);
        const double openLast = Ms(watch.Quiet(painted) - t0);
        const size_t tabs = book->GetPageCount();
        const wxSize size = window->GetSize();
        // The Group Assign page's first show in this window, as a click on its tab shows it.
        double groupShow = 0;
        if (tabs > 1) {
            const auto g0 = Clock::now();
            book->SetSelection(1);
            PaintedOnce(book->GetPage(1));
            groupShow = Ms(Clock::now() - g0);
        }
        t0 = Clock::now();
        node->CloseControlFrame();
        while (node->GetControlFrame() && Ms(Clock::now() - t0) < 5000) Settle();
        wxTheApp->ProcessIdle();
        const double close = Ms(Clock::now() - t0);
        Settle();
        double floorOpen = 0, floorLast = 0, floorSwitch = 0;
        {
            Plain plain = PlainToLastPaint(&frame, tabs, size, floorOpen, floorLast);
            if (tabs > 1) {
                const auto s0 = Clock::now();
                plain.book->SetSelection(1);
                PaintedOnce(plain.pages[1]);
                floorSwitch = Ms(Clock::now() - s0);
            }
            Gone(plain.dialog);
            Settle();
        }
        Fig(u, "open, ms", open);
        Fig(u, "plain notebook open alone (floor), ms", floorOpen);
        Fig(u, "open, ratio to floor (limit 6)", open / floorOpen);
        FigFirstOrLater(u, round, open / floorOpen);
        Fig(u, "open to the last paint, ms", openLast);
        Fig(u, "plain notebook open to its last paint (floor), ms", floorLast);
        Fig(u, "open to the last paint, ratio to floor (limit 6)", openLast / floorLast);
        if (tabs > 1) {
            Fig(u, "first show of Group Assign, ms", groupShow);
            Fig(u, "plain tab switch (floor), ms", floorSwitch);
            Fig(u, "first show of Group Assign, ratio to tab switch (limit 6)", groupShow / floorSwitch);
        }
        Fig(u, "open: construct and show, ms", made);
        Fig(u, "open: first paint, ms", paint);
        Fig(u, "close, ms (limit 100)", close);
    }
}

// A PEQ handle dragged on the satellite's page, against a plain drawing panel that follows the
// same motions, each in a dialog alone on screen.
void DragProbe(MainFrame& frame, CDeviceNode& node, const Unit& u) {
    constexpr int kSweeps = 20;
    EditDialogBase* dialog = BuildDialog(&frame, node);
    dialog->Show();
    wxPoint at;
    int reach = 0;
    wxWindow* plot = benchdrag::ShowPeqHandle(*dialog, at, reach);
    if (!plot) {
        std::printf("no PEQ plot to drag\n");
        Gone(dialog);
        return;
    }
    const benchdrag::Steps steps = benchdrag::DragSweeps(plot, at, kSweeps, benchdrag::PeqHandleOf(plot), reach);
    const benchdrag::Spread drag = benchdrag::SpreadOf(steps.seen);
    Gone(dialog);
    Settle();
    const benchdrag::Steps plain = benchdrag::PlainPanelDrag(&frame, at, kSweeps, reach);
    const benchdrag::Spread floor = benchdrag::SpreadOf(plain.seen);
    Fig(u, "PEQ handle drag, pointer moved to the handle painted there, median ms", drag.median);
    Fig(u, "PEQ handle drag, pointer moved to the handle painted there, p90 ms", drag.p90);
    Fig(u, "PEQ handle drag, moves never painted", steps.missed);
    Fig(u, "plain drawing panel, pointer moved to the dot painted there, median ms (floor)", floor.median);
    Fig(u, "plain drawing panel, pointer moved to the dot painted there, p90 ms (floor)", floor.p90);
    Fig(u, "PEQ handle drag, median ratio to floor (limit 2)", floor.median > 0 ? drag.median / floor.median : 0);
    Fig(u, "PEQ handle drag, p90 ratio to floor (limit 2)", floor.p90 > 0 ? drag.p90 / floor.p90 : 0);
}

// `firstType`: the unit opened first in the process (its first opening's resident figure holds
// what every later dialog shares). `cold`: GTK's first control of each kind is made by
// that first dialog, and counted in its figure.
void Run(MainFrame& frame, int firstType, bool cold) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // what was measured survives a failed run
    // GTK's own first-use costs (theme, fonts) belong to no dialog.
    Plain warm = OpenPlain(&frame, 3, wxSize(930, 670));
    PaintedOnce(warm.pages[0]);
    if (!cold) {
        const Memory before = MemoryNow();
        new wxTextCtrl(warm.pages[0], wxID_ANY, "1.0", wxPoint(10, 40));
        auto* choice = new wxChoice(warm.pages[0], wxID_ANY, wxPoint(10, 80));
        choice->Append("a");
        new wxCheckBox(warm.pages[0], wxID_ANY, "c", wxPoint(10, 120));
        new wxButton(warm.pages[0], wxID_ANY, "b", wxPoint(10, 160));
        new wxRadioButton(warm.pages[0], wxID_ANY, "r", wxPoint(10, 200));
        PaintedOnce(warm.pages[0]);
        const Memory controls = MemoryNow() - before;
        std::printf("GTK's first control of each kind: resident +%.2f MB (own +%.2f MB), not counted in a dialog\n",
                    controls.resident, controls.anonymous);
    }
    Gone(warm.dialog);
    Settle();

    std::vector<Unit> units = {{1, "satellite (type 1)"},          {8, "subwoofer (type 8)"},
                               {32, "Merix satellite (type 32)"},   {33, "Merix subwoofer (type 33)"},
                               {64, "TQ510 processor (type 64)"},   {65, "TQ530 processor (type 65)"},
                               {71, "WM6.2 amplifier (type 71)"},   {72, "WM6.1 amplifier (type 72)"},
                               {70, "WM5.1 amplifier (type 70)"}};
    std::stable_partition(units.begin(), units.end(), [firstType](const Unit& u) { return u.type == firstType; });
    // One unit's figures alone, for work on its window.
    const bool only = std::getenv("ZENDAL_EDIT_OPEN_ONLY") != nullptr;
    if (firstType == kGroupControllerType) {
        GroupWindowRounds(frame);
        if (only) units.clear();
    }
    if (only) units.resize(std::min<size_t>(units.size(), 1));
    for (const Unit& u : units) {
        CDeviceNode* node = frame.AddVirtualDevice(u.type);
        if (!node) {
            std::printf("no virtual unit of type %d\n", u.type);
            continue;
        }
        for (int round = 0; round < kRounds; ++round) {
            // For a heap profiler's diff: the process ends here, or with the dialog's pages all
            // visited, in the second round (ZENDAL_EDIT_OPEN_EXIT=before|visited).
            const char* exitAt = round == 1 ? std::getenv("ZENDAL_EDIT_OPEN_EXIT") : nullptr;
            if (exitAt && std::strcmp(exitAt, "before") == 0) _exit(0);
            // The dialog, alone on screen.
            const Memory before = MemoryNow();
            const double heapBefore = HeapMb();
            auto t0 = Clock::now();
            EditDialogBase* dialog = BuildDialog(&frame, *node);
            if (!dialog) return;
            const auto built = Clock::now();
            benchprobe::PaintWatch watch(dialog);
            dialog->Show();
            const auto shown = Clock::now();
            wxAuiNotebook* book = dialog->GetNotebook();
            // For a profiler's diff of the first paint: the process ends here, or once it is drawn,
            // in the first round (ZENDAL_EDIT_OPEN_EXIT=shown|painted).
            const char* firstExit = round == 0 ? std::getenv("ZENDAL_EDIT_OPEN_EXIT") : nullptr;
            if (firstExit && std::strcmp(firstExit, "shown") == 0) _exit(0);
            PaintedOnce(book->GetPage(book->GetSelection()));
            if (firstExit && std::strcmp(firstExit, "painted") == 0) _exit(0);
            const auto painted = Clock::now();
            const double open = Ms(painted - t0);
            // Until it draws nothing more for 150 ms: what paints again after the page was shown.
            const int paintsToFirst = watch.Paints();
            const double openLast = Ms(watch.Quiet(painted) - t0);
            const int paintsLater = watch.Paints() - paintsToFirst;
            // Where the opening goes: the dialog made, shown, then drawn.
            const double phases[3] = {Ms(built - t0), Ms(shown - built), Ms(painted - shown)};
            const double heapOpen = HeapMb() - heapBefore;
            const size_t tabs = book->GetPageCount();
            const wxSize size = dialog->GetSize();
            if (round == 0 && u.type == units.front().type) {
                Fig(u, cold ? "resident of the first dialog of the process, cold, MB"
                            : "resident of the first dialog of the process, MB",
                    (MemoryNow() - before).resident);
            }
            // Each further page's first show; the page is the holder's only child once built.
            std::vector<double> pages(tabs, 0);
            std::vector<int> windows(tabs, 0);
            std::vector<double> heaps(tabs, 0);
            const int firstTab = book->GetSelection();
            for (size_t i = 0; i < tabs; ++i) {
                if (int(i) == firstTab) continue;
                const double heapShown = HeapMb();
                t0 = Clock::now();
                book->SetSelection(i);
                wxWindow* holder = book->GetPage(i);
                wxWindow* page = holder->GetChildren().empty() ? holder : holder->GetChildren().front();
                PaintedOnce(page);
                pages[i] = Ms(Clock::now() - t0);
                heaps[i] = HeapMb() - heapShown;
                windows[i] = Windows(holder);
            }
            windows[size_t(firstTab)] = Windows(book->GetPage(size_t(firstTab)));
            Settle();
            const double heapVisited = HeapMb() - heapBefore;
            if (exitAt && std::strcmp(exitAt, "visited") == 0) _exit(0);
            const Memory visited = MemoryNow() - before;
            // What the SPL manager's page saves: in the last round, the rows it does not show made
            // as well (and the close that follows reported apart).
            AsePanel* schedule = round == kRounds - 1 ? FindSchedule(dialog) : nullptr;
            if (schedule) {
                t0 = Clock::now();
                for (int e = 0; e < 4; ++e)
                    for (int r = 0; r < 16; ++r) schedule->Editor(e)->Row(r);
                Fig(u, "SPLM: the rows not shown made as well (page hidden, not drawn), ms", Ms(Clock::now() - t0));
                Settle();
                Fig(u, "SPLM: windows with every row made", Windows(schedule->GetParent()));
                Fig(u, "heap with every page visited and every SPLM row made, MB", HeapMb() - heapBefore);
            }
            std::vector<wxString> titles, kinds;
            for (size_t i = 0; i < tabs; ++i) titles.push_back(book->GetPageText(i));
            if (round == 0 && std::getenv("ZENDAL_EDIT_OPEN_KINDS"))
                for (size_t i = 0; i < tabs; ++i) kinds.push_back(KindsText(book->GetPage(i)));
            t0 = Clock::now();
            Gone(dialog);
            const double close = Ms(Clock::now() - t0);
            Settle();
            const Memory kept = MemoryNow() - before;

            // The floors, with no other dialog on screen: the plain dialog's opening, then a
            // switch to each of its other tabs.
            t0 = Clock::now();
            double floorOpen = 0, floorLast = 0;
            Plain plain = PlainToLastPaint(&frame, tabs, size, floorOpen, floorLast);
            std::vector<double> switches;
            for (size_t i = 1; i < tabs; ++i) {
                t0 = Clock::now();
                plain.book->SetSelection(i);
                PaintedOnce(plain.pages[i]);
                switches.push_back(Ms(Clock::now() - t0));
            }
            std::sort(switches.begin(), switches.end());
            const double floorSwitch = switches.empty() ? 0 : switches[switches.size() / 2];
            Gone(plain.dialog);
            Settle();

            Fig(u, "open, ms", open);
            Fig(u, "plain notebook open alone (floor), ms", floorOpen);
            Fig(u, "open, ratio to floor (limit 6)", open / floorOpen);
            FigFirstOrLater(u, round, open / floorOpen);
            Fig(u, "open to the last paint, ms", openLast);
            Fig(u, "plain notebook open to its last paint (floor), ms", floorLast);
            Fig(u, "open to the last paint, ratio to floor (limit 6)", openLast / floorLast);
            Fig(u, "paints after the first (windows' paint events)", paintsLater);
            Fig(u, "open: construct, ms", phases[0]);
            Fig(u, "open: show, ms", phases[1]);
            Fig(u, "open: first paint, ms", phases[2]);
            Fig(u, "plain tab switch (floor), ms", floorSwitch);
            for (size_t i = 0; i < tabs; ++i) {
                if (int(i) == firstTab) continue;
                const wxString name = "first show of " + titles[i];
                Fig(u, (name + ", ms").utf8_str(), pages[i]);
                Fig(u, (name + ", ratio to tab switch (limit 10)").utf8_str(), pages[i] / floorSwitch);
            }
            if (round == 0)
                for (size_t i = 0; i < tabs; ++i)
                    Fig(u, ("windows of " + titles[i]).utf8_str(), windows[i]);
            if (round == 0 && std::getenv("ZENDAL_EDIT_OPEN_KINDS"))
                for (size_t i = 0; i < tabs; ++i)
                    std::printf("kinds %s|%s|%s\n", u.name, static_cast<const char*>(titles[i].utf8_str()),
                                static_cast<const char*>(kinds[i].utf8_str()));
            if (round > 0 && !schedule) {
                // Past the first opening: what the dialog itself holds, not GTK's first use.
                Fig(u, "heap with every page visited, MB (limit 10)", heapVisited);
                // Where it goes: the pages built as the dialog opens, then each page's first show.
                Fig(u, "heap after opening, MB", heapOpen);
                for (size_t i = 0; i < tabs; ++i)
                    if (int(i) != firstTab) Fig(u, ("heap of the first show of " + titles[i] + ", MB").utf8_str(), heaps[i]);
                Fig(u, "resident with every page visited, MB", visited.resident);
                Fig(u, "resident kept after close, MB", kept.resident);
            }
            Fig(u, schedule ? "close with every SPLM row made, ms" : "close, ms (limit 100)", close);
        }
        if (u.type == 1) DragProbe(frame, *node, u);
    }
    if (firstType != kGroupControllerType && !only) GroupWindowRounds(frame);
    std::fflush(stdout);
}

class ProbeApp : public ZendalApp {
public:
    ProbeApp(int firstType, bool cold) : m_firstType(firstType), m_cold(cold) { onlineFlag = 0; }
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        CallAfter([this] {
            if (auto* frame = dynamic_cast<MainFrame*>(GetTopWindow())) Run(*frame, m_firstType, m_cold);
            _exit(0);
        });
        return true;
    }

private:
    int m_firstType;
    bool m_cold;
};

}  // namespace

// Optional arguments: the unit type opened first (1, 8, 32, 33, 64, 65, 70, 71, 72, or 260 for the
// group controller's window), then "cold". The program sees none.
int main(int argc, char** argv) {
    if (!benchprobe::SliceCacheOff(argv)) return 1;
    const int first = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool cold = argc > 2 && std::strcmp(argv[2], "cold") == 0;
    char* args[] = {argv[0], nullptr};
    return RunProgram(1, args, new ProbeApp(first, cold));
}
