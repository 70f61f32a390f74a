// SPDX-License-Identifier: MIT
// The Setup page's parts of both processors under the virtual display, with the recording send
// path: the channel names, the routing box and the signal-path picture painted into memory.
#include <cstdlib>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/families/tqdata.h"
#include "presets/ganging_panel.h"
#include "processor/ctrl_frame.h"
#include "processor/page_events.h"
#include "processor/properties_dialog.h"
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include "processor/setup_panels.h"
#include "tests/app/family_fixture.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/field_events.h"
#include "tests/support/screenshot.h"

using namespace kframe;

namespace {

// Places one panel at a time in a plain host frame, works it through field and selector events,
// and compares what is stored in the unit's data, what the recorded writes() contain and which
// events reach the host. Unit() has to run before a panel is made, because it creates the host,
// subscribes to the events and empties writes(). The dialog tests further down build on the same
// units but open the complete properties dialog on the main frame, and answer its questions in
// advance through services.answers.
class TqSetupPanelsTest : public PanelFrameTest<ProcessorFrame, CTqDeviceData> {
protected:
    wxFrame* host = nullptr;
    std::vector<std::pair<wxString, int>> names;
    int routingEvents = 0;

    void RegisterWindows() override { RegisterProcessorWindows(); }
    // Destroying a top-level window only queues it for deletion, so Pump runs before the base
    // class takes the rest down. The host's handlers use this fixture and must be gone before it
    // is.
    void TearDown() override {
        if (host) host->Destroy();
        Pump();
        PanelFrameTest::TearDown();
    }
    // Each call replaces host without destroying the old one, so a test that needs two units has
    // to remove the first host itself. The id is the first number in the recorded commands. The
    // recording is emptied before a panel exists, so whatever a panel sent while being built would
    // show up in the exact comparisons.
    CDeviceNode* Unit(int type, int id = 3) {
        CDeviceNode* node = AnsweringUnit(id, type, "Hall");
        Data(node).SetPresetType(3);
        host = new wxFrame(frame, wxID_ANY, "setup");
        host->Bind(EVT_TQ_CHANNEL_NAME_CHANGED, [this](wxCommandEvent& e) { names.push_back({e.GetString(), e.GetInt()}); });
        for (auto t : {EVT_TQ51_ROUTING_CHANGED, EVT_TQ53_ROUTING_CHANGED})
            host->Bind(t, [this](wxCommandEvent&) { ++routingEvents; });
        writes().clear();
        return node;
    }
    // The panel must have been created with host as its parent, since a sizer only lays out
    // children of its own window. The host shrinks to fit the panel, and the pointer comes back
    // with its own type so that the call can wrap the `new`.
    template <class W>
    W* Place(W* w) {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        s->Add(w);
        host->SetSizerAndFit(s);
        host->Show();
        Pump();
        return w;
    }
    static void Enter(wxTextCtrl* field, const wxString& text) { TypeAndEnter(field, text); }
    static void Leave(wxWindow* field) { LeaveField(field); }
    // Each colour part may differ by up to 23, so slight shading at the edge of a line still
    // counts as the line's colour.
    static bool Near(const wxColour& a, const wxColour& b) {
        return std::abs(a.Red() - b.Red()) < 24 && std::abs(a.Green() - b.Green()) < 24 && std::abs(a.Blue() - b.Blue()) < 24;
    }
};

TEST_F(TqSetupPanelsTest, NameTakenOverOnEnterAndOnLeavingAnEditedField) {
    CDeviceNode* node = Unit(65);
    auto* panel = Place(new TqChannelName(host, node, 3));
    // The two inputs take rows 0 and 1, so row 2 is output 1 and output m stands in row m + 1.
    wxTextCtrl* out1 = panel->Field(2);
    EXPECT_EQ(out1->GetId(), 10328);
    Enter(out1, "Lower1");
    EXPECT_EQ(Data(node).outputs[0].name.GetName(), "Lower1      ");
    EXPECT_EQ(out1->GetValue(), "Lower1");
    // After the unit's id come 1 for an output or 0 for an input, and then the channel counted
    // from 0. Input 2 is therefore sent as 3 0 1 further down.
    EXPECT_EQ(writes(), (std::vector<std::string>{"SendChannelName 3 1 0"}));
    EXPECT_EQ(names, (std::vector<std::pair<wxString, int>>{{"OUTCHNAME", 128}}));
    // Leaving it unchanged sends nothing; Enter again sends again; an edit then leaving sends.
    Leave(out1);
    EXPECT_EQ(writes().size(), 1u);
    Enter(out1, "Lower1");
    EXPECT_EQ(writes().size(), 2u);
    panel->Field(1)->SetValue("   ");
    // SetValue clears the modified mark of a wx text field, so the mark is set by hand. Without
    // it, leaving the field would count as leaving it unchanged and nothing would be sent.
    panel->Field(1)->MarkDirty();
    Leave(panel->Field(1));
    EXPECT_EQ(writes().back(), "SendChannelName 3 0 1");
    EXPECT_EQ(panel->Field(1)->GetValue(), "");
    EXPECT_EQ(names.back(), (std::pair<wxString, int>{"INCHNAME", 1}));
    // A refresh of another part leaves the fields alone.
    Data(node).outputs[0].name.SetName("Sub");
    // Only the third argument differs between this call and the next: with 2 the field keeps
    // Lower1, with 1 it takes over the stored Sub.
    panel->UpdateControls(3, 17, 2, 0);
    EXPECT_EQ(out1->GetValue(), "Lower1");
    panel->UpdateControls(3, 17, 1, 0);
    EXPECT_EQ(out1->GetValue(), "Sub");
    EXPECT_TRUE(panel->Field(7)->IsShown());
    ASSERT_TRUE(PumpUntilPainted({host, panel}));
    EXPECT_TRUE(SaveTestPicture(GrabScreen(host->GetScreenRect()), "tq53_channel_names.png"));
}

TEST_F(TqSetupPanelsTest, FourOutputModelAndBootModeRows) {
    CDeviceNode* node = Unit(64);
    node->SetBootMode(true);
    auto* panel = Place(new TqChannelName(host, node, 3));
    // Two inputs and four outputs fill rows 0 to 5, which leaves these two rows without a channel.
    for (int row : {6, 7}) {
        EXPECT_FALSE(panel->Field(row)->IsShown()) << row;
        EXPECT_FALSE(panel->Label(row)->IsShown()) << row;
    }
    // The data has room for a fifth output even on this model. Its name belongs to the hidden row
    // 6 and must not be filled in by the refresh.
    Data(node).outputs[4].name.SetName("Five");
    panel->UpdateControls(3, 21, 1, 0);
    EXPECT_EQ(panel->Field(6)->GetValue(), "");
    for (int row = 0; row < 6; ++row) EXPECT_FALSE(panel->Field(row)->IsEnabled()) << row;
    EXPECT_TRUE(panel->Label(0)->IsShown());
    EXPECT_FALSE(panel->Label(2)->IsShown());
}

TEST_F(TqSetupPanelsTest, RoutingBoxWritesAndShowsTheStoredSources) {
    CDeviceNode* node = Unit(65);
    Data(node).outputs[1].routing.source.value = 3;  // no item
    auto* panel = Place(new Tq53RoutingPanel(host, node));
    const int ids[] = {10194, 10195, 10196, 10197, 10198, 10199};
    for (int m = 0; m < 6; ++m) EXPECT_EQ(panel->OutputSelector(m)->GetId(), ids[m]);
    EXPECT_EQ(panel->InputSourceSelector()->GetId(), 10273);
    EXPECT_EQ(panel->OutputSelector(1)->GetSelection(), wxNOT_FOUND);
    // A source without an item leaves the selector empty, and showing it must not change the
    // stored value.
    EXPECT_EQ(Data(node).outputs[1].routing.source.value, 3);
    ChooseItem(panel->InputSourceSelector(), 1);
    // The numbers are the unit's id, page, register, value and size, followed by a 1. One write is
    // enough for the shared input source, yet the program's data is changed for both inputs, as
    // the next two lines check.
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 3 1 32 1 1 1"}));
    EXPECT_EQ(Data(node).inputs[0].routing.source.value, 1);
    EXPECT_EQ(Data(node).inputs[1].routing.source.value, 1);
    EXPECT_EQ(routingEvents, 1);
    ChooseItem(panel->OutputSelector(2), 2);
    EXPECT_EQ(Data(node).outputs[2].routing.source.value, 2);
    EXPECT_EQ(writes().size(), 2u);
    EXPECT_EQ(routingEvents, 2);
    // A protected preset: the outputs shown but fixed, the input source still free.
    Data(node).SetPresetType(9);
    panel->UpdateControls();
    EXPECT_TRUE(panel->OutputSelector(0)->IsShown());
    EXPECT_FALSE(panel->OutputSelector(0)->IsEnabled());
    EXPECT_TRUE(panel->InputSourceSelector()->IsEnabled());
    ASSERT_TRUE(PumpUntilPainted({host, panel}));
    EXPECT_TRUE(SaveTestPicture(GrabScreen(host->GetScreenRect()), "tq53_routing_box.png"));
}

TEST_F(TqSetupPanelsTest, Tq51RoutingBoxHasFourOutputsAndNoInputSource) {
    CDeviceNode* node = Unit(64);
    auto* panel = Place(new Tq51RoutingPanel(host, node));
    EXPECT_EQ(panel->InputSourceSelector(), nullptr);
    EXPECT_EQ(panel->OutputSelector(3)->GetId(), 10187);
    ChooseItem(panel->OutputSelector(3), 1);
    const CBaseData& src = Data(node).outputs[3].routing.source;
    // The expected command is put together from the address stored with the value itself, so this
    // checks that the selector writes to the register of output 4 and not of another output.
    EXPECT_EQ(writes(), (std::vector<std::string>{wxString::Format("WriteParameter 3 %d %d 1 %d 1", src.vscp.page,
                                                                   src.vscp.reg, src.vscp.size).ToStdString()}));
}

TEST_F(TqSetupPanelsTest, SignalPathsPaintedAtTheirSize) {
    for (int type : {64, 65}) {
        CDeviceNode* node = Unit(type, type);
        Data(node).outputs[0].routing.source.value = 1;
        Data(node).config.param[CTqconfig::kInputRouting].value = 1;
        TqSignalPath* path = type == 64 ? static_cast<TqSignalPath*>(new TQ51LayoutWithRouting(host, node))
                                        : new TQ53LayoutWithRouting(host, node);
        Place(path);
        // The size is set before UpdateRouting, which works out the geometry read below. The
        // smaller size given at the end is not followed by that call, and ux stays at 22.
        path->SetClientSize(880, 300);
        path->UpdateRouting();
        const tqcore::SignalPathGeometry g = path->Geometry();
        EXPECT_EQ(g.uy, type == 64 ? 15 : 7);
        EXPECT_EQ(g.outputStart[0], 506);  // input B
        EXPECT_EQ(wxString(g.labels[0]), type == 64 ? "A" : "L");
        const wxImage image = Painted(path);
        const wxColour fore = path->GetForegroundColour();
        // Bus B runs between the input rows; output 1 starts on it, not on bus A.
        EXPECT_TRUE(Near(Pixel(image, 506, g.rowA + g.uy), fore)) << type << " " << Pixel(image, 506, g.rowA + g.uy).GetAsString() << fore.GetAsString();
        // Output 1 starts at x = 506, so its row is drawn at 520 but still empty at 470.
        EXPECT_TRUE(Near(Pixel(image, 520, g.outputRows[0]), fore)) << type;
        EXPECT_FALSE(Near(Pixel(image, 470, g.outputRows[0]), fore)) << type;
        // The chain pictures sit on the rows.
        EXPECT_NE(Pixel(image, g.outputPicture + 20, g.outputRows[0]), path->GetBackgroundColour()) << type;
        wxBitmap shot(image);
        SaveTestPicture(shot, type == 64 ? "tq51_signal_path.png" : "tq53_signal_path.png");
        // A resize alone keeps the layout.
        path->SetClientSize(440, 150);
        EXPECT_EQ(path->Geometry().ux, 22);
        // The next pass makes a new host, and TearDown destroys whatever host points to. Clearing
        // the pointer keeps this frame from being destroyed a second time after the last pass.
        host->Destroy();
        host = nullptr;
        Pump();
    }
}

struct TqPropertiesCase;

class TqPropertiesDialogTest : public TqSetupPanelsTest {
protected:
    void CheckPagesAndPictures(const TqPropertiesCase& c);
    TqPropertiesDialog* dialog = nullptr;
    void TearDown() override {
        if (dialog) dialog->Destroy();
        Pump();
        TqSetupPanelsTest::TearDown();
    }
    // Type 65 gets the Tq53 dialog, any other type the Tq51 one. The result is null if no dialog
    // of this class was built. Writes made during the building are dropped, so the tests see only
    // those caused by what they do next.
    TqPropertiesDialog* Open(CDeviceNode* node) {
        dialog = dynamic_cast<TqPropertiesDialog*>(BuildPropertiesDialog(node->GetType() == 65 ? FrameKind::Tq53 : FrameKind::Tq51, frame, *node));
        writes().clear();
        if (dialog) dialog->Show();
        Pump();
        return dialog;
    }
};

// One model per test: each test has a display of its own, so no earlier dialog is in its pictures.
struct TqPropertiesCase {
    int type, id;
    bool group;
};

void TqPropertiesDialogTest::CheckPagesAndPictures(const TqPropertiesCase& c) {
    CDeviceNode* node = Unit(c.type, c.type);
    Data(node).config.param[7].value = 1;  // register 50: post-mute
    ASSERT_NE(Open(node), nullptr) << c.type;
    EXPECT_EQ(dialog->GetId(), c.id);
    EXPECT_EQ(dialog->GetTitle(), "Setup Properties ");
    ASSERT_EQ(dialog->Notebook()->GetPageCount(), 3u);
    EXPECT_EQ(dialog->Notebook()->GetPageText(0), "Routing");
    EXPECT_EQ(dialog->Notebook()->GetPageText(1), "Ganging");
    EXPECT_EQ(dialog->Notebook()->GetPageText(2), "General Properties");
    EXPECT_EQ(dialog->GroupSelector() != nullptr, c.group);
    EXPECT_EQ(dialog->InputSourceSelector() != nullptr, c.group);
    EXPECT_EQ(dialog->MeterChoice()->GetStringSelection(), "Post-Mute");
    // Alone on the screen and painted before each grab.
    dialog->Move(0, 0);
    HideOtherTopWindows(dialog);
    for (int page = 0; page < 3; ++page) {
        // ChangeSelection sends no page-changing events, unlike SetSelection, so the dialog's
        // question about unapplied ganging cannot get in the way of the pictures.
        dialog->Notebook()->ChangeSelection(size_t(page));
        ASSERT_TRUE(PumpUntilPainted({dialog, dialog->Notebook()->GetPage(size_t(page))})) << page;
        EXPECT_TRUE(SaveTestPicture(GrabScreen(dialog->GetScreenRect()),
                                    wxString::Format("tq%d_properties_page%d.png", c.type == 64 ? 51 : 53, page)));
    }
}

// The last value says that this model has neither a group selector nor an input source selector.
TEST_F(TqPropertiesDialogTest, Tq510RegisteredWithItsPagesAndIds) { CheckPagesAndPictures({64, 10003, false}); }

TEST_F(TqPropertiesDialogTest, Tq530RegisteredWithItsPagesAndIds) { CheckPagesAndPictures({65, 10241, true}); }

TEST_F(TqPropertiesDialogTest, NameAndGroupStoredAndSentOnce) {
    CDeviceNode* node = Unit(65);
    Data(node).config.param[CTqconfig::kGroup].value = 40;  // no item
    Open(node);
    EXPECT_EQ(dialog->GroupSelector()->GetSelection(), wxNOT_FOUND);
    wxTextCtrl* name = dialog->NameField();
    // This name fills all 12 characters, so it needs no padding. The shorter Foyer below is shown
    // with its padding, whereas the channel name fields show the text without it.
    Enter(name, "Balcony Left");
    EXPECT_EQ(Data(node).config.name.GetName(), "Balcony Left");
    EXPECT_EQ(name->GetValue(), "Balcony Left");
    Leave(name);
    EXPECT_EQ(writes(), (std::vector<std::string>{"SendDeviceName 3"}));
    Enter(name, "Foyer");
    EXPECT_EQ(name->GetValue(), "Foyer       ");
    writes().clear();
    ChooseItem(dialog->GroupSelector(), 7);
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 3 1 26 7 1 1"}));
    ChooseItem(dialog->GroupSelector(), 0);
    EXPECT_EQ(Data(node).config.param[CTqconfig::kGroup].value, 0);
}

TEST_F(TqPropertiesDialogTest, UnappliedGangingAsksBeforeLeavingAndApplyNoRestores) {
    CDeviceNode* node = Unit(65);
    Open(node);
    wxNotebook* book = dialog->Notebook();
    book->SetSelection(1);
    Pump();
    dialog->GangingPanel(false)->OnCheck(0, 1, true);
    EXPECT_TRUE(dialog->Unapplied(false));
    EXPECT_TRUE(dialog->ApplyButton(false)->IsEnabled());
    // Sends the event that the notebook would send before leaving page 1 and reports whether the
    // dialog allowed it. The page itself does not change, so the same edit can be tried with No
    // and then with Yes.
    auto leave = [book](int to) {
        wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGING, book->GetId(), to, 1);
        e.SetEventObject(book);
        book->GetEventHandler()->ProcessEvent(e);
        return e.IsAllowed();
    };
    services.answers = {false};
    EXPECT_FALSE(leave(2));
    ASSERT_EQ(services.questionIcons.size(), 1u);
    EXPECT_EQ(services.questionIcons[0], IServices::IconWarning);
    services.answers = {true};
    EXPECT_TRUE(leave(0));
    // Yes only permits leaving. The ticked box is neither applied nor thrown away, so Apply stays
    // available.
    EXPECT_TRUE(dialog->ApplyButton(false)->IsEnabled());
    // Close with No stays open.
    services.answers = {false};
    wxCommandEvent close(wxEVT_BUTTON, wxID_CLOSE);
    dialog->OnCloseButton(close);
    EXPECT_TRUE(dialog->IsShown());
    // Taken before the refused Apply, to show that No puts the boxes back to the stored masks and
    // leaves the masks as they were.
    const int32_t before = Data(node).inputGanging.masks[0].value;
    services.answers = {false};
    dialog->ApplyGanging(false);
    EXPECT_FALSE(dialog->ApplyButton(false)->IsEnabled());
    EXPECT_FALSE(dialog->GangingPanel(false)->GetBox(0, 1)->GetValue());
    EXPECT_EQ(Data(node).inputGanging.masks[0].value, before);
    EXPECT_TRUE(writes().empty());
}

