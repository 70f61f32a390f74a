// Bases of a device family's window tests: a main frame whose nodes write through the recording
// send path, or one online beside the real daemon and simulator. The family registers its
// windows; the base builds, shows and tears down in the right order.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/nodefactory_rows.h"
#include "model/nodefactory.h"
#include "tests/app/online_fixture.h"
#include "tests/model/nodefakes.h"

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
    // Opens the node's frame as a double click on its tree item does.
    void OpenFromTree(CDeviceNode* node) {
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, frame->GetTree(), wxTreeItemId(node->GetTreeItem()));
        frame->GetTree()->GetEventHandler()->ProcessEvent(activate);
    }
};

}  // namespace kframe
