// SPDX-License-Identifier: MIT
// The small modal dialog in which the user renames a loudspeaker unit, puts it in a group and
// makes it identify itself. Every change goes to the device at once; "&Close" only closes.
#pragma once
#include <wx/dialog.h>

class CDeviceNode;
class wxComboBox;
class wxFocusEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class VornModifyDevicePropertiesDialog : public wxDialog {
public:
    enum {
        ID_DIALOG = 10121,
        ID_NOTEBOOK = 10122,
        ID_PAGE = 10123,
        ID_NAME = 10124,
        ID_GROUP = 10189,
        ID_IDENTIFY = 10592,
    };

    VornModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode* node, wxWindowID id = ID_DIALOG,
                                     const wxString& title = "Setup Properties ",
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    void UpdateControls();
    void ApplyAccess();
    void ApplyName();
    void ApplyGroup();

    wxTextCtrl* NameField() const { return m_name; }
    wxComboBox* GroupChoice() const { return m_group; }
    wxStaticText* GroupLabel() const { return m_groupLabel; }

private:
    void CreateControls();
    void OnNameEnter(wxCommandEvent& event);
    void OnNameFocusLost(wxFocusEvent& event);
    void OnGroupSelected(wxCommandEvent& event);
    void OnIdentify(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);

    CDeviceNode* m_node;
    wxPanel* m_page = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxComboBox* m_group = nullptr;

    wxDECLARE_CLASS(VornModifyDevicePropertiesDialog);
};
