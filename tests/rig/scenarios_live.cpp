// SPDX-License-Identifier: MIT
// Units at a show: one that stops answering stalls none of the others, and one that leaves the bus
// closes its edit dialog, is named in the status line and darkens its frame until it is back.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/statusbr.h>
#include "amplifier/core/ctrlview.h"
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "comm/commevents.h"
#include "loudspeaker/ctrl_frame.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "panels/delay_panels.h"
#include "panels/output_strips.h"
#include "tests/rig/rig.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"
#include "widgets/zwxvaluefield.h"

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
// (about 11 s) without holding the program. Meanwhile the TQ530's live data keeps arriving at its
// rate, the dialog goes on taking input (Tab moves on from the field), and no other unit goes
// offline. Then the unit that did not answer is taken offline and the status line names it.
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
    Key(WXK_TAB);
    EXPECT_TRUE(WaitUntil([field] { return wxWindow::FindFocus() && wxWindow::FindFocus() != Find(field); }, 5))
        << "the dialog took no input while the write waited";
    EXPECT_TRUE(OnUi([] { return Frame()->Devices().FindNode(kTq51)->IsConnected(); })) << "gave up early";
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_TRUE(OnUi([field] {
        auto* f = dynamic_cast<zwxValueField*>(Find(field));
        return f && f->IsUnconfirmed();
    })) << "the level typed does not show unconfirmed while its write waits";
    Picture("waiting");
    EXPECT_TRUE(OnUi([] { return EditDialog() && EditDialog()->IsModal(); })) << "the dialog closed early";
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

// ---- a silent unit among healthy ones

constexpr int kSilent = 12, kHall = 6, kWm62 = 4, kLeft = 8;

// A TQ frame's output 1 MUTE key.
Match MuteKey(int node) {
    const FrameKind kind = node == kSilent ? FrameKind::Tq51 : FrameKind::Tq53;
    return Inside(ControlFrame(node), ById(tqcore::TraitsOf(kind)->muteIds[2]));
}

// Whether the key shows pressed; -1 without it (main thread only).
int Shows(const Match& key) {
    auto* b = dynamic_cast<zwxCheckButton*>(Find(key));
    return b ? int(b->GetValue()) : -1;
}

bool Online(int node) { return Frame()->Devices().FindNode(node)->IsConnected(); }   // main thread only

// Whether the key shows its change not yet confirmed; false without it (main thread only).
bool Unconfirmed(const Match& key) {
    auto* b = dynamic_cast<zwxButton*>(Find(key));
    return b && b->IsUnconfirmed();
}

// The dialogs that exist without being shown, and whether the main loop runs its own level.
std::set<wxWindow*> HiddenDialogs() {
    std::set<wxWindow*> hidden;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxDialog*>(w) && !w->IsShown() && !w->IsBeingDeleted()) hidden.insert(w);
    return hidden;
}
bool MainLoopAtRest() {
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active && active == wxTheApp->GetMainLoop() && !active->IsYielding();
}

// The frames of `upper` and `lower` one below the other, so that each key takes its own click.
void Apart(int upper, int lower) {
    const wxRect top = ScreenRect(ControlFrame(upper)), other = ScreenRect(ControlFrame(lower));
    if (!top.Intersects(other)) return;
    const wxPoint from(other.x + other.width / 2, other.y + 8);
    const wxPoint to(top.x + other.width / 2, top.GetBottom() + 20 + 8);
    Drag(from, to);
    ASSERT_TRUE(WaitUntil([lower, to] { return ControlFrameOf(lower)->GetScreenRect().Contains(to); }, 5))
        << "the drag did not move the frame";
}

bool IsActive(int node) {   // main thread only
    auto* frame = dynamic_cast<DesktopChild*>(ControlFrameOf(node));
    return frame && frame->IsActiveChild();
}

// Frame `node` made the active one by a click on its caption.
void Activate(int node) {
    const wxRect r = ScreenRect(ControlFrame(node));
    Click(wxPoint(r.x + 60, r.y + 8));
    EXPECT_TRUE(WaitUntil([node] { return IsActive(node); }, 5)) << "frame " << node << " did not become the active one";
}

// Clicks the key and waits for `node` to be sent a write; its page and register.
Sim::Write ClickAndSeeWrite(Sim& sim, int node, const Match& key) {
    sim.Watch();
    EXPECT_TRUE(Click(key));
    Sim::Write w;
    const std::string line = sim.WaitReport("node " + std::to_string(node) + ": write page ");
    const size_t at = line.find("write page ");
    if (at != std::string::npos) std::sscanf(line.c_str() + at, "write page %d register %d", &w.page, &w.reg);
    return w;
}

