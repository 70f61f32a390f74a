// SPDX-License-Identifier: MIT
// The heap one window of each wx class holds, shown: `count` of a class made in a panel of a
// shown frame, painted, and the heap in use read before and after; then the panel destroyed. The
// classes take turns, their order rotated each round, and a panel with no windows in it is the
// floor of each round. Run with GLib's slice cache off (the probe restarts itself so), or the
// widgets come from slices freed by an earlier class and the count misses them. Run on a display:
// tools/own-display.sh build/bench/zendal_native_cost [count] [rounds].
//
// Output: one "cost <class>|<KB per window, median>|<min>|<max>" line per class.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "bench/probe_common.h"

namespace {

using benchprobe::PaintedOnce;

double HeapKb() { return double(mallinfo2().uordblks) / 1024.0; }

const wxArrayString& Items() {
    static const wxArrayString items = [] {
        wxArrayString a;
        for (const char* s : {"Off", "Low shelf", "High shelf", "Peak", "Notch"}) a.Add(s);
        return a;
    }();
    return items;
}

// Each class as the edit dialogs make it: a short text, a value; a list holding the shown entry
// only, as the dialogs' lists do until they are first reached (a list box all its entries).
const wxArrayString& Shown() {
    static const wxArrayString shown(1, &Items()[3]);
    return shown;
}
struct Kind {
    const char* name;
    std::function<wxWindow*(wxWindow*)> make;
};
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"wxStaticText", [](wxWindow* p) { return new wxStaticText(p, wxID_ANY, "Gain dB"); }},
        {"wxChoice", [](wxWindow* p) { return new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Shown()); }},
        {"wxComboBox (read-only)", [](wxWindow* p) {
             return new wxComboBox(p, wxID_ANY, "Peak", wxDefaultPosition, wxDefaultSize, Shown(), wxCB_READONLY);
         }},
        {"wxTextCtrl", [](wxWindow* p) { return new wxTextCtrl(p, wxID_ANY, "-12.5"); }},
        {"wxSpinCtrl", [](wxWindow* p) {
             return new wxSpinCtrl(p, wxID_ANY, "3", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 3);
         }},
        {"wxCheckBox", [](wxWindow* p) { return new wxCheckBox(p, wxID_ANY, "Bypass"); }},
        {"wxRadioButton", [](wxWindow* p) { return new wxRadioButton(p, wxID_ANY, "Link"); }},
        {"wxButton", [](wxWindow* p) { return new wxButton(p, wxID_ANY, "Edit"); }},
        {"wxListBox", [](wxWindow* p) {
             return new wxListBox(p, wxID_ANY, wxDefaultPosition, wxSize(80, 60), Items());
         }},
        {"wxSlider", [](wxWindow* p) { return new wxSlider(p, wxID_ANY, 3, 0, 10); }},
        {"wxNotebook (2 pages)", [](wxWindow* p) {
             auto* book = new wxNotebook(p, wxID_ANY, wxDefaultPosition, wxSize(120, 60));
             book->AddPage(new wxPanel(book), "In");
             book->AddPage(new wxPanel(book), "Out");
             return static_cast<wxWindow*>(book);
         }},
        {"wxScrolledWindow", [](wxWindow* p) { return new wxScrolledWindow(p, wxID_ANY, wxDefaultPosition, wxSize(40, 20)); }},
        {"wxScrolledWindow (vertical only)", [](wxWindow* p) {
             return new wxScrolledWindow(p, wxID_ANY, wxDefaultPosition, wxSize(40, 20), wxVSCROLL);
         }},
        {"wxPanel", [](wxWindow* p) { return new wxPanel(p, wxID_ANY, wxDefaultPosition, wxSize(40, 20)); }},
        // What a drawn control (one that paints itself) costs at the least: a window of its own.
        {"wxWindow (drawn)", [](wxWindow* p) { return new wxWindow(p, wxID_ANY, wxDefaultPosition, wxSize(40, 20)); }},
    };
    return kinds;
}

void Settle() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

// KB the panel holds with `count` of the kind (none for the floor), shown and painted.
double Held(wxFrame* frame, const Kind* kind, int count) {
    Settle();
    const double before = HeapKb();
    auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize());
    if (kind) {
        // A grid, each window at its best size (a smaller one GTK warns about); rows
        // that fall below the frame are made and laid out all the same.
        const int columns = 10;
        for (int i = 0; i < count; ++i) {
            wxWindow* w = kind->make(panel);
            const wxSize best = w->GetBestSize();
            w->SetSize(4 + (i % columns) * 122, 4 + (i / columns) * 40, std::min(best.x, 120), best.y);
        }
    }
    panel->Show();
    PaintedOnce(panel);
    Settle();
    const double held = HeapKb() - before;
    panel->Destroy();
    Settle();
    return held;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class ProbeApp : public wxApp {
public:
    ProbeApp(int count, int rounds) : m_count(count), m_rounds(rounds) {}

    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "native cost", wxDefaultPosition, wxSize(1240, 900));
        frame->Show();
        CallAfter([this, frame] {
            Run(frame);
            _exit(0);
        });
        return true;
    }

private:
    void Run(wxFrame* frame) {
        PaintedOnce(frame);
        const auto& kinds = Kinds();
        // One of each first, so that what a class sets up once per process (its style, its
        // type) is not counted as the windows'.
        for (const Kind& k : kinds) Held(frame, &k, 1);
        std::vector<std::vector<double>> per(kinds.size());
        std::vector<double> floors;
        for (int r = 0; r < m_rounds; ++r) {
            floors.push_back(Held(frame, nullptr, 0));
            for (size_t j = 0; j < kinds.size(); ++j) {
                const size_t i = (j + size_t(r)) % kinds.size();
                per[i].push_back(Held(frame, &kinds[i], m_count));
            }
        }
        const double floor = Median(floors);
        std::printf("floor|%.1f KB for an empty panel shown (median of %d rounds)\n", floor, m_rounds);
        for (size_t i = 0; i < kinds.size(); ++i) {
            std::vector<double> each;
            for (double kb : per[i]) each.push_back((kb - floor) / m_count);
            std::sort(each.begin(), each.end());
            std::printf("cost %s|%.2f|%.2f|%.2f\n", kinds[i].name, Median(each), each.front(), each.back());
        }
        std::fflush(stdout);
    }

    int m_count, m_rounds;
};

}  // namespace

// Optional arguments: the windows of a class per round (default 200), the rounds (default 7).
int main(int argc, char** argv) {
    if (!benchprobe::SliceCacheOff(argv)) return 1;
    const int count = std::max(1, argc > 1 ? std::atoi(argv[1]) : 200);
    const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 7);
    wxApp::SetInstance(new ProbeApp(count, rounds));
    int one = 1;
    char* args[] = {argv[0], nullptr};
    return wxEntry(one, args);
}
