// SPDX-License-Identifier: MIT
// Waits until windows have really been painted before their picture is taken: a screen grab
// right after showing may still hold what an earlier window left there.
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// Frames of earlier tests wait for idle time to go away and may still cover the screen.
inline void HideOtherTopWindows(wxWindow* keep) {
    for (wxWindow* w : wxTopLevelWindows)
        if (w != keep) w->Hide();
}

inline bool PumpUntilPainted(const std::vector<wxWindow*>& windows, double seconds = 5.0) {
    auto painted = std::make_shared<std::vector<bool>>(windows.size(), false);
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Bind(wxEVT_PAINT, [painted, i](wxPaintEvent& e) {
            (*painted)[i] = true;
            e.Skip();
        });
        windows[i]->Refresh();
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto all = [&] {
        for (bool p : *painted)
            if (!p) return false;
        return true;
    };
    while (!all() && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    // The native children paint in the same pass as their parent; one more round for them.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    return all();
}

// `top` and the panels right inside it, which draw themselves.
inline std::vector<wxWindow*> WithItsPanels(wxWindow* top) {
    std::vector<wxWindow*> windows{top};
    for (wxWindow* child : top->GetChildren())
        if (wxDynamicCast(child, wxPanel)) windows.push_back(child);
    return windows;
}

// Paint events of a window and every window below it, counted from when it is made.
class PaintCount {
public:
    explicit PaintCount(wxWindow* top) { Watch(top); }
    int Total() const {
        int n = 0;
        for (const auto& [window, count] : *m_counts) n += count;
        return n;
    }
    int Of(wxWindow* w) const {
        const auto it = m_counts->find(w);
        return it == m_counts->end() ? 0 : it->second;
    }
    // The windows that painted, by class and size, for a failure's message.
    std::string Painted() const {
        std::string text;
        for (const auto& [window, count] : *m_counts) {
            if (!count) continue;
            const wxSize s = window->GetSize();
            text += std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) + " " + std::to_string(s.x) + "x" +
                    std::to_string(s.y) + ": " + std::to_string(count) + "\n";
        }
        return text;
    }
    void Reset() {
        for (auto& entry : *m_counts) entry.second = 0;
    }

private:
    void Watch(wxWindow* w) {
        (*m_counts)[w] = 0;
        auto counts = m_counts;
        w->Bind(wxEVT_PAINT, [counts, w](wxPaintEvent& e) {
            ++(*counts)[w];
            e.Skip();
        });
        for (wxWindow* child : w->GetChildren()) Watch(child);
    }
    std::shared_ptr<std::map<wxWindow*, int>> m_counts = std::make_shared<std::map<wxWindow*, int>>();
};

// Lets `frames` frames of the screen pass: a small window of its own, away from the others,
// asked to paint and painted, each time. What another window asks to draw is drawn in a frame
// as well, so once they have passed, a window that keeps asking has been painted again.
inline bool LetFramesPass(int frames, double seconds = 10.0) {
    const wxSize screen = wxGetDisplaySize();
    auto* clock = new wxFrame(nullptr, wxID_ANY, "frames", wxPoint(screen.x - 40, screen.y - 40), wxSize(30, 30),
                              wxFRAME_NO_TASKBAR | wxBORDER_NONE);
    int painted = 0;
    clock->Bind(wxEVT_PAINT, [&painted, clock](wxPaintEvent&) {
        wxPaintDC dc(clock);
        ++painted;
    });
    clock->Show();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int seen = 0; seen < frames && std::chrono::steady_clock::now() < end;) {
        clock->Refresh();
        const int before = painted;
        while (painted == before && std::chrono::steady_clock::now() < end) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            if (painted == before) wxMilliSleep(1);
        }
        if (painted > before) ++seen;
    }
    const bool passed = painted >= frames;
    clock->Destroy();
    wxTheApp->ProcessPendingEvents();
    return passed;
}
