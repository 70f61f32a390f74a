// SPDX-License-Identifier: MIT
// The processor's real-time analyser: one bar per third-octave band from the last analyser block
// the device sent, and the analyser microphone's gain. No timer: the owner asks for a redraw.
#pragma once
#include <wx/panel.h>
#include "widgets/drawn_captions.h"
#include "widgets/own_look.h"
#include "widgets/zwxlist.h"

class CDeviceNode;
class CRta;
class COptions;
class GraphRTAPlot;

enum RtaPanelId { kRtaGain = 10148 };

class RTAPanel : public OwnLook<wxPanel> {
public:
    RTAPanel() = default;
    RTAPanel(wxWindow* parent, wxWindowID id, CRta* block, CDeviceNode* node, int accessLevel,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 600), long style = wxNO_BORDER);

    // The bars again from the block.
    void UpdatePlot();
    void UpdateControls(int, int, int, int);
    void UpdateAccess(const COptions& options, int accessLevel);
    void OnGainSelected(wxCommandEvent& e);

    GraphRTAPlot* GetPlot() const { return m_plot; }
    zwxComboBox* GetGain() const { return m_gain; }
    // The cell of the gain's drawn caption.
    wxSizerItem* GetGainLabel() const { return m_gainLabel; }

private:
    void CreateControls();
    void SetupPlot();
    void SendGain(int value);

    CDeviceNode* m_node = nullptr;
    CRta* m_block = nullptr;
    int m_access = 0;
    int m_value = 2;
    GraphRTAPlot* m_plot = nullptr;
    DrawnCaptions m_captions{this};
    wxSizerItem* m_gainLabel = nullptr;
    zwxComboBox* m_gain = nullptr;

    wxDECLARE_DYNAMIC_CLASS(RTAPanel);
};
