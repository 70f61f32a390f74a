// SPDX-License-Identifier: MIT
// The amplifier edit dialog's Input and Output pages standalone in a frame, on a WM5.1 (two
// channels) and a WM6.2 (four), with the recording send path: which child each notification
// refreshes, captions and hidden channels of bridged pairs, the refresh after a strip or delay
// wrote with the page's one tag, meters of real and virtual devices, and pictures of the pages.
#include <memory>
#include <wx/stattext.h>
#include "amplifier/channel_pages.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/output_strips.h"
#include "tests/app/frame_fixture.h"
#include "tests/panels/panel_fixture.h"
#include "widgets/zwxmeter.h"

namespace {

// One test run: the device type (70 has two channels, 71 has four) and the side of the amplifier
// whose page is tested.
struct PageCase {
    int type;
    bool outputs;
    // GoogleTest finds this through argument-dependent lookup and prints the parameter with it
    // when a case fails.
    friend std::ostream& operator<<(std::ostream& os, const PageCase& c) {
        return os << (c.outputs ? "outputs of " : "inputs of ") << c.type;
    }
};

// Each test calls MakeNode first and MakePage second, because the page is given raw pointers to
// the node and its data. Tests then change the data directly and check what the page shows.
class AmpPageTest : public PanelTest, public ::testing::WithParamInterface<PageCase> {
protected:
    // Declared before amp, so it is destroyed after the node that holds its address.
    nodefakes::FakeHost ampHost;
    std::unique_ptr<CDeviceNode> amp;
    // Comes from amp->GetData(), so it has to be fetched again whenever amp is replaced, as
    // MakeNode does.
    CKabdspDeviceData* data = nullptr;
    // The string of each page event, in order of arrival.
    std::vector<wxString> tags;

