// The Setup page's pieces of both processors under the virtual display, with the recording send
// path: the channel names, the routing box and the signal-path picture painted into memory.
#include <cstdlib>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/tqdata.h"
#include "processor/ctrl_frame.h"
#include "processor/page_events.h"
#include "processor/setup_panels.h"
#include "tests/app/family_fixture.h"
#include "tests/support/screenshot.h"

using namespace kframe;

namespace {

class TqSetupPiecesTest : public PanelFrameTest<ProcessorFrame, CTqDeviceData> {
protected:
    wxFrame* host = nullptr;
    std::vector<std::pair<wxString, int>> names;
    int routingEvents = 0;

    void RegisterWindows() override { RegisterProcessorWindows(); }
    void TearDown() override {
        if (host) host->Destroy();
        Pump();
        PanelFrameTest::TearDown();
    }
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
    template <class W>
    W* Place(W* w) {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        s->Add(w);
        host->SetSizerAndFit(s);
        host->Show();
        Pump();
        return w;
    }
    static void Enter(wxTextCtrl* field, const wxString& text) {
        field->SetValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
        e.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(e);
    }
    static void Leave(wxWindow* field) {
        wxFocusEvent e(wxEVT_KILL_FOCUS, field->GetId());
        e.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(e);
    }
    static bool Near(const wxColour& a, const wxColour& b) {
        return std::abs(a.Red() - b.Red()) < 24 && std::abs(a.Green() - b.Green()) < 24 && std::abs(a.Blue() - b.Blue()) < 24;
    }
    static void Choose(wxComboBox* box, int item) {
        box->SetSelection(item);
        wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(item);
        box->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(TqSetupPiecesTest, NameTakenOverOnEnterAndOnLeavingAnEditedField) {
    CDeviceNode* node = Unit(65);
    auto* panel = Place(new TqChannelName(host, node, 3));
    wxTextCtrl* out1 = panel->Field(2);
    EXPECT_EQ(out1->GetId(), 10328);
    Enter(out1, "Lower1");
    EXPECT_EQ(Data(node).outputs[0].name.GetName(), "Lower1      ");
    EXPECT_EQ(out1->GetValue(), "Lower1");
    EXPECT_EQ(writes(), (std::vector<std::string>{"SendChannelName 3 1 0"}));
    EXPECT_EQ(names, (std::vector<std::pair<wxString, int>>{{"OUTCHNAME", 128}}));
    // Leaving it unchanged sends nothing; Enter again sends again; an edit then leaving sends.
    Leave(out1);
    EXPECT_EQ(writes().size(), 1u);
    Enter(out1, "Lower1");
    EXPECT_EQ(writes().size(), 2u);
    panel->Field(1)->SetValue("   ");
    panel->Field(1)->MarkDirty();
    Leave(panel->Field(1));
    EXPECT_EQ(writes().back(), "SendChannelName 3 0 1");
    EXPECT_EQ(panel->Field(1)->GetValue(), "");
    EXPECT_EQ(names.back(), (std::pair<wxString, int>{"INCHNAME", 1}));
    // A refresh of another part leaves the fields alone.
    Data(node).outputs[0].name.SetName("Sub");
    panel->UpdateControls(3, 17, 2, 0);
    EXPECT_EQ(out1->GetValue(), "Lower1");
    panel->UpdateControls(3, 17, 1, 0);
    EXPECT_EQ(out1->GetValue(), "Sub");
    EXPECT_TRUE(panel->Field(7)->IsShown());
    SaveTestPicture(GrabScreen(host->GetScreenRect()), "tq53_channel_names.png");
}

TEST_F(TqSetupPiecesTest, FourOutputModelAndBootModeRows) {
    CDeviceNode* node = Unit(64);
    node->SetBootMode(true);
    auto* panel = Place(new TqChannelName(host, node, 3));
    for (int row : {6, 7}) {
        EXPECT_FALSE(panel->Field(row)->IsShown()) << row;
        EXPECT_FALSE(panel->Label(row)->IsShown()) << row;
    }
    Data(node).outputs[4].name.SetName("Five");
    panel->UpdateControls(3, 21, 1, 0);
    EXPECT_EQ(panel->Field(6)->GetValue(), "");
    for (int row = 0; row < 6; ++row) EXPECT_FALSE(panel->Field(row)->IsEnabled()) << row;
    EXPECT_TRUE(panel->Label(0)->IsShown());
    EXPECT_FALSE(panel->Label(2)->IsShown());
}

TEST_F(TqSetupPiecesTest, RoutingBoxWritesAndShowsTheStoredSources) {
    CDeviceNode* node = Unit(65);
    Data(node).outputs[1].routing.source.value = 3;  // no item
    auto* panel = Place(new Tq53RoutingPanel(host, node));
    const int ids[] = {10194, 10195, 10196, 10197, 10198, 10199};
    for (int m = 0; m < 6; ++m) EXPECT_EQ(panel->OutputSelector(m)->GetId(), ids[m]);
    EXPECT_EQ(panel->InputSourceSelector()->GetId(), 10273);
    EXPECT_EQ(panel->OutputSelector(1)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Data(node).outputs[1].routing.source.value, 3);
    Choose(panel->InputSourceSelector(), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 3 1 32 1 1 1"}));
    EXPECT_EQ(Data(node).inputs[0].routing.source.value, 1);
    EXPECT_EQ(Data(node).inputs[1].routing.source.value, 1);
    EXPECT_EQ(routingEvents, 1);
    Choose(panel->OutputSelector(2), 2);
    EXPECT_EQ(Data(node).outputs[2].routing.source.value, 2);
    EXPECT_EQ(writes().size(), 2u);
    EXPECT_EQ(routingEvents, 2);
    // A protected preset: the outputs shown but fixed, the input source still free.
    Data(node).SetPresetType(9);
    panel->UpdateControls();
    EXPECT_TRUE(panel->OutputSelector(0)->IsShown());
    EXPECT_FALSE(panel->OutputSelector(0)->IsEnabled());
    EXPECT_TRUE(panel->InputSourceSelector()->IsEnabled());
    SaveTestPicture(GrabScreen(host->GetScreenRect()), "tq53_routing_box.png");
}

TEST_F(TqSetupPiecesTest, Tq51RoutingBoxHasFourOutputsAndNoInputSource) {
    CDeviceNode* node = Unit(64);
    auto* panel = Place(new Tq51RoutingPanel(host, node));
    EXPECT_EQ(panel->InputSourceSelector(), nullptr);
    EXPECT_EQ(panel->OutputSelector(3)->GetId(), 10187);
    Choose(panel->OutputSelector(3), 1);
    const CBaseData& src = Data(node).outputs[3].routing.source;
    EXPECT_EQ(writes(), (std::vector<std::string>{wxString::Format("WriteParameter 3 %d %d 1 %d 1", src.vscp.page,
                                                                   src.vscp.reg, src.vscp.size).ToStdString()}));
}

TEST_F(TqSetupPiecesTest, SignalPathsPaintedAtTheirSize) {
    for (int type : {64, 65}) {
        CDeviceNode* node = Unit(type, type);
        Data(node).outputs[0].routing.source.value = 1;
        Data(node).config.param[CTqconfig::kInputRouting].value = 1;
        TqSignalPath* path = type == 64 ? static_cast<TqSignalPath*>(new TQ51LayoutWithRouting(host, node))
                                        : new TQ53LayoutWithRouting(host, node);
        Place(path);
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
        EXPECT_TRUE(Near(Pixel(image, 520, g.outputRows[0]), fore)) << type;
        EXPECT_FALSE(Near(Pixel(image, 470, g.outputRows[0]), fore)) << type;
        // The chain pictures sit on the rows.
        EXPECT_NE(Pixel(image, g.outputPicture + 20, g.outputRows[0]), path->GetBackgroundColour()) << type;
        wxBitmap shot(image);
        SaveTestPicture(shot, type == 64 ? "tq51_signal_path.png" : "tq53_signal_path.png");
        // A resize alone keeps the layout.
        path->SetClientSize(440, 150);
        EXPECT_EQ(path->Geometry().ux, 22);
        host->Destroy();
        host = nullptr;
        Pump();
    }
}

}  // namespace
