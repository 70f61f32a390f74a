// SPDX-License-Identifier: MIT
// Waits until windows have really been painted before their picture is taken: a screen grab
// right after showing may still hold what an earlier window left there.
#pragma once
#include <chrono>
#include <memory>
#include <vector>
#include <wx/app.h>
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
