// SPDX-License-Identifier: MIT
// The dynamic equaliser: the three-band panel (DynamicEqPanel) with its preset buttons and
// menu, a table of band rows side by side drawn by one window, and the table's editor over the
// band the user works in (DynEqPanel) with its two meters; the drawn rows' meters follow their
// readings too. The panel follows the response plot by band through HandlePlotSelect and
// HandlePlotDrag, which the graph pages also call directly.
#pragma once
#include <wx/event.h>
#include <memory>
#include <vector>
#include "panels/bandrow.h"
#include "panels/core/dyneqcore.h"
#include "panels/dragrow.h"
#include "panels/rowlook.h"
#include "widgets/core/bar_logic.h"
#include "widgets/core/meter_logic.h"
#include "widgets/zwxlist.h"

class CDynEq;
class CDynamicEq;
class wxDC;
class wxStaticText;
class zwxCheckButton;
class zwxVumBar;

wxDECLARE_EVENT(EVT_DYNEQ_CHANGED, wxCommandEvent);

enum DynEqId {
    kDynLevelMeter = 20151,
    kDynGainMeter = 20152,
    kDynCaption = 20153,
    kDynFreq = 20154,
    kDynFreqSpin = 20155,
    kDynGain = 20156,
    kDynGainSpin = 20157,
    kDynBand = 20158,
    kDynBandSpin = 20159,
    kDynType = 20160,
    kDynThresh = 20161,
    kDynThreshSpin = 20162,
    kDynTime = 20163,
    kDynAbove = 20165,
    kDynSide = 20166,
    kDynOn = 20167,
    kDynNorm = 20168,
    kDynBelow = 20169,
    kDynLoadButton = 20501,
    kDynSaveButton = 20502,
};

class DynamicEqPanel;

// One band as its panel keeps it: the record of every band row, and the meters' columns its
// drawn row shows.
struct DynEqRecord : BandRecord<panelcore::DynEqRow> {
    using BandRecord::BandRecord;
    std::vector<zwxcore::BarLogic> meters;
};

class DynEqPanel : public BandRowPanel<panelcore::DynEqRow, panelcore::DynField, CDynEq> {
public:
    DynEqPanel();
    // The editor of `panel`'s table, over row `index`.
    DynEqPanel(DynamicEqPanel* panel, RowTable* table, int index);

    // The band's name the row shows.
    wxString LabelText() const;

    // The editor shows row `index` from now on; a typed edit not yet committed goes to the band
    // it was typed for.
    void ShowIndex(int index);
    // The values of the band shown again (its record's, as they are).
    void ShowRow();
    void ShowPendingWrites() override;
    void ApplyAccess(const COptions& options, int32_t access);
    void RefreshMeters();
    // Draws row `index` (greyed unless `live`) as this row lays its controls out.
    void Draw(wxDC& dc, int index, bool live) const;
    // A press on a drawn row where the control is: the control takes it (RowTable::Calls::start).
    RowTable::Held StartingClick(wxMouseEvent& e);
    // What row `index` reads as, drawn where `control` is (RowTable::Calls::read).
    bool Read(int index, wxWindow* control, native::AccessState& s) const;
    // True where a wheel turn over row `index` goes to the control there (RowTable::Calls::wheelAt).
    bool WheelAt(int index, const wxPoint& at) const;
    // The meters' columns as this row lays them out, with no reading.
    std::vector<zwxcore::BarLogic> MeterColumns() const;
    // Where meter `i`'s column is in the row, and what it shows.
    wxRect MeterColumnRect(int i) const;
    zwxcore::MeterKind MeterKind(int i) const;

    void HandlePlotDrag(const wxString& keyword, long value);

protected:
    using BlockPanel::ApplyAccess;

private:
    // Shown and enabled of a control as the rights and the band's type make it.
    struct Cell {
        bool shown = false, enabled = false;
    };
    struct Cells {
        Cell fields[4], type, time, inverse, side, on;
    };
    Cells CellStates(const panelcore::DynEqRow& row) const;
    void CreateControls();
    void ShowFields();
    void ShowToggles();
    void OnType(wxCommandEvent& ev);
    void OnTime(wxCommandEvent& ev);
    void OnToggle(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev) override;

    DynamicEqPanel* m_panel = nullptr;
    std::unique_ptr<rowlook::BandLabel> m_caption;
    zwxChoice* m_type = nullptr;
    zwxChoice* m_time = nullptr;
    zwxCheckButton *m_above = nullptr, *m_below = nullptr, *m_side = nullptr, *m_norm = nullptr, *m_on = nullptr;
    zwxVumBar* m_levelMeter = nullptr;
    zwxVumBar* m_gainMeter = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DynEqPanel);
};

class DynamicEqPanel : public DragRowPanel {
public:
    static constexpr int kBands = 3;

    DynamicEqPanel();
    DynamicEqPanel(wxWindow* parent, wxWindowID id, CDynamicEq* block, CDeviceNode* node, int32_t access,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER, bool presetButtons = true);

    void SetData(CDynamicEq* block);
    void UpdateParameter(int32_t nodeId, int32_t channel, int32_t kind, int32_t reg);
    void RefreshMeters();
    void ApplyAccess(const COptions& options, int32_t access);
    void ShowPendingNow() override;
    void SetActiveBand(int band);
    void ApplyBlock(const CDynamicEq& source);
    bool CopyParameter(CDynamicEq& other, int band, const wxString& keyword);
    bool LoadFromFile();
    void StoreToFile();
    void CopyToClipboard();
    void PasteFromClipboard();

    // The editor over band i (moved there).
    DynEqPanel* Editor(int i) const { return m_rows.EditRow(i); }
    // The editor, over the band it shows.
    DynEqPanel* Editor() const { return m_rows.GetEditor(); }
    RowTable* Table() const { return m_rows.Table(); }
    CDynamicEq* GetBlock() const { return m_block; }
    DynEqRecord& RecordAt(int i) const { return m_rows.At(i); }

    // Band i's highlight: its values in red.
    void SetHighlight(int band, bool on) { m_rows.SetHighlight(band, on); }
    bool IsHighlighted(int band) const { return m_rows.IsHighlighted(band); }
    // The plot selected band `band` (-1: none): it is highlighted, and says so.
    void HandlePlotSelect(int band);
    // A plot drag of band `band`'s handle.
    void HandlePlotDrag(int band, const wxString& keyword, long value);

protected:
    using BlockPanel::ApplyAccess;

private:
    bool Run(int command);
    void OnEditorChanged(wxCommandEvent& ev);
    void OnContextMenu(wxContextMenuEvent& ev);
    void OnButton(wxCommandEvent& ev);

    CDynamicEq* m_block = nullptr;
    bool m_presetButtons = true;
    RowRecords<DynEqRecord, DynEqPanel> m_rows;
    zwxCheckButton *m_load = nullptr, *m_save = nullptr;
    wxSizerItem *m_loadCaption = nullptr, *m_saveCaption = nullptr;  // drawn

    wxDECLARE_DYNAMIC_CLASS(DynamicEqPanel);
};
