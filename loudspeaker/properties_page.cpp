// SPDX-License-Identifier: MIT
#include "loudspeaker/properties_page.h"
#include "loudspeaker/core/setupview.h"

// The data is the node's own; the block reads it through the node.
Vorngeneralpropertiespanel::Vorngeneralpropertiespanel(wxWindow* parent, wxWindowID id, CDeviceNode* node,
                                                       CVornDeviceData*, int access, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : GeneralPropertiesPanel(parent, id, node, access, lscore::PropertiesRules(), pos, size, style) {}
