// SPDX-License-Identifier: MIT
// Desktop files through the main frame: what is written, what loading restores, and files
// that are damaged, cut or cannot be written.
#include <functional>
#include <wx/mstream.h>
#include "app/desktop_area.h"
#include "app/desktop_file.h"
#include "frame_fixture.h"
#include "model/families/presets.h"
#include "model/files/binstream.h"
#include "tests/model/node/nodefakes.h"

using namespace kframe;

namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file, so callers check
// the size. The character is held in an int because a byte of 0xFF would otherwise look like EOF.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> b;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) b.push_back(uint8_t(c));
        std::fclose(f);
    }
    return b;
}

// Opening with "wb" cuts an older file to nothing, so one path can serve many cases, and an empty
// vector leaves a file of length zero. The ASSERT ends this helper only, not the test that called
// it.
void WriteFile(const std::string& path, const std::vector<uint8_t>& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// Fixture for saved desktops. The tests rely on this layout: the device count at byte 0, the group
// controller count at byte 4, 790 bytes of settings from byte 8, then the device records from byte
// 798, and after them a data block followed by a record for each group controller.
class DesktopFileTest : public FrameTest {
protected:
    // The group controller's own data creator comes with its windows; until then, its data.
    void SetUp() override {
        FrameTest::SetUp();
        groupData.Set(260, [](bool) -> CDeviceData* { return new GrpCtrlDeviceData; });
    }
    nodefakes::FactoryOverride groupData;

    // Two devices with frames (1 open at 40,100; 2 closed), a third without, and two group
    // controllers named "Stage left" (frame open at 300,20) and "Balcony".
    void Arrange() {
        Build();
        // The ids are passed in, so the tests can find the nodes as 1, 2 and 3 and know the order
        // of their records in the file.
        for (int id : {1, 2, 3}) ASSERT_NE(frame->AddDeviceNode(id, false, true, false, 0), nullptr);
        CDeviceNode* one = frame->Devices().FindNode(1);
        // The place is set before the frame is created, because the frame opens at the stored
        // place. A device stores its y 53 below the frame's top, so 100 here puts the top at 47.
        one->SetPanelPosition(40, 100);
        ASSERT_TRUE(one->CreateControlFrame());
        frame->Devices().FindNode(2)->SetPanelPosition(200, 153);
        AddGroupControl("Stage left", 300, 20, true);
        AddGroupControl("Balcony", 10, 10, false);
    }
    // AddNode() makes the node and its data through the factory override of SetUp(); the tree item
    // is added separately at the end. The checks are EXPECTs because a fatal assertion cannot be
    // used in a function that returns a value.
    CDeviceNode* AddGroupControl(const char* name, int x, int y, bool open) {
        CDeviceNode* g = frame->GroupControls().AddNode(frame, true, 260);
        EXPECT_NE(g, nullptr);
        auto* data = dynamic_cast<GrpCtrlDeviceData*>(g->GetData());
        EXPECT_NE(data, nullptr);
        data->name.SetName(name);
        g->SetPanelPosition(x, y);
        if (open) {
            EXPECT_TRUE(g->CreateControlFrame());
        }
        frame->GetTree()->AddDeviceItem(g);
        return g;
    }
    // The names come back padded with spaces to 12 characters, which is why the expected lists
    // hold "Stage left  " and "Balcony     ".
    std::vector<wxString> GroupNames() {
        std::vector<wxString> names;
        for (size_t i = 0; i < frame->GroupControls().GetSize(); ++i)
            names.push_back(frame->GroupControls().GetNodeAt(i)->GetData()->GetDeviceName());
        return names;
    }
    // A node without a frame, or with one that is not a TestDeviceFrame, gives (-999,-999). No
    // test expects that place, so a missing frame shows up as a failed comparison and not as a
    // crash.
    static wxPoint FramePosition(CDeviceNode* node) {
        auto* f = dynamic_cast<TestDeviceFrame*>(node->GetControlFrame());
        return f ? f->GetPosition() : wxPoint(-999, -999);
    }
    std::string Path(const char* name) const { return scratch + "/" + name; }
    // Opened, with a part of its caption inside the desktop wide enough to take it by, as a drag
    // leaves it.
    bool OpensInReach(CDeviceNode* node) {
        node->OpenControlFrame();
        auto* f = dynamic_cast<DesktopChild*>(node->GetControlFrame());
        if (!f || !node->IsFrameOpen()) return false;
        const wxRect area(wxPoint(0, 0), frame->GetDesktop()->GetClientSize());
        // The caption strip is cut with the desktop's client area. It must keep its full height
        // and at least 40 pixels of width: on a desktop 500 wide, a frame at x 470 leaves 30 and
        // fails.
        const wxRect caption = wxRect(f->GetPosition(), wxSize(f->GetSize().x, DesktopChild::kCaptionHeight)).Intersect(area);
        return caption.width >= 40 && caption.height == DesktopChild::kCaptionHeight;
    }
};

TEST_F(DesktopFileTest, EmptyDesktopIsTwoZeroCountsAndTheSettings) {
    Build();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("empty.dkt")));
    wxMemoryOutputStream expected;
    // The expected bytes come from the same settings object the frame saves, so the comparison
    // covers the content and not just the length.
    settings.Save(expected);
    const auto bytes = ReadFile(Path("empty.dkt"));
    ASSERT_EQ(bytes.size(), 8u + size_t(expected.GetLength()));
    // The other tests use 8 + 790 as the offset of the first record. If the settings block changes
    // its size, this check fails first and those offsets have to follow.
    EXPECT_EQ(bytes.size(), 8u + 790u) << "factory settings";
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), std::vector<uint8_t>(8, 0));
    std::vector<uint8_t> settingsBytes(size_t(expected.GetLength()));
    expected.CopyTo(settingsBytes.data(), settingsBytes.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()), settingsBytes);
}

