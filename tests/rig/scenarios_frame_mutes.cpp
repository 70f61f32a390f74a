// SPDX-License-Identifier: MIT
// The MUTE keys of the control frames as a user meets them: what one click sends to the unit, and
// how a muted channel looks while the unit is in boot mode.
#include "amplifier/core/ctrlview.h"
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"
#include "tests/rig/rig.h"
#include "widgets/zwxbutton.h"

using namespace rig;

namespace {

struct Unit {
    int node;
    const char* type;   // as the simulator takes it
    const char* what;
};

CDeviceNode* Node(int id) { return Frame()->Devices().FindNode(id); }

// The MUTE key of the unit's first input.
int FirstMuteId(int node) {
    switch (OnUi([node] { return Node(node)->GetType(); })) {
        case 64: return tqcore::TraitsOf(FrameKind::Tq51)->muteIds[0];
        case 65: return tqcore::TraitsOf(FrameKind::Tq53)->muteIds[0];
        case 70: return kabcore::TraitsOf(FrameKind::Kab7710)->inputMuteIds[0];
        case 71:
        case 72: return kabcore::TraitsOf(FrameKind::Kab7730)->inputMuteIds[0];
        default: return LoudspeakerCtrlPanel::ID_MUTE;
    }
}

class FrameMutes : public Scenario {
protected:
    void Start(const std::vector<Unit>& units) {
        std::vector<std::string> devices;
        for (const Unit& u : units) devices.push_back(std::to_string(u.node) + ":" + u.type + ",name=" + u.what);
        ASSERT_NO_FATAL_FAILURE(StartDevices(devices, units.back().node));
        ASSERT_TRUE(WaitUntil(
            [units] {
                for (const Unit& u : units)
                    if (!Node(u.node) || !Node(u.node)->IsConnected() || Node(u.node)->GetDeviceName().empty())
                        return false;
                return !Frame()->IsProgressOpen();
            },
            60))
            << "not every unit was found and named";
    }
    // Not from the main thread.
    Match Mute(int node) { return Inside(ControlFrame(node), ById(FirstMuteId(node))); }
    // A click on MUTE, and the register it wrote once the unit holds `value` there.
    Sim::Write ClickMute(int node, long value) {
        sim->Watch();
        EXPECT_TRUE(Click(Mute(node)));
        const Sim::Write w = sim->WaitWrite();
        EXPECT_GE(w.page, 0) << "the click wrote nothing\n" << sim->Transcript();
        if (w.page >= 0) {
            EXPECT_TRUE(WaitUntil([&] { return sim->Get(node, w.page, w.reg) == value; }, 10));
        }
        return w;
    }
    // Its close box clicked.
    void CloseFrame(int node) {
        const wxPoint box = OnUi([node] {
            auto* child = static_cast<DesktopChild*>(ControlFrameOf(node));
            const wxRect r = child->CloseBoxRect();
            return child->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        });
        Click(box);
        ASSERT_TRUE(WaitUntil([node] { return !Node(node)->IsFrameOpen(); }, 10)) << "the frame of " << node << " stays";
    }
};

// One click on MUTE of each family's frame is one write of each register it changes, however many
// of the unit's inputs the key mutes (a subwoofer's two inputs share one register).
TEST_F(FrameMutes, OneClickIsOneWriteOnEveryFamily) {
    const std::vector<Unit> units = {{1, "64", "Tq"},         {2, "70", "Kab"},          {3, "VORN-P01", "Vorn Sat"},
                                     {4, "VORN-P04", "Vorn Sub"}, {5, "MX-A02", "Merix Sat"}, {6, "LF-W03", "Merix Sub"}};
    ASSERT_NO_FATAL_FAILURE(Start(units));
    for (const Unit& u : units) {
        SCOPED_TRACE(u.what);
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(u.node));
        const std::string node = "node " + std::to_string(u.node) + ": write page ";
        const size_t from = sim->Position();
        const Sim::Write muted = ClickMute(u.node, 1);
        ASSERT_GE(muted.page, 0);
        Picture(std::string("muted-") + u.what);
        // The second click's write comes after every write of the first: the unit's writes go in order.
        const Sim::Write freed = ClickMute(u.node, 0);
        EXPECT_EQ(freed.page, muted.page);
        EXPECT_EQ(freed.reg, muted.reg);
        const std::string written = node + std::to_string(muted.page) + " register " + std::to_string(muted.reg) + ":";
        EXPECT_EQ(sim->Count(written, from), 2) << "writes for two clicks\n" << sim->Transcript().substr(from);
        EXPECT_EQ(sim->Count(node, from), 2) << "other writes\n" << sim->Transcript().substr(from);
        ASSERT_NO_FATAL_FAILURE(CloseFrame(u.node));
    }
}

// A muted channel looks muted in boot mode: in the frame that was open when the unit went into boot
// mode and in the one opened while it is there, both with the same shut, greyed key.
class BootMutes : public FrameMutes, public ::testing::WithParamInterface<const char*> {};

TEST_P(BootMutes, AFrameOpenedInBootModeShowsTheMuteShut) {
    constexpr int kOpen = 7, kLater = 8;
    ASSERT_NO_FATAL_FAILURE(Start({{kOpen, GetParam(), "Open Before"}, {kLater, GetParam(), "Opened Later"}}));
    // Both muted by their keys; the second frame closed again.
    for (int node : {kLater, kOpen}) {
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        ASSERT_GE(ClickMute(node, 1).page, 0);
    }
    ASSERT_NO_FATAL_FAILURE(CloseFrame(kLater));
    for (int node : {kOpen, kLater}) ASSERT_TRUE(sim->Command("boot " + std::to_string(node) + " on"));
    ASSERT_TRUE(WaitUntil([] { return Node(kOpen)->IsBootMode() && Node(kLater)->IsBootMode(); }, 20))
        << "not in boot mode";
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kLater));
    // One below the other, so that both keys show.
    const wxRect open = ScreenRect(ControlFrame(kOpen)), later = ScreenRect(ControlFrame(kLater));
    if (open.Intersects(later)) {
        const wxPoint from(later.x + later.width / 2, later.y + 8);
        const wxPoint to(from.x, open.GetBottom() + 20 + 8);
        Drag(from, to);
        ASSERT_TRUE(WaitUntil([to] { return ControlFrameOf(kLater)->GetScreenRect().Contains(to); }, 5))
            << "the drag did not move the frame";
    }
    Picture("boot-mode-mutes");
    for (int node : {kOpen, kLater}) {
        SCOPED_TRACE(node);
        const Match mute = Mute(node);
        EXPECT_TRUE(OnUi([mute] {
            auto* key = dynamic_cast<zwxButton*>(Find(mute));
            return key && key->IsShownOnScreen() && key->GetValue() && !key->IsButtonEnabled();
        })) << "the key does not show the channel shut";
    }
    const wxRect a = ScreenRect(Mute(kOpen)), b = ScreenRect(Mute(kLater));
    ASSERT_EQ(a.GetSize(), b.GetSize());
    const wxImage screen = Screen();
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += Differ(screen, a.GetPosition() + wxPoint(x, y), screen, b.GetPosition() + wxPoint(x, y));
    EXPECT_EQ(differing, 0) << "the two keys look different";
}

INSTANTIATE_TEST_SUITE_P(Families, BootMutes, ::testing::Values("64", "70"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "64" ? "TQ510" : "WM51";
                         });

}  // namespace
