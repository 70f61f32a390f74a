// SPDX-License-Identifier: MIT
// The dynamic equaliser: one band editor (DynEqPanel) with its two meters, and the three-band
// panel (DynamicEqPanel) with its preset buttons and menu. The editors follow the response
// plot through HandlePlotSelect and HandlePlotDrag, which the graph pages also call directly.
#pragma once
#include <wx/event.h>
#include <memory>
#include <vector>
#include "panels/bandrow.h"
#include "panels/core/dyneqcore.h"
#include "panels/drawn_row.h"
#include "panels/rowlook.h"
#include "widgets/core/bar_logic.h"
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

class DynEqPanel : public BandRowPanel<panelcore::DynEqRow, panelcore::DynField, CDynEq> {
public:
    DynEqPanel();
    DynEqPanel(wxWindow* parent, wxWindowID id, CDynEq* band, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    // A row that draws itself as `model` (a made row of the same panel) lays out its controls,
    // meters included, and makes its own only when the user clicks or tabs into it or they are
    // asked for (Build). Its meters follow their readings while drawn.
    static DynEqPanel* Drawn(wxWindow* parent, CDynEq* band, CDeviceNode* node, int32_t access, DynEqPanel* model);

    bool IsBuilt() const override { return m_caption != nullptr; }
    // The band's name the row shows (its controls made).
    wxString LabelText() const;
    void Build() override;
    bool AcceptsFocus() const override { return !IsBuilt() || BandRowPanel::AcceptsFocus(); }
    bool AcceptsFocusFromKeyboard() const override {
        return !IsBuilt() || BandRowPanel::AcceptsFocusFromKeyboard();
    }

    void SetBand(CDynEq* band);
    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccess(const COptions& options, int32_t access);
    void RefreshMeters();
    void ClearHighlight() { SetHighlight(false); }
    void CopyBandFrom(const CDynEq& source);
    bool CopyParameterTo(CDynEq& target, const wxString& keyword);

    void HandlePlotDrag(const wxString& keyword, long value) override;

protected:
    using BlockPanel::ApplyAccess;
    void ShowPendingNow() override;

private:
    // Shown and enabled of a control as the rights and the band's type make it.
    struct Cell {
        bool shown = false, enabled = false;
    };
    struct Cells {
        Cell fields[4], type, time, inverse, side, on;
    };
    Cells CellStates() const;
    // Whether a drawn row's rights hide what the model's hide (the layout is the model's).
    bool HidesAsModel(const Cells& cells) const;
    void CreateControls();
    void DrawPicture(wxDC& dc) const;
    bool WheelAt(const wxPoint& at) const override;
    DrawnRow::Held StartingClick(wxMouseEvent& e) override;
    // Label, values, lists and toggles of the core as it is.
    void ShowRow();
    void ShowFields();
    void ShowToggles();
    void OnType(wxCommandEvent& ev);
    void OnTime(wxCommandEvent& ev);
    void OnToggle(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev) override;

    std::unique_ptr<rowlook::BandLabel> m_caption;
    zwxChoice* m_type = nullptr;
    zwxChoice* m_time = nullptr;
    zwxCheckButton *m_above = nullptr, *m_below = nullptr, *m_side = nullptr, *m_norm = nullptr, *m_on = nullptr;
    zwxVumBar* m_levelMeter = nullptr;
    zwxVumBar* m_gainMeter = nullptr;
    DynEqPanel* m_model = nullptr;  // a drawn row's layout and looks
    // A drawn row's meter columns: the model's, with this band's readings.
    std::vector<zwxcore::BarLogic> m_drawnMeters;

    wxDECLARE_DYNAMIC_CLASS(DynEqPanel);
};

class DynamicEqPanel : public BlockPanel {
public:
    static constexpr int kBands = 3;

    DynamicEqPanel() = default;
    DynamicEqPanel(wxWindow* parent, wxWindowID id, CDynamicEq* block, CDeviceNode* node, int32_t access,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER, bool presetButtons = true);

    void SetData(CDynamicEq* block);
    void UpdateParameter(int32_t nodeId, int32_t channel, int32_t kind, int32_t reg);
    void RefreshMeters();
    void ApplyAccess(const COptions& options, int32_t access);
    void SetActiveBand(int band);
    void ApplyBlock(const CDynamicEq& source);
    bool CopyParameter(CDynamicEq& other, int band, const wxString& keyword);
    bool LoadFromFile();
    void StoreToFile();
    void CopyToClipboard();
    void PasteFromClipboard();

    // Band editor i with its controls made.
    DynEqPanel* Editor(int i) const;
    // Band editor i as it is, made or drawn (the plot's editors: a drawn row follows the plot).
    DynEqPanel* EditorWindow(int i) const { return i >= 0 && i < kBands ? m_editors[i] : nullptr; }
    CDynamicEq* GetBlock() const { return m_block; }

protected:
    using BlockPanel::ApplyAccess;

private:
    bool Run(int command);
    void OnEditorChanged(wxCommandEvent& ev);
    void OnContextMenu(wxContextMenuEvent& ev);
    void OnButton(wxCommandEvent& ev);

    CDynamicEq* m_block = nullptr;
    bool m_presetButtons = true;
    DynEqPanel* m_editors[kBands] = {};
    zwxCheckButton *m_load = nullptr, *m_save = nullptr;
    wxSizerItem *m_loadCaption = nullptr, *m_saveCaption = nullptr;  // drawn

    wxDECLARE_DYNAMIC_CLASS(DynamicEqPanel);
};
