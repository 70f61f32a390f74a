// SPDX-License-Identifier: MIT
// Three small modal dialogs around the device list: adding virtual devices of a chosen model,
// choosing a model for another window, and a table of every device with buttons that open and
// close their windows. Their callers run them modally and destroy them afterwards.
#pragma once
#include <vector>
#include <wx/dialog.h>
#include "app/core/device_commands.h"

class MainFrame;
class wxComboBox;
class wxListCtrl;
class wxListEvent;

constexpr long kDeviceDialogStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// "Add new device": every click on "Add" adds one virtual device of the chosen model.
class DeviceTypeSet : public wxDialog {
public:
    static constexpr int kWindowId = 10400;
    static constexpr int kDeviceSelectorId = 10401;
    static constexpr int kModelSelectorId = 10402;

    DeviceTypeSet() = default;
    DeviceTypeSet(MainFrame* parent, wxWindowID id = kWindowId, const wxString& title = "Add new device",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = kDeviceDialogStyle);
    bool Create(MainFrame* parent, wxWindowID id = kWindowId, const wxString& title = "Add new device",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = kDeviceDialogStyle);

    wxComboBox* GetModelSelector() const { return m_model; }
    void OnAdd(wxCommandEvent& event);

private:
    void CreateControls();

    MainFrame* m_frame = nullptr;
    wxComboBox* m_device = nullptr;
    wxComboBox* m_model = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DeviceTypeSet);
};

// A model for another window: the caller sets the type code before showing the dialog and reads
// it afterwards; only a choice in the selector changes it.
class DeviceTypeSet2 : public wxDialog {
public:
    static constexpr int kModelSelectorId = 10393;

    DeviceTypeSet2() = default;
    DeviceTypeSet2(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300), long style = kDeviceDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = kDeviceDialogStyle);

    int32_t m_type = 0;   // the selected type code
    wxComboBox* GetModelSelector() const { return m_model; }
    void OnTypeSelected(wxCommandEvent& event);

private:
    wxComboBox* m_model = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DeviceTypeSet2);
};

// "Device Control Panel": a row per device of the device list. A row stands for its node's id,
// not its place in the list: discovery may insert devices while the dialog is open.
class DeviceNodeChoose : public wxDialog {
public:
    static constexpr int kWindowId = 10004;
    static constexpr int kListId = 10013;
    static constexpr int kOpenId = 10190;
    static constexpr int kCloseId = 10191;
    static constexpr int kOpenAllId = 10192;
    static constexpr int kCloseAllId = 10193;

    DeviceNodeChoose() = default;
    DeviceNodeChoose(MainFrame* parent, wxWindowID id = kWindowId, const wxString& title = "Device Control Panel",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = kDeviceDialogStyle);
    bool Create(MainFrame* parent, wxWindowID id = kWindowId, const wxString& title = "Device Control Panel",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = kDeviceDialogStyle);

    wxListCtrl* GetList() const { return m_list; }
    // Rebuilds the rows from the device list, in list order.
    void FillList();
    void OnOpenPanel(wxCommandEvent& event);
    void OnClosePanel(wxCommandEvent& event);
    void OnOpenAllPanels(wxCommandEvent& event);
    void OnCloseAllPanels(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);

private:
    void CreateControls();
    void ShowRows();
    // The ids of the selected rows, top to bottom.
    std::vector<int> SelectedIds() const;

    MainFrame* m_frame = nullptr;
    wxListCtrl* m_list = nullptr;
    std::vector<zcmd::NodeRow> m_rows;
    zcmd::SortState m_sort;

    wxDECLARE_DYNAMIC_CLASS(DeviceNodeChoose);
};
