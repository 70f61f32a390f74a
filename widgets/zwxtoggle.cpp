// SPDX-License-Identifier: MIT
#include "widgets/zwxtoggle.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/drawn_faces.h"
#include "widgets/focus_mark.h"
#include "widgets/text_extents.h"
#include "widgets/theme_caches.h"

namespace {

// What a native check box or radio of this font measures, with a caption or without one: its
// height, and the room it gives besides its caption's text (the indicator with its margins
// before the text, a margin after; without a caption, the indicator with its room alone).
struct Room {
    int height = 0, besides = 0;
};

Room NativeRoom(wxWindow* parent, const wxFont& font, bool captioned, zwxToggle::Kind kind) {
    static zwxtheme::PerLook<Room> rooms;
    const bool radio = kind == zwxToggle::Kind::Radio;
    const wxString key = font.GetNativeFontInfoDesc() + (radio ? " radio" : " check") + (captioned ? " captioned" : "");
    return rooms.Get(key, [&] {
        const wxString probe = captioned ? "Limit" : "";
        // Made in the font, as a control made in a panel of that font takes it.
        wxControl* native = nullptr;
        wxControl* lead = nullptr;
        if (radio) {
            // Measured unchecked, as the second of a group whose first GTK never lays out: the
            // theme gives a checked radio a bullet picture that it renders anew for each radio
            // made, the most of what a probe cost; both states take the same room.
            auto* first = new wxRadioButton();
            first->SetFont(font);
            first->Create(parent, wxID_ANY, probe, wxDefaultPosition, wxSize(1, 1), wxRB_GROUP);
            first->Hide();
            lead = first;
            auto* r = new wxRadioButton();
            r->SetFont(font);
            r->Create(parent, wxID_ANY, probe);
            native = r;
        } else {
            auto* c = new wxCheckBox();
            c->SetFont(font);
            c->Create(parent, wxID_ANY, probe);
            native = c;
        }
        native->Hide();
        const wxSize size = native->GetBestSize();
        Room room;
        room.height = size.y;
        room.besides = size.x - (captioned ? native->GetTextExtent(probe).x : 0);
        native->Destroy();
        if (lead) lead->Destroy();
        return room;
    });
}

}  // namespace

zwxToggle::zwxToggle(wxWindow* parent, wxWindowID id, const wxString& label, Kind kind)
    : m_kind(kind), m_label(label) {
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &zwxToggle::OnPaint, this);
    m_click.Attach(this, [this] { TakeFocus(); }, [this] { Act(); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (!IsEnabled() || e.HasAnyModifiers())
            e.Skip();
        else if (e.GetKeyCode() == WXK_SPACE)
            Act();
        else if (!OnOtherKey(e.GetKeyCode()))
            e.Skip();
    });
    zwxfocus::RedrawOnFocus(*this);
    // A new theme's check boxes and radios may measure otherwise.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
        Measure();
        e.Skip();
    });
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = m_kind == Kind::Radio ? native::AccessRole::RadioButton : native::AccessRole::CheckBox;
        s.name = m_label;
        s.checkable = true;
        s.checked = m_on;
        return s;
    });
    SetInitialSize(GetBestSize());
}

wxSize zwxToggle::DoGetBestSize() const {
    const Room room = NativeRoom(GetParent(), GetFont(), !m_label.empty(), m_kind);
    return wxSize(room.besides + (m_label.empty() ? 0 : zwxtext::Extent(*this, m_label).x), room.height);
}

wxRect zwxToggle::BoxRect() const {
    // As GTK lays a check box or radio out: the indicator between margins of a third of the room
    // besides the text each, the last third after the text (or after the indicator without a
    // caption); centred in the height. The theme gives both kinds one indicator size.
    const wxSize box = zwxfaces::IndicatorSize(*const_cast<zwxToggle*>(this));
    const int margin = (NativeRoom(GetParent(), GetFont(), !m_label.empty(), m_kind).besides - box.x) / 3;
    return wxRect(wxPoint(margin, (GetClientSize().y - box.y) / 2), box);
}

wxPoint zwxToggle::CaptionAt() const {
    const wxRect box = BoxRect();
    const int text = zwxtext::Extent(*this, m_label.empty() ? wxString("Ag") : m_label).y;
    return wxPoint(box.GetRight() + 1 + box.x, (GetClientSize().y - text) / 2);
}

bool zwxToggle::SetOn(bool on) {
    if (on == m_on) return false;
    m_on = on;
    Refresh();
    native::AccessChanged(this);
    return true;
}

void zwxToggle::Tell(wxEventType type) {
    wxCommandEvent e(type, GetId());
    e.SetEventObject(this);
    e.SetInt(m_on ? 1 : 0);
    ProcessWindowEvent(e);
}

void zwxToggle::SetLabel(const wxString& label) {
    if (label == m_label) return;
    m_label = label;
    Measure();
    native::AccessChanged(this);
}

void zwxToggle::Measure() {
    InvalidateBestSize();
    SetMinSize(GetBestSize());
    Refresh();
}

void zwxToggle::DoEnable(bool enable) {
    OwnLook<wxWindow>::DoEnable(enable);
    m_click.Drop();
    Refresh();
}

void zwxToggle::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxColour under = GetParent()->GetBackgroundColour();
    dc.SetBackground(under);
    dc.Clear();
    int flags = m_on ? int(wxCONTROL_CHECKED) : 0;
    if (!IsEnabled())
        flags |= wxCONTROL_DISABLED;
    else if (m_click.Pressed())
        flags |= wxCONTROL_PRESSED;
    else if (m_click.Hover())
        flags |= wxCONTROL_CURRENT;
    // Its own colour, or the one its window passes on, as a native caption takes it.
    const wxColour ink = UseForegroundColour() ? GetForegroundColour() : GetParent()->GetForegroundColour();
    // The indicator's room across around it too: the theme draws shadows past it.
    const wxRect box = BoxRect();
    const wxRect cell = wxRect(box).Inflate(box.x, 0).Intersect(wxRect(GetClientSize()));
    if (m_kind == Kind::Radio)
        zwxfaces::PaintRadio(*this, dc, cell, under, flags, ink);
    else
        zwxfaces::PaintCheckBox(*this, dc, cell, under, flags, ink);
    if (!m_label.empty()) {
        dc.SetFont(GetFont());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(UseForegroundColour() || IsEnabled() ? ink
                                                                  : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        dc.DrawText(m_label, CaptionAt());
    }
    zwxfocus::Mark(*this, dc);
}
