#include "app/colours.h"
#include <algorithm>
#include <cmath>
#include <wx/toplevel.h>
#include "app/main_frame.h"
#include "app/settings.h"
#include "model/files/binstream.h"
#include "model/files/bytestring.h"
#include "panels/core/panel_env.h"

wxIMPLEMENT_DYNAMIC_CLASS(CElement_colour, wxObject);

void WriteColour(const wxColour& c, wxOutputStream& os) {
    const uint8_t b[4] = {c.Red(), c.Green(), c.Blue(), c.Alpha()};
    zbin::PutBytes(os, b, 4);
}

bool ReadColour(wxColour& c, wxInputStream& is) {
    uint8_t b[4];
    if (!zbin::GetBytes(is, b, 4)) return false;
    c.Set(b[0], b[1], b[2], b[3]);
    return true;
}

wxColour ShadeColour(const wxColour& c) {
    const int r = c.Red(), g = c.Green(), b = c.Blue();
    int kind;
    bool darken;
    if (r == g && g == b) {
        kind = (r == 0) ? 4 : (r == 255 ? 5 : 3);
        darken = r >= 180;
    } else {
        kind = 0;
        if (g >= r) kind = 1;
        if (b >= g) kind = 2;
        darken = r >= 180 || (g >= r && g >= 180) || (b >= g && b >= 180);
    }
    int nr = r, ng = g, nb = b;
    if (!darken) {
        switch (kind) {
            case 0: nr = r * 2; ng = int(g * 1.5); nb = int(b * 1.5); break;
            case 1: nr = int(r * 1.5); ng = g * 2; nb = int(b * 1.5); break;
            case 2: nr = int(r * 1.5); ng = int(g * 1.5); nb = b * 2; break;
            case 3: nr = r * 2; ng = g * 2; nb = b * 2; break;
            case 4: nr = ng = nb = 50; break;
            default: break;
        }
    } else {
        switch (kind) {
            case 0: nr = r / 2; ng = g / 3; nb = b / 3; break;
            case 1: nr = r / 2; ng = int(std::floor(g / 1.5)); nb = b / 2; break;
            case 2: nr = r / 3; ng = g / 3; nb = b / 2; break;
            case 3: nr = r / 2; ng = g / 2; nb = b / 2; break;
            case 5: nr = ng = nb = 210; break;
            default: break;
        }
    }
    auto clamp = [](int v) { return static_cast<unsigned char>(std::min(255, std::max(0, v))); };
    return wxColour(clamp(nr), clamp(ng), clamp(nb), 255);
}

CElement_colour::CElement_colour() : foreground(200, 200, 200, 255), background(0, 0, 0, 255) {}

CElement_colour::CElement_colour(const wxString& n, const wxColour& fg, const wxColour& bg)
    : CElement_colour() {
    name = n;
    foreground = fg;
    background = bg;
}

CElement_colour::CElement_colour(const CElement_colour& o) : wxObject() { Assign(o); }

void CElement_colour::Assign(const CElement_colour& o) {
    name = o.name;
    foreground = o.foreground;
    background = o.background;
}

void CElement_colour::Save(wxOutputStream& os) const {
    zbin::WriteByteString(os, name);
    WriteColour(foreground, os);
    WriteColour(background, os);
}

bool CElement_colour::Load(wxInputStream& is) {
    wxString n;
    wxColour fg, bg;
    if (!zbin::ReadByteString(is, n) || !ReadColour(fg, is) || !ReadColour(bg, is)) return false;
    name = n;
    foreground = fg;
    background = bg;
    return true;
}

const CElement_colour& SchemeElement(const wxWindow* window, int index) {
    static const CSettings factory = CSettings::FactoryDefaults();
    const int i = index >= 0 && index < CSettings::kColourElements ? index : 0;
    const auto* top = window ? wxDynamicCast(wxGetTopLevelParent(const_cast<wxWindow*>(window)), MainFrame) : nullptr;
    const CSettings* settings = top ? top->State().settings : nullptr;
    return (settings ? *settings : factory).colours[i];
}

namespace {
wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }
}  // namespace

wxColour EditBackground() { return Wx(PanelEnv().EditPanelBackground()); }
wxColour EditForeground() { return Wx(PanelEnv().EditPanelForeground()); }

void ApplyEditColours(wxWindow* window) {
    window->SetBackgroundColour(EditBackground());
    window->SetForegroundColour(EditForeground());
}
