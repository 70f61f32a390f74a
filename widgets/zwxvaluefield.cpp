// SPDX-License-Identifier: MIT
#include "widgets/zwxvaluefield.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/theme_caches.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxValueField, wxWindow);

namespace {

constexpr long kTextStyles = wxTE_RIGHT | wxTE_CENTRE | wxTE_READONLY | wxTE_PROCESS_ENTER | wxBORDER_MASK;

}  // namespace

// What a native field of one font and style measures, taken once from one made for it.
struct zwxValueField::Metrics {
    wxSize best;
    int padding = 0;  // GetSizeFromTextSize's width beyond the text's
    int height = 0;   // ... and its height
};

zwxValueField::zwxValueField(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style)
    : m_value(value), m_fieldId(id), m_textStyle(style & kTextStyles) {
    Create(parent, id, pos, size, (style & ~kTextStyles) | wxBORDER_NONE, "text");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCanFocus(true);
    Bind(wxEVT_PAINT, &zwxValueField::OnPaint, this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = HasArrows() ? native::AccessRole::SpinButton : native::AccessRole::Field;
        s.valueText = GetValue();
        s.value = zwxaccess::ShownNumber(GetValue());
        s.readOnly = m_locked;
        return s;
    });
    Bind(wxEVT_LEFT_DOWN, &zwxValueField::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &zwxValueField::OnMouse, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (m_editor) m_editor->SetSize(TextRect());
    });
    if (size.x > 0 || size.y > 0) SetInitialSize(size);
}

zwxValueField::~zwxValueField() = default;

bool zwxValueField::IsEditable() const { return !(m_textStyle & wxTE_READONLY); }

void zwxValueField::SetEditable(bool editable) {
    if (editable == IsEditable()) return;
    m_textStyle = editable ? (m_textStyle & ~wxTE_READONLY) : (m_textStyle | wxTE_READONLY);
    if (m_editor) m_editor->SetEditable(editable);
    Refresh();
}

bool zwxValueField::Framed() const { return (m_textStyle & wxBORDER_MASK) != wxBORDER_NONE; }

const zwxValueField::Metrics& zwxValueField::Measured() const {
    static zwxtheme::PerLook<Metrics> measured;
    const wxFont font = GetFont();
    const wxString key = wxString::Format("%ld ", m_textStyle & (wxBORDER_MASK | wxTE_READONLY)) +
                         (font.IsOk() ? font.GetNativeFontInfoDesc() : wxString());
    return measured.Get(key, [&] {
        auto* model = new wxTextCtrl(GetParent(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, m_textStyle);
        if (font.IsOk()) model->SetFont(font);
        Metrics m;
        m.best = model->GetBestSize();
        const wxSize text = model->GetSizeFromTextSize(100);
        m.padding = text.x - 100;
        m.height = text.y;
        delete model;
        return m;
    });
}

wxSize zwxValueField::WithArrows(const wxSize& text) const {
    if (!HasArrows()) return text;
    return wxSize(text.x < 0 ? -1 : text.x + m_arrowsGap + m_arrows.x, std::max(text.y, m_arrows.y));
}

wxSize zwxValueField::DoGetBestSize() const { return WithArrows(Measured().best); }

void zwxValueField::SetArrows(wxWindowID id, const wxSize& size, int gap) {
    m_arrowsId = id;
    m_arrows = size;
    m_arrowsGap = gap;
    SetTextMinSize(m_textMin);
    Bind(wxEVT_LEFT_UP, &zwxValueField::OnMouse, this);
    Bind(wxEVT_MOTION, &zwxValueField::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &zwxValueField::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        if (IsEnabled() && e.GetWheelRotation() != 0 && ArrowsRect().Contains(e.GetPosition()))
            Step(e.GetWheelRotation() > 0);
        else
            e.Skip();
    });
}

void zwxValueField::SetTextMinSize(const wxSize& size) {
    m_textMin = size;
    SetMinSize(WithArrows(size));
}

wxRect zwxValueField::TextRect() const {
    const wxSize room = GetClientSize();
    if (!HasArrows()) return wxRect(room);
    const int height = m_textMin.y > 0 ? std::min(room.y, m_textMin.y) : room.y;
    return wxRect(0, (room.y - height) / 2, std::max(0, room.x - m_arrowsGap - m_arrows.x), height);
}

