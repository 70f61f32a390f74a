// SPDX-License-Identifier: MIT
// The "Setup Properties " dialog of a processor: output routing (and the TQ530's input source),
// the output-meter point, input and output ganging edited on working copies until "Apply
// Changes", the device name and (TQ530) group. One class for both models; a traits row each.
#pragma once
#include <vector>
#include <wx/dialog.h>
#include "model/blocks/ganging.h"

class CDeviceNode;
class CTqDeviceData;
class EditGangingPanel;
class wxBookCtrlEvent;
class wxButton;
class wxChoice;
class wxComboBox;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

struct TqPropertiesTraits {
    int type, dialogId, notebookId, routingPageId, inputSourceId;
    int outputIds[6];
    int meterId, gangingPageId, inGangId, inApplyId, outGangId, outApplyId, generalPageId, nameId, groupId;
    const char* meterLabel;
};

class TqPropertiesDialog : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

    TqPropertiesDialog(wxWindow* parent, CDeviceNode& node, const TqPropertiesTraits& traits);

    wxNotebook* Notebook() const { return m_book; }
    wxComboBox* OutputSelector(int m) const { return m_outputs[size_t(m)]; }
    wxComboBox* InputSourceSelector() const { return m_inputSource; }
    wxChoice* MeterChoice() const { return m_meter; }
    EditGangingPanel* GangingPanel(bool output) const { return m_gang[output]; }
    wxButton* ApplyButton(bool output) const { return m_apply[output]; }
    wxTextCtrl* NameField() const { return m_name; }
    wxComboBox* GroupSelector() const { return m_group; }
    bool Unapplied(bool output) const { return m_unapplied[output]; }

    void ApplyGanging(bool output);
    // "&Close": asks first while ganging edits are unapplied.
    void OnCloseButton(wxCommandEvent& e);

private:
    void CreateControls();
    void UpdateControls();
    void ApplyAccessRights();
    void OnPageChanging(wxBookCtrlEvent& e);
    void CommitName();

    CDeviceNode& m_node;
    CTqDeviceData& m_data;
    const TqPropertiesTraits& m_traits;
    CGanging m_working[2];
    bool m_unapplied[2] = {false, false};
    wxNotebook* m_book = nullptr;
    wxComboBox* m_inputSource = nullptr;
    std::vector<wxComboBox*> m_outputs;
    wxChoice* m_meter = nullptr;
    EditGangingPanel* m_gang[2] = {};
    wxButton* m_apply[2] = {};
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxComboBox* m_group = nullptr;
};

class TQ51ModifyDevicePropertiesDialog : public TqPropertiesDialog {
public:
    TQ51ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node);
};
class TQ53ModifyDevicePropertiesDialog : public TqPropertiesDialog {
public:
    TQ53ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node);
};

void RegisterProcessorPropertiesDialogs();
