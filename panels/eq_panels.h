// The parametric equaliser: one band row (ParEqPanel) and the five-band panel (StaticEqPanel)
// with its preset menu. The rows follow the response plot through HandlePlotSelect and
// HandlePlotDrag, which the plot pages also call directly.
#pragma once
#include <wx/event.h>
#include "panels/bandrow.h"

class CParEq;
class CStaticEq;
class wxCheckBox;
class wxChoice;
class wxButton;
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

    void SetBand(CParEq* band);
    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);
    void CopyBandFrom(const CParEq& source);
    bool CopyParameterTo(CParEq& target, const wxString& keyword);

    // "FREQ" (Hz), "GAIN" (dB) or "BANDSHAPE" (steps) dragged in the plot.
    void HandlePlotDrag(const wxString& keyword, long value);
    // Widths of the row's eight cells, for the captions above the rows.
    std::vector<int> CellWidths() const;

private:
    bool Build(wxWindow* parent, wxWindowID id, CParEq* band, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);
    void ShowValues();
    void OnType(wxCommandEvent& ev);
    void OnFlat(wxCommandEvent& ev);
    void OnDefault(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev);

    wxStaticText* m_label = nullptr;
    wxChoice* m_type = nullptr;
    wxCheckBox* m_flat = nullptr;
    wxButton* m_default = nullptr;
    wxSizer* m_cells = nullptr;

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

    ParEqPanel* Row(int i) const { return i >= 0 && i < kRows ? m_rows[i] : nullptr; }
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
class StaticEqWithXovPanel : public wxPanel {
public:
    StaticEqWithXovPanel() = default;

private:
    wxWindow* m_slots[12] = {};

    wxDECLARE_DYNAMIC_CLASS(StaticEqWithXovPanel);
};