wxRect zwxValueField::ArrowsRect() const {
    if (!HasArrows()) return wxRect();
    const wxSize room = GetClientSize();
    const int height = std::min(room.y, m_arrows.y);
    return wxRect(room.x - m_arrows.x, (room.y - height) / 2, m_arrows.x, height);
}

void zwxValueField::Step(bool up) {
    wxSpinEvent ev(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, m_arrowsId);
    ev.SetEventObject(this);
    ProcessWindowEvent(ev);
}

wxSize zwxValueField::GetSizeFromTextSize(int xlen) const {
    const Metrics& m = Measured();
    return wxSize(xlen + m.padding, m.height);
}

int zwxValueField::TextRoom() const { return TextRect().width - Measured().padding; }

wxString zwxValueField::GetValue() const { return m_editor ? m_editor->GetValue() : m_value; }

void zwxValueField::ChangeValue(const wxString& text) {
    m_value = text;
    m_selFrom = m_selTo = 0;
    if (m_editor) m_editor->ChangeValue(text);
    else Refresh();
    native::AccessChanged(this);
}

void zwxValueField::SetValue(const wxString& text) {
    m_value = text;
    if (m_editor) {
        m_editor->SetValue(text);  // its wxEVT_TEXT comes here
        return;
    }
    Refresh();
    wxCommandEvent e(wxEVT_TEXT, GetId());
    e.SetEventObject(this);
    e.SetString(text);
    ProcessWindowEvent(e);
}

void zwxValueField::SetLocked(bool locked) {
    if (locked == m_locked) return;
    m_locked = locked;
    native::AccessChanged(this);
}

void zwxValueField::GetSelection(long* from, long* to) const {
    if (m_editor) {
        m_editor->GetSelection(from, to);
        return;
    }
    const long last = long(m_value.length());
    if (from) *from = std::min(m_selFrom, last);
    if (to) *to = std::min(m_selTo, last);
}

void zwxValueField::SetSelection(long from, long to) {
    if (m_editor) {
        m_editor->SetSelection(from, to);
        return;
    }
    // -1, -1 selects all, as in a native field.
    if (from == -1 && to == -1) {
        from = 0;
        to = long(m_value.length());
    }
    m_selFrom = std::min(from, to);
    m_selTo = std::max(from, to);
}

long zwxValueField::GetLastPosition() const { return m_editor ? m_editor->GetLastPosition() : long(m_value.length()); }

bool zwxValueField::SetForegroundColour(const wxColour& colour) {
    if (!OwnLook::SetForegroundColour(colour)) return false;
    if (m_editor) m_editor->SetForegroundColour(colour);
    return true;
}

bool zwxValueField::SetBackgroundColour(const wxColour& colour) {
    if (!OwnLook::SetBackgroundColour(colour)) return false;
    if (m_editor) m_editor->SetBackgroundColour(colour);
    return true;
}

bool zwxValueField::SetFont(const wxFont& font) {
    if (!OwnLook::SetFont(font)) return false;
    if (m_editor) m_editor->SetFont(font);
    return true;
}

void zwxValueField::DoEnable(bool enable) {
    wxWindow::DoEnable(enable);
    Refresh();
}

void zwxValueField::SetFocus() {
    if (!m_editor) {
        wxWindow::SetFocus();
        return;
    }
    if (FindFocus() != m_editor) m_editor->SetFocus();
}

void zwxValueField::Draw(wxDC& dc, const wxRect& r, const wxString& text, const wxColour& paper, const wxColour& ink,
                         bool framed, int margin, int align, bool unconfirmed) {
    dc.SetPen(framed ? wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)) : wxPen(paper));
    dc.SetBrush(wxBrush(paper));
    if (framed) dc.DrawRoundedRectangle(r, 3);
    else dc.DrawRectangle(r);
    if (unconfirmed) ZwxArt::DrawUnconfirmed(dc, wxRect(r).Deflate(2), ink);
    dc.SetTextForeground(ink);
    dc.DrawLabel(text, r.Deflate(margin, 1), align | wxALIGN_CENTRE_VERTICAL);
}

