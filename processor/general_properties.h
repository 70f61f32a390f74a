// SPDX-License-Identifier: MIT
// The "Device Properties" block of a processor's Setup page: the general properties block with
// the processors' ids, rows and rules.
#pragma once
#include "panels/properties_panel.h"

class TqGeneralPropertiesPanel : public GeneralPropertiesPanel {
public:
    enum {
        ID_NAME = 10168,
        ID_GROUP = 10169,
        ID_ZONE = 10170,
        ID_FIRMWARE = 10171,
        ID_TRIM = 10172,
        ID_IDENTIFY = 10369,
    };

    TqGeneralPropertiesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
};