// The TQ510 #12 and the TQ530 #6 open one above the other; a WM6.2 and a VORN-P01 beside them.
class SilentUnit : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kSilent) + ":64,name=Foyer", "6:65,name=Main Hall",
                                              std::to_string(kWm62) + ":71,name=Sides", "8:VORN-P01,name=Left"},
                                             kSilent));
        for (int node : {kHall, kWm62, kLeft})
            ASSERT_TRUE(WaitUntil([node] { auto* n = Frame()->Devices().FindNode(node); return n && n->IsConnected() && !n->GetDeviceName().empty(); }, 30))
                << node;
        for (int node : {kSilent, kHall}) ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        for (int node : {kSilent, kHall})
            ASSERT_TRUE(WaitUntil([node] { return Frame()->Devices().FindNode(node)->IsEditable() != 0; }, 20))
                << node << " takes no changes";
        ASSERT_NO_FATAL_FAILURE(Apart(kSilent, kHall));
        Picture("frames");
    }
    void Silence(int node) {
        ASSERT_TRUE(sim->Command("echo " + std::to_string(node) + " drop"));
        ASSERT_NE(sim->Ask("list", "drops echoes", 5), "") << "the simulator took no command";
    }
    // Clicks the key of the frame made the active one by a click on its caption, and waits for
    // `node` to be sent a write; its page and register.
    Sim::Write ClickAndSeeWrite(int node, const Match& key) {
        Activate(node);
        return ::ClickAndSeeWrite(*sim, node, key);
    }
};

// #12 drops every echo. A click on its MUTE, then one on the healthy TQ530's MUTE: the TQ530 is
// muted at once, not after #12's write gives up; a second click on it unmutes it, and the key and
// the unit agree throughout.
TEST_F(SilentUnit, AHealthyUnitsMuteDoesNotWaitForASilentOne) {
    ASSERT_NO_FATAL_FAILURE(Silence(kSilent));
    const Sim::Write silent = ClickAndSeeWrite(kSilent, MuteKey(kSilent));
    ASSERT_GE(silent.page, 0) << "the silent unit's MUTE wrote nothing\n" << sim->Transcript();
    const Match silentKey = MuteKey(kSilent);
    EXPECT_TRUE(OnUi([silentKey] { return Unconfirmed(silentKey) && Shows(silentKey) == 1; }))
        << "the silent unit's MUTE does not show its change unconfirmed";
    const auto clicked = std::chrono::steady_clock::now();
    const Match key = MuteKey(kHall);
    const Sim::Write w = ClickAndSeeWrite(kHall, key);
    ASSERT_GE(w.page, 0) << "the TQ530's MUTE wrote nothing\n" << sim->Transcript();
    ASSERT_TRUE(WaitUntil([&] { return sim->Get(kHall, w.page, w.reg) == 1; }, 10)) << "the TQ530 is not muted";
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
    RecordProperty("healthy_muted_after_ms", int(took * 1000));
    // The silent unit's write waits up to 11 s: well before it, the other's went through.
    EXPECT_LT(took, 5.0) << "the TQ530's MUTE waited for the silent unit";
    EXPECT_TRUE(OnUi([] { return Online(kSilent); })) << "the silent unit's write gave up already";
    EXPECT_EQ(OnUi([key] { return Shows(key); }), 1);
    EXPECT_TRUE(WaitUntil([key] { return !Unconfirmed(key); }, 5)) << "the healthy unit's MUTE stays unconfirmed";
    // #12's key still shows its change on its way.
    EXPECT_TRUE(OnUi([silentKey] { return Online(kSilent) && Unconfirmed(silentKey); }));
    Picture("muted");

    ASSERT_TRUE(Click(key));
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(kHall, w.page, w.reg) == 0; }, 10)) << "the second click did not unmute";
    EXPECT_EQ(OnUi([key] { return Shows(key); }), 0);
    // Once #12's write has given up, #12 is told offline and the TQ530 still says what it holds.
    ASSERT_TRUE(WaitUntil([] { return !Online(kSilent); }, 30)) << "the silent unit stays online";
    EXPECT_FALSE(OnUi([silentKey] { return Unconfirmed(silentKey); })) << "the write ended, its look stays";
    Picture("gave-up");
    EXPECT_EQ(OnUi([key] { return Shows(key); }), sim->Get(kHall, w.page, w.reg));
    EXPECT_TRUE(OnUi([] { return Online(kHall); }));
    EXPECT_TRUE(Said().Contains("Foyer offline: ")) << Said();
}

