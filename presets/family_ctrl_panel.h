// SPDX-License-Identifier: MIT
// What the control panels of the device families do alike: the node and its recall host, the
// Edit, Setup and Recall keys and their handlers, the refusal on a locked device, the frame's
// title, and live data switched with the panel's life. Each family lays out its own panel.
#pragma once
#include <memory>
#include <vector>
#include <wx/panel.h>
#include "widgets/own_look.h"

class CDeviceNode;
class COptions;
class RecallHostOfPanel;
class wxBoxSizer;
class wxStaticText;
class zwxButton;

class FamilyCtrlPanel : public OwnLook<wxPanel> {
public:
    ~FamilyCtrlPanel() override;

    zwxButton* EditButton() const { return m_edit; }
    zwxButton* SetupButton() const { return m_setup; }
    zwxButton* RecallButton() const { return m_recall; }
    void SwitchLiveDataOn();

    void OnEdit(wxCommandEvent& event);
    void OnSetup(wxCommandEvent& event);
    void OnRecall(wxCommandEvent& event);

protected:
    struct Keys {
        int edit;
        int setup;
        int recall;
        int recallWindow;
    };
    // The recall host comes first: the panel's window does not exist yet.
    FamilyCtrlPanel(CDeviceNode& node, std::unique_ptr<RecallHostOfPanel> recallHost, const Keys& keys);

    // Makes the window, lets the family lay it out, and binds init, close and the three keys.
    void Build(wxWindow* parent, int panelId, const wxPoint& pos, const wxSize& size, long style);
    virtual void CreateControls() = 0;
    void AddControlButtons(wxBoxSizer* sizer, int flag, int border, bool enableEach);
    void ApplyScheme(int colourElement);
    void RetitleFrame(const wxString& title);
    const COptions& Options() const;
    RecallHostOfPanel* RecallHost() const { return m_recallHost.get(); }

    CDeviceNode& m_node;
    zwxButton* m_edit = nullptr;
    zwxButton* m_setup = nullptr;
    zwxButton* m_recall = nullptr;
    std::vector<wxStaticText*> m_texts;

private:
    bool RefuseLocked();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<RecallHostOfPanel> m_recallHost;
    Keys m_keys;
};
