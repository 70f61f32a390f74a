// SPDX-License-Identifier: MIT
#include "widgets/zwxcheckbox.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/drawn_faces.h"
#include "widgets/focus_mark.h"
#include "widgets/text_extents.h"
#include "widgets/theme_caches.h"

namespace {

// What a native check box of this font measures, with a caption or without one: its height, and
// the room it gives besides its caption's text (the box with its margins before the text, a
// margin after; without a caption, the box alone).
struct Room {
    int height = 0, besides = 0;
};

Room NativeRoom(wxWindow* parent, const wxFont& font, bool captioned) {
    static zwxtheme::PerLook<Room> rooms;
    return rooms.Get(font.GetNativeFontInfoDesc() + (captioned ? " captioned" : ""), [&] {
        const wxString probe = captioned ? "Limit" : "";
        // Made in the font, as a box made in a panel of that font takes it.
        auto* native = new wxCheckBox();
        native->SetFont(font);
        native->Create(parent, wxID_ANY, probe);
        native->Hide();
        const wxSize size = native->GetBestSize();
        Room room;
        room.height = size.y;
        room.besides = size.x - (captioned ? native->GetTextExtent(probe).x : 0);
        native->Destroy();
        return room;
    });
}

}  // namespace

zwxCheckBox::zwxCheckBox(wxWindow* parent, wxWindowID id, const wxString& label) : m_label(label) {
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &zwxCheckBox::OnPaint, this);
    m_click.Attach(this, [this] { SetFocus(); }, [this] { Toggle(); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (IsEnabled() && !e.HasAnyModifiers() && e.GetKeyCode() == WXK_SPACE)
            Toggle();
        else
            e.Skip();
    });
    zwxfocus::RedrawOnFocus(*this);
    // A new theme's check boxes may measure otherwise.
    zwxtheme::MeasureAgainOnChange(*this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::CheckBox;
        s.name = m_label;
        s.checkable = true;
        s.checked = m_on;
        return s;
    });
    SetInitialSize(GetBestSize());
}

wxSize zwxCheckBox::DoGetBestSize() const {
    const Room room = NativeRoom(GetParent(), GetFont(), !m_label.empty());
    return wxSize(room.besides + (m_label.empty() ? 0 : zwxtext::Extent(*this, m_label).x), room.height);
}

wxRect zwxCheckBox::BoxRect() const {
    // As GTK lays its check box out: the box between margins of a third of the room besides the
    // text each, the last third after the text (none without a caption); centred in the height.
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(const_cast<zwxCheckBox*>(this));
    const int margin = (NativeRoom(GetParent(), GetFont(), !m_label.empty()).besides - box.x) / 3;
    return wxRect(wxPoint(margin, (GetClientSize().y - box.y) / 2), box);
}

wxPoint zwxCheckBox::CaptionAt() const {
    const wxRect box = BoxRect();
    const int text = zwxtext::Extent(*this, m_label.empty() ? wxString("Ag") : m_label).y;
    return wxPoint(box.GetRight() + 1 + box.x, (GetClientSize().y - text) / 2);
}

void zwxCheckBox::SetValue(bool on) {
    if (on == m_on) return;
    m_on = on;
    Refresh();
    native::AccessChanged(this);
}

void zwxCheckBox::SetLabel(const wxString& label) {
    if (label == m_label) return;
    m_label = label;
    InvalidateBestSize();
    SetMinSize(GetBestSize());
    Refresh();
    native::AccessChanged(this);
}

void zwxCheckBox::DoEnable(bool enable) {
    OwnLook<wxWindow>::DoEnable(enable);
    m_click.Drop();
    Refresh();
}

void zwxCheckBox::Toggle() {
    SetValue(!m_on);
    wxCommandEvent e(wxEVT_CHECKBOX, GetId());
    e.SetEventObject(this);
    e.SetInt(m_on ? 1 : 0);
    ProcessWindowEvent(e);
}

void zwxCheckBox::OnPaint(wxPaintEvent&) {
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
    // The box's room around it too: the theme draws shadows past it.
    const wxRect box = BoxRect();
    zwxfaces::PaintCheckBox(*this, dc, wxRect(box).Inflate(box.x, 0).Intersect(wxRect(GetClientSize())), under, flags,
                            ink);
    if (!m_label.empty()) {
        dc.SetFont(GetFont());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(UseForegroundColour() || IsEnabled() ? ink
                                                                  : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        dc.DrawText(m_label, CaptionAt());
    }
    zwxfocus::Mark(*this, dc);
}