TEST_F(DesktopFileTest, LoadingRestoresFramesAndExactlyTheFilesGroupControllers) {
    Arrange();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("desk.dkt")));
    const auto bytes = ReadFile(Path("desk.dkt"));
    // All three devices are counted, including device 3, which has no frame, and both controllers,
    // whether open or closed.
    EXPECT_EQ(zbin::WordAt(bytes.data()), 3u);
    EXPECT_EQ(zbin::WordAt(bytes.data() + 4), 2u);

    // Afterwards: frame 1 closed, frame 2 open elsewhere, device 3 gone, one more controller,
    // and a settings change that loading must keep.
    frame->Devices().FindNode(1)->CloseControlFrame();
    Pump();
    ASSERT_TRUE(frame->Devices().FindNode(2)->CreateControlFrame());
    frame->RemoveDeviceNode(3);
    AddGroupControl("Extra", 0, 0, true);
    settings.groupLink = 1;

    // The second round loads over the result of the first. Controllers that were added without
    // removing those already there would show up as four names here.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(frame->LoadDesktopFile(Path("desk.dkt")));
        Pump();
        CDeviceNode* one = frame->Devices().FindNode(1);
        CDeviceNode* two = frame->Devices().FindNode(2);
        ASSERT_TRUE(one->IsFrameOpen());
        EXPECT_EQ(FramePosition(one), wxPoint(40, 100 - 53)) << "the stored y lies 53 below the top";
        EXPECT_EQ(one->GetPanelX(), 40);
        EXPECT_FALSE(two->IsFrameOpen()) << "its record says it was closed";
        EXPECT_EQ(two->GetPanelY(), 153);
        // The file still has a record for device 3, but loading does not bring back a device that
        // is no longer in the list.
        EXPECT_EQ(frame->Devices().FindNode(3), nullptr);
        EXPECT_EQ(GroupNames(), (std::vector<wxString>{"Stage left  ", "Balcony     "})) << "round " << round;
        CDeviceNode* stage = frame->GroupControls().GetNodeAt(0);
        EXPECT_EQ(stage->GetId(), 260);
        ASSERT_TRUE(stage->IsFrameOpen());
        EXPECT_EQ(FramePosition(stage), wxPoint(300, 20)) << "group controllers as stored";
        EXPECT_FALSE(frame->GroupControls().GetNodeAt(1)->IsFrameOpen());
        EXPECT_TRUE(frame->GetTree()->FindNodeItem(stage).IsOk());
        // The link was switched on after the file was saved, so taking the settings from the file
        // would undo it.
        EXPECT_EQ(settings.groupLink, 1) << "the file's settings are not taken";
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DesktopFileTest, DamagedFilesChangeNothing) {
    Arrange();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("desk.dkt")));
    const auto good = ReadFile(Path("desk.dkt"));
    // Frame 1 was open when the file was saved. Closing it now makes a load that applies a record
    // before refusing the file visible, since the frame would open again.
    frame->Devices().FindNode(1)->CloseControlFrame();
    Pump();
    const size_t settingsEnd = 8 + 790;
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<Case> cases = {
        {"empty", {}},
        {"counts only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut in the settings", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"cut in a node record", std::vector<uint8_t>(good.begin(), good.begin() + settingsEnd + 60)},
        {"cut in the last record", std::vector<uint8_t>(good.begin(), good.end() - 1)},
    };
    // The two counts are spoiled separately. A million device records cannot fit in the bytes that
    // follow, and -1 is stored as 0xFFFFFFFF, so neither may be used as a loop bound before it has
    // been checked.
    std::vector<uint8_t> bigCount = good;
    zbin::SetWordAt(bigCount.data(), 1000000);
    cases.push_back({"device count beyond the file", bigCount});
    std::vector<uint8_t> negative = good;
    zbin::SetWordAt(negative.data() + 4, uint32_t(-1));
    cases.push_back({"negative group count", negative});
    for (const auto& c : cases) {
        WriteFile(Path("bad.dkt"), c.bytes);
        services.messages.clear();
        EXPECT_FALSE(frame->LoadDesktopFile(Path("bad.dkt"))) << c.what;
        ASSERT_EQ(services.messages.size(), 1u) << c.what;
        EXPECT_TRUE(services.LastMessage().StartsWith("Wrong file type! ")) << c.what;
        EXPECT_EQ(GroupNames().size(), 2u) << c.what;
        EXPECT_FALSE(frame->Devices().FindNode(1)->IsFrameOpen()) << c.what;
    }
    services.messages.clear();
    EXPECT_FALSE(frame->LoadDesktopFile(Path("missing.dkt")));
    EXPECT_EQ(GroupNames().size(), 2u);
}

