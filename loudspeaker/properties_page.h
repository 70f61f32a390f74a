// The "Device Properties" section of a loudspeaker's Setup page: name, group and zone, the
// network id and the four readings the unit reports, the environmental box, identify, and the
// firmware update dialog, whose progress and result it relays while the dialog runs.
#pragma once
#include <wx/panel.h>
#include "panels/fwr_launcher.h"

class CDeviceNode;
class CVornDeviceData;
class EnvironmentalPanel;
class wxBoxSizer;
class wxComboBox;
class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;
class zwxButton;

// Raised after every change of name, group or zone, with the page's id.
wxDECLARE_EVENT(EVT_VORN_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);

class Vorngeneralpropertiespanel : public wxPanel {
public:
    enum {
        ID_NAME = 10110,
        ID_GROUP = 10111,
        ID_ZONE = 10112,
        ID_FIRMWARE = 10113,
        ID_IDENTIFY = 10114,
    };
    enum StatusRow { kSupply, kTemperature, kOverload, kRms, kStatusRows };

    Vorngeneralpropertiespanel() = default;
    Vorngeneralpropertiespanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, CVornDeviceData* data, int access,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    ~Vorngeneralpropertiespanel() override;

    // (256, 256, 256) refreshes everything, (0, 1, 34) the status texts; the id is not looked at.
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void RefreshStatus();
    void ApplyAccessRights();
    // Relayed to the firmware dialog while it runs; nothing without one.
    void OnFirmwareProgress();
    void OnFirmwareResult(int result);

    bool IsFirmwareDialogOpen() const { return m_firmware.IsOpen(); }
    FwrUpdateDialog* FirmwareDialog() const { return m_firmware.Dialog(); }
    wxTextCtrl* NameField() const { return m_name; }
    wxComboBox* GroupChoice() const { return m_group; }
    wxStaticText* GroupLabel() const { return m_groupLabel; }
    wxComboBox* ZoneChoice() const { return m_zone; }
    wxStaticText* ZoneLabel() const { return m_zoneLabel; }
    wxStaticText* IdText() const { return m_idText; }
    wxStaticText* StatusLabel(int row) const { return m_statusLabel[row]; }
    wxStaticText* StatusText(int row) const { return m_statusText[row]; }
    EnvironmentalPanel* Environment() const { return m_environment; }
    zwxButton* FirmwareButton() const { return m_firmwareButton; }
    zwxButton* IdentifyButton() const { return m_identify; }

    void OnNameEnter(wxCommandEvent& event);
    void OnGroupSelected(wxCommandEvent& event);
    void OnZoneSelected(wxCommandEvent& event);
    void OnIdentify(wxCommandEvent& event);
    void OnFirmwareUpdate(wxCommandEvent& event);

private:
    void CreateControls();
    void ApplyName();
    void RaiseChanged();
    void OnNameFocusLost(wxFocusEvent& event);
    void OnPaint(wxPaintEvent& event);

    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    int m_access = 0;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxComboBox* m_group = nullptr;
    wxStaticText* m_zoneLabel = nullptr;
    wxComboBox* m_zone = nullptr;
    wxStaticText* m_idText = nullptr;
    wxStaticText* m_statusLabel[kStatusRows] = {};
    wxStaticText* m_statusText[kStatusRows] = {};
    EnvironmentalPanel* m_environment = nullptr;
    zwxButton* m_firmwareButton = nullptr;
    zwxButton* m_identify = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    FwrUpdateLauncher m_firmware;

    wxDECLARE_DYNAMIC_CLASS(Vorngeneralpropertiespanel);
};