// The TQ530 answers late: its MUTE clicked twice in a row, the second click while the first
// change is still on its way, acts on what the key shows then. The key shows each change
// unconfirmed until its echo, and the unit ends unmuted as the key ends, confirmed.
TEST_F(SilentUnit, AMuteClickedTwiceFastEndsAsItsKeyShows) {
    ASSERT_TRUE(sim->Command("delay " + std::to_string(kHall) + " 1500"));
    ASSERT_NE(sim->Ask("list", "answers after 1500 ms", 5), "") << "the simulator took no command";
    const Match key = MuteKey(kHall);
    const Sim::Write w = ClickAndSeeWrite(kHall, key);
    ASSERT_GE(w.page, 0) << "the TQ530's MUTE wrote nothing\n" << sim->Transcript();
    EXPECT_TRUE(OnUi([key] { return Unconfirmed(key) && Shows(key) == 1; })) << "the first change shows settled";
    Picture("first-unconfirmed");
    sim->Watch();
    ASSERT_TRUE(Click(key));
    ASSERT_NE(sim->WaitReport("node " + std::to_string(kHall) + ": write page "), "") << "the second click wrote nothing";
    EXPECT_TRUE(OnUi([key] { return Unconfirmed(key) && Shows(key) == 0; })) << "the second change shows settled";
    Picture("second-unconfirmed");
    ASSERT_TRUE(WaitUntil([key] { return !Unconfirmed(key); }, 15)) << "the key stays unconfirmed";
    EXPECT_EQ(OnUi([key] { return Shows(key); }), 0);
    EXPECT_EQ(sim->Get(kHall, w.page, w.reg), 0) << "the unit ends otherwise than its key";
    EXPECT_TRUE(OnUi([] { return Online(kHall); })) << "the late echoes took the unit offline";
    Picture("settled");
}

// A unit leaves the bus while writes to the silent #12 wait for their echoes: the supervision runs
// on and shows the unit that left offline within its heartbeat window, and back when it returns.
TEST_F(SilentUnit, AUnitLeavingWhileWritesWaitIsShownOfflineInTime) {
    ASSERT_NO_FATAL_FAILURE(Silence(kSilent));
    Activate(kSilent);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(MuteKey(kSilent)));
    ASSERT_TRUE(sim->Command("leave " + std::to_string(kLeft)));
    const auto left = std::chrono::steady_clock::now();
    // Six silent ticks take a unit offline, and ten make the window.
    ASSERT_TRUE(WaitUntil([] { return !Online(kLeft); }, 15)) << "the unit that left is still shown online";
    RecordProperty("left_offline_after_ms",
                   int(1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count()));
    EXPECT_TRUE(WaitUntil([] { return StatusLine().Contains("Left offline: no heartbeat"); }, 5)) << Said();
    EXPECT_TRUE(OnUi([] { return Online(kWm62) && Online(kHall); }));
    Picture("left-offline");
    // Off the bus for 25 s, then back.
    std::this_thread::sleep_until(left + std::chrono::seconds(25));
    ASSERT_TRUE(sim->Command("join " + std::to_string(kLeft)));
    EXPECT_TRUE(WaitUntil([] { return Online(kLeft); }, 40)) << "the unit that came back stays offline";
}