// One byte changed at every offset of a saved desktop, as a damaged disk or a bad copy leaves it:
// the file is refused with its message and changes nothing, or it loads, and then every device
// and group controller of the tree opens a frame whose caption can be taken inside the desktop.
TEST_F(DesktopFileTest, AChangedByteAnywhereIsRefusedOrLeavesEveryEntryOpenable) {
    Arrange();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("desk.dkt")));
    const auto good = ReadFile(Path("desk.dkt"));
    // More than 900 bytes means that the loop gets past the 798 bytes of counts and settings and
    // into the records, where most of the fields that matter for opening a frame lie.
    ASSERT_GT(good.size(), 900u);
    ASSERT_GT(frame->GetDesktop()->GetClientSize().x, 100);
    int refused = 0;
    for (size_t at = 0; at < good.size(); ++at) {
        // A low and a high change of the byte: a small shift and a sign or range change.
        for (const uint8_t flip : {uint8_t(0x01), uint8_t(0xC0)}) {
            std::vector<uint8_t> bytes = good;
            // Each change starts from a fresh copy, so no two changes add up. On a byte of 0x03,
            // the first gives 0x02 and the second 0xC3.
            bytes[at] ^= flip;
            WriteFile(Path("changed.dkt"), bytes);
            // The names are read again on every turn, because a changed file that loads leaves its
            // own names behind and becomes the starting point for the next one.
            const std::vector<wxString> before = GroupNames();
            services.messages.clear();
            if (!frame->LoadDesktopFile(Path("changed.dkt"))) {
                ++refused;
                ASSERT_EQ(services.messages.size(), 1u) << at;
                EXPECT_TRUE(services.LastMessage().StartsWith("Wrong file type! ")) << at;
                EXPECT_EQ(GroupNames(), before) << at;
                continue;
            }
            // Frames closed by the load are destroyed later, from the event loop. They have to be
            // gone before the entries are opened again.
            Pump();
            for (size_t i = 0; i < frame->Devices().GetSize(); ++i)
                EXPECT_TRUE(OpensInReach(frame->Devices().GetNodeAt(i))) << "device " << i << ", byte " << at;
            for (size_t i = 0; i < frame->GroupControls().GetSize(); ++i) {
                CDeviceNode* g = frame->GroupControls().GetNodeAt(i);
                EXPECT_TRUE(frame->GetTree()->FindNodeItem(g).IsOk()) << at;
                EXPECT_TRUE(OpensInReach(g)) << "group controller " << i << ", byte " << at;
            }
            // Stops at the first offset that fails; the desktop it leaves would otherwise make
            // many later offsets fail as well.
            if (HasFailure()) return;
        }
    }
    // Without this, a loader that accepted every changed file would skip the whole refusal branch
    // unnoticed.
    EXPECT_GT(refused, 0);
}

