// SPDX-License-Identifier: MIT
// The group controller's window: a desktop frame holding a notebook with the pages "Control"
// (level, mute, sync, name, recall) and "Group Assign" (the 32 groups it drives).
#pragma once
#include <memory>
#include <wx/panel.h>
#include "app/device_window.h"
#include "panels/blockpanel.h"
#include "widgets/own_look.h"

class CDeviceNode;
class COptions;
class GrpCtrlDeviceData;
class wxAuiNotebook;
class wxCheckBox;
class wxStaticText;
class zwxButton;
namespace grpcore {
class LevelControl;
}

class GrpCtrlLevelPanel : public BlockPanel {
public:
    enum {
        ID_PAGE = 10335,
        ID_LEVEL = 10336,
        ID_SPIN = 10337,
        ID_MUTE = 10338,
        ID_SYNC = 10339,
        ID_NAME = 10340,
        ID_RECALL = 10341,
        ID_FADER = 10350,
    };
    GrpCtrlLevelPanel(wxWindow* parent, CDeviceNode* node, GrpCtrlDeviceData* data, wxWindowID id = ID_PAGE,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(180, 350),
                      long style = wxTAB_TRAVERSAL);
    ~GrpCtrlLevelPanel() override;

    void UpdatePanel();
    void UpdateParameter(int id, int a, int b, int c);
    void ApplyAccess(const COptions& options, int accessLevel);

    // The handlers, reachable for tests.
    void OnFader(int value);
    void OnTextEnter();
    void OnKillFocus();
    void OnStep(int direction);
    void OnMute();
    void OnSync();
    void OnName();
    void OnRecall();

    Field& GetLevelField() { return *m_field; }
    zwxFader* GetFader() const { return m_fader; }
    zwxCheckButton* GetMuteButton() const { return m_mute; }
    zwxButton* GetSyncButton() const { return m_sync; }
    zwxButton* GetNameButton() const { return m_name; }
    zwxButton* GetRecallButton() const { return m_recall; }
    wxStaticText* GetTitle() const { return m_title; }
    wxStaticText* GetPresetText() const { return m_preset; }

private:
    void CreateControls();
    void ShowValue(int32_t v);
    void SetLevel(int32_t v);
    void Commit();
    void OnPaint(wxPaintEvent& e);

    GrpCtrlDeviceData* m_data;
    std::unique_ptr<grpcore::LevelControl> m_control;
    int32_t m_value = 150;
    uint8_t m_shownMuted = 0;
    uint8_t m_setAfterRecall = 0;
    Field* m_field = nullptr;
    zwxFader* m_fader = nullptr;
    zwxCheckButton* m_mute = nullptr;
    zwxButton* m_sync = nullptr;
    zwxButton* m_name = nullptr;
    zwxButton* m_recall = nullptr;
    wxStaticText* m_title = nullptr;
    wxStaticText* m_preset = nullptr;
    wxSizer* m_columns[2] = {};
};

class GrpCtrlGroupPanel : public OwnLook<wxPanel> {
public:
    enum { ID_PAGE = 10346, ID_FIRST_BOX = 10351 };
    static constexpr int kGroups = 32;
    GrpCtrlGroupPanel(wxWindow* parent, CDeviceNode* node, GrpCtrlDeviceData* data, wxWindowID id = ID_PAGE,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(180, 350),
                      long style = wxTAB_TRAVERSAL);

    void UpdatePanel();
    void UpdateParameter(int id, int a, int b, int c);
    void ApplyAccess(const COptions& options, int accessLevel);
    // Every assignment word from its box; nothing is sent.
    void OnCheck();
    wxCheckBox* GetBox(int k) const { return m_boxes[k]; }

private:
    GrpCtrlDeviceData* m_data;
    wxCheckBox* m_boxes[kGroups] = {};
};

class GrpCtrlPanel : public OwnLook<wxPanel> {
public:
    enum { ID_PANEL = 10005, ID_NOTEBOOK = 10334 };
    GrpCtrlPanel(wxWindow* parent, CDeviceNode* node, GrpCtrlDeviceData* data, wxWindowID id = ID_PANEL,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void UpdatePanel();
    void UpdateParameter(int id, int a, int b, int c);
    void ApplyAccess(const COptions& options, int accessLevel);
    GrpCtrlLevelPanel* GetLevelPage() const { return m_level; }
    // The "Group Assign" page, made here if it was not yet shown.
    GrpCtrlGroupPanel* GetGroupPage();
    // Whether that page was made: it is made once the window was first drawn, as it is first
    // shown, or as it is needed.
    bool HasGroupPage() const { return m_groups != nullptr; }
    wxAuiNotebook* GetNotebook() const { return m_book; }

private:
    void MakeGroupPage();

    CDeviceNode* m_node;
    GrpCtrlDeviceData* m_data;
    wxAuiNotebook* m_book = nullptr;
    GrpCtrlLevelPanel* m_level = nullptr;
    wxPanel* m_groupHolder = nullptr;   // the "Group Assign" tab's page; the group page inside it
    GrpCtrlGroupPanel* m_groups = nullptr;
    bool m_groupAfterPaint = false;  // the group page asked for once the window was first drawn
};

class GrpCtrlFrame : public DeviceChildFrame {
public:
    enum { ID_FRAME = 21003 };
    // Opens at the node's saved position, or at (0, 0) when it has none, and saves where it is.
    GrpCtrlFrame(DesktopArea* area, CDeviceNode& node, wxWindowID id = ID_FRAME, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(180, 320));
    ~GrpCtrlFrame() override;

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    void ApplyColours() override;
    void RefreshPanel() override;
    void UpdateParameter(int id, int a, int b, int c) override;
    GrpCtrlPanel* GetPanel() const { return m_panel; }

protected:
    void OnCloseWindow(wxCloseEvent& event) override;
    // Every move, also the desktop's own dragging, keeps the node's saved position.
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    CDeviceNode* m_node;
    GrpCtrlPanel* m_panel = nullptr;
};
