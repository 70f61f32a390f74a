// Opening a loudspeaker edit dialog in the real program (offline, virtual units, every family
// registered), against a floor built in the same run: a plain dialog whose notebook has as many
// tabs, each holding one text. Reports each figure as a ratio to its floor, and the resident
// memory an open dialog adds; each page's first show is measured in every round. Run on a display:
// tools/own-display.sh build/bench/zendal_edit_open [1|8|33] [cold]; several runs with their spread:
// tools/own-display.sh python3 bench/edit_open.py build [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "loudspeaker/edit_dialog.h"
#include "model/node/devicenode.h"
#include "zendal/families.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 7;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Until the window has painted once (bounded).
bool PaintedOnce(wxWindow* window) {
    bool painted = false;
    auto mark = [&painted](wxPaintEvent& e) {
        painted = true;
        e.Skip();
    };
    window->Bind(wxEVT_PAINT, mark);
    window->Refresh();
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!painted && Clock::now() < end) wxTheApp->Yield(true);
    window->Unbind(wxEVT_PAINT, mark);
    return painted;
}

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

// Heap in use: unlike the resident size it is not hidden by memory an earlier dialog freed.
double HeapMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The floor: a plain notebook dialog, `tabs` pages of one text each.
struct Plain {
    wxDialog* dialog;
    wxAuiNotebook* book;
    std::vector<wxWindow*> pages;
};
Plain OpenPlain(wxWindow* parent, size_t tabs) {
    Plain p;
    p.dialog = new wxDialog(parent, wxID_ANY, "plain", wxDefaultPosition, wxSize(930, 670));
    p.book = new wxAuiNotebook(p.dialog, wxID_ANY);
    for (size_t i = 0; i < tabs; ++i) {
        auto* page = new wxPanel(p.book);
        new wxStaticText(page, wxID_ANY, "One text", wxPoint(10, 10));
        p.book->AddPage(page, wxString::Format("Tab %zu", i + 1));
        p.pages.push_back(page);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(p.book, 1, wxEXPAND);
    p.dialog->SetSizer(sizer);
    p.dialog->Show();
    return p;
}

double Spread(const std::vector<double>& v, bool high) {
    return high ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end());
}

// A page's first show: built and selected, then laid out and painted (ms up to each). Kept apart
// so that a profile can tell it from the rest of the run.
__attribute__((noinline)) std::pair<double, double> FirstShow(LoudspeakerEditDialog& dialog, lscore::Page page) {
    const auto s0 = Clock::now();
    dialog.SelectPage(page);
    const double built = Ms(Clock::now() - s0);
    PaintedOnce(dialog.GetPage(page));
    return {built, Ms(Clock::now() - s0)};
}

struct Unit {
    int type;
    const char* name;
};

