// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/app.h>
#include "app/panel_env_wx.h"
#include "app/zendalapp.h"
#include "model/files/options.h"
#include "tests/model/files/scratchdir.h"

// The application object reads and writes its files in the working directory and home.
class PanelEnvWx : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        const char* home = std::getenv("HOME");
        // The value is copied into a string because the later setenv may invalidate getenv's
        // pointer, and a null pointer cannot initialise a std::string.
        oldHome_ = home ? home : "";
        ::setenv("HOME", dir_.c_str(), 1);
        ASSERT_EQ(::mkdir("Resources", 0755), 0);
        // Read before the construction below, because a wxApp makes itself the global instance as
        // it is constructed.
        saved_ = wxApp::GetInstance();
        app_ = new ZendalApp;
        wxApp::SetInstance(saved_);
    }
    void TearDown() override {
        // If the mkdir assertion in SetUp fails, TearDown still runs with app_ null, which delete
        // accepts.
        delete app_;
        wxApp::SetInstance(saved_);  // the application object's destruction clears the global one
        ::setenv("HOME", oldHome_.c_str(), 1);
        ScratchDir::TearDown();
    }
    wxAppConsole* saved_ = nullptr;
    ZendalApp* app_ = nullptr;
    std::string oldHome_;
};

TEST_F(PanelEnvWx, AnswersFromTheApplicationsSettingsOptionsAndClipboard) {
    WxPanelEnv env(*app_);
    EXPECT_EQ(env.EditPanelBackground(), (RgbColour{24, 66, 122}));
    EXPECT_EQ(env.EditPanelForeground(), (RgbColour{207, 207, 207}));
    // Changed after env was built: the background must go from 24, 66, 122 to 10, 20, 30, so env
    // cannot answer from values copied at construction.
    for (auto& e : app_->settings.colours)
        if (e.name == "Edit Panel") e.background = wxColour(10, 20, 30);
    app_->settings.filterShapeMode = 1;
    app_->settings.gainDrag = 0;
    app_->onlineFlag = 1;
    EXPECT_EQ(env.EditPanelBackground(), (RgbColour{10, 20, 30}));
    EXPECT_EQ(env.FilterShapeMode(), 1);
    EXPECT_FALSE(env.GainDrag());
    EXPECT_TRUE(env.IsOnline());
    // Comparing addresses demands the application's own options object; an equal copy would fail.
    EXPECT_EQ(&env.Options(), &app_->options);

    ASSERT_TRUE(env.PutBlock("processor peq", "<peq/>"));
    wxString text;
    // Only the peq block was put, so asking for another format must fail.
    EXPECT_FALSE(env.GetBlock("processor deq", text));
    ASSERT_TRUE(env.GetBlock("processor peq", text));
    EXPECT_EQ(text, "<peq/>");
    EXPECT_FALSE(env.PutBlock("no such format", "<x/>"));
}
