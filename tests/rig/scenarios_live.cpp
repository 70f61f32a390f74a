// Units at a show: one that stops answering stalls none of the others, and one that leaves the bus
// closes its edit dialog, is named in the status line and darkens its frame until it is back.
#include <atomic>
#include <chrono>
#include <thread>
#include <wx/statusbr.h>
#include "amplifier/core/ctrlview.h"
#include "app/main_frame.h"
#include "comm/commevents.h"
#include "loudspeaker/ctrl_frame.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "panels/output_strips.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kTq51 = 5, kTq53 = 6, kAmp = 7, kSat = 8;

int PanelId(int node) {
    switch (node) {
        case kTq51: return tqcore::TraitsOf(FrameKind::Tq51)->panelId;
        case kTq53: return tqcore::TraitsOf(FrameKind::Tq53)->panelId;
        case kAmp: return kabcore::TraitsOf(FrameKind::Kab7710)->panelId;
        default: return LoudspeakerFrame::kPanelId;
    }
}

// Whether the control panel of node's frame takes input (main thread only, as WaitUntil runs).
bool PanelLive(int node) {
    wxWindow* frame = ControlFrameOf(node);
    wxWindow* panel = frame ? frame->FindWindow(PanelId(node)) : nullptr;
    return panel && panel->IsEnabled();
}

wxString StatusLine() { return Frame()->GetStatusBar()->GetStatusText(0); }   // main thread only
wxString Said() { return OnUi(StatusLine); }
bool PanelLiveNow(int node) { return OnUi([node] { return PanelLive(node); }); }

Match IsEditDialog() {
    return [](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w) != nullptr; };
}
ProcessorEditDialog* EditDialog() { return dynamic_cast<ProcessorEditDialog*>(Find(IsEditDialog())); }

// The live data of one unit as the program takes it in, counted.
class LiveCounter : public wxEventFilter {
public:
    explicit LiveCounter(int node) : m_node(node) { wxEvtHandler::AddFilter(this); }
    ~LiveCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
        if (e.GetEventType() == EVT_NODE_LIVE_DATA && static_cast<wxThreadEvent&>(e).GetInt() == m_node) ++count;
        return Event_Skip;
    }
    std::atomic<int> count{0};

private:
    int m_node;
};

class LiveUse : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices(
            {"5:64,name=Foyer", "6:65,name=Main Hall", "7:70,name=Front", "8:VORN-P01,name=Left"}, kTq51));
        for (int node : {kTq53, kAmp, kSat})
            ASSERT_TRUE(WaitUntil([node] { auto* n = Frame()->Devices().FindNode(node); return n && !n->GetDeviceName().empty(); }, 30))
                << node;
        for (int node : {kSat, kAmp, kTq53, kTq51}) ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        Picture("frames");
    }
    void OpenEdit() {
        ASSERT_TRUE(Click(Inside(ControlFrame(kTq51), ById(tqcore::TraitsOf(FrameKind::Tq51)->editId))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    }
};

// The TQ510 drops every echo: a level typed into its edit dialog waits for the unit's answer
// (about 11 s). Meanwhile the TQ530's live data keeps arriving at its rate, the waiting dialog
// takes no input (Escape does not close it), and no other unit goes offline. Then the unit that
// did not answer is taken offline and the status line names it.
TEST_F(LiveUse, AUnitThatStopsAnsweringStallsNoOther) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    rig::ClickTab([] { return EditDialog()->GetNotebook(); }, "Out");
    const Match strip = [](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLimiterPage*>(d->GetPage(tqcore::EditPage::Out)) : nullptr;
        return page && page->Outputs() > 1 && w == page->GetStrip(1);
    };
    const Match field = Inside(strip, ById(10096));   // output 2's level
    ASSERT_TRUE(Click(field)) << DescribeWindows();
    ASSERT_TRUE(TakesFocus(field)) << "the field took no focus";

    auto* counter = OnUi([] { return new LiveCounter(kTq53); });
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const int normal = counter->count;
    ASSERT_GT(normal, 6) << "the TQ530's live data does not flow";

    ASSERT_TRUE(sim->Command("echo 5 drop"));
    ASSERT_NE(sim->Ask("list", "drops echoes", 5), "") << "the simulator took no command";
    Key('A', wxMOD_CONTROL);
    Type("-6");
    Key(WXK_RETURN);
    const auto start = std::chrono::steady_clock::now();
    const int atStart = counter->count;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Key(WXK_ESCAPE);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Picture("waiting");
    EXPECT_TRUE(OnUi([] { return EditDialog() && EditDialog()->IsModal(); })) << "the waiting dialog took the Escape";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int during = counter->count - atStart;
    EXPECT_GT(during, int(0.7 * normal / 3.0 * seconds)) << during << " live events in " << seconds << " s, "
                                                          << normal << " in 3 s before";

    // The write gives up; the dialog closes and the unit is named.
    ASSERT_TRUE(WaitUntil([] { return EditDialog() == nullptr; }, 20)) << "the edit dialog stays";
    wxString told;
    ASSERT_TRUE(WaitUntil([&told] { return (told = StatusLine()).Contains(" offline: "); }, 10)) << Said();
    Picture("told");
    // (A unit that still drops its echoes is found again soon, and lost again at its next write.)
    EXPECT_TRUE(told.StartsWith("ID5:")) << told;
    EXPECT_TRUE(told.Contains("Foyer")) << told;
    EXPECT_TRUE(told.Contains("Foyer offline: change not confirmed")) << told;
    for (int node : {kTq53, kAmp, kSat}) {
        EXPECT_TRUE(OnUi([node] { return Frame()->Devices().FindNode(node)->IsConnected(); })) << node;
        EXPECT_TRUE(PanelLiveNow(node)) << node;
    }
    OnUi([counter] {
        delete counter;
        return 0;
    });
    ASSERT_TRUE(sim->Command("echo 5 ok"));
    EXPECT_TRUE(WaitUntil([] { return PanelLive(kTq51); }, 30)) << "the TQ510's frame stays dark";
}

// Each family's unit leaves the bus: the TQ510 with its edit dialog open first. The dialog closes,
// the status line names the unit and why, and every left unit's frame goes dark and takes no
// input; back on the bus, each frame is live again.
TEST_F(LiveUse, AUnitLeavingTheBusIsToldAndItsFrameShowsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    Picture("edit");
    ASSERT_TRUE(sim->Command("leave 5"));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() == nullptr; }, 20)) << "the edit dialog stays";
    wxString told;
    ASSERT_TRUE(WaitUntil([&told] { return (told = StatusLine()).Contains(" offline: "); }, 10)) << Said();
    EXPECT_TRUE(told.StartsWith("ID5:")) << told;
    EXPECT_TRUE(told.Contains("Foyer offline: no heartbeat")) << told;
    EXPECT_FALSE(PanelLiveNow(kTq51));
    Picture("tq510-left");

    for (const char* line : {"leave 7", "leave 8"}) ASSERT_TRUE(sim->Command(line));
    for (int node : {kAmp, kSat})
        EXPECT_TRUE(WaitUntil([node] { return !PanelLive(node); }, 20)) << node << " stays live";
    EXPECT_TRUE(PanelLiveNow(kTq53));
    Picture("three-left");

    for (const char* line : {"join 5", "join 7", "join 8"}) ASSERT_TRUE(sim->Command(line));
    for (int node : {kTq51, kAmp, kSat})
        EXPECT_TRUE(WaitUntil([node] { return PanelLive(node); }, 40)) << node << " stays dark";
    EXPECT_TRUE(Said().Contains("online again")) << Said();
    Picture("back");
}

}  // namespace
