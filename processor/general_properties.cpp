// SPDX-License-Identifier: MIT
#include "processor/general_properties.h"
#include "processor/core/setupcore.h"

// Builds the general properties block with the rule set from tqcore::PropertiesRules and forwards
// its other arguments unchanged to the base class.
TqGeneralPropertiesPanel::TqGeneralPropertiesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : GeneralPropertiesPanel(parent, id, node, access, tqcore::PropertiesRules(), pos, size, style) {}
