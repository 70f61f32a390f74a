#include "widgets/zwxradio.h"

#include <map>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/renderer.h>

#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/drawn_faces.h"
#include "widgets/focus_mark.h"
#include "widgets/theme_caches.h"

namespace {

// What a native radio with no label of this font measures.
wxSize NativeSize(wxWindow* parent, const wxFont& font) {
    static std::map<wxString, wxSize> sizes;
    static const bool watched = (zwxtheme::OnChange([] { sizes.clear(); }), true);
    (void)watched;
    const wxString key = font.GetNativeFontInfoDesc();
    auto found = sizes.find(key);
    if (found != sizes.end()) return found->second;
    auto* native = new wxRadioButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    native->Hide();
    native->SetFont(font);
    const wxSize size = native->GetBestSize();
    native->Destroy();
    return sizes[key] = size;
}

}  // namespace

zwxRadio::zwxRadio(wxWindow* parent, wxWindowID id, long style) : m_groupStart(style & wxRB_GROUP) {
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &zwxRadio::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& t :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(t, &zwxRadio::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = false;
        Refresh();
    });
    Bind(wxEVT_KEY_DOWN, &zwxRadio::OnKey, this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::RadioButton;
        s.name = zwxaccess::CaptionNear(*this);
        s.checkable = true;
        s.checked = m_value;
        return s;
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    SetInitialSize();
}

wxSize zwxRadio::DoGetBestSize() const {
    return NativeSize(GetParent(), GetFont());
}

void zwxRadio::DoEnable(bool enable) {
    OwnLook<wxWindow>::DoEnable(enable);
    m_pressed = false;
    Refresh();
}

std::vector<zwxRadio*> zwxRadio::Group() const {
    // As the toolkit groups them: a radio without wxRB_GROUP joins the radios before it.
    std::vector<zwxRadio*> radios;
    const wxWindowList& siblings = GetParent()->GetChildren();
    bool mine = false;
    for (wxWindow* w : siblings) {
        auto* r = dynamic_cast<zwxRadio*>(w);
        if (!r) continue;
        if (r->m_groupStart || radios.empty()) {
            if (mine) break;
            radios.clear();
        }
        radios.push_back(r);
        if (r == this) mine = true;
    }
    return radios;
}

void zwxRadio::SetValue(bool on) {
    if (on)
        for (zwxRadio* r : Group())
            if (r != this && r->m_value) {
                r->m_value = false;
                r->Refresh();
                native::AccessChanged(r);
            }
    if (m_value != on) {
        m_value = on;
        Refresh();
        native::AccessChanged(this);
    }
}

bool zwxRadio::AcceptsFocusFromKeyboard() const {
    if (!AcceptsFocus()) return false;
    if (m_value) return true;
    // With none selected, the group is entered at its first button.
    const std::vector<zwxRadio*> group = Group();
    for (zwxRadio* r : group)
        if (r->m_value) return false;
    for (zwxRadio* r : group)
        if (r->AcceptsFocus()) return r == this;
    return false;
}

void zwxRadio::Choose() {
    if (m_value) return;
    SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, GetId());
    e.SetEventObject(this);
    e.SetInt(1);
    ProcessWindowEvent(e);
}

void zwxRadio::Step(int step) {
    const std::vector<zwxRadio*> group = Group();
    const int n = int(group.size());
    int at = 0;
    while (at < n && group[size_t(at)] != this) ++at;
    for (int k = 1; k < n; ++k) {
        zwxRadio* r = group[size_t(((at + step * k) % n + n) % n)];
        if (!r->AcceptsFocus()) continue;
        r->SetFocus();
        r->Choose();
        return;
    }
}

void zwxRadio::OnMouse(wxMouseEvent& e) {
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW) {
        m_hover = t == wxEVT_ENTER_WINDOW;
    } else if (IsEnabled() && (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK)) {
        SetFocus();
        m_pressed = true;
        if (!HasCapture()) CaptureMouse();
    } else if (t == wxEVT_LEFT_UP && m_pressed) {
        m_pressed = false;
        if (HasCapture()) ReleaseMouse();
        if (wxRect(GetClientSize()).Contains(e.GetPosition())) Choose();
    }
    Refresh();
    e.Skip(t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW);
}

void zwxRadio::OnKey(wxKeyEvent& e) {
    if (!IsEnabled() || e.HasAnyModifiers()) {
        e.Skip();
        return;
    }
    switch (e.GetKeyCode()) {
        case WXK_SPACE: Choose(); break;
        case WXK_LEFT:
        case WXK_UP: Step(-1); break;
        case WXK_RIGHT:
        case WXK_DOWN: Step(1); break;
        default: e.Skip();
    }
}

void zwxRadio::DrawIndicator(wxWindow* win, wxDC& dc, const wxPoint& at, bool on, bool hover, bool pressed,
                             bool enabled, bool backdrop, const wxColour& ink) {
    int flags = on ? int(wxCONTROL_CHECKED) : 0;
    if (!enabled) flags |= wxCONTROL_DISABLED;
    if (pressed) flags |= wxCONTROL_PRESSED;
    if (hover) flags |= wxCONTROL_CURRENT;
    // The theme's bullet is a picture it decodes at every draw: drawn once per state and look,
    // over what the radio's paint clears its window with, with the window's room around the box
    // (the theme draws shadows past it).
    const native::RadioBox metrics = native::RadioMetrics();
    const wxColour under = (win->GetParent() ? win->GetParent() : win)->GetBackgroundColour();
    const wxRect box =
        wxRect(at, wxSize(metrics.width, metrics.height)).Inflate(4).Intersect(wxRect(win->GetClientSize()));
    const wxString key = wxString::Format("radio %d %d %d %d %d %d ", flags, backdrop ? 1 : 0, at.x - box.x,
                                          at.y - box.y, box.GetRight() - at.x, box.GetBottom() - at.y) +
                         zwxfaces::KeyOf(ink);
    zwxfaces::PaintPart(*win, dc, key, box, under, [&](wxDC& face, const wxRect& r) {
        const wxPoint o = r.GetPosition() + (at - box.GetPosition());
        wxGraphicsContext* gc = face.GetGraphicsContext();
        auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
        if (!cr && face.GetImpl()) cr = static_cast<cairo_t*>(face.GetImpl()->GetCairoContext());
        if (native::DrawRadio(cr, o, flags, backdrop, ink)) return;
        wxRendererNative::Get().DrawRadioBitmap(win, face, wxRect(o, wxSize(16, 16)), flags);
    });
}

void zwxRadio::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(GetParent()->GetBackgroundColour());
    dc.Clear();
    // Where a native radio with no label puts it: after its margin, centred in its height.
    const native::RadioBox box = native::RadioMetrics();
    // As the toolkit draws its own radios in a window that is not the active one.
    const bool backdrop = native::IsBackdrop(wxGetTopLevelParent(this));
    const wxPoint at(box.margin, (GetClientSize().y - box.height) / 2);
    // The colour a native radio would be given: its own, or the one its window passes on.
    wxColour ink;
    if (UseForegroundColour())
        ink = GetForegroundColour();
    else if (GetParent()->InheritsForegroundColour())
        ink = GetParent()->GetForegroundColour();
    DrawIndicator(this, dc, at, m_value, m_hover, m_pressed, IsEnabled(), backdrop, ink);
    zwxfocus::Mark(*this, dc);
}