// Values another installation may have saved in fields loading does not apply (zone, group,
// vendor, the node's own flags), and positions beyond the desktop or above it: the file loads,
// and every frame opens where its caption can be reached.
TEST_F(DesktopFileTest, FieldsNotAppliedAndFarPositionsLoadWithEveryFrameReachable) {
    Arrange();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("desk.dkt")));
    std::vector<uint8_t> bytes = ReadFile(Path("desk.dkt"));
    wxMemoryOutputStream groupBlock;
    GrpCtrlDeviceData().Save(groupBlock);
    const size_t records = 8 + 790, record = CDeviceNode::kDesktopRecordSize;
    // The length of a controller's data block is measured, not assumed. "Stage left" comes after
    // three device records and its own block; the total checked next leaves room for its record,
    // the second block and the "Balcony" record.
    const size_t stageRecord = records + 3 * record + size_t(groupBlock.GetLength());
    ASSERT_EQ(bytes.size(), stageRecord + 2 * record + size_t(groupBlock.GetLength()));
    // Writes a whole 32-bit field at a byte offset. Within a record the offsets used below are 5
    // for the vendor, 18 for the group, 22 for the zone, 26 for x and 30 for y; the boot flag at
    // 35 is a single byte.
    auto set = [&bytes](size_t at, int32_t v) { zbin::SetWordAt(bytes.data() + at, uint32_t(v)); };
    // Device 1 (open): zone 300, x 20,000; device 2: y -5, group 40, vendor 9, boot byte 2;
    // the open group controller: x 20,000, y -5, zone 300.
    set(records + 22, 300);
    set(records + 26, 20000);
    set(records + record + 30, -5);
    set(records + record + 18, 40);
    set(records + record + 5, 9);
    bytes[records + record + 35] = 2;
    set(stageRecord + 22, 300);
    set(stageRecord + 26, 20000);
    set(stageRecord + 30, -5);
    WriteFile(Path("other.dkt"), bytes);
    // With the frame closed, its being open after the load can only come from the record.
    frame->Devices().FindNode(1)->CloseControlFrame();
    Pump();

    ASSERT_TRUE(frame->LoadDesktopFile(Path("other.dkt")));
    Pump();
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
    CDeviceNode* one = frame->Devices().FindNode(1);
    EXPECT_TRUE(one->IsFrameOpen()) << "its record says it was open";
    EXPECT_EQ(GroupNames(), (std::vector<wxString>{"Stage left  ", "Balcony     "}));
    EXPECT_TRUE(frame->GroupControls().GetNodeAt(0)->IsFrameOpen());
    for (size_t i = 0; i < frame->Devices().GetSize(); ++i)
        EXPECT_TRUE(OpensInReach(frame->Devices().GetNodeAt(i))) << "device " << i;
    for (size_t i = 0; i < frame->GroupControls().GetSize(); ++i)
        EXPECT_TRUE(OpensInReach(frame->GroupControls().GetNodeAt(i))) << "group controller " << i;
    // Device 2's y above the desktop is kept within the format's reach when it is stored.
    EXPECT_GE(frame->Devices().FindNode(2)->GetPanelY(), 0);
}