void zwxValueField::DrawArrows(wxDC& dc, const wxRect& area, const wxColour& paper, bool enabled, int pressed) {
    // The field's colour fixed by the program stays whatever the theme: shades of it frame the
    // arrows, and the ink is dark on a light field and light on a dark one.
    const bool light = paper.GetLuminance() >= 128.0 / 255;
    const wxColour face = paper.ChangeLightness(light ? 94 : 115);
    const wxColour edge = paper.ChangeLightness(light ? 65 : 150);
    const wxColour held = paper.ChangeLightness(light ? 78 : 135);
    const wxColour ink = !enabled ? paper.ChangeLightness(light ? 70 : 145)
                         : light  ? wxColour(0, 0, 100)
                                  : wxColour(225, 230, 255);
    const int half = area.height / 2;
    for (int part = 0; part < 2; ++part) {
        const wxRect r(area.x, area.y + (part == 0 ? 0 : half), area.width, part == 0 ? half : area.height - half);
        const bool down = pressed == (part == 0 ? +1 : -1);
        dc.SetPen(wxPen(edge));
        dc.SetBrush(wxBrush(down ? held : face));
        dc.DrawRectangle(r);
        // A small triangle in the middle of its half.
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2, w = std::max(2, (r.width - 6) / 2);
        const int h = std::max(2, std::min(w, r.height / 2 - 1));
        wxPoint tri[3];
        if (part == 0) tri[0] = wxPoint(cx - w, cy + h / 2 + 1), tri[1] = wxPoint(cx + w, cy + h / 2 + 1), tri[2] = wxPoint(cx, cy - h / 2);
        else tri[0] = wxPoint(cx - w, cy - h / 2), tri[1] = wxPoint(cx + w, cy - h / 2), tri[2] = wxPoint(cx, cy + h / 2 + 1);
        dc.SetPen(wxPen(ink));
        dc.SetBrush(wxBrush(ink));
        dc.DrawPolygon(3, tri);
    }
}

void zwxValueField::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Round corners show what is behind the field.
    wxWindow* parent = GetParent();
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : GetBackgroundColour()));
    dc.Clear();
    if (HasArrows()) DrawArrows(dc, ArrowsRect(), GetBackgroundColour(), IsEnabled(), m_pressed);
    if (m_editor) return;
    DrawShown(dc, wxPoint(0, 0), m_value, GetForegroundColour(), IsEnabled(), m_unconfirmed);
}

void zwxValueField::DrawShown(wxDC& dc, const wxPoint& at, const wxString& text, const wxColour& ink, bool live,
                              bool unconfirmed) const {
    dc.SetFont(GetFont());
    const wxColour shownInk = live ? ink : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour paper = live ? GetBackgroundColour() : GetBackgroundColour().ChangeLightness(96);
    const int align = (m_textStyle & wxTE_RIGHT) ? wxALIGN_RIGHT : (m_textStyle & wxTE_CENTRE) ? wxALIGN_CENTRE_HORIZONTAL
                                                                                          : wxALIGN_LEFT;
    wxRect r = TextRect();
    r.Offset(at);
    Draw(dc, r, text, paper, shownInk, Framed(), Measured().padding / 2, align, unconfirmed && live);
}

void zwxValueField::SetUnconfirmed(bool unconfirmed) {
    if (unconfirmed == m_unconfirmed) return;
    m_unconfirmed = unconfirmed;
    Refresh();
}

bool zwxValueField::OnArrows(wxMouseEvent& e) {
    if (!HasArrows()) return false;
    const wxRect r = ArrowsRect();
    if (e.LeftDown() || e.LeftDClick()) {
        if (!r.Contains(e.GetPosition())) return false;
        if (!IsEnabled()) return true;
        if (FindFocus() != this && FindFocus() != m_editor) SetFocus();
        m_pressed = e.GetY() < r.y + r.height / 2 ? +1 : -1;
        RefreshRect(r);
        Step(m_pressed > 0);
        return true;
    }
    // Let go, or off the arrows: none is held any more.
    if (m_pressed != 0 && (e.LeftUp() || e.Leaving() || !r.Contains(e.GetPosition()))) {
        m_pressed = 0;
        RefreshRect(r);
    }
    e.Skip();
    return true;
}

void zwxValueField::OnMouse(wxMouseEvent& e) {
    if (OnArrows(e)) return;
    if (m_editor || !IsEnabled()) {
        e.Skip();
        return;
    }
    Open(e.GetPosition());
}

