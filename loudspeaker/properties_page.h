// SPDX-License-Identifier: MIT
// The "Device Properties" section of a loudspeaker's Setup page: the general properties block
// with the loudspeakers' ids, rows and rules.
#pragma once
#include "panels/properties_panel.h"

class CVornDeviceData;

class Vorngeneralpropertiespanel : public GeneralPropertiesPanel {
public:
    enum {
        ID_NAME = 10110,
        ID_GROUP = 10111,
        ID_ZONE = 10112,
        ID_FIRMWARE = 10113,
        ID_IDENTIFY = 10114,
    };

    Vorngeneralpropertiespanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, CVornDeviceData* data, int access,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
};
