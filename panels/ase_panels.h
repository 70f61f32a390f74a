// The processors' SPL manager: the device clock, the manager's switch, the program it runs, and
// four program editors of sixteen timed entries each; schedules load, store, copy and paste as
// "*.spm" documents.
#pragma once
#include <memory>
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "panels/drawn_row.h"
#include "panels/core/blockmenu.h"
#include "panels/core/schedcore.h"
#include "widgets/zwxlist.h"

class CAse;
class CScene;
class CSingleScene;
class wxCheckBox;
class wxDC;
class wxOwnerDrawnComboBox;
class wxScrolledWindow;
class wxSizerItem;
class wxStaticText;
class zwxButton;

wxDECLARE_EVENT(EVT_ASE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_SCENE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_SINGLE_SCENE_CHANGED, wxCommandEvent);

// One timed entry in a row: enable, day, hour, minute, channel, parameter and value.
class SingleScenePanel : public BlockPanel {
public:
    enum {
        ID_ENABLE = 10157, ID_DAY, ID_HOUR, ID_HOUR_SPIN, ID_MINUTE, ID_MINUTE_SPIN, ID_CHANNEL, ID_PARAMETER,
        ID_VALUE, ID_VALUE_SPIN
    };

    SingleScenePanel() = default;
    ~SingleScenePanel() override;
    SingleScenePanel(wxWindow* parent, wxWindowID id, CSingleScene* entry, CDeviceNode* node, int32_t access,
                     int32_t program, int32_t row, int32_t outputs, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(-1, 20), long style = wxNO_BORDER);
    // A row that draws itself as `model` (a row made, of the same list) lays out its controls,
    // and makes its own only when the user clicks or tabs into it or they are asked for (Build):
    // a page of many rows then costs what the user edits.
    static SingleScenePanel* Drawn(wxWindow* parent, CSingleScene* entry, CDeviceNode* node, int32_t access,
                                   int32_t program, int32_t row, int32_t outputs, const SingleScenePanel* model);

    bool IsBuilt() const { return m_label != nullptr; }
    void Build();
    // A drawn row takes the focus as its controls would: Tab and Shift+Tab enter it.
    bool AcceptsFocus() const override { return !IsBuilt() || BlockPanel::AcceptsFocus(); }
    bool AcceptsFocusFromKeyboard() const override { return !IsBuilt() || BlockPanel::AcceptsFocusFromKeyboard(); }

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);

    void SendEntry();
    void SetEnable(bool on);
    void SetDay(int32_t v);
    void SetHour(int32_t v);
    void SetMinute(int32_t v);
    void SetEntryValue(int32_t v);
    void SetChannel(int position);
    void SetParameter(int position);
    void SetEntry(const CSingleScene& src);

    const panelcore::SceneRow* Row() const { return m_row.get(); }

private:
    void CreateControls();
    void OnDrawnPaint(wxPaintEvent& e);
    void DrawPicture(wxDC& dc) const;
    void DrawFrames(wxDC& dc, bool on, bool live, bool choice) const;
    void Commit(int id);
    void Step(int id, int direction);
    void ShowField(int id);
    void FillParameters();
    void Inked();
    void SendChange(const wxString& keyword);
    // Sends the entry, then the change event with its keyword.
    void EntryChanged(const wxString& keyword);

    struct Look;
    std::unique_ptr<panelcore::SceneRow> m_row;
    const SingleScenePanel* m_model = nullptr;  // a drawn row's layout
    std::unique_ptr<DrawnRow> m_drawn;          // a drawn row's clicks, focus and wheel
    mutable std::unique_ptr<Look> m_look;       // the drawn rows' shared pictures, on their model
    int32_t m_program = 0;
    int32_t m_index = 0;
    int m_inked = -1;  // the texts' look: 1 enabled, 0 greyed, -1 not yet set
    wxStaticText* m_label = nullptr;
    wxCheckBox* m_enable = nullptr;
    wxOwnerDrawnComboBox* m_day = nullptr;
    wxOwnerDrawnComboBox* m_channel = nullptr;
    wxOwnerDrawnComboBox* m_parameter = nullptr;
    Field* m_hour = nullptr;
    Field* m_minute = nullptr;
    Field* m_value = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SingleScenePanel);
};

