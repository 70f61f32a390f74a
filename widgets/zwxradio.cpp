// SPDX-License-Identifier: MIT
#include "widgets/zwxradio.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>

#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/drawn_faces.h"
#include "widgets/focus_mark.h"
#include "widgets/text_extents.h"
#include "widgets/theme_caches.h"

namespace {

// What a native radio with no label of this font measures, and where in it GTK puts the theme's
// indicator: a check box's size (the theme gives both one), centred in the height; across, the
// room beside it is GTK's margin on each side of it and the spacing before a label, three equal
// parts in GTK's themes.
struct NativeRadio {
    wxSize size;
    // Relative to the radio's own top left corner; DrawIndicator shifts it by the button's
    // position.
    wxRect indicator;
};

// The probe is made inside the callback handed to the cache, and the key holds the font alone. So
// the measures may not depend on which parent is passed, only on the font and the look.
NativeRadio Native(wxWindow* parent, const wxFont& font) {
    static zwxtheme::PerLook<NativeRadio> radios;
    return radios.Get(font.GetNativeFontInfoDesc(), [&] {
        // wxRB_GROUP starts a group of its own, so the probe can't join radios already made under
        // the parent.
        auto* native = new wxRadioButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        native->Hide();
        native->SetFont(font);
        const wxSize size = native->GetBestSize();
        const wxSize box = wxRendererNative::Get().GetCheckBoxSize(native);
        native->Destroy();
        // For a native radio of 28 by 24 with a box of 16 by 16, the indicator lies at x = 12 / 3
        // = 4 and y = 8 / 2 = 4. The max keeps x from going negative where the box is wider than
        // the radio.
        const wxRect indicator(std::max(0, size.x - box.x) / 3, (size.y - box.y) / 2, box.x, box.y);
        return NativeRadio{size, indicator};
    });
}

}  // namespace

// Builds the window in two steps, Create and then the handlers, which all work on the members
// through `this`. Place has to run after Create, whose parent and font it measures with, and
// before SetInitialSize, which takes the m_size it computes. The colour handler keeps its own copy
// of `spacing`, as the caller's may be gone when a theme changes.
zwxRadioGroup::zwxRadioGroup(wxWindow* parent, std::vector<Button> buttons, const Spacing& spacing) {
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    for (Button& b : buttons) m_buttons.push_back(Part{b.id, std::move(b.caption), wxRect(), wxRect()});
    Place(spacing);
    // A new theme's radios may measure otherwise: the buttons are placed again for it.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this, spacing](wxSysColourChangedEvent& e) {
        // Place goes first: both the minimum size and the next best size come from the m_size it
        // sets.
        Place(spacing);
        SetMinSize(m_size);
        InvalidateBestSize();
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_PAINT, &zwxRadioGroup::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& t :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(t, &zwxRadioGroup::OnMouse, this);
    // The release that would end the press may not come once the capture is lost, so the press
    // ends here and selects nothing.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = -1;
        Refresh();
    });
    Bind(wxEVT_KEY_DOWN, &zwxRadioGroup::OnKey, this);
    zwxaccess::Describe(this, [] {
        native::AccessState s;
        s.role = native::AccessRole::Group;
        return s;
    });
    native::AccessParts parts;
    // Taken once: no method adds or removes buttons after the constructor. The functions below
    // read the members at each call, so they follow the selection and the layout.
    parts.count = Count();
    parts.describe = [this](int n) {
        native::AccessState s;
        s.role = native::AccessRole::RadioButton;
        s.name = m_buttons[size_t(n)].caption;
        s.checkable = true;
        s.checked = n == m_selected;
        return s;
    };
    parts.place = [this](int n) {
        // A button without a caption has an empty text rectangle at the origin; its own box stands
        // in for it, so the origin never enters the union.
        const wxRect r = ButtonRect(n).Union(CaptionRect(n).IsEmpty() ? ButtonRect(n) : CaptionRect(n));
        return wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
    };
    parts.focused = [this](int n) { return HasFocus() && n == m_focus; };
    native::DescribePartsForAccess(this, std::move(parts));
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // Entered at the button clicked, else at its selected button, or its first while none is.
        m_focused = true;
        MoveFocus(m_clicked >= 0 ? m_clicked : m_selected >= 0 ? m_selected : 0);
        m_clicked = -1;
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        m_focused = false;
        m_clicked = -1;
        native::AccessPartChanged(this, m_focus);
        Refresh();
        e.Skip();
    });
    SetInitialSize(m_size);
}