// A frame-was-open byte other than 0 and 1 (another writer's "true") opens the frame; a record of
// an unknown type or an id out of range is a damaged file; one whose id is not here is skipped.
TEST_F(DesktopFileTest, AnyFrameOpenByteButZeroOpensTheFrame) {
    Arrange();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("desk.dkt")));
    const std::vector<uint8_t> saved = ReadFile(Path("desk.dkt"));
    wxMemoryOutputStream groupBlock;
    GrpCtrlDeviceData().Save(groupBlock);
    const size_t record = CDeviceNode::kDesktopRecordSize, block = size_t(groupBlock.GetLength());
    const size_t two = 8 + 790 + record, three = two + record;
    // Past device 3 come the block and record of "Stage left" and the block of "Balcony", hence
    // two blocks and one more record to skip before the "Balcony" record.
    const size_t balcony = three + record + 2 * block + record;
    ASSERT_EQ(saved.size(), balcony + record);
    // Device 2 and the "Balcony" controller were saved closed, device 3 without a frame.
    ASSERT_EQ(saved[two + 10], 0);
    ASSERT_EQ(saved[balcony + 10], 0);
    ASSERT_EQ(zbin::WordAt(saved.data() + two + 14), 2u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        bool loads;
    };
    const auto word = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { zbin::SetWordAt(b.data() + at, v); };
    // The values 2 and 0x80 have their lowest bit clear, so reading the flag as "equals 1" or by
    // that bit alone would fail. The refused rows also set the flag of a sound field, so a partial
    // load would open a frame that has to stay closed.
    const Case cases[] = {
        {"byte 2 and 255", [&](std::vector<uint8_t>& b) { b[two + 10] = 2, b[balcony + 10] = 255; }, true},
        {"byte 0x80", [&](std::vector<uint8_t>& b) { b[two + 10] = 0x80, b[balcony + 10] = 0x80; }, true},
        {"an id not here", [&](std::vector<uint8_t>& b) { b[two + 10] = 2, b[balcony + 10] = 2, word(b, three + 14, 77); }, true},
        {"an unknown type", [&](std::vector<uint8_t>& b) { b[two + 10] = 2, word(b, two + 1, 999); }, false},
        {"an id out of range", [&](std::vector<uint8_t>& b) { b[two + 10] = 2, word(b, two + 14, 300); }, false},
        {"a controller id out of range", [&](std::vector<uint8_t>& b) { b[balcony + 10] = 2, word(b, balcony + 14, 600); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row that loaded has left this frame open, so it is closed again to give each
        // row the same start.
        frame->Devices().FindNode(2)->CloseControlFrame();
        Pump();
        std::vector<uint8_t> bytes = saved;
        c.change(bytes);
        WriteFile(Path("set.dkt"), bytes);
        services.messages.clear();
        EXPECT_EQ(frame->LoadDesktopFile(Path("set.dkt")), c.loads);
        Pump();
        if (!c.loads) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_TRUE(services.LastMessage().StartsWith("Wrong file type! "));
            EXPECT_FALSE(frame->Devices().FindNode(2)->IsFrameOpen());
            continue;
        }
        EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
        CDeviceNode* device = frame->Devices().FindNode(2);
        ASSERT_TRUE(device->IsFrameOpen());
        EXPECT_EQ(FramePosition(device), wxPoint(200, 153 - 53));
        ASSERT_EQ(GroupNames(), (std::vector<wxString>{"Stage left  ", "Balcony     "}));
        CDeviceNode* controller = frame->GroupControls().GetNodeAt(1);
        ASSERT_TRUE(controller->IsFrameOpen());
        EXPECT_EQ(FramePosition(controller), wxPoint(10, 10));
        EXPECT_TRUE(frame->Devices().FindNode(1)->IsFrameOpen());
    }
}

TEST_F(DesktopFileTest, AFullGroupListDropsTheRestAndSaysSoOnce) {
    Arrange();
    ASSERT_TRUE(frame->SaveDesktopFile(Path("desk.dkt")));
    // The limit of one is below the two controllers in the file, and also below the two already
    // present. The first of the file is kept, the second is dropped, and one message covers the
    // loss.
    frame->GroupControls().SetMaximum(1);
    ASSERT_TRUE(frame->LoadDesktopFile(Path("desk.dkt")));
    EXPECT_EQ(GroupNames(), std::vector<wxString>{"Stage left  "});
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(frame->Devices().FindNode(1)->IsFrameOpen()) << "the devices were restored all the same";
}

TEST_F(DesktopFileTest, CommandsAskForTheFileAndAFailedWriteIsReported) {
    Arrange();
    std::vector<std::pair<bool, wxString>> asked;
    // The asker captures this by reference, so changing it changes the next reply. While it is
    // still empty, the reply stands for a cancelled dialog.
    wxString answer;
    frame->SetFileAsker([&](bool save, const wxString& title, const wxString& file, const wxString& wildcard) {
        asked.push_back({save, title + "|" + file + "|" + wildcard});
        return answer;
    });
    wxCommandEvent save(wxEVT_MENU, MainFrame::ID_SAVE_DESKTOP);
    frame->GetEventHandler()->ProcessEvent(save);  // cancelled
    EXPECT_FALSE(wxFileExists(Path("mydesktop.dkt")));
    answer = Path("mydesktop.dkt");
    frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_TRUE(wxFileExists(answer));
    wxCommandEvent load(wxEVT_MENU, MainFrame::ID_LOAD_DESKTOP);
    frame->GetEventHandler()->ProcessEvent(load);
    ASSERT_EQ(asked.size(), 3u);
    // The three questions are the cancelled save, the save and the load. Saving proposes a file
    // name, while loading leaves it empty.
    EXPECT_EQ(asked[0], std::make_pair(true, wxString("Save Current Desktop|mydesktop.dkt|*.dkt")));
    EXPECT_EQ(asked[2], std::make_pair(false, wxString("Load saved Desktop||*.dkt")));
    EXPECT_TRUE(services.messages.empty());

    // The missing folder makes opening the file fail, so the message has to carry the full path
    // and the system's own reason.
    EXPECT_FALSE(frame->SaveDesktopFile(Path("no-such-folder/desk.dkt")));
    EXPECT_EQ(services.LastMessage(),
              "The desktop file could not be written: " + Path("no-such-folder/desk.dkt") + ": No such file or directory");
}

}  // namespace
