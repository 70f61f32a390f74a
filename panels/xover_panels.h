// SPDX-License-Identifier: MIT
// The crossover editors: the two-filter panels (XoverPanel, Xover2Panel with ganging and the
// preset menu), a table of filter rows drawn by one window, and the table's editor over the
// filter the user works in: a row with one type list (XovEqPanel, loudspeakers) or with a
// direction and a slope list (XovEq2Panel, processors and amplifiers). One implementation each,
// the named classes are thin names over it. The plot reaches the filters by their index.
#pragma once
#include <memory>
#include <wx/event.h>
#include "panels/dragrow.h"
#include "panels/row_records.h"
#include "panels/row_table.h"
#include "panels/rowlook.h"
#include "panels/core/xovercore.h"
#include "widgets/zwxlist.h"

class CXovEq;
class CXover;
class wxDC;
class wxStaticText;

wxDECLARE_EVENT(EVT_XOVEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_XOVEQ2_CHANGED, wxCommandEvent);
// Integer: the filter. Sent up at once when a plot drag's step has changed a filter's values and
// before they are written: the page draws the filter from them.
wxDECLARE_EVENT(EVT_XOVEQ_DRAGGED, wxCommandEvent);

// Control ids inside a filter row.
enum XovEqId { kXovLabel = 10420, kXovType, kXovDirection, kXovFreq, kXovFreqSpin };

struct XovRowTraits;
struct XoverPanelTraits;
class XoverPanelBase;

// One filter as its panel keeps it, whichever row the editor shows.
struct XovFilter {
    explicit XovFilter(panelcore::SendFn send) : row(std::move(send)) {}
    panelcore::XovEqRow row;
    bool highlight = false;
};

class XovEqPanelBase : public BlockPanel {
public:
    // The band's name the row shows.
    wxString LabelText() const;
    // The editor shows filter `index` from now on; a typed frequency not yet committed goes to
    // the filter it was typed for.
    void ShowIndex(int index);
    // Draws filter `index` (greyed unless `live`) as this row lays its controls out.
    void Draw(wxDC& dc, int index, bool live) const;
    // A press on a drawn row where the control is: the control takes it (RowTable::Calls::start).
    RowTable::Held StartingClick(wxMouseEvent& e);
    // What filter `index` reads as, drawn where `control` is (RowTable::Calls::read).
    bool Read(int index, wxWindow* control, native::AccessState& s) const;
    // True where a wheel turn over row `index` goes to the control there (RowTable::Calls::wheelAt).
    bool WheelAt(int index, const wxPoint& at) const;
    // The shown filter's values again (the record's, as they are).
    void ShowRow();
    // The ink of the shown filter's highlight.
    void ShowHighlight();
    void ApplyAccessRights(const COptions& options, int32_t access);

    // The shown filter's: its highlight, and a plot drag of its handle.
    void SetHighlight(bool on);
    bool IsHighlighted() const;
    void HandlePlotDrag(const wxString& keyword, long value);
    int Filter() const { return Row().Filter(); }
    CXovEq* GetCell() const { return Row().Cell(); }
    // Label, type (one or two lists) and frequency cell widths, for the captions.
    std::vector<int> CellWidths() const;

protected:
    explicit XovEqPanelBase(const XovRowTraits& traits);
    friend class XoverPanelBase;
    // The editor of `panel`'s table, over filter `index`.
    bool Create(XoverPanelBase* panel, RowTable* table, int index);

private:
    panelcore::XovEqRow& Row() const;
    void CreateControls();
    void CommitFrequency();
    void ShowValues();
    void FocusGained();
    void FocusLeft();
    void Post(const wxString& keyword, int index);
    void OnType(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev);

    const XovRowTraits& m_traits;
    XoverPanelBase* m_panel = nullptr;
    int m_index = 0;
    panelcore::TypeList m_types;
    int m_direction = panelcore::kLowPass;
    std::unique_ptr<rowlook::BandLabel> m_label;
    zwxChoice* m_directionList = nullptr;  // split rows only
    zwxChoice* m_type = nullptr;        // the type, or the slope in split rows
    Field* m_freq = nullptr;
    wxSizer* m_cells = nullptr;
};

class XovEqPanel : public XovEqPanelBase {
public:
    XovEqPanel();
    wxDECLARE_DYNAMIC_CLASS(XovEqPanel);
};

class XovEq2Panel : public XovEqPanelBase {
public:
    XovEq2Panel();
    wxDECLARE_DYNAMIC_CLASS(XovEq2Panel);
};

class XoverPanelBase : public DragRowPanel {
public:
    static constexpr int kRows = 2;

    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void SetActiveFilter(int filter);
    void ApplyAccessRights(const COptions& options, int32_t access);
    // The filters' controls too, drawn and edited.
    void ReadAfter(const wxString& title) override;
    // The editor over row i (moved there).
    XovEqPanelBase* Row(int i) const { return m_rows.EditRow(i); }
    // The editor, over the row it shows.
    XovEqPanelBase* Editor() const { return m_rows.GetEditor(); }
    RowTable* Table() const { return m_rows.Table(); }
    CXover* GetBlock() const { return m_block; }

    // Filter i's highlight: its values in red.
    void SetHighlight(int filter, bool on) { m_rows.SetHighlight(filter, on); }
    bool IsHighlighted(int filter) const { return m_rows.IsHighlighted(filter); }
    // The plot selected filter `filter` (-1: none): it is highlighted, and says so.
    void HandlePlotSelect(int filter);
    // A plot drag of filter `filter`'s handle; only "FREQ" drags change it.
    void HandlePlotDrag(int filter, const wxString& keyword, long value);
    XovFilter& FilterAt(int i) const { return m_rows.At(i); }

protected:
    explicit XoverPanelBase(const XoverPanelTraits& traits);
    bool Build(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);
    void Post(const wxString& keyword, int index);

    CXover* m_block = nullptr;
    RowRecords<XovFilter, XovEqPanelBase> m_rows;

private:
    void OnRowChanged(wxCommandEvent& ev);

    const XoverPanelTraits& m_traits;
};

class XoverPanel : public XoverPanelBase {
public:
    XoverPanel();
    XoverPanel(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(XoverPanel);
};

class Xover2Panel : public XoverPanelBase {
public:
    Xover2Panel();
    Xover2Panel(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetXoverData(CXover* block);
    void CopyParameter(CXover& other, int filter, const wxString& keyword);
    // One command of the context menu (copy, paste, save, load).
    void RunMenuCommand(int id);

private:
    void OnContextMenu(wxContextMenuEvent& ev);
    wxDECLARE_DYNAMIC_CLASS(Xover2Panel);
};