// Works in two passes: the first measures the captions and finds the tallest cell, the second lays
// the cells from left to right, since each one's centring needs the final height.
void zwxRadioGroup::Place(const Spacing& spacing) {
    // As the cells of a row of sizer items, each centred in the row's height.
    const wxSize radio = Native(GetParent(), GetFont()).size;
    std::vector<wxSize> texts;
    int tallest = radio.y;
    for (const Part& p : m_buttons) {
        // As a label measures: one pixel wider, never to wrap.
        const wxSize e = p.caption.empty() ? wxSize() : zwxtext::Extent(*this, p.caption) + wxSize(1, 0);
        texts.push_back(e);
        tallest = std::max(tallest, e.y);
    }
    const int height = tallest + 2 * spacing.around;
    auto cell = [&](int& x, const wxSize& size) {
        const wxRect r(x + spacing.around, (height - size.y - 2 * spacing.around) / 2 + spacing.around, size.x, size.y);
        x += size.x + 2 * spacing.around;
        return r;
    };
    // With around 2, gap 3, afterCaption 5, a radio of 20 by 18 and a caption of 30 by 16, the
    // height is 18 + 4 = 22. The first box lies at (2, 2) and x goes on to 24, then 27 with the
    // gap; the caption lies at (29, 3) and x ends at 27 + 34 + 5 = 66. A second box would start at
    // 66 + 3 + 2 = 71.
    int x = 0;
    for (size_t n = 0; n < m_buttons.size(); ++n) {
        if (n > 0) x += spacing.gap;
        m_buttons[n].box = cell(x, radio);
        // Without a caption the text rectangle stays empty, and neither the inner gap nor
        // afterCaption is added.
        if (m_buttons[n].caption.empty()) continue;
        x += spacing.gap;
        m_buttons[n].text = cell(x, texts[n]);
        x += spacing.afterCaption;
    }
    m_size = wxSize(x, height);
}

int zwxRadioGroup::IndexOf(wxWindowID id) const {
    for (size_t n = 0; n < m_buttons.size(); ++n)
        if (m_buttons[n].id == id) return int(n);
    return -1;
}

// Searches depth first, each child before its own descendants, and returns the first match.
// `parent` must not be null and is not itself tested.
zwxRadioGroup* zwxRadioGroup::Holding(const wxWindow* parent, wxWindowID id) {
    for (wxWindow* w : parent->GetChildren()) {
        if (auto* g = dynamic_cast<zwxRadioGroup*>(w); g && g->IndexOf(id) >= 0) return g;
        if (zwxRadioGroup* below = Holding(w, id)) return below;
    }
    return nullptr;
}

void zwxRadioGroup::DoEnable(bool enable) {
    OwnLook<wxWindow>::DoEnable(enable);
    m_pressed = -1;
    Refresh();
}

// Only the boxes count: a point on a caption gives -1.
int zwxRadioGroup::ButtonAt(const wxPoint& p) const {
    for (size_t n = 0; n < m_buttons.size(); ++n)
        if (m_buttons[n].box.Contains(p)) return int(n);
    return -1;
}

// Shared by Select, which stays silent, and Choose, which adds the event. m_selected changes
// before the two reports, because the description of a part compares against it.
void zwxRadioGroup::SetSelection(int button) {
    if (button == m_selected) return;
    const int was = m_selected;
    m_selected = button;
    Refresh();
    native::AccessPartChanged(this, was);
    native::AccessPartChanged(this, button);
}

void zwxRadioGroup::Select(wxWindowID id) {
    const int n = IndexOf(id);
    // An unknown id leaves the selection as it is; passing its -1 on would clear it.
    if (n >= 0) SetSelection(n);
}

// The path of the user's clicks and keys. The selection is already new when the event goes out, so
// a handler can read it. Such a handler must not delete the group on the spot: OnMouse and Step
// still use it after this returns.
void zwxRadioGroup::Choose(int button) {
    if (button < 0 || button == m_selected) return;
    SetSelection(button);
    wxCommandEvent e(wxEVT_RADIOBUTTON, IdOf(button));
    e.SetEventObject(this);
    e.SetInt(1);
    ProcessWindowEvent(e);
}

// Moves only the group's inner focus; it neither takes the window's focus nor repaints, which the
// callers do.
void zwxRadioGroup::MoveFocus(int button) {
    const int was = m_focus;
    m_focus = button;
    if (was != button) native::AccessPartChanged(this, was);
    // Reported even when the index stays the same: the group itself may just have got the focus.
    native::AccessPartChanged(this, button);
}

void zwxRadioGroup::Step(int step) {
    const int n = Count();
    if (n < 2) return;
    // Wraps at both ends: with three buttons, from 0 by -1 gives (-1 + 3) % 3 = 2. The early
    // return also keeps n = 0 out of the division.
    const int next = ((m_focus + step) % n + n) % n;
    MoveFocus(next);
    Choose(next);
    // Choose does nothing when the button is already selected, yet the focus mark has moved.
    Refresh();
}

