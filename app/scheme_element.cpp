// SPDX-License-Identifier: MIT
#include "app/scheme_element.h"
#include <wx/toplevel.h>
#include "app/main_frame.h"
#include "app/settings.h"

// Finds a colour element in the settings of the MainFrame that holds the window, or in the factory
// defaults when window, frame or settings are missing; an index out of range gives element 0.
const CElement_colour& SchemeElement(const wxWindow* window, int index) {
    static const CSettings factory = CSettings::FactoryDefaults();
    const int i = index >= 0 && index < CSettings::kColourElements ? index : 0;
    const auto* top = window ? wxDynamicCast(wxGetTopLevelParent(const_cast<wxWindow*>(window)), MainFrame) : nullptr;
    const CSettings* settings = top ? top->State().settings : nullptr;
    return (settings ? *settings : factory).colours[i];
}

