// SPDX-License-Identifier: MIT
// What the parametric and the dynamic equaliser's band rows share: four typed fields wired to
// the row's core, the type list, the highlight that follows focus and the plot's selection, and
// the row's change event. The rows add their own controls.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "panels/core/eqcore.h"
#include "panels/dragrow.h"
#include "panels/drawn_row.h"

// Integer: the band. Sent up at once when a plot drag's step has changed a band's values and
// before they are written: the page draws the band from them.
wxDECLARE_EVENT(EVT_BAND_DRAGGED, wxCommandEvent);

class BandRowBase : public DragRowPanel {
public:
    // Highlighted rows show their values in red.
    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_highlight; }
    // The plot selected a band: this row is highlighted, and says so, when it is its band.
    void HandlePlotSelect(int band);
    // A plot drag of the row's handle: `keyword` says what moves, to `value`.
    virtual void HandlePlotDrag(const wxString& keyword, long value) = 0;
    // The row's controls made (a drawn row makes them when touched).
    virtual bool IsBuilt() const = 0;
    virtual void Build() = 0;

protected:
    explicit BandRowBase(wxEventType change);

    // Field `i`: Enter, or focus loss after an edit, commits its text; the arrows step it; then
    // it shows `text` again and the keyword the core answered is posted.
    Field* AddRowField(int i, wxWindowID textId, wxWindowID spinId, const wxSize& size,
                       std::function<wxString(const wxString&)> commit, std::function<wxString(int)> step,
                       std::function<wxString()> text);
    void Post(const wxString& keyword, int index);
    void Post(const wxString& keyword) { Post(keyword, RowIndex()); }
    void FocusGained();
    void FocusLeft();
    // The settings' bandwidth display mode.
    static int ShapeMode();
    // The row's window made: plot selections and drags reach the row, and it paints itself.
    void ListenAndPaint();
    virtual void OnPaint(wxPaintEvent& ev) = 0;
    // True where a wheel turn over a drawn row goes to the control drawn there.
    virtual bool WheelAt(const wxPoint& at) const = 0;
    // A press that made the drawn row: the row's control there takes it (DrawnRow::Calls::start).
    virtual DrawnRow::Held StartingClick(wxMouseEvent& e) = 0;

    Field* m_fields4[4] = {};
    bool m_unconfirmed[4] = {};         // by field: a write on its way, drawn so by a drawn row
    std::vector<wxWindow*> m_inked;     // what the highlight colours besides the fields
    std::unique_ptr<DrawnRow> m_drawn;  // a drawn row's clicks, focus and wheel

private:
    bool m_highlight = false;
};

template <class Row, class FieldT, class Band>
class BandRowPanel : public BandRowBase {
public:
    int BandIndex() const { return m_row.BandIndex(); }
    Band* GetBand() const { return m_row.Band(); }

protected:
    explicit BandRowPanel(wxEventType change)
        : BandRowBase(change), m_row([this](CBaseData& p, int32_t v) { SendRowWrite(p, v); }) {}
    int RowIndex() const override { return BandIndex(); }
    void ShowPendingNow() override { ShowPendingFields(); }

    // The row over `band`, its type list from the `typeNames` names there are, and the window.
    bool BeginRow(wxWindow* parent, wxWindowID id, Band* band, CDeviceNode* node, int32_t access, int typeNames,
                  const wxPoint& pos, const wxSize& size, long style) {
        Keep(node, access);
        m_row.Bind(band);
        m_types = panelcore::TypeListFor(m_row.TypeLimits(), typeNames);
        return CreatePanel(parent, id, pos, size, style);
    }
    // A row over `band` that draws itself as `model` (a made row of its list) lays out its
    // controls, until the user clicks or tabs into it.
    bool BeginDrawnRow(wxWindow* parent, Band* band, CDeviceNode* node, int32_t access, int typeNames,
                       const wxWindow* model) {
        if (!BeginRow(parent, wxID_ANY, band, node, access, typeNames, wxDefaultPosition, model->GetSize(),
                      wxTAB_TRAVERSAL | wxNO_BORDER))
            return false;
        ListenAndPaint();
        m_drawn = std::make_unique<DrawnRow>(this, model,
                                             DrawnRow::Calls{[this] { return IsBuilt(); }, [this] { Build(); },
                                                             [this](wxMouseEvent& e) { return StartingClick(e); },
                                                             [this](const wxPoint& at) { return WheelAt(at); }});
        m_row.Reload();
        return true;
    }
    Field* AddRowField(FieldT f, wxWindowID textId, wxWindowID spinId, const wxSize& size) {
        return BandRowBase::AddRowField(
            int(f), textId, spinId, size, [this, f](const wxString& t) { return m_row.Commit(f, t, ShapeMode()); },
            [this, f](int direction) { return m_row.Stepped(f, direction); },
            [this, f] { return m_row.Text(f, ShapeMode()); });
    }
    Field* FieldOf(FieldT f) const { return m_fields4[int(f)]; }
    // Each field unconfirmed while its parameter has a write on its way; a drawn row draws it.
    void ShowPendingFields() {
        if (!m_row.Band()) return;
        bool changed = false;
        for (int i = 0; i < 4; ++i) {
            const bool pending = IsPending(m_row.ParamOf(FieldT(i)));
            changed = changed || pending != m_unconfirmed[i];
            m_unconfirmed[i] = pending;
            ShowPending(m_fields4[i], m_row.ParamOf(FieldT(i)));
        }
        if (changed && !IsBuilt()) Refresh();
    }
    void ShowField(FieldT f) { ShowText(*FieldOf(f), m_row.Text(f, ShapeMode())); }

    Row m_row;
    panelcore::TypeList m_types;
};