void zwxRadioGroup::OnMouse(wxMouseEvent& e) {
    const wxEventType t = e.GetEventType();
    const int at = t == wxEVT_LEAVE_WINDOW ? -1 : ButtonAt(e.GetPosition());
    if (at != m_hover) {
        m_hover = at;
        Refresh();
    }
    if (IsEnabled() && at >= 0 && (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK)) {
        // The focus may come later than the click: it then goes to the button clicked.
        if (m_focused)
            MoveFocus(at);
        else
            m_clicked = at;
        // m_clicked is set before this, as the focus handler that reads it may run within the
        // call.
        SetFocus();
        m_pressed = at;
        // With the capture, the release comes here even from outside the window.
        if (!HasCapture()) CaptureMouse();
        Refresh();
    } else if (t == wxEVT_LEFT_UP && m_pressed >= 0) {
        const int pressed = m_pressed;
        // Cleared before Choose, so that a handler of its event finds the press over.
        m_pressed = -1;
        if (HasCapture()) ReleaseMouse();
        // A press on button 1 released on button 2, on a caption or outside selects nothing.
        if (at == pressed) Choose(pressed);
        Refresh();
    }
    e.Skip(t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW || t == wxEVT_MOTION);
}

void zwxRadioGroup::OnKey(wxKeyEvent& e) {
    if (!IsEnabled() || e.HasAnyModifiers()) {
        e.Skip();
        return;
    }
    switch (e.GetKeyCode()) {
        case WXK_SPACE: Choose(m_focus); break;
        case WXK_LEFT:
        case WXK_UP: Step(-1); break;
        case WXK_RIGHT:
        case WXK_DOWN: Step(1); break;
        // Tab and the other keys go on, so the keyboard can leave the group.
        default: e.Skip();
    }
}

void zwxRadioGroup::DrawIndicator(wxWindow* win, wxDC& dc, const wxRect& button, bool on, bool hover, bool enabled,
                                  const wxColour& under, const wxColour& ink) {
    int flags = on ? int(wxCONTROL_CHECKED) : 0;
    // A disabled button shows no hover, even with the pointer on it.
    if (!enabled)
        flags |= wxCONTROL_DISABLED;
    else if (hover)
        flags |= wxCONTROL_CURRENT;
    const wxRect indicator = Native(win->GetParent() ? win->GetParent() : win, win->GetFont()).indicator;
    // The theme's bullet is a picture it decodes at every draw: drawn once per state and look,
    // with the button's room around the box (the theme draws shadows past it).
    const wxRect box = wxRect(indicator).Inflate(4).Intersect(wxRect(button.GetSize()));
    // An indicator at (4, 4) of 16 by 16 in a button of 28 by 24 grows to a box at (0, 0) of 24 by
    // 24, so `at` is (4, 4).
    const wxPoint at = indicator.GetPosition() - box.GetPosition();
    // Whatever changes the picture has to be in this key or in `under`, else one state would show
    // another's picture. The button's position is left out, so equal buttons share one.
    const wxString key = wxString::Format("radio %d %d %d %d %d ", flags, at.x, at.y, box.width, box.height) +
                         zwxfaces::KeyOf(ink);
    zwxfaces::PaintPart(*win, dc, key, wxRect(button.GetPosition() + box.GetPosition(), box.GetSize()), under,
                        [&](wxDC& face, const wxRect& r) {
        // wx draws the theme's circle without its border, 2 pixels smaller than GTK's radio: it
        // still reads as the same radio.
        zwxfaces::DrawReadable(face, r, wxRect(at, indicator.GetSize()), zwxfaces::Outline::Circle, under, ink, enabled,
                               [&](wxDC& theme, const wxRect& place) {
                                   wxRendererNative::Get().DrawRadioBitmap(win, theme, place, flags);
                               });
    });
}

void zwxRadioGroup::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxColour under = GetParent()->GetBackgroundColour();
    // With wxBG_STYLE_PAINT nothing is erased beforehand, so the whole window is filled here.
    dc.SetBackground(under);
    dc.Clear();
    const wxColour ink = GetParent()->GetForegroundColour();  // the captions'
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ink);
    for (int n = 0; n < Count(); ++n) {
        const Part& p = m_buttons[size_t(n)];
        DrawIndicator(this, dc, p.box, n == m_selected, n == m_hover, IsEnabled(), under, ink);
        if (!p.caption.empty()) dc.DrawText(p.caption, p.text.GetPosition());
    }
    // An empty group has no button 0 for m_focus to point at.
    if (Count() > 0) zwxfocus::Mark(*this, dc, ButtonRect(m_focus));
}

// The whole radio with its margins, not the circle alone: the size Place gives each box.
wxSize zwxRadioGroup::IndicatorSize(wxWindow* parent, const wxFont& font) { return Native(parent, font).size; }
