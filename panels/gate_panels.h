// SPDX-License-Identifier: MIT
// The noise-gate panel: threshold with fader, attack, release and range fields, an on button
// and the gate meter. Registered by name; no page builds it yet. GateGraphPanel is an empty
// panel registered beside it.
#pragma once
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "panels/core/gatecore.h"
#include "widgets/own_look.h"

class CNoise;
class zwxCheckButton;
class zwxFader;
class zwxVumBar;

wxDECLARE_EVENT(EVT_NGATE_CHANGED, wxCommandEvent);

enum NGateId {
    kGateAttack = 20601,
    kGateAttackSpin,
    kGateRelease,
    kGateReleaseSpin,
    kGateRange,
    kGateRangeSpin,
    kGateOn,
    kGateMeter = 20608,
    kGateFader = 20609,
    kGateThreshold = 20610,
    kGateThresholdSpin,
};

class NGatePanel : public BlockPanel {
public:
    NGatePanel();
    NGatePanel(wxWindow* parent, wxWindowID id, CNoise* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ShowPendingWrites() override;
    void ApplyAccessRights(const COptions& options, int32_t access);
    int32_t GetStep(panelcore::GateField f) const { return m_core.Step(f); }
    zwxVumBar* GetMeter() const { return m_meter; }

private:
    void ShowAll();
    void Changed();
    void OnFader(wxCommandEvent& ev);
    void OnOn(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev);

    panelcore::GateCore m_core;
    Field* m_fields4[panelcore::kGateFields] = {};
    wxWindow* m_labels[panelcore::kGateFields] = {};
    zwxFader* m_fader = nullptr;
    zwxCheckButton* m_on = nullptr;
    zwxVumBar* m_meter = nullptr;

    wxDECLARE_DYNAMIC_CLASS(NGatePanel);
};

class GateGraphPanel : public OwnLook<wxPanel> {
public:
    GateGraphPanel() = default;
    wxDECLARE_DYNAMIC_CLASS(GateGraphPanel);
};
