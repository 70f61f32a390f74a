// SPDX-License-Identifier: MIT
// A table of rows alike, drawn by one window, with one editor over the row the user works in,
// as wxGrid draws its cells and holds one cell editor: the editor is a window of the row's real
// controls, made at the first edit and moved from row to row. A page of many rows so holds the
// windows of one row per table.
//
// A press on a drawn row moves the editor there and hands the press on (`start`). Tab and
// Shift+Tab (GTK's focus walk, told by platform/) go on past the editor's last or first control
// into the next or the previous row, and from before or after the table into its first or last.
#pragma once
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>
#include <wx/window.h>
#include "platform/native.h"

class wxButton;
class zwxCheckBox;
class wxComboCtrl;

class RowTable : public wxWindow {
public:
    // What takes the moves and the release of a press made on a drawn row (empty: nothing), in
    // the editor's coordinates.
    using Held = std::function<void(wxMouseEvent&)>;

    struct Calls {
        // Draws `row` with its origin at (0, 0): the table moves the origin to the row's place.
        std::function<void(wxDC& dc, int row)> paint;
        // Makes the editor, a child of the table, showing `row`.
        std::function<wxWindow*(RowTable* table, int row)> make;
        // The editor shows `row` from now on; it commits an edit it holds first.
        std::function<void(int row)> show;
        // A press on the editor's row, where it was drawn: what the control there does with it
        // (`e` in the editor's coordinates). Returns what takes the press's moves and release.
        std::function<Held(wxMouseEvent& e)> start;
        // True where a wheel turn over `row` (at `at` in the row) goes to the control there
        // (arrows, a list): the editor moves there and its control takes the turn, as the
        // editor's own controls take it. Unset, every turn over the table goes to its parent (a
        // scrolled list).
        std::function<bool(int row, const wxPoint& at)> wheelAt;
        // What a screen reader reads of `control` (one of the editor's) as `row` draws it; false
        // where the row draws no such control. Unset: the drawn rows read nothing.
        std::function<bool(int row, wxWindow* control, native::AccessState& state)> read;
    };

    // `rows` rows of `rowSize` each, `gap` between two, one under the other (`across`: side by
    // side); an empty size: the editor's, laid out, once it is made.
    RowTable(wxWindow* parent, wxWindowID id, int rows, const wxSize& rowSize, Calls calls, int gap = 0,
             bool across = false);

    // The starting clicks of an editor's controls (as wxGridCellEditor::StartingClick). `e` (in
    // the editor's coordinates) and what follows go to `to`, a control that takes the mouse
    // itself (a drawn value field).
    static Held Pass(wxMouseEvent& e, wxWindow* to);
    // A native button: it takes the focus, and the release over it clicks it.
    static Held Button(wxButton* button);
    // A box: it takes the focus and switches, told as the user's click.
    static void Toggle(zwxCheckBox* box);
    // A list: it takes the focus and opens, as a click on it does.
    static void Open(wxComboCtrl* list);
    // The first of `controls` that is shown and enabled at `at` (editor coordinates); null: none.
    static wxWindow* Under(const wxPoint& at, std::initializer_list<wxWindow*> controls);

    int RowCount() const { return int(m_shown.size()); }

    // Null until the first edit.
    wxWindow* Editor() const { return m_editor; }
    // The row the editor shows; -1 without an editor.
    int EditedRow() const { return m_editor ? m_edited : -1; }
    // The editor over `row`, showing it (made first when there is none).
    wxWindow* EditRow(int row);
    // A row left out takes no room; the editor leaves it.
    void ShowRow(int row, bool shown);
    bool IsRowShown(int row) const { return m_shown[size_t(row)]; }
    // The row drawn again.
    void RefreshRow(int row);
    // The row at `at` in the table (-1: none).
    int RowAt(const wxPoint& at) const;
    wxRect RowRect(int row) const;
    // What the drawn rows read to a screen reader changed (the controls a row draws): they are
    // described as the table's parts again.
    void ReadAgain();

    // The table itself never holds the focus: its editor takes it. (Taking it from the keyboard
    // keeps wx from cutting GTK's focus walk short at a table without children.)
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return RowCount() > 0; }
    // Its editor does (made when the focus comes): the parent lets GTK walk into the table.
    bool AcceptsFocusRecursively() const override { return RowCount() > 0; }
    void SetFocus() override;

private:
    void Place();
    void FitRows();
    void OnPaint(wxPaintEvent& e);
    void OnMouse(wxMouseEvent& e);
    void OnWheel(wxMouseEvent& e);
    // GTK's focus walk reaching the table: true when it moved the focus itself.
    bool Walk(bool forward);
    // The row after (or before) `row` that is shown; -1: none.
    int NextRow(int row, bool forward) const;
    // The first (or the last) control of the editor that takes the keyboard's focus.
    bool FocusEditor(bool first);

    Calls m_calls;
    wxSize m_rowSize;
    int m_gap = 0;
    bool m_across = false;
    // The drawn rows' controls a screen reader reads, by row.
    std::vector<std::pair<int, wxWindow*>> m_read;
    bool m_described = false;  // the table reads as a group of them
    std::vector<bool> m_shown;
    wxWindow* m_editor = nullptr;
    int m_edited = 0;
    Held m_held;  // what takes the rest of a press made on a drawn row
};
