// SPDX-License-Identifier: MIT
// Base of a family's edit-dialog window tests: units built from the family's templates that
// write through the recording send path, the dialog opened on one, its tabs, fields and close.
// The family says how its rows are registered, where a node's data is and how its dialog is built.
#pragma once
#include "tests/support/field_events.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/textctrl.h>
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"

namespace editfix {

// Family: Dialog, DataT, RegisterRows(), DataOf(node), Build(node), Prepare(data), kId, kName.
template <class Family>
class EditDialogTest : public ::testing::Test {
protected:
    using Dialog = typename Family::Dialog;
    using DataT = typename Family::DataT;

    FakePanelEnv env;
    FakeServices services;
    nodefakes::FakeHost host;
    std::vector<std::unique_ptr<CDeviceNode>> nodes;
    Dialog* dialog = nullptr;

    void SetUp() override {
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        Family::RegisterRows();
    }
    void TearDown() override {
        if (dialog) dialog->Destroy();
        Pump();
        nodes.clear();
        NodeFactory::ClearRegistrations();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    void Options(bool advanced, int level) {
        for (COptions* o : {&env.options, &host.options}) {
            o->advanced = advanced ? 1 : 0;
            o->advancedLevel = level;
        }
    }
    // A connected unit with a name, editable at the highest access level.
    CDeviceNode* Unit(int type, int id = Family::kId, bool boot = false) {
        nodes.push_back(std::make_unique<CDeviceNode>(&host, false, type, id));
        CDeviceNode* node = nodes.back().get();
        node->SetConnected(true);
        node->SetBootMode(boot);
        if (DataT* data = Family::DataOf(*node)) {
            data->SetAccessLevel(3);
            data->config.name.SetName(Family::kName);
            Family::Prepare(*data);
        }
        return node;
    }
    Dialog* Open(CDeviceNode* node) {
        if (dialog) dialog->Destroy();
        dialog = dynamic_cast<Dialog*>(Family::Build(*node));
        return dialog;
    }
    static DataT& Data(CDeviceNode* node) { return *Family::DataOf(*node); }
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    static std::string W(int id, int reg, int v) { return nodefakes::Fmt("WriteControlRegister %d %d %d", id, reg, v); }

    std::vector<std::string> Tabs() const {
        std::vector<std::string> tabs;
        for (size_t i = 0; i < dialog->GetNotebook()->GetPageCount(); ++i)
            tabs.push_back(dialog->GetNotebook()->GetPageText(i).ToStdString());
        return tabs;
    }
    // Every value field of a window, as it shows now.
    static std::vector<std::string> Fields(wxWindow* window) {
        std::vector<std::string> texts;
        for (wxWindow* child : window->GetChildren()) {
            if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<zwxValueField*>(child))
                texts.push_back(FieldText(child).ToStdString());
            for (const std::string& t : Fields(child)) texts.push_back(t);
        }
        return texts;
    }
    // A layout measured once (`measuring` pages built as the first dialog opened): a later dialog
    // of the same layout, `changeValues` changing values only (fields keep their size), takes the
    // room measured, builds one page, and its sizing pages fill that room as they did.
    template <class Page>
    void ExpectTheLaterDialogTakesTheRoom(CDeviceNode* node, const std::vector<Page>& sizing, int measuring,
                                          const std::function<void()>& changeValues) {
        ASSERT_NE(Open(node), nullptr);
        EXPECT_EQ(dialog->BuiltPageCount(), measuring);
        const wxSize measured = dialog->GetSize();
        std::vector<wxSize> pages;
        for (Page page : sizing) pages.push_back(dialog->GetPage(page)->GetBestSize());
        changeValues();
        ASSERT_NE(Open(node), nullptr);
        EXPECT_EQ(dialog->BuiltPageCount(), 1);
        EXPECT_EQ(dialog->GetSize(), measured);
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(dialog->BuildPage(sizing[i])->GetBestSize(), pages[i]) << "page " << i;
    }
    // Every page of `pages`, shown in turn, has the room it asks for in the dialog as it opened:
    // the pages the dialog is sized by are enough for all of them.
    template <class Page>
    void ExpectEveryPageFits(const std::vector<Page>& pages) {
        const wxSize opened = dialog->GetSize();
        for (Page page : pages) {
            ASSERT_TRUE(dialog->SelectPage(page));
            wxWindow* shown = dialog->GetPage(page);
            ASSERT_NE(shown, nullptr);
            dialog->Layout();
            // The tab's own area, not the page's: a page the tab cannot hold is as large as it
            // asks inside a scroll area.
            wxAuiNotebook* book = dialog->GetNotebook();
            const wxSize best = shown->GetBestSize(), has = book->GetPage(size_t(book->GetSelection()))->GetClientSize();
            EXPECT_GE(has.x, best.x) << "page " << int(page);
            EXPECT_GE(has.y, best.y) << "page " << int(page);
        }
        EXPECT_EQ(dialog->GetSize(), opened);
    }
    // Each of `changes` changes what the pages show: the next dialog measures anew, and the one
    // after the last takes the room then measured.
    void ExpectEachChangeMeasuredAnew(CDeviceNode* node, const std::vector<std::function<void()>>& changes,
                                      int measuring) {
        for (const auto& change : changes) {
            change();
            ASSERT_NE(Open(node), nullptr);
            EXPECT_EQ(dialog->BuiltPageCount(), measuring);
        }
        const wxSize changed = dialog->GetSize();
        ASSERT_NE(Open(node), nullptr);
        EXPECT_EQ(dialog->BuiltPageCount(), 1);
        EXPECT_EQ(dialog->GetSize(), changed);
    }
    void Close() {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
        close.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(close);
    }
};

}  // namespace editfix
