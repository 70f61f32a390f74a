// SPDX-License-Identifier: MIT
#include "widgets/zwxlist.h"

#include <algorithm>
#include <vector>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/drawn_faces.h"
#include "widgets/theme_caches.h"

namespace {

// Where GTK's themes put a list's text and arrow: inside the button's (or field's) border and
// padding, the arrow as large as a small icon.
constexpr int kInset = 9;
constexpr int kArrow = 16;
// What a wxChoice's button leaves its text of its width: border, padding, the arrow and its gap.
constexpr int kChoiceRoom = 40;

// A read-only combo box's arrow button: as wide as the list is high, at most half of it.
int ButtonWidth(const wxRect& box) { return std::min(box.height, box.width / 2); }

}  // namespace

bool zwxList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     const wxArrayString& items) {
    const wxColour ink = m_ink, paper = m_paper;
    const wxString name = m_face == Face::Choice ? wxASCII_STR(wxChoiceNameStr) : wxASCII_STR(wxComboBoxNameStr);
    if (!wxOwnerDrawnComboBox::Create(parent, id, wxString(), pos, size, items, wxCB_READONLY, wxDefaultValidator,
                                      name))
        return false;
    m_ink = ink;
    m_paper = paper;
    // Bound on the window itself: these run before wxComboCtrl's own handlers.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) Bind(type, &zwxList::OnPress, this);
    for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(type, [this](wxMouseEvent& e) {
            m_hover = e.Entering();
            Refresh();
            e.Skip();
        });
    for (const auto& type : {wxEVT_COMBOBOX_DROPDOWN, wxEVT_COMBOBOX_CLOSEUP})
        Bind(type, [this](wxCommandEvent& e) {
            Refresh();
            e.Skip();
        });
    Bind(wxEVT_COMBOBOX, &zwxList::OnChosen, this);
    zwxaccess::DescribeList(this);
    return true;
}

void zwxList::OnThemeChange() {
    static wxVisualAttributes theme;
    static const bool watched = (zwxtheme::OnChange([] { theme = wxVisualAttributes(); }), true);
    (void)watched;
    if (!theme.colFg.IsOk()) theme = wxComboBox::GetClassDefaultAttributes();
    if (!m_hasTcBgCol) m_tcBgCol = theme.colBg;
    if (!m_hasFgCol) SetOwnForegroundColour(theme.colFg);
    if (!HasTransparentBackground()) SetOwnBackgroundColour(GetParent()->GetBackgroundColour());
}

zwxList::~zwxList() {
    // Its popup goes while this is still a wxOwnerDrawnComboBox: closing it measures the entries,
    // which wx asks of that class.
    DestroyPopup();
}

void zwxList::SetSelection(int n) {
    // A combo box's field keeps its text when no entry is chosen.
    const wxString kept = m_valueString;
    wxOwnerDrawnComboBox::SetSelection(n);
    if (n == wxNOT_FOUND && m_face == Face::Field) m_valueString = kept;
    Refresh();
    native::AccessChanged(this);
}

void zwxList::DoSetValue(const wxString& value, int flags) {
    wxOwnerDrawnComboBox::DoSetValue(value, flags);
    // The text of an entry chooses it, as in a wxComboBox.
    if (const int n = FindString(value, true); n != wxNOT_FOUND && n != GetSelection()) wxOwnerDrawnComboBox::SetSelection(n);
    Refresh();
    native::AccessChanged(this);
}

void zwxList::DoDeleteOneItem(unsigned int n) {
    wxCHECK_RET(n < GetCount(), "invalid index in Delete");
    // wx 3.2's popup takes an entry out of its measured widths too, which it has none of until
    // first opened (an assertion, then a write past them): the other entries are put in again.
    const int chosen = GetSelection();
    const bool objects = HasClientObjectData(), untyped = HasClientUntypedData();
    wxArrayString texts;
    std::vector<void*> data;
    for (unsigned i = 0; i < GetCount(); ++i) {
        if (i == n) {
            if (objects) delete DetachClientObject(i);
            continue;
        }
        texts.push_back(GetString(i));
        data.push_back(objects ? static_cast<void*>(DetachClientObject(i)) : untyped ? GetClientData(i) : nullptr);
    }
    wxOwnerDrawnComboBox::DoClear();
    if (objects)
        Append(texts, reinterpret_cast<wxClientData**>(data.data()));
    else if (untyped)
        Append(texts, data.data());
    else
        Append(texts);
    SetSelection(chosen == int(n) ? wxNOT_FOUND : chosen > int(n) ? chosen - 1 : chosen);
}

wxSize zwxList::DoGetSizeFromTextSize(int xlen, int ylen) const {
    // wx measures the height on a GTK list it makes for the purpose, each time the font differs
    // from the last one measured: kept here per font until the theme changes.
    static zwxtheme::PerLook<int> heights;
    const int height = heights.Get(GetFont().GetNativeFontInfoDesc(),
                                   [&] { return wxOwnerDrawnComboBox::DoGetSizeFromTextSize(xlen, ylen).y; });
    // The room around the text that ShownTextRect leaves, and a margin after it.
    const int around = m_face == Face::Field ? 2 * kInset + height : kChoiceRoom + 4;
    return wxSize(xlen + around, height);
}

void zwxList::DoClear() {
    wxOwnerDrawnComboBox::DoClear();
    m_valueString.clear();
    Refresh();
    native::AccessChanged(this);
}

