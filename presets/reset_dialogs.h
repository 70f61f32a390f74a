// SPDX-License-Identifier: MIT
// The questions asked before a device's memory or current preset is changed: the memory reset
// of amplifiers and loudspeakers (one dialog under both names) and the load-data prompt. Each
// ends its modal run with OK or Cancel; the caller acts on OK.
#pragma once
#include <wx/dialog.h>

class VornResetPanel : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    enum { ID_RESET = 10910, kWindowId = 10379 };

    VornResetPanel(wxWindow* parent, wxWindowID id = kWindowId, const wxString& caption = "Memory Reset Control",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = kStyle);

private:
    void OnReset(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxDECLARE_CLASS(VornResetPanel);
};
using KabResetPanel = VornResetPanel;

class LoadDataFromFile : public wxDialog {
public:
    LoadDataFromFile(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = "Load Data",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(200, 300),
                     long style = VornResetPanel::kStyle);

    wxDECLARE_CLASS(LoadDataFromFile);
};

// The reset dialog of every loudspeaker kind and the load prompt, for the main frame's registries.
void RegisterPresetDialogs();
