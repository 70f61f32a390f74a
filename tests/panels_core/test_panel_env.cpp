// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/filename.h>
#include "model/files/options.h"
#include "panels/core/panel_env.h"
#include "tests/support/fake_panel_env.h"

// Checks that PanelEnv answers with fixed colours, offline and with failing dialogs and block
// transfers until an environment is installed, and falls back to that once it is gone.
TEST(PanelEnv, SilentDefaultUntilInstalledAndAfterRemoval) {
    EXPECT_EQ(PanelEnv().EditPanelBackground(), (RgbColour{24, 66, 122}));
    EXPECT_EQ(PanelEnv().EditPanelForeground(), (RgbColour{207, 207, 207}));
    EXPECT_FALSE(PanelEnv().IsOnline());
    EXPECT_EQ(PanelEnv().AskOpenFile("Load", "*.peq", "/tmp"), "");
    wxString text = "kept";
    EXPECT_FALSE(PanelEnv().PutBlock("processor peq", "<x/>"));
    EXPECT_FALSE(PanelEnv().GetBlock("processor peq", text));
    // A failed GetBlock must leave the caller's text as it was.
    EXPECT_EQ(text, "kept");
    {
        // Constructing the fake installs it and leaving the scope removes it, hence the inner
        // braces.
        FakePanelEnv fake;
        fake.background = {1, 2, 3};
        fake.online = true;
        EXPECT_EQ(PanelEnv().EditPanelBackground(), (RgbColour{1, 2, 3}));
        EXPECT_TRUE(PanelEnv().IsOnline());
        EXPECT_TRUE(PanelEnv().PutBlock("processor xov", "<doc/>"));
        EXPECT_FALSE(PanelEnv().GetBlock("processor peq", text));  // another kind's format
        EXPECT_TRUE(PanelEnv().GetBlock("processor xov", text));
        EXPECT_EQ(text, "<doc/>");
    }
    EXPECT_FALSE(PanelEnv().IsOnline());
}

TEST(PanelEnv, PresetFolderIsTheWorkingFolders) {
    // Built from the current folder, so the check holds wherever the tests are started.
    EXPECT_EQ(ProcessorPresetFolder(), wxFileName::GetCwd() + "/Processor Preset");
}
