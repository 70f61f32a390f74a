// SPDX-License-Identifier: MIT
// The processors' big compressor panel: threshold, attack, release, ratio, knee, gain, the
// limiter and on switches, the gain-reduction meter and the transfer curve. Every change goes
// to all inputs ganged with the panel's own.
#pragma once
#include <vector>
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "panels/core/compbigcore.h"
#include "widgets/own_look.h"

class CCompbig;
class wxCheckBox;
class wxSizerItem;
class zwxCheckButton;
class zwxVumBar;

wxDECLARE_EVENT(EVT_COMPBIG_CHANGED, wxCommandEvent);

enum CompBigId {
    kCompCurve = 10068,
    kCompThreshold = 10070,
    kCompThresholdSpin,
    kCompAttack,
    kCompAttackSpin,
    kCompRelease,
    kCompReleaseSpin,
    kCompLimit,
    kCompRatio,
    kCompRatioSpin,
    kCompKnee,
    kCompKneeSpin,
    kCompGain,
    kCompGainSpin,
    kCompOn,
};

// The static transfer curve of a big compressor block: output over input, one dB scale on both
// axes, grid and labels left and below, a dotted unity diagonal; green when on, dark when off.
// It only shows: no Tab stop, where an arrow would go on into the next block.
class GraphCompBigCurve : public ShownOnlyLook<wxPanel> {
public:
    GraphCompBigCurve() = default;
    GraphCompBigCurve(wxWindow* parent, wxWindowID id, const CCompbig* block, CDeviceNode* node, int32_t access,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxNO_BORDER);

    // The old points move with a new range, grid or labels until the next UpdateFromBlock.
    void SetValueRange(double minimum, double maximum);
    void SetGridPositions(const std::vector<double>& positions);
    void SetGridLabels(const std::vector<wxString>& labels);
    void UpdateFromBlock();
    const panelcore::CompCurve& Curve() const { return m_curve; }
    int32_t OnState() const { return m_on; }

private:
    void UpdateLayout();
    void OnPaint(wxPaintEvent& ev);
    void DrawBackground(wxDC& dc);
    void DrawCurve(wxDC& dc);

    const CCompbig* m_block = nullptr;
    int32_t m_on = 1;
    std::vector<double> m_grid;
    std::vector<wxString> m_labels;
    panelcore::CompCurve m_curve;

    wxDECLARE_DYNAMIC_CLASS(GraphCompBigCurve);
};

class CompBigPanel : public BlockPanel {
public:
    CompBigPanel();
    CompBigPanel(wxWindow* parent, wxWindowID id, CCompbig* block, CDeviceNode* node, int32_t access,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ShowPendingWrites() override;
    void ApplyAccessRights(const COptions& options, int32_t access);
    // Lights the meter from the block, except on a virtual device.
    void RefreshReductionMeter();

    const panelcore::CompBigCore& Core() const { return m_core; }
    zwxVumBar* GetMeter() const { return m_meter; }
    GraphCompBigCurve* GetCurve() const { return m_curve; }
    const DrawnCaptions& FixedCaptions() { return Captions(); }

private:
    void Write(CBaseData CCompbig::*param, int32_t value);
    void ShowField(panelcore::CompField f);
    void ShowAll();
    void OnLimit(wxCommandEvent& ev);
    void OnOn(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev);

    panelcore::CompBigCore m_core;
    CCompbig* m_block = nullptr;
    Field* m_fields6[panelcore::kCompFields] = {};
    wxSizerItem* m_labels[panelcore::kCompFields] = {};  // the fields' drawn captions
    wxCheckBox* m_limit = nullptr;
    zwxCheckButton* m_on = nullptr;
    zwxVumBar* m_meter = nullptr;
    GraphCompBigCurve* m_curve = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CompBigPanel);
};
