// SPDX-License-Identifier: MIT
// The upper half of an amplifier's Setup page: the general properties block with the
// amplifiers' ids, rows and rules.
#pragma once
#include "panels/properties_panel.h"

class KabGeneralPropertiesPanel : public GeneralPropertiesPanel {
public:
    enum {
        ID_NAME = 10503,
        ID_GROUP = 10504,
        ID_ZONE = 10505,
        ID_FIRMWARE = 10506,
        ID_IDENTIFY = 10507,
    };

    KabGeneralPropertiesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
};
