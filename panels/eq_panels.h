// SPDX-License-Identifier: MIT
// The parametric equaliser: one band row (ParEqPanel) and the five-band panel (StaticEqPanel)
// with its preset menu. The rows follow the response plot through HandlePlotSelect and
// HandlePlotDrag, which the plot pages also call directly.
#pragma once
#include <wx/event.h>
#include <memory>
#include "panels/bandrow.h"
#include "panels/drawn_row.h"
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

class ParEqPanel : public BandRowPanel<panelcore::ParEqRow, panelcore::EqField, CParEq> {
public:
    ParEqPanel();
    ParEqPanel(wxWindow* parent, wxWindowID id, CParEq* band, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    // A row that draws itself as `model` (a made row of the same panel) lays out its controls,
    // and makes its own only when the user clicks or tabs into it or they are asked for (Build).
    static ParEqPanel* Drawn(wxWindow* parent, CParEq* band, CDeviceNode* node, int32_t access,
                             const ParEqPanel* model);

    bool IsBuilt() const override { return m_label != nullptr; }
    // The band's name the row shows (its controls made).
    wxString LabelText() const;
    void Build() override;
    bool AcceptsFocus() const override { return !IsBuilt() || BandRowPanel::AcceptsFocus(); }
    bool AcceptsFocusFromKeyboard() const override {
        return !IsBuilt() || BandRowPanel::AcceptsFocusFromKeyboard();
    }

    void SetBand(CParEq* band);
    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);
    void CopyBandFrom(const CParEq& source);
    bool CopyParameterTo(CParEq& target, const wxString& keyword);

    // "FREQ" (Hz), "GAIN" (dB) or "BANDSHAPE" (steps) dragged in the plot.
    void HandlePlotDrag(const wxString& keyword, long value) override;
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
    Cells CellStates() const;
    void CreateControls();
    void DrawPicture(wxDC& dc) const;
    bool WheelAt(const wxPoint& at) const override;
    DrawnRow::Held StartingClick(wxMouseEvent& e) override;
    void ShowValues();
    // Label, values and the type list's state of the core as it is.
    void ShowRow();
    // What a screen reader reads the row's controls by: the band's name and the column's caption.
    void NameForAccess();
    void OnType(wxCommandEvent& ev);
    void OnFlat(wxCommandEvent& ev);
    void OnDefault(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev) override;

    std::unique_ptr<rowlook::BandLabel> m_label;
    zwxChoice* m_type = nullptr;
    zwxCheckBox* m_flat = nullptr;
    wxButton* m_default = nullptr;
    wxSizer* m_cells = nullptr;
    const ParEqPanel* m_model = nullptr;  // a drawn row's layout

    wxDECLARE_DYNAMIC_CLASS(ParEqPanel);
};

class StaticEqPanel : public BlockPanel {
public:
    static constexpr int kRows = 5;

    StaticEqPanel() = default;
    StaticEqPanel(wxWindow* parent, wxWindowID id, CStaticEq* block, CDeviceNode* node, int32_t access,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetEqData(CStaticEq* block);
    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void SetActiveBand(int band);
    void CopyParameter(CStaticEq& other, int band, const wxString& keyword);
    void ApplyAccessRights(const COptions& options, int32_t access);
    // One command of the context menu (copy, paste, save, load).
    void RunMenuCommand(int id);

    // Row i with its controls made.
    ParEqPanel* Row(int i) const;
    // Row i as it is, made or drawn (the plot's editors: a drawn row follows the plot as it is).
    ParEqPanel* RowWindow(int i) const { return i >= 0 && i < kRows ? m_rows[i] : nullptr; }
    CStaticEq* GetBlock() const { return m_block; }

private:
    void CopyBlockFrom(const CStaticEq& source);
    void OnRowChanged(wxCommandEvent& ev);
    void OnContextMenu(wxContextMenuEvent& ev);

    CStaticEq* m_block = nullptr;
    ParEqPanel* m_rows[kRows] = {};

    wxDECLARE_DYNAMIC_CLASS(StaticEqPanel);
};

// Registered by name and creatable by it; holds no controls (its twelve slots stay empty).
class StaticEqWithXovPanel : public OwnLook<wxPanel> {
public:
    StaticEqWithXovPanel() = default;


    wxDECLARE_DYNAMIC_CLASS(StaticEqWithXovPanel);
};
