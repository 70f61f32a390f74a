// SPDX-License-Identifier: MIT
// The processors' SPL manager: the device clock, the manager's switch, the program it runs, and
// four program editors of sixteen timed entries each; schedules load, store, copy and paste as
// "*.spm" documents.
#pragma once
#include <memory>
#include <vector>
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "panels/core/blockmenu.h"
#include "panels/core/schedcore.h"
#include "panels/row_table.h"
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

// One timed entry in a row: enable, day, hour, minute, channel, parameter and value. A program's
// table holds one, the editor of the row the user works in, and draws its other rows as this
// one lays them out.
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
    // The row edits entry `row` of its program from now on; a field's edit not yet committed is
    // committed to the entry it had first.
    void ShowEntry(CSingleScene* entry, int32_t row);
    int32_t Index() const { return m_index; }
    // A press that reached the table where this row was drawn (`e` in the row's coordinates):
    // the control there takes it as its own first press. Returns what takes the press's moves
    // and release.
    RowTable::Held StartingClick(wxMouseEvent& e);
    // Draws `row` (entry `index`, greyed unless `live`) as this row lays its controls out, onto a
    // window `on` of the row's background.
    void DrawEntry(wxDC& dc, wxWindow& on, const panelcore::SceneRow& row, int index, bool live) const;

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
    void DrawFrames(wxDC& dc, wxWindow& on, bool live, bool checked, bool choice) const;
    void Commit(int id);
    void Step(int id, int direction);
    void ShowField(int id);
    void FillParameters();
    // The texts grey while the entry is switched off.
    void Inked();
    void SendChange(const wxString& keyword);
    // Sends the entry, then the change event with its keyword.
    void EntryChanged(const wxString& keyword);

    struct Look;
    std::unique_ptr<panelcore::SceneRow> m_row;
    mutable std::unique_ptr<Look> m_look;  // the pictures of the rows drawn as this one lays them out
    int32_t m_program = 0;
    int32_t m_index = 0;
    int m_inked = -1;  // the texts' look: 1 switched on, 0 grey, -1 not yet set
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

// One program: its name and its sixteen entries, a table in a scrolled list.
class ScenePanel : public BlockPanel {
public:
    enum { ID_NAME = 10154, ID_ENTRIES = 10155 };

    ScenePanel() = default;
    // Without `model` the program's table makes its editor at once, over its first row: it lays
    // out the rows of every table of the manager. With one (that editor) the table draws its rows
    // as it lays them out and makes its own editor when first used.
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

    // The table's editor over row i, showing it.
    SingleScenePanel* Row(int i) const;
    // The row the editor shows (-1: the table has none yet).
    int EditedRow() const;
    RowTable* Table() const { return m_table; }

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
    RowTable* m_table = nullptr;
    const SingleScenePanel* m_layout = nullptr;  // the editor whose layout the rows are drawn in
    std::vector<std::unique_ptr<panelcore::SceneRow>> m_drawn;  // each entry's values, for its drawn row
    std::vector<bool> m_editable;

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