// `firstType`: the unit opened first in the process (its resident figure holds what every later
// dialog shares); run the probe once per unit type to see each one's. `cold`: the toolkit's first
// control of each kind is made by the first dialog, and counted in its figure.
void Run(MainFrame& frame, int firstType, bool cold) {
    // The toolkit's own first-use costs (theme, fonts) belong to no dialog.
    Plain warm = OpenPlain(&frame, 3);
    PaintedOnce(warm.pages[0]);
    // So is the first control of each kind the dialogs use (its style and theme pictures):
    // measured here, reported, and left out of the first dialog's figure, unless `cold`.
    Memory controls;
    if (!cold) {
        const Memory before = MemoryNow();
        new wxTextCtrl(warm.pages[0], wxID_ANY, "1.0", wxPoint(10, 40));
        auto* choice = new wxChoice(warm.pages[0], wxID_ANY, wxPoint(10, 80));
        choice->Append("a");
        new wxCheckBox(warm.pages[0], wxID_ANY, "c", wxPoint(10, 120));
        new wxButton(warm.pages[0], wxID_ANY, "b", wxPoint(10, 160));
        new wxRadioButton(warm.pages[0], wxID_ANY, "r", wxPoint(10, 200));
        PaintedOnce(warm.pages[0]);
        controls = MemoryNow() - before;
    }
    warm.dialog->Destroy();
    wxTheApp->ProcessPendingEvents();
    std::vector<Unit> units = {{1, "satellite (type 1)"}, {8, "subwoofer (type 8)"}, {33, "Merix subwoofer (type 33)"}};
    std::stable_partition(units.begin(), units.end(), [firstType](const Unit& u) { return u.type == firstType; });
    double worstOpen = 0, worstPage = 0, worstMemory = 0, firstResident = 0;
    for (const Unit& u : units) {
        CDeviceNode* node = frame.AddVirtualDevice(u.type);
        if (!node) {
            std::printf("no virtual unit of type %d\n", u.type);
            continue;
        }
        std::vector<double> open, floor;
        // Per further page, one figure a round: the whole first show, and its part up to the page
        // built and selected (the rest is the toolkit laying it out and painting it).
        std::vector<std::vector<double>> pageRatio, pageMs, pageBuildMs;
        size_t tabs = 0;
        Memory firstMemory;
        for (int round = 0; round < kRounds; ++round) {
            const Memory before = MemoryNow();
            auto t0 = Clock::now();
            auto* dialog = dynamic_cast<LoudspeakerEditDialog*>(BuildLoudspeakerEditDialog(&frame, *node));
            if (!dialog) return;
            dialog->Show();
            const lscore::Page first = dialog->ShownPage();
            PaintedOnce(dialog->GetPage(first));
            open.push_back(Ms(Clock::now() - t0));
            // The first opening of this unit; for the first unit, the first in the process.
            if (round == 0) firstMemory = MemoryNow() - before;
            tabs = dialog->GetNotebook()->GetPageCount();

            t0 = Clock::now();
            Plain plain = OpenPlain(&frame, tabs);
            PaintedOnce(plain.pages[0]);
            const double floorOpen = Ms(Clock::now() - t0);
            floor.push_back(floorOpen);

            // Each further page's first show (a new dialog each round), against this round's
            // floor: the plain dialog's opening.
            const lscore::EditTraits& t = dialog->Traits();
            pageRatio.resize(tabs);
            pageMs.resize(tabs);
            pageBuildMs.resize(tabs);
            for (size_t i = 1; i < tabs; ++i) {
                const auto [build, whole] = FirstShow(*dialog, t.pages[i]);
                pageBuildMs[i].push_back(build);
                pageMs[i].push_back(whole);
                pageRatio[i].push_back(whole / floorOpen);
            }
            plain.dialog->Destroy();
            dialog->Destroy();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        const double floorMs = Median(floor);
        const lscore::EditTraits* traits = nullptr;
        {
            // Three dialogs kept open at once: what each adds to the heap.
            const double before = HeapMb();
            std::vector<LoudspeakerEditDialog*> kept;
            for (int i = 0; i < 3; ++i) {
                auto* dialog = dynamic_cast<LoudspeakerEditDialog*>(BuildLoudspeakerEditDialog(&frame, *node));
                dialog->Show();
                PaintedOnce(dialog->GetPage(dialog->ShownPage()));
                kept.push_back(dialog);
            }
            const double heap = (HeapMb() - before) / 3;
            traits = &kept[0]->Traits();
            for (size_t i = 1; i < tabs; ++i) {
                const std::vector<double>& r = pageRatio[i];
                std::printf("  %-26s first show of %-8s %6.1f ms, x%.1f (x%.1f - x%.1f over %zu rounds; limit 10); "
                            "built and selected %.1f ms, laid out and painted %.1f ms\n",
                            u.name, lscore::PageTitle(traits->pages[i]), Median(pageMs[i]), Median(r), Spread(r, false), Spread(r, true),
                            r.size(), Median(pageBuildMs[i]), Median(pageMs[i]) - Median(pageBuildMs[i]));
                worstPage = std::max(worstPage, Median(r));
            }
            for (auto* dialog : kept) dialog->Destroy();
            wxTheApp->ProcessPendingEvents();
            std::printf("%-26s %zu tabs: open %.1f ms (%.1f - %.1f), floor %.1f ms (%.1f - %.1f): x%.1f (limit 10); "
                        "heap +%.2f MB each of three kept open; resident +%.2f MB at its first opening (own +%.2f MB)%s\n",
                        u.name, tabs, Median(open), Spread(open, false), Spread(open, true), floorMs,
                        Spread(floor, false), Spread(floor, true), Median(open) / floorMs, heap, firstMemory.resident, firstMemory.anonymous,
                        u.type != units.front().type ? "" : cold ? " (the first dialog of the process, cold)" : " (the first dialog of the process)");
            worstMemory = std::max(worstMemory, heap);
        }
        if (u.type == units.front().type) firstResident = firstMemory.resident;
        worstOpen = std::max(worstOpen, Median(open) / floorMs);
    }
    if (!cold)
        std::printf("toolkit's first control of each kind: resident +%.2f MB (own +%.2f MB), not counted in a dialog\n",
                    controls.resident, controls.anonymous);
    std::printf("edit_open_ratio_max %.2f\nedit_page_ratio_max %.2f\nedit_heap_mb_max %.2f\n"
                "edit_first_resident_mb %.2f\n",
                worstOpen, worstPage, worstMemory, firstResident);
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

// Optional arguments: the unit type opened first (1, 8 or 33), then "cold". The program sees none.
int main(int argc, char** argv) {
    const int first = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool cold = argc > 2 && std::strcmp(argv[2], "cold") == 0;
    char* args[] = {argv[0], nullptr};
    return RunProgram(1, args, new ProbeApp(first, cold));
}