// Clicks on both TQs with both silent, then Edit on #12 while its writes wait: once the writes are
// over, the units are told offline, the edit dialog is gone, the main loop is at its own level,
// no dialog is left hidden, and the File menu still opens Settings.
TEST_F(SilentUnit, ClicksAmongSilentUnitsLeaveNoNestedLoopOrHiddenDialog) {
    const std::set<wxWindow*> hiddenBefore = OnUi(HiddenDialogs);
    ASSERT_NO_FATAL_FAILURE(Silence(kSilent));
    ASSERT_NO_FATAL_FAILURE(Silence(kHall));
    for (int node : {kSilent, kHall, kSilent, kHall, kSilent}) {
        Activate(node);
        ASSERT_TRUE(Click(MuteKey(node))) << node;
    }
    ASSERT_TRUE(Click(Inside(ControlFrame(kSilent), ById(tqcore::TraitsOf(FrameKind::Tq51)->editId))));
    EXPECT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsShownOnScreen(); }, 20)) << "no edit dialog";
    Picture("edit-open");
    // Its output 1 MUTE shows the change still on its way, as the frame's key does.
    rig::ClickTab([] { return EditDialog()->GetNotebook(); }, "Out");
    const auto stripMuteUnconfirmed = [] {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLimiterPage*>(d->GetPage(tqcore::EditPage::Out)) : nullptr;
        if (!page || !page->IsShownOnScreen()) return false;
        for (wxWindow* w : page->GetStrip(0)->GetChildren())
            if (auto* key = dynamic_cast<zwxButton*>(w); key && key->GetButtonLabel() == "MUTE") return key->IsUnconfirmed();
        return false;
    };
    if (WaitUntil([&] { return stripMuteUnconfirmed() || !Online(kSilent); }, 10) && OnUi([] { return Online(kSilent); })) {
        EXPECT_TRUE(OnUi(stripMuteUnconfirmed));
        Picture("edit-out");
    }

    // Each is taken offline when its write gives up (and found again soon, as it still beats).
    ASSERT_TRUE(WaitUntil([] { return !Online(kSilent); }, 30)) << "the silent TQ510 stays online";
    ASSERT_TRUE(WaitUntil([] { return !Online(kHall); }, 30)) << "the silent TQ530 stays online";
    EXPECT_TRUE(WaitUntil([] { return EditDialog() == nullptr; }, 20)) << "the edit dialog stays";
    EXPECT_TRUE(WaitUntil(MainLoopAtRest, 5)) << "the main loop is not back at its own level";
    const std::set<wxWindow*> hiddenAfter = OnUi(HiddenDialogs);
    EXPECT_EQ(hiddenAfter, hiddenBefore) << "a dialog was left hidden";
    EXPECT_TRUE(OnUi([] { return Online(kWm62) && Online(kLeft); }));
    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
    EXPECT_TRUE(WaitUntil(MainLoopAtRest, 5));
}

// #12 drops every echo once its edit dialog is open. A delay typed into input A shows the change still on its
// way until the write gives up; the dialog then closes and the unit is named.
TEST_F(SilentUnit, ADelayTypedShowsItsChangeUnconfirmedUntilItGivesUp) {
    Activate(kSilent);
    ASSERT_TRUE(Click(Inside(ControlFrame(kSilent), ById(tqcore::TraitsOf(FrameKind::Tq51)->editId))));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsShownOnScreen(); }, 20)) << "no edit dialog";
    rig::ClickTab([] { return EditDialog()->GetNotebook(); }, "In");
    const Match delay = [](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLevelPage*>(d->GetPage(tqcore::EditPage::In)) : nullptr;
        return page && page->IsShownOnScreen() && dynamic_cast<zwxValueField*>(w) && w->GetParent() == page->GetDelay(0);
    };
    ASSERT_TRUE(Click(delay)) << DescribeWindows();
    // The field types in a native field it makes inside itself.
    ASSERT_TRUE(WaitUntil([delay] { wxWindow* f = wxWindow::FindFocus(); return f && (f == Find(delay) || f->GetParent() == Find(delay)); }, 10))
        << "the delay field took no focus";
    ASSERT_NO_FATAL_FAILURE(Silence(kSilent));
    Key('A', wxMOD_CONTROL);
    Type("2 ms");
    Key(WXK_RETURN);
    const auto unconfirmed = [delay] {
        auto* f = dynamic_cast<zwxValueField*>(Find(delay));
        return f && f->IsUnconfirmed();
    };
    ASSERT_TRUE(WaitUntil(unconfirmed, 5)) << "the delay typed does not show unconfirmed while its write waits";
    Key(WXK_TAB);  // the field draws itself again, striped
    EXPECT_TRUE(WaitUntil([delay] { wxWindow* f = wxWindow::FindFocus(); return f && f != Find(delay) && f->GetParent() != Find(delay); }, 5))
        << "the dialog took no input while the write waited";
    EXPECT_TRUE(OnUi(unconfirmed));
    EXPECT_TRUE(OnUi([] { return Online(kSilent); })) << "gave up early";
    Picture("delay-waiting");

    ASSERT_TRUE(WaitUntil([] { return EditDialog() == nullptr; }, 30)) << "the edit dialog stays";
    wxString told;
    EXPECT_TRUE(WaitUntil([&told] { return (told = StatusLine()).Contains("offline: change not confirmed"); }, 10))
        << told;
    Picture("gave-up");
}

