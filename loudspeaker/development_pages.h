// SPDX-License-Identifier: MIT
// The "Development R&D" page of the loudspeaker edit dialogs: the power protection of the
// built-in amplifier, one power-control panel per amplifier channel. Satellite and subwoofer
// pages are thin names.
#pragma once
#include <wx/panel.h>
#include "loudspeaker/page_name.h"

class CDeviceNode;
class CVornDeviceData;
class pwrcontrolpanel;

class LsDevelopmentPage : public DevicePage<CVornDeviceData> {
public:
    // Any page, register or value of the own device (or 256) reloads both panels.
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void ApplyColours();
    // Channel 0 ("Low Output Power Prot.") or 1 ("High ...").
    pwrcontrolpanel* GetPanel(int channel) const { return m_panels[channel ? 1 : 0]; }

protected:
    LsDevelopmentPage() = default;
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

    pwrcontrolpanel* m_panels[2] = {};
};

// The satellite page binds a paint handler that draws nothing; the subwoofer page binds nothing.
ZENDAL_LS_PAGE_NAME(VornSatDevelopmentPanel, LsDevelopmentPage);
ZENDAL_LS_PAGE_NAME(VornSubDevelopmentPanel, LsDevelopmentPage);
