// SPDX-License-Identifier: MIT
// The "Device Properties" block of a device's Setup page: name, group and zone, the network id
// and the readings the device reports, the environmental box, identify, the processor's digital
// input trim, and the firmware update dialog, whose progress and result it relays while the
// dialog runs. One block for processors, amplifiers and loudspeakers; each family its ids,
// rows, event and rules.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "panels/core/propcore.h"
#include "panels/fwr_launcher.h"
#include "widgets/drawn_captions.h"
#include "widgets/own_look.h"
#include "widgets/zwxlist.h"

class CDeviceNode;
class EnvironmentalPanel;
class wxFocusEvent;
class wxMouseEvent;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class zwxButton;

// Raised after every change of name, group or zone, with the panel's id.
wxDECLARE_EVENT(EVT_TQ_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_VORN_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);

// A family's window side: its ids (0: no such control), how its rows stand, its event and its
// firmware dialog.
struct PropertiesRow {
    enum class Layout {
        kIdFirst,         // id above the name, then firmware, environment, trim and identify
        kReadingsBelow,   // name and group, the three buttons' columns, then id and readings
        kReadingsBeside,  // name and group beside id and readings, then the buttons' row
    };
    panelcore::EnvFamily family;
    int nameId, groupId, zoneId, firmwareId, identifyId, trimId;
    Layout layout;
    const wxEventTypeTag<wxCommandEvent>* changed;
    const panelcore::FwrTraits* firmware;
    const char* identifyCaption;
};
const PropertiesRow& PropertiesRowOf(panelcore::EnvFamily family);

class GeneralPropertiesPanel : public OwnLook<wxPanel> {
public:
    enum StatusRow {
        kSupply = panelcore::kSupplyRow,
        kTemperature = panelcore::kTemperatureRow,
        kOverload = panelcore::kOverloadRow,
        kRms = panelcore::kRmsRow,
        kStatusRows = panelcore::kStatusRowCount
    };

    GeneralPropertiesPanel() = default;
    GeneralPropertiesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                           const panelcore::PropertiesRules& rules, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    ~GeneralPropertiesPanel() override;

    // (256, 256, 256) refreshes everything, (0, 1, 34) the id and the readings; the id is not
    // looked at.
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void RefreshStatus();
    void ApplyAccessRights();
    // Relayed to the firmware dialog while it runs; nothing without one.
    void OnFirmwareProgress();
    void OnFirmwareResult(int result);

    const PropertiesRow& Row() const { return *m_row; }
    bool IsFirmwareDialogOpen() const { return m_firmware.IsOpen(); }
    FwrUpdateDialog* FirmwareDialog() const { return m_firmware.Dialog(); }
    wxTextCtrl* NameField() const { return m_name; }
    zwxComboBox* GroupChoice() const { return m_group; }
    wxStaticText* GroupLabel() const { return m_groupLabel; }
    zwxComboBox* ZoneChoice() const { return m_zone; }
    wxStaticText* ZoneLabel() const { return m_zoneLabel; }
    wxStaticText* IdText() const { return m_idText; }
    // Null for a row the family does not have.
    wxStaticText* StatusLabel(int row) const { return m_statusLabel[row]; }
    wxStaticText* StatusText(int row) const { return m_statusText[row]; }
    EnvironmentalPanel* Environment() const { return m_environment; }
    zwxButton* FirmwareButton() const { return m_firmwareButton; }
    zwxButton* IdentifyButton() const { return m_identify; }
    // Null where the family has no trim.
    zwxComboBox* TrimChoice() const { return m_trim; }
    wxStaticText* TrimLabel() const { return m_trimLabel; }

    void OnNameEnter(wxCommandEvent& event);
    void OnGroupSelected(wxCommandEvent& event);
    void OnZoneSelected(wxCommandEvent& event);
    void OnTrimSelected(wxCommandEvent& event);
    void OnIdentify(wxCommandEvent& event);
    void OnFirmwareUpdate(wxCommandEvent& event);

private:
    void CreateControls();
    wxSizer* MakeIdentity(bool withId);
    wxSizer* MakeStatus();
    // The group inside a frame drawn when painted.
    wxSizer* Framed(wxSizer* group);
    wxSizer* MakeButtonCell(zwxButton* button, const wxString& caption, bool below);
    void ApplyName();
    void RaiseChanged();
    void OnNameFocusLost(wxFocusEvent& event);
    void OnPaint(wxPaintEvent& event);

    const PropertiesRow* m_row = nullptr;
    const panelcore::PropertiesRules* m_rules = nullptr;
    CDeviceNode* m_node = nullptr;
    int m_access = 0;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    zwxComboBox* m_group = nullptr;
    wxStaticText* m_zoneLabel = nullptr;
    zwxComboBox* m_zone = nullptr;
    wxStaticText* m_idText = nullptr;
    wxStaticText* m_statusLabel[kStatusRows] = {};
    wxStaticText* m_statusText[kStatusRows] = {};
    EnvironmentalPanel* m_environment = nullptr;
    zwxButton* m_firmwareButton = nullptr;
    wxStaticText* m_firmwareCaption = nullptr;
    zwxButton* m_identify = nullptr;
    wxSizer* m_identifyCell = nullptr;
    zwxComboBox* m_trim = nullptr;
    wxStaticText* m_trimLabel = nullptr;
    wxSizer* m_trimCell = nullptr;
    wxSizer* m_buttonRow = nullptr;
    std::vector<wxSizer*> m_frames;   // outlined when painted
    DrawnCaptions m_captions{this};   // the captions that never change
    FwrUpdateLauncher m_firmware;

    wxDECLARE_DYNAMIC_CLASS(GeneralPropertiesPanel);
};

