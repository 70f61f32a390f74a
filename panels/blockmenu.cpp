#include "panels/blockmenu.h"

#include <wx/menu.h>
#include <wx/window.h>

void PopupBlockMenu(wxWindow* panel, const panelcore::BlockMenuTexts& texts, const panelcore::BlockMenuCalls& calls) {
    wxMenu menu;
    menu.Append(panelcore::kMenuCopy, "Copy to Clipboard");
    menu.Append(panelcore::kMenuPaste, "Paste from Clipboard");
    menu.AppendSeparator();
    menu.Append(panelcore::kMenuSaveFile, "Save to File");
    menu.Append(panelcore::kMenuLoadFile, "Load from File");
    const int chosen = panel->GetPopupMenuSelectionFromUser(menu);
    if (chosen != wxID_NONE) panelcore::RunBlockMenuCommand(chosen, texts, calls);
}
