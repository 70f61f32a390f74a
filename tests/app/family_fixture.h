// SPDX-License-Identifier: MIT
// Bases of a device family's window tests: a main frame whose nodes write through the recording
// send path, or one online beside the real daemon and simulator. The family registers its
// windows; the base builds, shows and tears down in the right order.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include "maps/nodefactory_rows.h"
#include "model/families/devicedata.h"
#include "model/node/nodefactory.h"
#include "presets/reset_dialogs.h"
#include "tests/app/online_fixture.h"
#include "tests/model/node/nodefakes.h"
#include "widgets/zwxbutton.h"

namespace kframe {

class FamilyWindowTest : public FrameTest {
protected:
    nodefakes::FakeComm nodeComm;

    // The family's frame and dialog builders.
    virtual void RegisterWindows() = 0;

    void SetUp() override {
        FrameTest::SetUp();
        RegisterLoudspeakerNodeRows();
        comm.nodeComm = &nodeComm;
        ClearDeviceDialogBuilders();
        RegisterWindows();
        Build();
        frame->Show();
        *frame->State().online = 1;
        Pump();
    }
    void TearDown() override {
        ClearDeviceDialogBuilders();
        FrameTest::TearDown();
        NodeFactory::ClearRegistrations();
    }
    std::vector<std::string>& writes() { return nodeComm.log.calls; }
};

// A button press as the button sends it to its panel.
inline void PressButton(wxWindow* panel, int id, int toggle = 0) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetInt(toggle);
    panel->GetEventHandler()->ProcessEvent(e);
}

inline wxColour Pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A picture window painted into memory through its Render.
template <class W>
wxImage Painted(W* window) {
    const wxSize s = window->GetClientSize();
    wxBitmap bitmap(s.x, s.y);
    {
        wxMemoryDC dc(bitmap);
        window->Render(dc);
    }
    return bitmap.ConvertToImage();
}

// The window tests of a family whose control frame holds one panel: units as they answer after
// discovery, their frames and panels, and the MUTE press as the button makes it.
template <class FrameT, class DataT>
class PanelFrameTest : public FamilyWindowTest {
protected:
    // Connected, unlocked, named, with a preset.
    CDeviceNode* AnsweringUnit(int id, int type, const wxString& name) {
        CDeviceNode* node = frame->AddDeviceNode(id, true, false, false, type);
        if (DataT* data = dynamic_cast<DataT*>(node->GetData())) {
            data->SetAccessLevel(3);
            data->SetLocked(false);
            data->config.name.SetName(name);
            data->SetPresetName("Concert");
        }
        return node;
    }
    static DataT& Data(CDeviceNode* node) { return *dynamic_cast<DataT*>(node->GetData()); }
    static FrameT* FrameOf(CDeviceNode* node) { return dynamic_cast<FrameT*>(node->GetControlFrame()); }
    static auto* PanelOf(CDeviceNode* node) { return FrameOf(node)->GetPanel(); }
    static void Click(wxWindow* panel, int id, int toggle = 0) { PressButton(panel, id, toggle); }
    // Its toggle state flips first.
    static void PressMute(CDeviceNode* node, int control) {
        zwxCheckButton* b = PanelOf(node)->MuteButton(control);
        b->SetValue(!b->GetValue());
        Click(PanelOf(node), b->GetId(), b->GetValue());
    }
};

class FamilyOnlineE2E : public OnlineE2E {
protected:
    std::unique_ptr<DevsimProcess> sim;

    virtual void RegisterWindows() = 0;

    void SetUp() override {
        OnlineE2E::SetUp();
        RegisterLoudspeakerNodeRows();
        ClearDeviceDialogBuilders();
        RegisterWindows();
        settings.deviceCountWarning = 0;
    }
    void TearDown() override {
        if (frame) {
            wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
            frame->OnOffline(off);
        }
        sim.reset();
        ClearDeviceDialogBuilders();
        OnlineE2E::TearDown();
        NodeFactory::ClearRegistrations();
    }
    // Asks the simulator `command` until its answer holds `text`, the application running meanwhile.
    bool SimulatorSays(const std::string& command, const std::string& text) {
        return PumpUntil([&] { return sim->Command(command) && sim->WaitFor(text, 0.05); }, 10);
    }
    // "get NODE PAGE REG" as the simulator answers it when the device holds `value`.
    bool DeviceHolds(int node, int page, int reg, int value) {
        char held[96];
        std::snprintf(held, sizeof held, "node %d: page 0x%04X register %d holds %d ", node, page, reg, value);
        return SimulatorSays("get " + std::to_string(node) + " " + std::to_string(page) + " " + std::to_string(reg),
                             held);
    }
    // The application has found `count` devices, named those of `named`, and its progress is closed.
    bool DevicesFound(size_t count, const std::vector<int>& named, int seconds = 40) {
        return PumpUntil(
            [&] {
                if (size_t(frame->Devices().GetCount()) != count || frame->IsProgressOpen()) return false;
                for (int id : named)
                    if (frame->Devices().FindNode(id)->GetDeviceName().empty()) return false;
                return true;
            },
            seconds);
    }
    // Ctrl+Shift+R on the active unit, its memory-reset dialog answered RESET.
    void ResetActiveUnitByKey(ModalDriver& modal) {
        modal.answer = [](wxDialog* d) {
            wxCommandEvent reset(wxEVT_BUTTON, VornResetPanel::ID_RESET);
            d->GetEventHandler()->ProcessEvent(reset);
            return d->GetReturnCode();
        };
        wxCommandEvent key(wxEVT_MENU, MainFrame::ID_HOTKEY_RESET);
        frame->OnResetHotKey(key);
    }
    // Opens the node's frame as a double click on its tree item does.
    void OpenFromTree(CDeviceNode* node) {
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, frame->GetTree(), wxTreeItemId(node->GetTreeItem()));
        frame->GetTree()->GetEventHandler()->ProcessEvent(activate);
    }
};

}  // namespace kframe
