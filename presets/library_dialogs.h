// SPDX-License-Identifier: MIT
// The preset library windows of the Advanced menus: the library builder, the library upload
// into one device, and the preset tool that renames and re-protects preset files. Their logic is
// in presets/core/library_core; file and folder questions go through the panel environment.
#pragma once
#include <memory>
#include <vector>
#include <wx/dialog.h>
#include <wx/timer.h>
#include "presets/core/library_core.h"

class CDeviceNode;
class wxButton;
class wxDirPickerCtrl;
class wxGauge;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

class LibraryCreate : public wxDialog {
public:
    enum {
        kWindowId = 10377,
        ID_BROWSE_DIR = 10397,
        ID_FILE_LIST = 10380,
        ID_ADD = 10381,
        ID_NEW_LIBRARY = 10392,
        ID_LIBRARY_LIST = 10383,
        ID_MOVE_UP = 10384,
        ID_MOVE_DOWN = 10385,
        ID_REMOVE = 10386,
        ID_EDIT_NAME = 10387,
        ID_EDIT_PROTECTION = 10388,
        ID_MAKE = 10391,
        ID_LIBRARY_TYPE = 10382,
    };

    explicit LibraryCreate(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Create Preset Library");

    const LibData& Library() const { return *m_lib; }
    int LibraryType() const { return m_type; }
    const libcore::Limits& Limits() const { return m_limits; }
    const wxString& LibraryFile() const { return m_libraryFile; }
    wxListCtrl* FileList() const { return m_files; }
    wxListCtrl* LibraryList() const { return m_list; }
    wxStaticText* LibraryName() const { return m_libName; }
    wxStaticText* TypeText() const { return m_typeText; }
    wxStaticText* ResultText() const { return m_result; }
    wxStaticText* FolderText() const { return m_folderText; }

private:
    void CreateControls();
    void SetType(int type);
    void FillFiles();
    void FillLibrary(int select);
    int Selected(wxListCtrl* list) const;
    void OnBrowseDir(wxCommandEvent&);
    void OnAdd(wxCommandEvent&);
    void OnRemove(wxCommandEvent&);
    void OnMove(wxCommandEvent& event);
    void OnEditName(wxCommandEvent&);
    void OnEditProtection(wxCommandEvent&);
    void OnNewLibrary(wxCommandEvent&);
    void OnOpenLibrary(wxCommandEvent&);
    void OnMake(wxCommandEvent&);

    std::unique_ptr<LibData> m_lib;
    int m_type = 0;
    libcore::Limits m_limits;
    wxString m_presetFolder;
    std::vector<libcore::PresetFileRow> m_rows;
    wxString m_libraryFile;
    wxStaticText* m_folderText = nullptr;
    wxListCtrl* m_files = nullptr;
    wxStaticText* m_libName = nullptr;
    wxStaticText* m_typeText = nullptr;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_result = nullptr;
};

class LibraryDownload : public wxDialog, private libcore::IUploadView {
public:
    enum { kWindowId = 10378, ID_BROWSE = 10394, ID_LIST = 10395, ID_GAUGE = 10396, ID_DOWNLOAD = 10439 };

    LibraryDownload(wxWindow* parent, CDeviceNode& node, wxWindowID id = kWindowId,
                    const wxString& title = "Upload Library");

    libcore::UploadState State() const { return m_uploader.State(); }
    wxListCtrl* PresetList() const { return m_list; }
    wxStaticText* PathText() const { return m_path; }
    wxStaticText* UnitText() const { return m_unit; }
    wxStaticText* NameText() const { return m_name; }
    wxStaticText* TypeText() const { return m_type; }
    wxStaticText* DateText() const { return m_date; }
    wxStaticText* StatusText() const { return m_status; }
    wxGauge* Gauge() const { return m_gauge; }
    // Runs while the upload waits for its next paced step.
    wxTimer* PaceTimer() { return &m_stepTimer; }

private:
    void CreateControls();
    void ShowLibrary();
    void FitResultColumn();
    void OnBrowse(wxCommandEvent&);
    void OnDownload(wxCommandEvent&);
    void OnCloseButton(wxCommandEvent&);
    void OnClose(wxCloseEvent& event);
    void Status(const wxString& text) override;
    void Gauge(int range, int value) override;
    void Entry(int position, libcore::EntryResult result) override;
    void Summary(const wxString& text) override;
    void After(int ms, std::function<void()> step) override;
    void Ended(bool ok) override;
    void OnStepTimer(wxTimerEvent&);
    // After a library that could not be read: nothing listed, nothing to download.
    void ShowNoLibrary();

    CDeviceNode* m_node;
    std::shared_ptr<const bool> m_alive;
    std::unique_ptr<LibData> m_lib;
    wxString m_libraryFile;
    bool m_accepted = false;
    libcore::LibraryUploader m_uploader;
    wxTimer m_stepTimer;
    std::function<void()> m_step;   // the upload's next step, when the timer fires
    wxStaticText* m_unit = nullptr;
    wxStaticText* m_path = nullptr;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_type = nullptr;
    wxStaticText* m_date = nullptr;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_status = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_browse = nullptr;
    wxButton* m_download = nullptr;
    wxButton* m_close = nullptr;
};

class AdvancedPresetTool : public wxDialog {
public:
    enum { kWindowId = 10351, ID_FOLDER = 10353, ID_LIST = 10354, ID_CHANGE_NAME = 10355, ID_CHANGE_PROTECTION = 10356 };

    explicit AdvancedPresetTool(wxWindow* parent, wxWindowID id = kWindowId,
                                const wxString& title = "Advanced Preset Tool",
                                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The folder as if chosen in the picker.
    void ChooseFolder(const wxString& folder);
    wxListCtrl* List() const { return m_list; }

private:
    void CreateControls();
    void Refill(int select);
    int Selected() const;
    // The selected row's file as it holds it now; false without a selection or a readable file.
    struct SelectedPreset {
        int row = -1;
        wxString path, name;
        int32_t kind = 0;
    };
    bool SelectedFile(SelectedPreset& p) const;
    void OnColumn(wxListEvent& event);
    void OnChangeName(wxCommandEvent&);
    void OnChangeProtection(wxCommandEvent&);

    wxString m_folder;
    std::vector<libcore::PresetFileRow> m_rows;
    libcore::SortState m_sort;
    wxDirPickerCtrl* m_picker = nullptr;
    wxListCtrl* m_list = nullptr;
};

// The upload window for the node; null for a node without one or without device data.
wxDialog* NewLibraryDownload(wxWindow* parent, CDeviceNode* node);
// Registers the three windows with the main frame's tool commands.
void RegisterLibraryDialogs();
