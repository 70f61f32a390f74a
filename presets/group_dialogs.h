// SPDX-License-Identifier: MIT
// The small modal dialogs of the groups and the group controller. Each is created on the
// stack (or with new) by its caller, shown with ShowModal, read afterwards and destroyed by the
// caller; none ends itself from outside its own run.
//
//   GroupDialog dlg(mainFrame, settings.groups, devices, [&] { mainFrame->RefreshDeviceTree(); });
//   dlg.ShowModal();                      // acts while open; OK and Cancel only close it
//
//   GroupControllerChooser ask(mainFrame);
//   if (ask.ShowModal() == wxID_OK) ...   // "&Add": the caller adds a type-260 node
#pragma once
#include <functional>
#include <wx/dialog.h>

class CGroupArray;
class DeviceNodeTable;
class wxListBox;
class wxSpinCtrl;
class wxTextCtrl;

// Entry of a name of at most 12 characters ("Insert Name", 10347). Set the name before
// ShowModal; after wxID_OK ("&Done") GetEnteredName holds what was typed, after Cancel the
// name that was set.
class InsertNamePanel : public wxDialog {
public:
    enum { ID_DIALOG = 10347, ID_NAME = 10348 };
    static constexpr int kMaxChars = 12;

    explicit InsertNamePanel(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Insert Name",
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    void SetEnteredName(const wxString& name) { m_name = name; }
    wxString GetEnteredName() const { return m_name; }
    wxTextCtrl* GetField() const { return m_field; }

private:
    void CreateControls();
    wxString m_name;
    wxTextCtrl* m_field = nullptr;
};

// "Group Panel" (10660): the 32 groups; opens or closes the control windows of all devices of
// the selected groups, renames a group and restores the default names. Changes go into `names`
// at once; `refreshTree` relabels the device tree after a rename or a restore.
class GroupDialog : public wxDialog {
public:
    enum {
        ID_DIALOG = 10660,
        ID_LIST = 10661,
        ID_OPEN = 10662,
        ID_CLOSE = 10663,
        ID_RENAME = 10664,
        ID_RESTORE = 10665,
    };

    GroupDialog(wxWindow* parent, CGroupArray& names, DeviceNodeTable& devices, std::function<void()> refreshTree,
                wxWindowID id = ID_DIALOG, const wxString& caption = "Group Panel");

    // Lists groups 1..32 ("Group 3: Stage" once named) and selects `position` (0: group 1).
    void FillList(int position);
    void OpenSelectedGroups();
    void CloseSelectedGroups();
    void OnRename();
    void OnRestoreDefaults();

    // The 0-based list position of the group last handled.
    int GetRememberedEntry() const { return m_remembered; }
    wxListBox* GetList() const { return m_list; }

private:
    void CreateControls();
    void ForEachSelected(const std::function<void(int group)>& act);

    CGroupArray& m_names;
    DeviceNodeTable& m_devices;
    std::function<void()> m_refreshTree;
    wxListBox* m_list = nullptr;
    int m_remembered = 0;
};

// "Group New Name" (10670): the new name of group `group` (1..32), at most 12 characters. OK or
// Enter stores a non-empty field as the group's name (an empty one changes nothing) and ends
// the dialog with wxID_OK. A group named before starts with its name, else the field is empty.
class GroupNewName : public wxDialog {
public:
    enum { ID_DIALOG = 10670, ID_NAME = 10671 };

    GroupNewName(wxWindow* parent, CGroupArray& names, int group, wxWindowID id = ID_DIALOG,
                 const wxString& caption = "Group New Name");
    // Stores the field as OK does, without ending the dialog.
    void Commit();
    wxTextCtrl* GetField() const { return m_field; }

private:
    void CreateControls();
    void OnOk();

    CGroupArray& m_names;
    int m_group;
    wxTextCtrl* m_field = nullptr;
};

// "Group Controller" (10345): asks whether a group control panel is to be added; wxID_OK
// ("&Add") means yes.
class GroupControllerChooser : public wxDialog {
public:
    enum { ID_DIALOG = 10345 };
    explicit GroupControllerChooser(wxWindow* parent, wxWindowID id = ID_DIALOG,
                                    const wxString& caption = "Group Controller");

private:
    void CreateControls();
};

// "Recall Preset" (10349): the preset number 1..80 the controller recalls on its groups; after
// wxID_OK ("&Recall") GetPresetNumber holds it. A start outside 1..80 shows the nearest bound.
class GrpRecallPreset : public wxDialog {
public:
    enum { ID_DIALOG = 10349, ID_NUMBER = 10352 };
    GrpRecallPreset(wxWindow* parent, int number = 1, wxWindowID id = ID_DIALOG,
                    const wxString& caption = "Recall Preset");
    int GetPresetNumber() const { return m_number; }
    void SetPresetNumber(int number);
    wxSpinCtrl* GetNumberField() const { return m_field; }

private:
    void CreateControls();
    int m_number = 1;
    wxSpinCtrl* m_field = nullptr;
};