TEST_F(TqPropertiesDialogTest, ApplyYesWithGangingOffSendsTheBlockButCopiesNoChannel) {
    CDeviceNode* node = Unit(65);
    Data(node).outputGanging.enable.value = 0;  // enable off
    // Two different levels, so that a copy from output 1 to output 3 would be seen as 11 in place
    // of 22.
    Data(node).outputs[0].level.level.value = 11;
    Data(node).outputs[2].level.level.value = 22;
    options.advanced = 1;
    options.advancedLevel = 2;
    Open(node);
    dialog->GangingPanel(true)->OnCheck(0, 2, true);
    services.answers = {true};
    Data(node).SetPresetState(0);
    dialog->ApplyGanging(true);
    EXPECT_EQ(Data(node).GetPresetState(), 1);  // the block went out as an edit
    // Ticking output 3 in the row of output 1 sets bit 2 of the first mask, and 1 << 2 is 4.
    EXPECT_EQ(Data(node).outputGanging.masks[0].value & 4, 4);
    EXPECT_EQ(Data(node).outputs[2].level.level.value, 22);
    EXPECT_FALSE(dialog->ApplyButton(true)->IsEnabled());
}

TEST_F(TqPropertiesDialogTest, ProtectedPresetAtFactoryLevel) {
    CDeviceNode* node = Unit(65);
    Data(node).SetPresetType(10);
    options.advanced = 1;
    options.advancedLevel = 2;
    Open(node);
    // Even with advanced level 2 the outputs stay locked under this preset type. The meter choice
    // and the input source are not, and a choice there is still sent.
    EXPECT_TRUE(dialog->OutputSelector(0)->IsShown());
    EXPECT_FALSE(dialog->OutputSelector(0)->IsEnabled());
    EXPECT_TRUE(dialog->MeterChoice()->IsEnabled());
    EXPECT_TRUE(dialog->InputSourceSelector()->IsEnabled());
    ChooseItem(dialog->InputSourceSelector(), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 3 1 32 1 1 1"}));
}

}  // namespace