// One program: its name and its sixteen entries in a scrolled list.
class ScenePanel : public BlockPanel {
public:
    enum { ID_NAME = 10154, ID_ENTRIES = 10155 };

    ScenePanel() = default;
    // Without `model` the editor makes its first row, which lays out the others; with one (the
    // first row of an editor of the same manager) every row is drawn as it until used.
    ScenePanel(wxWindow* parent, wxWindowID id, CScene* scene, CDeviceNode* node, int32_t access, int32_t outputs,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 200),
               long style = wxNO_BORDER, const SingleScenePanel* model = nullptr);

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);
    // The program's 12-character name (GetName and SetName stay the window's own).
    wxString GetSceneName() const;
    void SetSceneName(const wxString& text);
    // Name and entries of `src`; its number and active flag stay ours. No event.
    void SetScene(const CScene& src);

    // Row i with its controls made.
    SingleScenePanel* Row(int i) const;

private:
    void CreateControls(const SingleScenePanel* model);
    void CommitName();
    void SendChange(const wxString& keyword);
    void OnPaint(wxPaintEvent& ev);

    CScene* m_scene = nullptr;
    int32_t m_outputs = 4;
    wxSizerItem* m_title = nullptr;   // the drawn title's cell
    DrawnCaptions m_heading{this};    // the title, in its bold font
    wxTextCtrl* m_name = nullptr;
    bool m_nameEdited = false;
    wxScrolledWindow* m_entries = nullptr;
    SingleScenePanel* m_rows[16] = {};

    wxDECLARE_DYNAMIC_CLASS(ScenePanel);
};

// The SPL manager of a processor.
class AsePanel : public BlockPanel {
public:
    enum { ID_ACTIVE = 10150, ID_PROGRAM = 10151, ID_LOAD = 10371, ID_STORE = 10372 };

    AsePanel() = default;
    AsePanel(wxWindow* parent, wxWindowID id, CAse* block, CDeviceNode* node, int32_t access, int32_t outputs,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 600), long style = wxNO_BORDER);

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void UpdateDeviceClock();
    void ApplyAccessRights(const COptions& options, int32_t access);

    void SetActive(int32_t v);
    void SetProgram(int32_t v);
    void SelectProgram(int32_t choice);
    void ApplySchedule(const CAse& src);
    static int32_t ClampActive(int32_t v) { return panelcore::ClampActive(v); }
    static int32_t ClampProgram(int32_t v) { return panelcore::ClampProgram(v); }

    // True when a schedule was read and applied.
    bool LoadFromFile();
    void StoreToFile();
    void CopyToClipboard();
    void PasteFromClipboard();
    // The block menu's command (copy, paste, save, load) as the context menu runs it.
    void RunMenuCommand(int id);

    ScenePanel* Editor(int i) const { return m_editors[i]; }
    const DrawnCaptions& FixedCaptions() { return Captions(); }
    wxString ClockText() const;
    bool WarningShown() const;

private:
    void CreateControls();
    void SendChange(const wxString& keyword);
    void OnPaint(wxPaintEvent& ev);
    void OnContextMenu(wxContextMenuEvent& ev);
    panelcore::BlockMenuCalls MenuCalls();

    CAse* m_block = nullptr;
    int32_t m_outputs = 4;
    int32_t m_active = 0;
    int32_t m_current = 0;
    bool m_applied = false;
    wxStaticText* m_clock = nullptr;
    wxStaticText* m_warning = nullptr;
    wxSizerItem* m_managerLabel = nullptr;  // drawn, shown with the program list
    zwxButton* m_activeButton = nullptr;
    zwxComboBox* m_programs = nullptr;
    zwxButton* m_load = nullptr;
    zwxButton* m_store = nullptr;
    wxSizer* m_clockBox = nullptr;
    wxSizer* m_firstRow = nullptr;
    ScenePanel* m_editors[4] = {};

    wxDECLARE_DYNAMIC_CLASS(AsePanel);
};