void zwxValueField::Open(const wxPoint& click) {
    if (m_editor) return;
    // GTK frames a native field unless told not to; a border of wx's own would be drawn
    // around it by this window, which has none, and take the text's room.
    const long border = Framed() ? 0 : wxBORDER_NONE;
    const wxRect text = TextRect();
    auto* editor = new wxTextCtrl(this, m_fieldId, m_value, text.GetPosition(), text.GetSize(),
                                  (m_textStyle & ~wxBORDER_MASK) | border);
    editor->SetFont(GetFont());
    editor->SetForegroundColour(GetForegroundColour());
    editor->SetBackgroundColour(GetBackgroundColour());
    // Read by the field's name while the user types in it.
    zwxaccess::Name(editor, native::AccessNameOf(this));
    // The native field holds the id while it is there: what looks for the field finds it.
    SetId(wxID_ANY);
    m_editor = editor;
    SetCanFocus(false);
    for (const auto& type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
        editor->Bind(type, [this](wxKeyEvent& k) { Pass(k); });
    editor->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& f) {
        f.Skip();
        if (m_announced) m_announced = false;
        else Pass(f);
    });
    editor->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& f) {
        f.Skip();
        Pass(f);
        // Put away once the focus is elsewhere in the program (not while its window is inactive).
        CallAfter([this] {
            wxWindow* focus = FindFocus();
            if (m_editor && focus && focus != m_editor) Close();
        });
    });
    m_editor->SetFocus();
    // A native field made under a row whose layout GTK holds as done (it re-lays out only what
    // changed place or size) is never given its room, and shows nothing: it is given it as GTK's
    // own layout would.
    CallAfter([this] {
        if (!m_editor) return;
        native::GiveRoom(m_editor, TextRect());
        Refresh();
    });
    if (click != wxDefaultPosition) {
        long at = 0;
        if (m_editor->HitTest(click - text.GetPosition(), &at) != wxTE_HT_UNKNOWN) m_editor->SetInsertionPoint(at);
        else m_editor->SetInsertionPointEnd();
    }
    Refresh();
}

void zwxValueField::Close() {
    if (!m_editor) return;
    wxTextCtrl* editor = m_editor;
    m_value = editor->GetValue();
    m_editor = nullptr;
    m_announced = false;
    editor->Destroy();
    SetId(m_fieldId);
    SetCanFocus(true);
    Refresh();
}

void zwxValueField::Pass(wxEvent& e) {
    wxEvent* copy = e.Clone();
    copy->SetEventObject(this);
    copy->SetId(m_fieldId);
    m_passing = true;
    const bool handled = wxWindow::ProcessEvent(*copy) && !copy->GetSkipped();
    m_passing = false;
    delete copy;
    if (!handled) e.Skip();
}

bool zwxValueField::ProcessEvent(wxEvent& e) {
    // What the native field passes on, and what its children tell, goes its way.
    if (e.GetEventObject() != this || m_passing) return wxWindow::ProcessEvent(e);
    const wxEventType type = e.GetEventType();
    if (m_editor) {
        // Keys that the native field left bubble up here: its handlers heard them already.
        if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CHAR) return false;
        // The focus handed to the native field is not lost.
        if (type == wxEVT_KILL_FOCUS) return true;
        return wxWindow::ProcessEvent(e);
    }
    // A character typed between the focus coming here and the native field's making is not lost:
    // the field is made at once and the character replaces its selected text, as it would there.
    if (type == wxEVT_CHAR && IsEnabled() && IsEditable()) {
        const auto& key = static_cast<wxKeyEvent&>(e);
        const wxChar typed = key.GetUnicodeKey();
        if (typed >= ' ' && typed != 127 && !key.ControlDown() && !key.AltDown()) {
            const bool handled = wxWindow::ProcessEvent(e);
            if (handled && !e.GetSkipped()) return true;
            m_announced = true;
            Open(wxDefaultPosition);
            if (m_editor) m_editor->WriteText(wxString(typed));
            return true;
        }
    }
    if (type == wxEVT_SET_FOCUS) {
        const bool handled = wxWindow::ProcessEvent(e);
        // Made once GTK has finished moving the focus (a window being shown and
        // activated gives it in steps); unless the handlers or the user have moved it on.
        CallAfter([this] {
            if (m_editor || FindFocus() != this || !IsEnabled()) return;
            m_announced = true;
            Open(wxDefaultPosition);
        });
        return handled;
    }
    return wxWindow::ProcessEvent(e);
}
