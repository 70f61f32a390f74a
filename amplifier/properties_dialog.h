// SPDX-License-Identifier: MIT
// The modal properties dialog of an amplifier: per channel pair its mode and input and output
// ganging (each change confirmed first, because it rewrites many channel settings), then the
// device name and group. Every change goes to the device at once; "&Close" only closes. One
// class for all models; the named classes only choose the model.
#pragma once
#include <wx/dialog.h>
#include "amplifier/core/ctrlview.h"

class CDeviceNode;
class wxCheckBox;
class wxComboBox;
class wxFocusEvent;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class AmplifierPropertiesDialog : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

    AmplifierPropertiesDialog(wxWindow* parent, CDeviceNode& node, const kabcore::PanelTraits& traits,
                              const wxString& caption = "Setup Properties ", const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxSize(350, 450), long style = kStyle);

    void RefreshControls();
    void ApplyAccess();

    wxNotebook* Notebook() const { return m_book; }
    wxComboBox* ModeChoice(int pair) const { return m_mode[pair]; }
    wxCheckBox* InputGang(int pair) const { return m_inGang[pair]; }
    wxCheckBox* OutputGang(int pair) const { return m_outGang[pair]; }
    wxTextCtrl* NameField() const { return m_name; }
    wxComboBox* GroupChoice() const { return m_group; }

    void OnModeSelected(int pair);
    void OnGangClicked(int pair, int side);
    void OnNameEnter(wxCommandEvent& event);
    void OnGroupSelected(wxCommandEvent& event);

private:
    void CreateControls();
    void OnNameFocusLost(wxFocusEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void ApplyName();
    // After a mode or ganging answer, whatever it was.
    void ShowStored();

    CDeviceNode& m_node;
    const kabcore::PanelTraits& m_traits;
    wxNotebook* m_book = nullptr;
    wxPanel* m_config = nullptr;
    wxComboBox* m_mode[kabcore::kMaxPairs] = {};
    wxCheckBox* m_inGang[kabcore::kMaxPairs] = {};
    wxCheckBox* m_outGang[kabcore::kMaxPairs] = {};
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxComboBox* m_group = nullptr;
};

class Kab7710ModifyDevicePropertiesDialog : public AmplifierPropertiesDialog {
public:
    Kab7710ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node);
};
class Kab7730ModifyDevicePropertiesDialog : public AmplifierPropertiesDialog {
public:
    Kab7730ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node);
};