// Two control frames, each key clicked while its frame is not the active one: the one click both
// brings the frame forward and reaches the unit, however late the program takes the release.
class InactiveFrame : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall", std::to_string(kWm62) + ":71,name=Sides"}, kWm62));
        ASSERT_TRUE(WaitUntil([] { auto* n = Frame()->Devices().FindNode(kHall); return n && n->IsConnected() && !n->GetDeviceName().empty(); }, 30));
        for (int node : {kWm62, kHall}) ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        for (int node : {kWm62, kHall})
            ASSERT_TRUE(WaitUntil([node] { return Frame()->Devices().FindNode(node)->IsEditable() != 0; }, 20))
                << node << " takes no changes";
        ASSERT_NO_FATAL_FAILURE(Apart(kWm62, kHall));
    }
};

TEST_F(InactiveFrame, AFirstClickOnAKeyReachesTheUnit) {
    const struct {
        int node, other;
        Match key;
        const char* name;
    } cases[] = {
        {kWm62, kHall, Inside(ControlFrame(kWm62), ById(kabcore::TraitsOf(FrameKind::Kab7730)->inputMuteIds[0])),
         "the WM6.2's MUTE IN 1"},
        {kHall, kWm62, MuteKey(kHall), "the TQ530's MUTE"},
    };
    // Twice round: on, then off, each time from the other frame.
    for (int want : {1, 0})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (want ? " on" : " off"));
            ASSERT_NO_FATAL_FAILURE(Activate(c.other));
            ASSERT_FALSE(OnUi([&c] { return IsActive(c.node); }));
            const Sim::Write w = ClickAndSeeWrite(*sim, c.node, c.key);
            ASSERT_GE(w.page, 0) << c.name << " wrote nothing\n" << sim->Transcript();
            EXPECT_TRUE(WaitUntil([&] { return sim->Get(c.node, w.page, w.reg) == want; }, 10)) << "the unit holds "
                                                                                                 << sim->Get(c.node, w.page, w.reg);
            EXPECT_EQ(OnUi([&c] { return Shows(c.key); }), want);
            EXPECT_TRUE(OnUi([&c] { return IsActive(c.node); })) << "the click did not bring the frame forward";
        }
    Picture("both-clicked");
}

// ---- the lamps of units that are gone

// The lamps shown in the frame of `node` that are drawn lit or say they are, one "what it says"
// each; `count` of every lamp shown (main thread only).
std::vector<std::string> LitLamps(int node, int* count = nullptr) {
    std::vector<std::string> lit;
    int n = 0;
    const std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        if (!w->IsShown()) return;
        const std::string place = std::to_string(w->GetPosition().x) + "," + std::to_string(w->GetPosition().y);
        if (auto* led = dynamic_cast<zwxLed*>(w)) {
            ++n;
            if (led->GetState() != 0 || (led->IsEnabled() && led->ShowsOn()))
                lit.push_back("lamp at " + place + " in state " + std::to_string(led->GetState()));
        } else if (auto* multi = dynamic_cast<zwxMultiLed*>(w)) {
            ++n;
            // 1 is its dark green: no signal.
            if (multi->GetState() > 1) lit.push_back("signal lamp at " + place + " in state " + std::to_string(multi->GetState()));
        }
        for (wxWindow* child : w->GetChildren()) walk(child);
    };
    if (wxWindow* frame = ControlFrameOf(node)) walk(frame);
    if (count) *count = n;
    return lit;
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& line : lines) s += "\n  " + line;
    return s;
}

// Frame `node` dragged by its caption until its top left is at `to`.
void PlaceFrame(int node, wxPoint to) {
    const wxRect r = ScreenRect(ControlFrame(node));
    ASSERT_FALSE(r.IsEmpty()) << "no frame " << node;
    Drag(wxPoint(r.x + 60, r.y + 8), wxPoint(to.x + 60, to.y + 8));
    ASSERT_TRUE(WaitUntil([node, to] {
        const wxPoint at = ControlFrameOf(node)->GetScreenPosition();
        return std::abs(at.x - to.x) <= 4 && std::abs(at.y - to.y) <= 4;
    }, 5)) << "the drag did not move frame " << node << " to " << to.x << "," << to.y;
}

