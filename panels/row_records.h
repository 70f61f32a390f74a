// SPDX-License-Identifier: MIT
// What a panel of band rows (equaliser bands, crossover filters) keeps for its table: a record
// for each row (its core, its highlight), whichever row the table's one editor shows, and the
// rows' rights. The editor draws the rows it does not show as it lays out its own controls.
//
// The Editor: `Draw(dc, index, live)`, `StartingClick(e)`, `WheelAt(index, at)`,
// `Read(index, control, state)` (the RowTable's calls), `ShowIndex(index)` (it shows that row
// from now on, committing an edit it holds first), `ShowRow()` (its row's values again) and
// `ShowHighlight()`. A Record has `highlight`.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <wx/dc.h>
#include "model/blocks/access.h"
#include "panels/core/eqcore.h"
#include "panels/row_table.h"

template <class Record, class Editor>
class RowRecords {
public:
    int Count() const { return int(m_records.size()); }
    Record& At(int i) const { return *m_records[size_t(i)]; }
    void Add(std::unique_ptr<Record> record) {
        m_records.push_back(std::move(record));
        m_editable.push_back(true);
    }
    RowTable* Table() const { return m_table; }
    Editor* GetEditor() const { return m_editor; }
    bool Edited(int i) const { return m_editor && m_table->EditedRow() == i; }
    // The editor over row i (moved there).
    Editor* EditRow(int i) const {
        if (i < 0 || i >= Count()) return nullptr;
        m_table->EditRow(i);
        return m_editor;
    }

    // The table of the records under `parent`, `gap` between its rows (`across`: side by side),
    // in `back` and `fore`. Its editor, made by `make` over the first row at once, lays out every
    // row the table draws.
    RowTable* Make(wxWindow* parent, int gap, bool across, const wxColour& back, const wxColour& fore,
                   std::function<Editor*(RowTable* table, int row)> make) {
        RowTable::Calls calls;
        calls.make = [this, make](RowTable* table, int row) -> wxWindow* {
            m_editor = make(table, row);
            m_editor->Enable(m_editable[size_t(row)]);
            return m_editor;
        };
        calls.paint = [this](wxDC& dc, int row) { m_editor->Draw(dc, row, Live(row)); };
        calls.show = [this](int row) {
            m_editor->ShowIndex(row);
            m_editor->Enable(m_editable[size_t(row)]);
        };
        calls.start = [this](wxMouseEvent& e) { return m_editor->StartingClick(e); };
        calls.wheelAt = [this](int row, const wxPoint& at) { return m_editor->WheelAt(row, at); };
        calls.read = [this](int row, wxWindow* control, native::AccessState& s) { return m_editor->Read(row, control, s); };
        m_table = new RowTable(parent, wxID_ANY, Count(), wxSize(), calls, gap, across);
        m_table->SetBackgroundColour(back);
        m_table->SetForegroundColour(fore);
        m_table->EditRow(0);
        return m_table;
    }

    // Row i's values again: the editor's when it shows it, else its drawn row.
    void Show(int i) const {
        if (Edited(i)) m_editor->ShowRow();
        else m_table->RefreshRow(i);
    }
    void SetHighlight(int i, bool on) const {
        if (i < 0 || i >= Count()) return;
        At(i).highlight = on;
        if (Edited(i)) m_editor->ShowHighlight();
        else m_table->RefreshRow(i);
    }
    bool IsHighlighted(int i) const { return i >= 0 && i < Count() && At(i).highlight; }
    // Only row `active` may stay highlighted (-1: none). Only a row whose highlight changes is
    // drawn again: each step of a drag comes here.
    void KeepHighlight(int active) const {
        for (int i = 0; i < Count(); ++i)
            if (panelcore::ClearsRow(active, i, Count()) && IsHighlighted(i)) SetHighlight(i, false);
    }
    // The plot selected the row whose record `indexOf` numbers `chosen` (-1: none): it is
    // highlighted, and `said(chosen)` tells so; the others are not.
    template <class IndexOf, class Said>
    void Select(int chosen, const IndexOf& indexOf, const Said& said) const {
        for (int i = 0; i < Count(); ++i) {
            const bool it = indexOf(At(i)) == chosen;
            SetHighlight(i, it);
            if (it) said(chosen);
        }
    }
    // Row i under its record's rule: shown or left out; a shown one editable or greyed.
    void ShowByAccess(int i, bool shown, bool editable) {
        m_editable[size_t(i)] = editable;
        m_table->ShowRow(i, shown);
    }
    // Each row under the rule of the parameter `ruleOf` gives for its record (none: the row is
    // left as it is), for the user's `options` and `access`.
    template <class RuleOf>
    void ShowByAccess(const COptions& options, int32_t access, const RuleOf& ruleOf) {
        for (int i = 0; i < Count(); ++i)
            if (const CGlobalInfo* rule = ruleOf(At(i))) {
                bool shown = false, editable = false;
                GetControlAccess(shown, editable, options, access, rule);
                ShowByAccess(i, shown, editable);
            }
    }
    // The rules applied: the editor takes its row's, the rows are drawn and read again.
    void AccessShown() const {
        if (m_editor) m_editor->Enable(m_editable[size_t(m_table->EditedRow())]);
        m_table->Refresh();
        m_table->ReadAgain();
    }
    // Drawn live (not greyed).
    bool Live(int i) const { return m_editable[size_t(i)] && m_table->IsEnabled(); }

private:
    std::vector<std::unique_ptr<Record>> m_records;
    std::vector<bool> m_editable;  // by row: its rights leave it editable
    RowTable* m_table = nullptr;
    Editor* m_editor = nullptr;
};
