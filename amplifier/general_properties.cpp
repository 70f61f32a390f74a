// SPDX-License-Identifier: MIT
#include "amplifier/general_properties.h"
#include "amplifier/core/setupcore.h"

// Builds the general properties block by passing kabcore's PropertiesRules to the shared base
// panel, which does the rest with those rules.
KabGeneralPropertiesPanel::KabGeneralPropertiesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : GeneralPropertiesPanel(parent, id, node, access, kabcore::PropertiesRules(), pos, size, style) {}
