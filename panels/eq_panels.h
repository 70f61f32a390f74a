// SPDX-License-Identifier: MIT
// The parametric equaliser: the five-band panel (StaticEqPanel) with its preset menu, a table of
// band rows drawn by one window, and the table's editor over the band the user works in
// (ParEqPanel). The panel follows the response plot by band through HandlePlotSelect and
// HandlePlotDrag, which the plot pages also call directly.
#pragma once
#include <wx/event.h>
#include <memory>
#include "panels/bandrow.h"
#include "panels/dragrow.h"
#include "panels/rowlook.h"
#include "widgets/own_look.h"
#include "widgets/zwxlist.h"

class CParEq;
class CStaticEq;
class zwxCheckBox;
class wxButton;
class wxDC;
class wxStaticText;

wxDECLARE_EVENT(EVT_PAREQ_CHANGED, wxCommandEvent);

// Control ids inside a band row.
enum ParEqId {
    kParEqLabel = 10400,
    kParEqFreq,
    kParEqFreqSpin,
    kParEqGain,
    kParEqGainSpin,
    kParEqBand,
    kParEqBandSpin,
    kParEqSlope,
    kParEqSlopeSpin,
    kParEqType,
    kParEqFlat,
    kParEqDefault,
};

class StaticEqPanel;
using ParEqRecord = BandRecord<panelcore::ParEqRow>;

class ParEqPanel : public BandRowPanel<panelcore::ParEqRow, panelcore::EqField, CParEq> {
public:
    ParEqPanel();
    // The editor of `panel`'s table, over row `index`.
    ParEqPanel(StaticEqPanel* panel, RowTable* table, int index);

    // The band's name the row shows.
    wxString LabelText() const;

    // The editor shows row `index` from now on; a typed edit not yet committed goes to the band
    // it was typed for.
    void ShowIndex(int index);
    // The values of the band shown again (its record's, as they are).
    void ShowRow();
    void ApplyAccessRights(const COptions& options, int32_t access);
    // Draws row `index` (greyed unless `live`) as this row lays its controls out.
    void Draw(wxDC& dc, int index, bool live) const;
    // A press on a drawn row where the control is: the control takes it (RowTable::Calls::start).
    RowTable::Held StartingClick(wxMouseEvent& e);
    // What row `index` reads as, drawn where `control` is (RowTable::Calls::read).
    bool Read(int index, wxWindow* control, native::AccessState& s) const;
    // True where a wheel turn over row `index` goes to the control there (RowTable::Calls::wheelAt).
    bool WheelAt(int index, const wxPoint& at) const;

    // "FREQ" (Hz), "GAIN" (dB) or "BANDSHAPE" (steps) dragged in the plot, on the band shown.
    void HandlePlotDrag(const wxString& keyword, long value);
    // Widths of the row's eight cells, for the captions above the rows.
    std::vector<int> CellWidths() const;

private:
    // Shown and enabled of a control as the rights and the band's type make it.
    struct Cell {
        bool shown = false, enabled = false;
    };
    struct Cells {
        Cell fields[4], type, flat;
    };
    Cells CellStates(const panelcore::ParEqRow& row) const;
    void CreateControls();
    void ShowValues();
    // What a screen reader reads the row's controls by: the band's name and the column's caption.
    void NameForAccess();
    void OnType(wxCommandEvent& ev);
    void OnFlat(wxCommandEvent& ev);
    void OnDefault(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev) override;

    StaticEqPanel* m_panel = nullptr;
    std::unique_ptr<rowlook::BandLabel> m_label;
    zwxChoice* m_type = nullptr;
    zwxCheckBox* m_flat = nullptr;
    wxButton* m_default = nullptr;
    wxSizer* m_cells = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ParEqPanel);
};

class StaticEqPanel : public DragRowPanel {
public:
    static constexpr int kRows = 5;

    StaticEqPanel();
    StaticEqPanel(wxWindow* parent, wxWindowID id, CStaticEq* block, CDeviceNode* node, int32_t access,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetEqData(CStaticEq* block);
    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void SetActiveBand(int band);
    void CopyParameter(CStaticEq& other, int band, const wxString& keyword);
    // The bands' controls too, drawn and edited.
    void ReadAfter(const wxString& title) override;
    void ApplyAccessRights(const COptions& options, int32_t access);
    void ShowPendingNow() override;
    // One command of the context menu (copy, paste, save, load).
    void RunMenuCommand(int id);

    // The editor over row i (moved there).
    ParEqPanel* Row(int i) const { return m_rows.EditRow(i); }
    // The editor, over the row it shows.
    ParEqPanel* Editor() const { return m_rows.GetEditor(); }
    RowTable* Table() const { return m_rows.Table(); }
    CStaticEq* GetBlock() const { return m_block; }
    ParEqRecord& RecordAt(int i) const { return m_rows.At(i); }

    // Band i's highlight: its values in red.
    void SetHighlight(int band, bool on) { m_rows.SetHighlight(band, on); }
    bool IsHighlighted(int band) const { return m_rows.IsHighlighted(band); }
    // The plot selected band `band` (-1: none): it is highlighted, and says so.
    void HandlePlotSelect(int band);
    // A plot drag of band `band`'s handle.
    void HandlePlotDrag(int band, const wxString& keyword, long value);

private:
    void CopyBlockFrom(const CStaticEq& source);
    void OnRowChanged(wxCommandEvent& ev);
    void OnContextMenu(wxContextMenuEvent& ev);

    CStaticEq* m_block = nullptr;
    RowRecords<ParEqRecord, ParEqPanel> m_rows;

    wxDECLARE_DYNAMIC_CLASS(StaticEqPanel);
};

// Registered by name and creatable by it; holds no controls (its twelve slots stay empty).
class StaticEqWithXovPanel : public OwnLook<wxPanel> {
public:
    StaticEqWithXovPanel() = default;


    wxDECLARE_DYNAMIC_CLASS(StaticEqWithXovPanel);
};