    void SetUp() override {
        PanelTest::SetUp();
        RegisterAmplifierNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    }
    void TearDown() override {
        PanelTest::TearDown();
        NodeFactory::ClearRegistrations();
    }
    // Returns void because ASSERT_NE can only be used in such a function. Calling it again frees
    // the previous node, so no page may still be using that one.
    void MakeNode(int type, bool isVirtual = false) {
        amp = std::make_unique<CDeviceNode>(&ampHost, isVirtual, type, 5);
        amp->SetConnected(true);
        data = dynamic_cast<CKabdspDeviceData*>(amp->GetData());
        ASSERT_NE(data, nullptr);
        // An unlocked device with a user preset: every control of the pages editable.
        data->SetPresetType(3);
        data->SetAccessLevel(3);
        // Pair 0 is channels 1 and 2, pair 1 is channels 3 and 4. The middle argument of
        // SetPairGang is the side: 0 for inputs, 1 for outputs. Starting unbridged and unganged
        // lets each test switch on only what it needs.
        for (int pair : {0, 1}) {
            data->SetPairMode(pair, 0);
            data->SetPairGang(pair, 0, 0);
            data->SetPairGang(pair, 1, 0);
        }
        const char* names[] = {"Vox", "Keys", "Gtr", "Bass"};
        // names has four entries, so kChannels must not exceed that. The "Top " prefix makes a
        // page that reads the wrong side fail its caption check.
        for (int n = 0; n < CKabdspDeviceData::kChannels; ++n) {
            data->inputs[n].name.SetName(names[n]);
            data->outputs[n].name.SetName(wxString("Top ") + names[n]);
        }
    }
    AmpChannelPage* MakePage(int type, bool outputs) {
        AmpChannelPage* page = nullptr;
        const bool four = type != 70;
        if (outputs && four) page = new Kab7730Limiterpanel(frame, amp.get(), data);
        else if (outputs) page = new Kab7710Limiterpanel(frame, amp.get(), data);
        else if (four) page = new Kab7730Levelpanel(frame, amp.get(), data);
        else page = new Kab7710Levelpanel(frame, amp.get(), data);
        // All four page events are bound, not just the expected one, so a page that sends another
        // class's event fails the Traits check instead of going unnoticed.
        for (auto* t : {&EVT_KAB7710_INPUT_PAGE_CHANGED, &EVT_KAB7730_INPUT_PAGE_CHANGED,
                        &EVT_KAB7710_OUTPUT_PAGE_CHANGED, &EVT_KAB7730_OUTPUT_PAGE_CHANGED})
            frame->Bind(*t, [this, page, t](wxCommandEvent& e) {
                EXPECT_EQ(e.GetEventObject(), page);
                EXPECT_EQ(t, page->Traits().event);
                tags.push_back(e.GetString());
            });
        // Without a real size and a round of event handling, the checks and the picture would see
        // a page that is not laid out yet.
        frame->SetClientSize(page->GetBestSize());
        page->SetSize(page->GetBestSize());
        Pump();
        return page;
    }
    std::vector<std::string>& writes() { return ampHost.comm.log.calls; }
    // These three pick the side, so one test body serves both input and output pages.
    CLevel& LevelOf(bool outputs, int n) { return outputs ? data->outputs[n].level : data->inputs[n].level; }
    CDelay& DelayOf(bool outputs, int n) { return outputs ? data->outputs[n].delay : data->inputs[n].delay; }
    CBaseName& NameOf(bool outputs, int n) { return outputs ? data->outputs[n].name : data->inputs[n].name; }
    // The fader's step of a strip as the block holds it.
    static int32_t& FaderValue(bool outputs, CLevel& l) { return outputs ? l.gain.value : l.level.value; }
};

const PageCase kPages[] = {{70, false}, {70, true}, {71, false}, {71, true}};

// The data is changed without telling the page; then notifications go out one at a time, and after
// each the test checks which children caught up.
TEST_P(AmpPageTest, EachNotificationRefreshesOnlyItsChannelsChild) {
    const PageCase c = GetParam();
    MakeNode(c.type);
    AmpChannelPage* page = MakePage(c.type, c.outputs);
    ASSERT_EQ(page->Channels(), c.type == 70 ? 2 : 4);
    EXPECT_EQ(page->CaptionOf(1), c.outputs ? "2: Top Keys" : "2: Keys");
    // Channel addresses start at 1 for inputs and at 17 for outputs, so channel 2 is 2 or 18.
    const int second = c.outputs ? 18 : 2;
    for (int id : {c.outputs ? 10479 : 10553, c.outputs ? 10480 : 10554})
        EXPECT_TRUE(Child<wxWindow>(page->Strip(0), id)->IsEnabled()) << id << " at access " << data->GetAccessLevel();

    // The device changes channel 2's name, fader value and delay.
    NameOf(c.outputs, 1).SetName("Choir");
    FaderValue(c.outputs, LevelOf(c.outputs, 1)) = 77;
    DelayOf(c.outputs, 1).delay.value = 96;
    // Read after the data changed but before any notification, so these are the values the page
    // still shows.
    const int32_t stripBefore = page->Strip(1)->LevelStep();
    const int32_t delayBefore = page->Delay(1)->GetStep();
    const wxString captionBefore = page->CaptionOf(1);
    // True means the child must still show its old value, false that it must differ. The
    // comparison is with the first snapshot, so a child once refreshed stays false in later calls.
    auto unchanged = [&](bool strip, bool delay, bool caption) {
        EXPECT_EQ(page->Strip(1)->LevelStep() == stripBefore, strip);
        EXPECT_EQ(page->Delay(1)->GetStep() == delayBefore, delay);
        EXPECT_EQ(page->CaptionOf(1) == captionBefore, caption);
    };
    // The node here is 9 while the amplifier is 5, so even 256, which matches everything, in the
    // other places must refresh nothing.
    page->UpdateParameter(9, 256, 256, 256);
    unchanged(true, true, true);
    // The right channel, but kind 3 belongs to none of the three children checked.
    page->UpdateParameter(256, second, 3, 0);
    unchanged(true, true, true);
    // An address just past the model's channels: input 3 on type 70, input 5 on type 71. It must
    // be ignored.
    page->UpdateParameter(256, c.type == 70 ? second + 1 : second + 3, 0, 4);
    unchanged(true, true, true);
    // Kind 1 reaches the caption alone.
    page->UpdateParameter(256, second, 1, 0);
    unchanged(true, true, false);
    EXPECT_EQ(page->CaptionOf(1), "2: Choir");
    // Kind 2 reaches the delay, this time addressed to node 5 itself instead of 256.
    page->UpdateParameter(5, second, 2, 0);
    unchanged(true, false, false);
    EXPECT_EQ(page->Delay(1)->GetStep(), 96);
    // Kind 6 with register 3 reaches the strip's fader.
    page->UpdateParameter(256, second, 6, 3);
    EXPECT_EQ(page->Strip(1)->LevelStep(), 77);
    EXPECT_EQ(page->Strip(0)->LevelStep(), FaderValue(c.outputs, LevelOf(c.outputs, 0)));
    EXPECT_TRUE(writes().empty()) << "refreshes write nothing";
    EXPECT_TRUE(tags.empty());
}

TEST_P(AmpPageTest, ABridgedPairShowsOneChannelUntilItIsStereoAgain) {
    const PageCase c = GetParam();
    MakeNode(c.type);
    AmpChannelPage* page = MakePage(c.type, c.outputs);
    // Type 71 uses its second pair, so the first can show that a bridge leaves other channels
    // alone. There first is 2 and second is 3, and the caption becomes "3+4: " with the name of
    // channel 3.
    const int pair = c.type == 70 ? 0 : 1;
    const int first = 2 * pair, second = first + 1;
    const wxString prefix = c.outputs ? "Top " : "";
    for (int n = 0; n < page->Channels(); ++n) EXPECT_EQ(page->FramesOf(n).size(), 2u) << n;

    data->SetPairMode(pair, 2);
    page->UpdateParameter(256, 256, 256, 256);
    EXPECT_EQ(page->CaptionOf(first),
              wxString::Format("%d+%d: ", first + 1, second + 1) + prefix + (pair ? "Gtr" : "Vox"));
    EXPECT_FALSE(page->CaptionShown(second));
    EXPECT_FALSE(page->Strip(second)->IsShown());
    EXPECT_FALSE(page->Delay(second)->IsShown());
    EXPECT_TRUE(page->FramesOf(second).empty());
    for (int n = 0; n < page->Channels(); ++n) {
        if (n == second) continue;
        EXPECT_TRUE(page->Strip(n)->IsShown()) << n;
        EXPECT_EQ(page->FramesOf(n).size(), 2u) << n;
    }
    if (c.type != 70) { EXPECT_EQ(page->CaptionOf(0), "1: " + prefix + "Vox") << "pair 1-2 untouched"; }

    // Mode 1 also counts as two separate channels here, so everything hidden for mode 2 has to
    // come back.
    data->SetPairMode(pair, 1);
    page->UpdateParameter(256, 256, 256, 256);
    EXPECT_TRUE(page->Strip(second)->IsShown());
    EXPECT_EQ(page->CaptionOf(second),
              wxString::Format("%d: ", second + 1) + prefix + (pair ? "Bass" : "Keys"));
    EXPECT_EQ(page->FramesOf(second).size(), 2u);
}

TEST_P(AmpPageTest, AWriteInAnyChildRefreshesItsKindAndTellsTheDialogOnce) {
    const PageCase c = GetParam();
    MakeNode(c.type);
    AmpChannelPage* page = MakePage(c.type, c.outputs);
    const wxString levelTag = c.outputs ? "OUTLEVEL" : "INLEVEL";
    const int levelField = c.outputs ? 10475 : 10549;

    // A ganged pair: the level typed on channel 1 shows on channel 2 too, one tag.
    data->SetPairGang(0, c.outputs ? 1 : 0, 1);
    // Typing -6 gives step 120, which the ganging copies to channel 2 in the data and on screen.
    TypeEnter(page->Strip(0), levelField, "-6");
    EXPECT_EQ(FaderValue(c.outputs, LevelOf(c.outputs, 1)), 120);
    EXPECT_EQ(page->Strip(1)->LevelStep(), 120);
    EXPECT_EQ(tags, std::vector<wxString>{levelTag});

    // Stereo: an input tells nothing, an output every write.
    data->SetPairGang(0, c.outputs ? 1 : 0, 0);
    // Drops the tag of the ganged edit so that the next count covers one edit only.
    tags.clear();
    TypeEnter(page->Strip(1), levelField, "0");
    EXPECT_EQ(tags.size(), c.outputs ? 1u : 0u);
    // Channel 1 keeps 120 from the earlier edit, which shows that nothing is copied once the
    // ganging is off.
    EXPECT_EQ(page->Strip(0)->LevelStep(), 120);

    // A delay on a bridged pair: both delay panels show it; "DELAY" for each channel the panel
    // reports written.
    data->SetPairMode(0, 2);
    tags.clear();
    TypeEnter(page->Delay(0), 10564, "480");
    // Compared with the panel's own step, not a fixed number, so the check does not depend on how
    // the typed text is converted.
    EXPECT_EQ(DelayOf(c.outputs, 1).delay.value, page->Delay(0)->GetStep());
    EXPECT_EQ(page->Delay(1)->GetStep(), page->Delay(0)->GetStep());
    EXPECT_EQ(tags, (std::vector<wxString>{"DELAY", "DELAY"}));
}

TEST_P(AmpPageTest, MetersFollowTheDeviceButNeverForAVirtualOne) {
    const PageCase c = GetParam();
    for (bool isVirtual : {false, true}) {
        SCOPED_TRACE(isVirtual);
        MakeNode(c.type, isVirtual);
        AmpChannelPage* page = MakePage(c.type, c.outputs);
        CVum& meter = c.outputs ? data->outputs[0].meter : data->inputs[0].meter;
        // Set after the page was built, so only RefreshMeters can bring it to the bar.
        meter.value0.value = 9;
        zwxVumBar* bar = page->Strip(0)->OutputMeter();
        const unsigned before = bar->GetColumn()->Logic().LitMask();
        page->RefreshMeters();
        // The lit segments must change for a real device and stay the same for a virtual one.
        EXPECT_EQ(bar->GetColumn()->Logic().LitMask() == before, isVirtual);
        // The page must go before the next round, where MakeNode frees the node it was given.
        page->Destroy();
        Pump();
    }
}

// Pictures with a show's values: a WM5.1 in stereo, a WM6.2 with pair 3-4 bridged.
TEST_P(AmpPageTest, Picture) {
    const PageCase c = GetParam();
    MakeNode(c.type);
    if (c.type != 70) data->SetPairMode(1, 2);
    const int32_t faders[] = {150, 138, 162, 120};
    const int32_t meters[] = {11, 7, 13, 4};
    const int32_t delays[] = {0, 96, 240, 480};
    // Fills all four channels even for type 70, whose page shows the first two.
    for (int n = 0; n < CKabdspDeviceData::kChannels; ++n) {
        FaderValue(c.outputs, LevelOf(c.outputs, n)) = faders[n];
        (c.outputs ? data->outputs[n].meter : data->inputs[n].meter).value0.value = meters[n];
        CComp& comp = c.outputs ? data->outputs[n].comp : data->inputs[n].comp;
        comp.limiter.value = n % 2;
        comp.ratio.value = 7;
        comp.attack.value = 9;
        comp.release.value = 19;
        // Steps down by 5 per channel: the maximum itself, then 5, 10 and 15 below it, so the
        // strips differ in the picture.
        comp.maxThreshold.value = comp.maxThreshold.global.max - 5 * n;
        DelayOf(c.outputs, n).delay.value = delays[n];
        DelayOf(c.outputs, n).delayUnit.value = 1;
    }
    LevelOf(c.outputs, 1).mute.value = 1;
    LevelOf(c.outputs, 0).pol.value = 1;
    // Built after the data is filled, so the page starts with these values and needs no
    // notification.
    AmpChannelPage* page = MakePage(c.type, c.outputs);
    page->RefreshMeters();
    // Channel 2's fader, from faders[1]. The saved picture itself is not compared with anything.
    EXPECT_EQ(page->Strip(1)->LevelStep(), 138);
    // Side and model are both in the name, so the four cases do not overwrite each other's
    // picture.
    kframe::SaveShot(frame, wxString::Format("amp_%s_page_%s.png", c.outputs ? "output" : "input",
                                             c.type == 70 ? "wm51" : "wm62_bridged34"));
}

// Test names may hold only letters, digits and underscores, so the printed form with its spaces
// will not do. This gives names such as Output71.
INSTANTIATE_TEST_SUITE_P(Models, AmpPageTest, ::testing::ValuesIn(kPages), [](const auto& info) {
    return std::string(info.param.outputs ? "Output" : "Input") + std::to_string(info.param.type);
});

}  // namespace
