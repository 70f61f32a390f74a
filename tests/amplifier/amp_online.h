// SPDX-License-Identifier: MIT
// The amplifier end-to-end tests' start: the family's windows registered, and a simulated WM6.2
// at node 4 online and found in the tree.
#pragma once
#include "amplifier/core/ctrlview.h"
#include "amplifier/ctrl_frame.h"
#include "amplifier/edit_dialog.h"
#include "model/families/kabdata.h"
#include "tests/app/family_fixture.h"

class AmpOnlineE2E : public kframe::FamilyOnlineE2E {
protected:
    void RegisterWindows() override {
        RegisterAmplifierNodeRows();
        RegisterAmplifierWindows();
        RegisterAmplifierEditDialogs();
    }
    // `verbose`: the simulator tells what it was sent, for tests that wait on its log.
    void OnlineWm62(CDeviceNode*& node, CKabdspDeviceData*& data, bool verbose = false) {
        BuildOnline(0);
        frame->SetSize(1280, 800);
        frame->Show();
        std::vector<std::string> args = GoOnlineForSimulator({"4:71,name=Sides"});
        ASSERT_FALSE(args.empty());
        if (verbose) args.insert(args.begin(), "-v");
        sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
        ASSERT_TRUE(DevicesFound(1, {4})) << "devices found: " << frame->Devices().GetCount();
        node = frame->Devices().FindNode(4);
        data = kabcore::AmplifierData(*node);
        ASSERT_NE(data, nullptr);
    }
};
