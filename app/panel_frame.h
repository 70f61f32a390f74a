// SPDX-License-Identifier: MIT
// The control frame of a family whose frame holds exactly one control panel: builds it around
// the panel and hands every notification of the node on to it. Each family names the panel and
// gives its colour element and the id of the recall window its panel opens.
#pragma once
#include <wx/sizer.h>
#include "app/device_window.h"
#include "model/node/devicenode.h"
#include "widgets/art.h"

template <class Panel>
class PanelFrame : public DeviceChildFrame {
public:
    CDeviceNode* GetDeviceNode() const override { return m_node; }
    Panel* GetPanel() const { return m_panel; }

    void ApplyColours() override {
        TakeSchemeColours(m_colourElement);
        if (m_panel) m_panel->ApplyColours();
        Refresh();
    }
    void RefreshLockState() override { RefreshPanel(); }
    void OnEditCommand(const wxString& tag) override {
        if (m_panel) m_panel->OnEditCommand(tag);
    }
    void RefreshPanel() override {
        if (m_panel) m_panel->RefreshAll();
    }
    void RefreshStateLeds() override {
        if (m_panel) m_panel->RefreshStateLeds();
    }
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override {
        if (m_panel) m_panel->UpdateParameter(id, pageHigh, pageLow, reg);
    }
    void OnWritePending(int, int, int) override {
        if (m_panel) m_panel->ShowPendingWrites();
    }
    void OnDeviceCommand(const wxString& tag) override {
        if (m_panel) m_panel->OnDeviceCommand(tag);
    }
    void OnDataModified() override { RefreshPanel(); }
    void EnableControls(bool enable) override {
        if (!m_panel) return;
        if (!enable) {
            DisableForLostDevice(m_panel, m_recallWindowId);
            return;
        }
        ShowDeviceOnline(m_panel, true);
        m_panel->SwitchLiveDataOn();
        m_panel->RefreshAll();
    }

protected:
    PanelFrame(CDeviceNode& node, int colourElement, int recallWindowId)
        : m_node(&node), m_colourElement(colourElement), m_recallWindowId(recallWindowId) {}
    ~PanelFrame() override { ReleaseDeviceFrame(m_node); }

    // Creates the frame where the node's frame was last, then the panel `make` builds inside
    // the content; the frame fits the panel (the layout's size is only where it starts).
    template <class Make>
    void Build(DesktopArea* area, const FrameLayout& layout, Make make) {
        CreateForNode(area, *m_node, layout, m_node->GetIdText() + ":" + m_node->GetTypeName());
        m_node->MarkFrameOpen(true);
        SetIcon(ZwxArt::FrameIcon("User/frame16.xpm"));
        TakeSchemeColours(m_colourElement);
        wxPanel* content = GetContent();
        m_panel = make(content);
        m_panel->InitDialog();
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(m_panel, 0, wxEXPAND | wxALL, 2);
        content->SetSizer(column);
        SetContentSize(column->GetMinSize());
        content->Layout();
        Bind(wxEVT_CLOSE_WINDOW, &PanelFrame::OnClose, this);
    }

private:
    void OnClose(wxCloseEvent& event) {
        event.Skip();
        if (m_panel && !IsClosing()) m_panel->Close(false);
    }

    CDeviceNode* m_node;
    int m_colourElement;
    int m_recallWindowId;
    Panel* m_panel = nullptr;
};
