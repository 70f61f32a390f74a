// SPDX-License-Identifier: MIT
#include "panels/blockmenu.h"

#include <wx/menu.h>
#include <wx/window.h>

// Builds a menu of four commands, waits for the user's choice and hands the chosen id to the
// shared command runner. A dismissed menu yields wxID_NONE, which ends the call with none of the
// callbacks run.
int PopupBlockMenuChoice(wxWindow* panel) {
    wxMenu menu;
    menu.Append(panelcore::kMenuCopy, "Copy to Clipboard");
    menu.Append(panelcore::kMenuPaste, "Paste from Clipboard");
    menu.AppendSeparator();
    menu.Append(panelcore::kMenuSaveFile, "Save to File");
    menu.Append(panelcore::kMenuLoadFile, "Load from File");
    return panel->GetPopupMenuSelectionFromUser(menu);
}

void PopupBlockMenu(wxWindow* panel, const panelcore::BlockMenuTexts& texts, const panelcore::BlockMenuCalls& calls) {
    const int chosen = PopupBlockMenuChoice(panel);
    if (chosen != wxID_NONE) panelcore::RunBlockMenuCommand(chosen, texts, calls);
}
