// SPDX-License-Identifier: MIT
// What the parametric and the dynamic equaliser's band rows share: the band's record their panel
// keeps, and the editor over one band's row of their table: four typed fields wired to the
// band's core, the type list, the highlight that follows focus and the plot's selection, and the
// row's change event. The editors add their own controls.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "panels/blockpanel.h"
#include "panels/core/eqcore.h"
#include "panels/row_records.h"

// Integer: the band. Sent up at once when a plot drag's step has changed a band's values and
// before they are written: the page draws the band from them.
wxDECLARE_EVENT(EVT_BAND_DRAGGED, wxCommandEvent);

// One band as its panel keeps it, whichever row the editor shows.
template <class Row>
struct BandRecord {
    explicit BandRecord(panelcore::SendFn send) : row(std::move(send)) {}
    // Each field unconfirmed while its parameter has a write on its way (`pending`); true when
    // one changed.
    template <class FieldT, class Pending>
    bool TakePending(const Pending& pending) {
        if (!row.Band()) return false;
        bool changed = false;
        for (int i = 0; i < 4; ++i) {
            const bool now = pending(row.ParamOf(FieldT(i)));
            changed = changed || now != unconfirmed[i];
            unconfirmed[i] = now;
        }
        return changed;
    }

    Row row;
    bool highlight = false;
    bool unconfirmed[4] = {};  // by field: a write on its way, drawn so
};

class BandRowBase : public BlockPanel {
public:
    // Highlighted rows show their values in red.
    virtual void SetHighlight(bool on) = 0;
    virtual bool IsHighlighted() const = 0;
    // The highlight's ink on the controls.
    void ShowHighlight();

protected:
    explicit BandRowBase(wxEventType change) : m_change(change) {}
    virtual int RowIndex() const = 0;

    // Field `i`: Enter, or focus loss after an edit, commits its text; the arrows step it; then
    // it shows `text` again and the keyword the core answered is posted.
    Field* AddRowField(int i, wxWindowID textId, wxWindowID spinId, const wxSize& size,
                       std::function<wxString(const wxString&)> commit, std::function<wxString(int)> step,
                       std::function<wxString()> text);
    // What the user typed and has not committed goes to the band it was typed for.
    void CommitTyped();
    void Post(const wxString& keyword, int index);
    void Post(const wxString& keyword) { Post(keyword, RowIndex()); }
    void FocusGained();
    void FocusLeft();
    // The settings' bandwidth display mode.
    static int ShapeMode();
    // The editor's window, a child of `table`, painting itself.
    bool CreateRow(RowTable* table);
    virtual void OnPaint(wxPaintEvent& ev) = 0;

    Field* m_fields4[4] = {};
    std::function<void()> m_commits[4];
    std::vector<wxWindow*> m_inked;  // what the highlight colours besides the fields
    int m_index = 0;                 // the row of the table the editor shows

private:
    wxEventType m_change;
};

template <class Row, class FieldT, class Band>
class BandRowPanel : public BandRowBase {
public:
    using Record = BandRecord<Row>;

    int BandIndex() const { return Core().BandIndex(); }
    void ShowPendingWrites() override { ShowPendingFields(); }
    void SetHighlight(bool on) override {
        m_record->highlight = on;
        ShowHighlight();
    }
    bool IsHighlighted() const override { return m_record->highlight; }

protected:
    explicit BandRowPanel(wxEventType change) : BandRowBase(change) {}
    int RowIndex() const override { return BandIndex(); }

    // The editor over row `index` (its band's `record`), its type list from the `typeNames`
    // names there are.
    bool BeginRow(RowTable* table, int index, Record* record, CDeviceNode* node, int32_t access, int typeNames) {
        Keep(node, access);
        m_index = index;
        m_record = record;
        m_types = panelcore::TypeListFor(Core().TypeLimits(), typeNames);
        return CreateRow(table);
    }
    // The editor shows row `index` (`record`) from now on.
    void Rebind(int index, Record* record) {
        CommitTyped();
        m_index = index;
        m_record = record;
    }
    Field* AddRowField(FieldT f, wxWindowID textId, wxWindowID spinId, const wxSize& size) {
        return BandRowBase::AddRowField(
            int(f), textId, spinId, size, [this, f](const wxString& t) { return Core().Commit(f, t, ShapeMode()); },
            [this, f](int direction) { return Core().Stepped(f, direction); },
            [this, f] { return Core().Text(f, ShapeMode()); });
    }
    Field* FieldOf(FieldT f) const { return m_fields4[int(f)]; }
    // Each field unconfirmed while its parameter has a write on its way.
    void ShowPendingFields() {
        if (!Core().Band()) return;
        m_record->template TakePending<FieldT>([this](const CBaseData& p) { return IsPending(p); });
        for (int i = 0; i < 4; ++i) ShowPending(m_fields4[i], Core().ParamOf(FieldT(i)));
    }
    void ShowField(FieldT f) { ShowText(*FieldOf(f), Core().Text(f, ShapeMode())); }
    // The core of the band shown.
    Row& Core() const { return m_record->row; }

    Record* m_record = nullptr;
    panelcore::TypeList m_types;
};
