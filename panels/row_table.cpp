// SPDX-License-Identifier: MIT
#include "panels/row_table.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include "platform/native.h"

RowTable::RowTable(wxWindow* parent, wxWindowID id, int rows, const wxSize& rowSize, Calls calls)
    : m_calls(std::move(calls)), m_rowSize(rowSize), m_shown(size_t(rows), true) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxSize(std::max(1, rowSize.x), std::max(1, rowSize.y * rows)),
           wxNO_BORDER | wxFULL_REPAINT_ON_RESIZE);
    SetMinSize(GetSize());
    Bind(wxEVT_PAINT, &RowTable::OnPaint, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION})
        Bind(type, &RowTable::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &RowTable::OnWheel, this);
    // GTK walks the focus into the table's children itself, not into the table: the walk's
    // direction then decides the row.
    SetCanFocus(false);
    native::TakeFocusWalk(this, [this](bool forward) { return Walk(forward); });
}

wxRect RowTable::RowRect(int row) const {
    int y = 0;
    for (int r = 0; r < row; ++r)
        if (m_shown[size_t(r)]) y += m_rowSize.y;
    return wxRect(wxPoint(0, y), m_rowSize);
}

int RowTable::RowAt(int y) const {
    if (y < 0) return -1;
    int top = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (!m_shown[size_t(r)]) continue;
        if (y < top + m_rowSize.y) return r;
        top += m_rowSize.y;
    }
    return -1;
}

int RowTable::NextRow(int row, bool forward) const {
    for (int r = forward ? row + 1 : row - 1; r >= 0 && r < RowCount(); r += forward ? 1 : -1)
        if (m_shown[size_t(r)]) return r;
    return -1;
}

wxWindow* RowTable::EditRow(int row) {
    if (row < 0 || row >= RowCount() || !m_shown[size_t(row)]) return m_editor;
    if (!m_editor) {
        m_edited = row;
        m_editor = m_calls.make(this, row);
        // The wheel over the editor's controls is the table's, as over its drawn rows: a list or
        // a field under the pointer would take the turn as a change of its value.
        std::function<void(wxWindow*)> hand = [this, &hand](wxWindow* w) {
            for (wxWindow* c : w->GetChildren()) {
                c->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) { GetEventHandler()->ProcessEvent(e); });
                hand(c);
            }
        };
        hand(m_editor);
        if (m_rowSize.x <= 0 || m_rowSize.y <= 0) {
            m_rowSize = m_editor->GetSize();
            FitRows();
        }
    } else if (row != m_edited) {
        const int was = m_edited;
        m_edited = row;
        m_calls.show(row);
        RefreshRow(was);
    }
    Place();
    return m_editor;
}

void RowTable::ShowRow(int row, bool shown) {
    if (m_shown[size_t(row)] == shown) return;
    m_shown[size_t(row)] = shown;
    if (m_editor && !shown && row == m_edited) {
        const int next = NextRow(row, true) >= 0 ? NextRow(row, true) : NextRow(row, false);
        if (next >= 0) EditRow(next);
    }
    FitRows();
}

void RowTable::FitRows() {
    int count = 0;
    for (bool s : m_shown) count += s;
    SetMinSize(wxSize(m_rowSize.x, m_rowSize.y * count));
    SetSize(GetMinSize());
    Place();
    Refresh();
}

void RowTable::Place() {
    if (!m_editor) return;
    m_editor->SetSize(RowRect(m_edited));
    m_editor->Show(m_shown[size_t(m_edited)]);
}

void RowTable::RefreshRow(int row) {
    if (row >= 0 && row < RowCount()) RefreshRect(RowRect(row));
}

void RowTable::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxRegion& update = GetUpdateRegion();
    for (int r = 0; r < RowCount(); ++r) {
        if (!m_shown[size_t(r)] || (m_editor && r == m_edited)) continue;
        const wxRect rect = RowRect(r);
        if (update.Contains(rect) == wxOutRegion) continue;
        dc.SetDeviceOrigin(rect.x, rect.y);
        m_calls.paint(dc, r);
    }
    dc.SetDeviceOrigin(0, 0);
}

void RowTable::OnMouse(wxMouseEvent& e) {
    // The press's moves and release come to the table, where the press went: they go on to the
    // control that took the press.
    if (!e.LeftDown() && !e.LeftDClick()) {
        wxWindow* held = m_held;
        if (e.LeftUp()) m_held = nullptr;
        if (!held) return;
        wxMouseEvent copy(e);
        copy.SetPosition(held->ScreenToClient(ClientToScreen(e.GetPosition())));
        copy.SetEventObject(held);
        copy.SetId(held->GetId());
        held->GetEventHandler()->ProcessEvent(copy);
        return;
    }
    const int row = RowAt(e.GetY());
    if (row < 0) return;
    wxWindow* editor = EditRow(row);
    if (!editor || !editor->IsEnabled()) return;
    wxMouseEvent copy(e);
    copy.SetPosition(e.GetPosition() - editor->GetPosition());
    copy.SetEventObject(editor);
    m_held = m_calls.start(copy);
}

void RowTable::OnWheel(wxMouseEvent& e) {
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(e);
}

std::vector<wxWindow*> RowTable::FocusOrder(bool forward) const {
    std::vector<wxWindow*> order;
    if (!m_editor) return order;
    for (wxWindow* c : m_editor->GetChildren())
        if (c->CanAcceptFocusFromKeyboard()) order.push_back(c);
    if (!forward) std::reverse(order.begin(), order.end());
    return order;
}

bool RowTable::FocusEditor(bool first) {
    const std::vector<wxWindow*> order = FocusOrder(true);
    if (order.empty()) return false;
    (first ? order.front() : order.back())->SetFocusFromKbd();
    return true;
}

bool RowTable::Walk(bool forward) {
    wxWindow* focus = FindFocus();
    if (!focus || !IsDescendant(focus)) {
        // From before the table Tab comes into its first row, from after it Shift+Tab into its last.
        const int row = forward ? NextRow(-1, true) : NextRow(RowCount(), false);
        if (row < 0 || !EditRow(row)) return false;
        return FocusEditor(forward);
    }
    // Past the editor's last (or first) control, the next (or the previous) row; at the table's
    // ends GTK goes on past it.
    wxWindow* control = focus;
    while (control && control->GetParent() != m_editor) control = control->GetParent();
    if (!control) return false;
    // A control after the focused one in the walk's direction that takes the focus: GTK goes there.
    std::vector<wxWindow*> children(m_editor->GetChildren().begin(), m_editor->GetChildren().end());
    if (!forward) std::reverse(children.begin(), children.end());
    for (auto c = std::find(children.begin(), children.end(), control) + 1; c < children.end(); ++c)
        if ((*c)->CanAcceptFocusFromKeyboard()) return false;
    const int next = NextRow(m_edited, forward);
    if (next < 0) return false;
    EditRow(next);
    return FocusEditor(forward);
}

void RowTable::SetFocus() {
    if (EditRow(EditedRow() >= 0 ? EditedRow() : NextRow(-1, true))) FocusEditor(true);
}