// Every lamp lit on four units; then the WM5.1 goes into its boot loader, the VORN-P01 leaves the
// bus and the TQ510's echoes fail. Each frame shown disconnected has every lamp dark and saying
// so, while the healthy TQ530 keeps its own lit; back again, each lights what its unit reports.
TEST_F(LiveUse, AFrameShownDisconnectedHasEveryLampDark) {
    const wxRect desk = ScreenRect(OfClass<DesktopArea>());
    ASSERT_FALSE(desk.IsEmpty());
    // Side by side for the pictures; the frame at the back first, so that none covers a caption
    // still to be dragged.
    ASSERT_NO_FATAL_FAILURE(PlaceFrame(kSat, desk.GetTopLeft() + wxPoint(700, 400)));
    ASSERT_NO_FATAL_FAILURE(PlaceFrame(kAmp, desk.GetTopLeft() + wxPoint(10, 400)));
    ASSERT_NO_FATAL_FAILURE(PlaceFrame(kTq51, desk.GetTopLeft() + wxPoint(480, 10)));
    ASSERT_NO_FATAL_FAILURE(PlaceFrame(kTq53, desk.GetTopLeft() + wxPoint(10, 10)));
    const auto pin = [this] {
        for (const char* line : {"ctrl 5 0xFFFF", "ctrl 6 0xFFFF", "ctrl 7 0xFFFF", "status 7 3", "status 8 0xFF"})
            ASSERT_TRUE(sim->Command(line)) << line;
    };
    ASSERT_NO_FATAL_FAILURE(pin());
    const int units[] = {kTq51, kTq53, kAmp, kSat};
    for (int node : units) {
        int count = 0;
        EXPECT_TRUE(WaitUntil([node, &count] { return LitLamps(node, &count).size() == size_t(count) && count > 0; }, 20))
            << node << ": lit are only" << Listed(OnUi([node] { return LitLamps(node); }));
    }
    Picture("lit");

    ASSERT_TRUE(sim->Command("boot 7 on"));
    ASSERT_TRUE(sim->Command("leave 8"));
    ASSERT_TRUE(WaitUntil([] { return Frame()->Devices().FindNode(kAmp)->IsBootMode(); }, 20)) << "no boot mode";
    ASSERT_TRUE(WaitUntil([] { return !PanelLive(kSat); }, 20)) << "the unit that left stays live";
    // The TQ510 is found again soon after, as it still beats: its lamps are read the moment it
    // shows disconnected.
    ASSERT_TRUE(sim->Command("echo 5 drop"));
    ASSERT_NE(sim->Ask("list", "drops echoes", 5), "") << "the simulator took no command";
    ASSERT_TRUE(Click(Inside(ControlFrame(kTq51), ById(tqcore::TraitsOf(FrameKind::Tq51)->muteIds[2]))));
    std::vector<std::string> tq51Lit;
    ASSERT_TRUE(WaitUntil([&tq51Lit] {
        if (PanelLive(kTq51)) return false;
        tq51Lit = LitLamps(kTq51);
        return true;
    }, 30)) << "the TQ510 stays live";
    Picture("gone");
    EXPECT_TRUE(tq51Lit.empty()) << "TQ510, its echo failed:" << Listed(tq51Lit);
    EXPECT_TRUE(OnUi([] { return LitLamps(kAmp); }).empty()) << "WM5.1 in boot mode:" << Listed(OnUi([] { return LitLamps(kAmp); }));
    EXPECT_TRUE(OnUi([] { return LitLamps(kSat); }).empty()) << "VORN-P01 gone:" << Listed(OnUi([] { return LitLamps(kSat); }));
    int count = 0;
    const size_t healthyLit = OnUi([&count] { return LitLamps(kTq53, &count).size(); });
    EXPECT_EQ(healthyLit, size_t(count)) << "the healthy TQ530 went dark";

    // The boot loader's heartbeats light nothing either.
    ASSERT_TRUE(sim->Command("echo 5 ok"));
    ASSERT_TRUE(sim->Command("boot 7 off"));
    ASSERT_TRUE(sim->Command("join 8"));
    ASSERT_NO_FATAL_FAILURE(pin());
    for (int node : {kTq51, kAmp, kSat}) {
        EXPECT_TRUE(WaitUntil([node] { return PanelLive(node) && !Frame()->Devices().FindNode(node)->IsBootMode(); }, 40))
            << node << " stays disconnected";
        EXPECT_TRUE(WaitUntil([node, &count] { return LitLamps(node, &count).size() == size_t(count); }, 20))
            << node << ": back, lit are only" << Listed(OnUi([node] { return LitLamps(node); }));
    }
    Picture("back");
}

}  // namespace
