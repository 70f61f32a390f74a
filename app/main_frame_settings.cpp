// SPDX-License-Identifier: MIT
// The main frame's commands that open the settings dialog, and what each refreshes afterwards.
#include "app/main_frame.h"
#include "app/settings_dialog.h"
#include "model/services.h"

void MainFrame::BindSettingsCommands() {
    for (int id : {ID_SETTINGS, ID_TOOL_SETTINGS, ID_ENABLE_LINK, ID_TOOL_SECURITY})
        Bind(wxEVT_MENU, &MainFrame::OnSettings, this, id);
}

void MainFrame::OnSettings(wxCommandEvent& event) {
    if (!m_state.settings || !m_state.options) return;
    const int id = event.GetId();
    {
        SettingsDialog dialog(*this, id == ID_TOOL_SECURITY ? SettingsDialog::kSecurePage : SettingsDialog::kGeneralPage);
        dialog.ShowModal();
    }
    // The dialog changed the settings as the user went: a change its file cannot keep is said
    // now, while the user can still act, not at exit after the window has gone.
    if (m_state.writeChangedFiles) {
        const wxString unwritten = m_state.writeChangedFiles();
        if (!unwritten.empty())
            Services().Message("The settings could not be saved:\n" + unwritten +
                                   "\nThey hold until the program ends, and are saved at exit if the file can be "
                                   "written by then.",
                               "Settings", IServices::IconError);
    }
    // The link and the security commands leave it to the dialog, which applies its changes itself.
    if (id == ID_TOOL_SETTINGS) UpdateMenus(IsOnline());
    if (id == ID_SETTINGS || id == ID_TOOL_SETTINGS) {
        RecreateToolBar();
        if (id == ID_TOOL_SETTINGS) RefreshStatusBar();
        UpdateToolBarState();
    }
}
