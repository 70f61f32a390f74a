// Opening a loudspeaker edit dialog in the real program (offline, virtual units, every family
// registered), against a floor built in the same run: a plain dialog whose notebook has as many
// tabs, each holding one text. Reports each figure as a ratio to its floor, and the resident
// memory an open dialog adds. Run on a display: tools/own-display.sh build/bench/zendal_edit_open
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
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

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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

void Run(MainFrame& frame) {
    // The toolkit's own first-use costs (theme, fonts) belong to no dialog.
    Plain warm = OpenPlain(&frame, 3);
    PaintedOnce(warm.pages[0]);
    warm.dialog->Destroy();
    wxTheApp->ProcessPendingEvents();
    struct Unit {
        int type;
        const char* name;
    } units[] = {{1, "satellite (type 1)"}, {8, "subwoofer (type 8)"}, {33, "Merix subwoofer (type 33)"}};
    double worstOpen = 0, worstPage = 0, worstMemory = 0;
    for (const Unit& u : units) {
        CDeviceNode* node = frame.AddVirtualDevice(u.type);
        if (!node) {
            std::printf("no virtual unit of type %d\n", u.type);
            continue;
        }
        std::vector<double> open, floor, pageRatio;
        size_t tabs = 0;
        double memory = 0, firstMemory = 0;
        for (int round = 0; round < kRounds; ++round) {
            const double before = ResidentMb();
            auto t0 = Clock::now();
            auto* dialog = dynamic_cast<LoudspeakerEditDialog*>(BuildLoudspeakerEditDialog(&frame, *node));
            if (!dialog) return;
            dialog->Show();
            const lscore::Page first = dialog->ShownPage();
            PaintedOnce(dialog->GetPage(first));
            open.push_back(Ms(Clock::now() - t0));
            // The first opening in the process: freed memory of earlier dialogs cannot hide it.
            if (round == 0) firstMemory = ResidentMb() - before;
            tabs = dialog->GetNotebook()->GetPageCount();

            t0 = Clock::now();
            Plain plain = OpenPlain(&frame, tabs);
            PaintedOnce(plain.pages[0]);
            const double floorOpen = Ms(Clock::now() - t0);
            floor.push_back(floorOpen);

            // Each further page's first show against a tab change in the plain dialog.
            if (round == 0) {
                const lscore::EditTraits& t = dialog->Traits();
                for (size_t i = 1; i < tabs; ++i) {
                    auto s0 = Clock::now();
                    plain.book->SetSelection(i);
                    PaintedOnce(plain.pages[i]);
                    const double f = Ms(Clock::now() - s0);
                    s0 = Clock::now();
                    dialog->SelectPage(t.pages[i]);
                    PaintedOnce(dialog->GetPage(t.pages[i]));
                    const double p = Ms(Clock::now() - s0);
                    // Against the same floor as the opening: a plain notebook dialog's opening.
                    pageRatio.push_back(p / floorOpen);
                    std::printf("  %-26s first show of %-16s %7.2f ms  x%.1f of the floor (tab change %.2f ms)\n",
                                u.name, lscore::PageTitle(t.pages[i]), p, p / floorOpen, f);
                }
            }
            plain.dialog->Destroy();
            dialog->Destroy();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        // Three dialogs kept open at once: what each adds.
        {
            const double before = HeapMb();
            std::vector<LoudspeakerEditDialog*> kept;
            for (int i = 0; i < 3; ++i) {
                auto* dialog = dynamic_cast<LoudspeakerEditDialog*>(BuildLoudspeakerEditDialog(&frame, *node));
                dialog->Show();
                PaintedOnce(dialog->GetPage(dialog->ShownPage()));
                kept.push_back(dialog);
            }
            memory = (HeapMb() - before) / 3;
            for (auto* dialog : kept) dialog->Destroy();
            wxTheApp->ProcessPendingEvents();
        }
        const double ratio = Median(open) / Median(floor);
        const double page = pageRatio.empty() ? 0 : *std::max_element(pageRatio.begin(), pageRatio.end());
        std::printf("%-26s %zu tabs: open %.2f ms, floor %.2f ms: x%.1f (limit 10); worst further page x%.1f "
                    "(limit 10); heap +%.2f MB each of three kept open (limit 3), resident +%.2f MB at its first opening\n",
                    u.name, tabs, Median(open), Median(floor), ratio, page, memory, firstMemory);
        worstOpen = std::max(worstOpen, ratio);
        worstPage = std::max(worstPage, page);
        worstMemory = std::max({worstMemory, memory, firstMemory});
    }
    std::printf("edit_open_ratio_max %.2f\nedit_page_ratio_max %.2f\nedit_open_memory_mb_max %.2f\n", worstOpen,
                worstPage, worstMemory);
    std::fflush(stdout);
}

class ProbeApp : public ZendalApp {
public:
    ProbeApp() { onlineFlag = 0; }
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        CallAfter([this] {
            if (auto* frame = dynamic_cast<MainFrame*>(GetTopWindow())) Run(*frame);
            _exit(0);
        });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, new ProbeApp); }