// The face is drawn here: the colours and font are this window's to draw with, and GTK is given
// no style sheet for them.
bool zwxList::SetFont(const wxFont& font) {
    if (!wxWindowBase::SetFont(font)) return false;
    InvalidateBestSize();
    Refresh();
    return true;
}

bool zwxList::SetForegroundColour(const wxColour& colour) {
    if (!wxWindowBase::SetForegroundColour(colour)) return false;
    m_ink = colour;
    Refresh();
    return true;
}

bool zwxList::SetBackgroundColour(const wxColour& colour) {
    if (!wxWindowBase::SetBackgroundColour(colour)) return false;
    m_paper = colour;
    Refresh();
    return true;
}

wxRect zwxList::ShownTextRect(const wxRect& box) const {
    if (m_face == Face::Field)
        return wxRect(box.x + kInset, box.y, std::max(0, box.width - ButtonWidth(box) - kInset), box.height);
    return Paper(box).Deflate(2, 0);
}

wxRect zwxList::Paper(const wxRect& box) const {
    // A wxChoice's colour fills GTK's cell inside its button, a combo box's its field.
    if (m_face == Face::Field) return wxRect(box.x + 2, box.y + 2, box.width - ButtonWidth(box) - 2, box.height - 4);
    return wxRect(box.x + kInset + 1, box.y + 5, std::max(0, box.width - kChoiceRoom + 4), std::max(0, box.height - 10));
}

void zwxList::OnPress(wxMouseEvent& e) {
    // A read-only combo box's field takes a press as GTK's does: as the place of the focus.
    if (m_face == Face::Field && IsEnabled() && !IsPopupShown() && e.GetX() < ShownTextRect(wxRect(GetClientSize())).GetRight()) {
        SetFocus();
        return;
    }
    e.Skip();
}

void zwxList::OnChosen(wxCommandEvent& e) {
    if (e.GetEventObject() != this) {
        e.Skip();
        return;
    }
    Refresh();
    native::AccessChanged(this);
    const int n = e.GetInt();
    if (n >= 0 && unsigned(n) < GetCount()) e.SetString(GetString(unsigned(n)));
    if (m_face == Face::Field) {
        e.Skip();
        return;
    }
    // Told as a wxChoice tells it.
    wxCommandEvent told(wxEVT_CHOICE, GetId());
    told.SetEventObject(this);
    told.SetInt(n);
    told.SetString(e.GetString());
    told.SetClientData(e.GetClientData());
    ProcessWindowEvent(told);
}

void zwxList::OnPaint() {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    int state = 0;
    if (!IsEnabled()) {
        state |= wxCONTROL_DISABLED;
    } else {
        if (IsPopupShown()) state |= wxCONTROL_PRESSED;
        if (m_hover) state |= wxCONTROL_CURRENT;
    }
    if (HasFocus()) state |= wxCONTROL_FOCUSED;
    const wxColour ink = !IsEnabled() ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)
                         : m_ink.IsOk() ? m_ink
                                        : wxSystemSettings::GetColour(m_face == Face::Choice ? wxSYS_COLOUR_BTNTEXT
                                                                                             : wxSYS_COLOUR_WINDOWTEXT);
    DrawFace(dc, this, wxRect(GetClientSize()), GetValue(), ink, state);
}

void zwxList::DrawFace(wxDC& dc, wxWindow* on, const wxRect& box, const wxString& text, const wxColour& ink,
                       int state) const {
    const int shown = state & ~wxCONTROL_FOCUSED;
    // The theme draws the arrow from an icon it decodes at every draw: the face without its text
    // is drawn once per look, size and state, over what `on` shows beneath it (its own paint
    // clears with its parent's colour, a row its own), and copied.
    const wxColour under = on == this ? GetParent()->GetBackgroundColour() : on->GetBackgroundColour();
    const wxString key = wxString::Format("list %d %d ", int(m_face), state) +
                         (m_paper.IsOk() ? zwxfaces::KeyOf(m_paper) : wxString("-"));
    zwxfaces::PaintPart(*on, dc, key, box, under, [&](wxDC& face, const wxRect& r) {
        wxRendererNative& look = wxRendererNative::Get();
        if (m_face == Face::Choice) {
            look.DrawPushButton(on, face, r, shown);
        } else {
            const wxRect field(r.x, r.y, r.width - ButtonWidth(r), r.height);
            look.DrawTextCtrl(on, face, field, state & (wxCONTROL_DISABLED | wxCONTROL_FOCUSED));
            look.DrawPushButton(on, face, wxRect(field.GetRight() + 1, r.y, r.width - field.width, r.height), shown);
        }
        // Greyed, the theme's face shows: a list in the colours it takes the keys in would look
        // as if it took them.
        if (m_paper.IsOk() && !(state & wxCONTROL_DISABLED)) {
            face.SetPen(*wxTRANSPARENT_PEN);
            face.SetBrush(wxBrush(m_paper));
            face.DrawRectangle(Paper(r));
        }
        if (m_face == Face::Choice && (state & wxCONTROL_FOCUSED))
            look.DrawFocusRect(on, face, wxRect(r).Deflate(3));
        look.DrawDropArrow(on, face, wxRect(r.GetRight() + 1 - kInset - kArrow, r.y + (r.height - kArrow) / 2, kArrow, kArrow),
                           shown);
    });
    const wxRect where = ShownTextRect(box);
    dc.SetTextForeground(ink);
    dc.SetFont(GetFont());
    wxDCClipper clip(dc, where);
    dc.DrawLabel(text, where, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}
