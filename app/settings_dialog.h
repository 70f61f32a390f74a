// SPDX-License-Identifier: MIT
// The settings dialog: general behaviour, the user lock and advanced mode, colours and the
// desktop picture, and the look of the response plots. Every control writes into the settings or
// options the moment it changes; Cancel undoes nothing.
#pragma once
#include <wx/colour.h>
#include <wx/propdlg.h>
#include "app/core/access.h"

class CSettings;
class COptions;
class MainFrame;
class wxCheckBox;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxComboBox;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxHtmlWindow;
class wxListBox;
class wxRadioBox;
class wxRadioButton;
class wxStaticBox;
class wxButton;
class wxSizer;

class SettingsDialog : public wxPropertySheetDialog {
public:
    enum {
        kWindowId = 10001,
        ID_GENERAL = 10201, ID_START_OFFLINE, ID_GROUP_LINK, ID_SHAPE, ID_SHAPE_TEXT, ID_BIG_ICONS, ID_ICONS,
        ID_ICONS_TEXT, ID_COUNT_WARNING,
        ID_SECURE = 10210, ID_LOCK, ID_LOCK_LEVEL, ID_LEVEL_TEXT, ID_CHANGE_PASSWORD, ID_ADVANCED,
        ID_COLOURS = 10219, ID_ELEMENTS, ID_BACKGROUND, ID_FOREGROUND,
        ID_APPLY_COLOUR = 10225, ID_DEFAULT_COLOURS, ID_DESKTOP_BITMAP, ID_DESKTOP_FILE,
        ID_GRAPHS = 10229, ID_MAGNITUDE, ID_PHASE, ID_GRAPH_INPUT, ID_GRAPH_OUTPUT, ID_GRAPH_GAINS, ID_GRID_COLOUR,
        ID_MAGNITUDE_COLOUR, ID_PHASE_COLOUR, ID_DEFAULT_GRAPH_COLOURS, ID_FREQUENCY_DRAG, ID_GAIN_DRAG,
    };
    enum Page { kGeneralPage = 0, kSecurePage = 1, kColoursPage = 2, kGraphsPage = 3 };
    // The plot colours the graph page sets.
    static constexpr int kGridColour = 1, kMagnitudeColour = 8, kPhaseColour = 9;

    SettingsDialog(MainFrame& frame, int firstPage = kGeneralPage, wxWindowID id = kWindowId,
                   const wxString& title = "Settings", const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 700), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Shows the settings and the access state in every control.
    void UpdateControls();
    // Sends the access state to the devices of both lists and refreshes what shows it.
    void PropagateAccess(int kind);

    // Whether the "Global Graph Settings" group is shown and usable.
    bool GraphGroupShown() const;
    bool GraphGroupEnabled() const;

private:
    void CreateControls();
    wxWindow* CreateGeneralPage(wxWindow* book);
    wxWindow* CreateSecurePage(wxWindow* book);
    wxWindow* CreateColoursPage(wxWindow* book);
    wxWindow* CreateGraphsPage(wxWindow* book);
    void BindEvents();
    void UpdateSecureControls();
    void ShowLockLevelText(int level);
    void ShowElementColours();
    int SelectedElement() const;
    // Loads the picture at `path`; reports a failure through the error log.
    bool ProbePicture(const wxString& path) const;

    void OnStartOfflineClick(wxCommandEvent& event);
    void OnGroupLinkClick(wxCommandEvent& event);
    void OnShapeSelected(wxCommandEvent& event);
    void OnBigIconsClick(wxCommandEvent& event);
    void OnToolBarTextSelected(wxCommandEvent& event);
    void OnCountWarningClick(wxCommandEvent& event);
    void OnLockModeClick(wxCommandEvent& event);
    void OnLockLevelSelected(wxCommandEvent& event);
    void OnChangePasswordClick(wxCommandEvent& event);
    void OnAdvancedModeClick(wxCommandEvent& event);
    void OnElementSelected(wxCommandEvent& event);
    void OnElementColourChanged(wxColourPickerEvent& event);
    void OnApplyColourClick(wxCommandEvent& event);
    void OnDefaultColoursClick(wxCommandEvent& event);
    void OnDesktopBitmapClick(wxCommandEvent& event);
    void OnDesktopBitmapChanged(wxFileDirPickerEvent& event);
    void OnGraphRangeSelected(wxCommandEvent& event);
    void OnGraphFlagClick(wxCommandEvent& event);
    void OnGraphColourChanged(wxColourPickerEvent& event);
    void OnDefaultGraphColoursClick(wxCommandEvent& event);

    MainFrame& m_frame;
    CSettings& m_settings;
    COptions& m_options;

    // "General"
    wxCheckBox* m_startOffline = nullptr;
    wxCheckBox* m_groupLink = nullptr;
    wxComboBox* m_shape = nullptr;
    wxCheckBox* m_bigIcons = nullptr;
    wxRadioButton* m_icons = nullptr;
    wxRadioButton* m_iconsText = nullptr;
    wxCheckBox* m_countWarning = nullptr;
    // "Secure Lock"
    wxWindow* m_securePage = nullptr;
    wxCheckBox* m_lock = nullptr;
    wxRadioBox* m_lockLevel = nullptr;
    wxHtmlWindow* m_levelText = nullptr;
    wxButton* m_changePassword = nullptr;
    wxCheckBox* m_advanced = nullptr;
    wxWindow* m_banners[3] = {nullptr, nullptr, nullptr};
    // "Colours"
    wxListBox* m_elements = nullptr;
    wxColourPickerCtrl* m_background = nullptr;
    wxColourPickerCtrl* m_foreground = nullptr;
    wxCheckBox* m_desktopBitmap = nullptr;
    wxFilePickerCtrl* m_desktopFile = nullptr;
    // "Drawing Graphs"
    wxRadioBox* m_magnitude = nullptr;
    wxRadioBox* m_phase = nullptr;
    wxSizer* m_graphGroup = nullptr;
    wxStaticBox* m_graphBox = nullptr;
    wxCheckBox* m_graphFlags[3] = {nullptr, nullptr, nullptr};
    wxColourPickerCtrl* m_graphColours[3] = {nullptr, nullptr, nullptr};
    wxCheckBox* m_frequencyDrag = nullptr;
    wxCheckBox* m_gainDrag = nullptr;

    // Working colours of the pickers.
    wxColour m_backgroundColour = *wxBLACK;
    wxColour m_foregroundColour = *wxWHITE;
    wxColour m_graphColourValues[3];
    // Access-state shadows: the lock flag before and after a click, the lock levels, the
    // advanced flag last accepted and last clicked.
    bool m_lockBefore = false, m_lockClicked = false;
    zaccess::LevelShadow m_level{3};
    bool m_advancedAccepted = false, m_advancedClicked = false;
};
