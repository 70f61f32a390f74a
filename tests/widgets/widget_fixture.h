// SPDX-License-Identifier: MIT
// A shown frame with a coloured panel for the controls, and helpers to drive and look at them.
#pragma once
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// The mean difference of two pictures of one size, per colour channel (0 – 255; 255 when they
// cannot be compared).
inline double MeanDifference(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize() || !a.IsOk()) return 255;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const size_t n = size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += std::abs(int(p[i]) - int(q[i]));
    return n ? sum / double(n) : 0;
}

class WidgetTest : public ::testing::Test {
protected:
    // The colours of the device windows' edit panels.
    const wxColour panelBack{24, 66, 122};
    const wxColour panelFore{207, 207, 207};

    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxPoint(0, 0), wxSize(600, 400));
        panel = new wxPanel(frame, wxID_ANY);
        panel->SetBackgroundColour(panelBack);
        panel->SetForegroundColour(panelFore);
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { clicks.push_back(Click{e.GetId(), e.GetInt(), e.GetEventObject()}); });
        frame->Show();
        Pump();
    }
    void TearDown() override {
        // The theme as it was, for the tests after this one, however this one ended.
        if (!m_themeWas.empty())
            g_object_set(gtk_settings_get_default(), "gtk-theme-name", m_themeWas.c_str(),
                         "gtk-application-prefer-dark-theme", m_darkWas, nullptr);
        frame->Destroy();
        Pump();
    }

    // The theme's dark variant on or off, as the desktop's settings daemon switches it: true once
    // GTK told the windows of the change.
    bool SwitchDarkVariant(bool dark) {
        GtkSettings* settings = gtk_settings_get_default();
        gchar* theme = nullptr;
        gboolean was = FALSE;
        g_object_get(settings, "gtk-theme-name", &theme, "gtk-application-prefer-dark-theme", &was, nullptr);
        const std::string name = theme ? theme : "Adwaita";
        g_free(theme);
        if (m_themeWas.empty()) {
            m_themeWas = name;
            m_darkWas = was;
        }
        int told = 0;
        auto count = [&](wxSysColourChangedEvent& e) {
            ++told;
            e.Skip();
        };
        panel->Bind(wxEVT_SYS_COLOUR_CHANGED, count);
        g_object_set(settings, "gtk-theme-name", name.c_str(), "gtk-application-prefer-dark-theme", gboolean(dark), nullptr);
        const bool changed = PumpUntil([&] { return told > 0; });
        panel->Unbind(wxEVT_SYS_COLOUR_CHANGED, count);
        return changed;
    }

    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    // Runs the event loop until the condition holds or a time that holds on a loaded two-core
    // machine has passed.
    static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
        const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
        while (!done()) {
            if (wxGetLocalTimeMillis() > end) return false;
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        return true;
    }

    // The pointer's events come in order: once the panel sees the pointer moved off to a free
    // spot, the clicks sent before it were handled.
    bool PointerMovedOff(wxUIActionSimulator& sim) {
        const wxPoint off(300, 300);
        bool movedOff = false;
        auto seen = [&](wxMouseEvent& e) {
            movedOff = movedOff || e.GetPosition() == off;
            e.Skip();
        };
        panel->Bind(wxEVT_MOTION, seen);
        sim.MouseMove(panel->ClientToScreen(off));
        const bool came = PumpUntil([&] { return movedOff; });
        panel->Unbind(wxEVT_MOTION, seen);
        return came;
    }

    // Renders a control through its drawing operation into a picture of its size.
    template <class W>
    static wxImage Draw(W* w) {
        const wxSize s = w->GetClientSize();
        wxBitmap bmp(s.x, s.y, 24);
        {
            wxMemoryDC dc(bmp);
            w->Render(dc);
        }
        return bmp.ConvertToImage();
    }
    // A mouse event at a point, with the left button held or not.
    static wxMouseEvent Mouse(wxEventType type, int x, int y, bool leftHeld = false) {
        wxMouseEvent ev(type);
        ev.SetPosition(wxPoint(x, y));
        ev.m_leftDown = leftHeld;
        return ev;
    }
    static wxColour Pixel(const wxImage& img, int x, int y) {
        return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
    }
    static int CountColour(const wxImage& img, const wxColour& c) {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                if (Pixel(img, x, y) == c) ++n;
        return n;
    }
    static bool SameImage(const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
    }

    struct Click {
        int id;
        int value;
        wxObject* object;
    };
    std::vector<Click> clicks;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;

private:
    std::string m_themeWas;
    gboolean m_darkWas = FALSE;
};
