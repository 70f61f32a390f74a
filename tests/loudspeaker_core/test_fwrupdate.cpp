// A loudspeaker unit's firmware update without its window: what is handed to the transfer,
// every refusal with its one message, a transfer that cannot start, progress, results and the
// states that decide whether the dialog may close.
#include "tests/loudspeaker_core/fwr_fixture.h"
#include "model/firmware.h"

using namespace fwrtest;
using lscore::FwrUpdate;

namespace {

// Puts the first four bytes together with the lowest byte first: 0x58, 0x02, 0, 0 gives 88 + 2 *
// 256 = 600. The casts come before the shifts so that a high bit in the last byte is not shifted
// into the sign of an int. The vector must hold at least four bytes.
uint32_t LengthWord(const std::vector<uint8_t>& b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

TEST_F(FwrTest, BothImagesAreHandedInWholeBlocksWithZeroFiller) {
    // Both lengths are rounded up to blocks of 512 bytes, but image 2 first gets a length word of
    // four bytes. So 508 bytes fill one block exactly, while 509 make 513 and need 1024. The last
    // row holds the largest sizes that fit: 0x80000 - 4 plus the length word is 0x80000.
    const struct { size_t one, two; int length1, length2; } rows[] = {
        {512 * 50, 508, 512 * 50, 512},
        {512 * 50 + 1, 509, 512 * 51, 1024},
        {0x6000 + 700, 1, 0x6000 + 1024, 512},
        {0x40000, 0x80000 - 4, 0x40000, 0x80000},
    };
    auto node = Unit(0, 9);
    const std::string path = Descriptor("fw", "VORN-P01", "one.bin", "two.bin");
    for (const auto& r : rows) {
        // The files are written again for each row under the same names, so the one descriptor
        // made above serves all rows.
        Images("fw", r.one, r.two);
        // The fake host keeps transfers from earlier rows, and the check for exactly one transfer
        // needs an empty list.
        host.updates.transfers.clear();
        FwrUpdate update(*node);
        ASSERT_TRUE(update.Start(path)) << r.one;
        ASSERT_EQ(host.updates.transfers.size(), 1u);
        const Transfer& t = host.updates.transfers[0];
        EXPECT_EQ(t.id, 9);
        ASSERT_EQ(int(t.image1.size()), r.length1) << r.one;
        ASSERT_EQ(int(t.image2.size()), r.length2) << r.two;
        const std::vector<uint8_t> one = Pattern(r.one, 1), two = Pattern(r.two, 2);
        EXPECT_TRUE(std::equal(one.begin(), one.end(), t.image1.begin()));
        // The filler starts right behind the file's last byte. Where the size is already a whole
        // number of blocks the range is empty and the check holds.
        EXPECT_TRUE(std::all_of(t.image1.begin() + long(r.one), t.image1.end(), [](uint8_t b) { return b == 0; }));
        // The length word holds the size of the file, not the padded length, so the filler can be
        // told from the data.
        EXPECT_EQ(LengthWord(t.image2), r.two);
        // The one layout of every family: the file's last four bytes stay as they are.
        EXPECT_EQ(t.image2[4], r.two > 4 ? zfw::ImageBitPermutation(two[0]) : two[0]);
        // Data starts after the length word, so the filler of image 2 begins at 4 plus the file
        // size.
        EXPECT_TRUE(std::all_of(t.image2.begin() + 4 + long(r.two), t.image2.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(update.GetState(), FwrUpdate::Updating);
        // The gauge counts blocks of both images together. In the first row that is (25600 + 512)
        // / 512 = 51.
        EXPECT_EQ(update.GaugeRange(), (r.length1 + r.length2) / 512);
        EXPECT_EQ(update.Progress(), 0);
        EXPECT_FALSE(update.ControlsEnabled());
        EXPECT_FALSE(update.MayClose());
        EXPECT_EQ(update.Shown().device, "VORN-P01");
        EXPECT_EQ(update.Shown().release, " 2.3");
        EXPECT_EQ(update.Shown().date, "14/03/2026");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FwrTest, EveryRefusalSaysWhyOnceAndStartsNothing) {
    auto node = Unit(0);
    // Both files are valid here, so each row below fails for the one thing it changes.
    Images("fw", 2048, 600);
    // This makes only the last folder of the path, so it has to come after fw has been created.
    wxFileName::Mkdir("fw/sub");
    WriteAll("fw/sub/one.bin", Pattern(600, 1));
    // One byte more than image 1 may have.
    WriteAll("fw/big1.bin", Pattern(0x40001, 1));
    // One byte too many once the length word is added: 0x80000 - 3 + 4 is 0x80001.
    WriteAll("fw/big2.bin", Pattern(0x80000 - 3, 2));
    // Where a backslash is an ordinary character in file names, this makes a real file with that
    // name. The refusal then comes from the name and not from a missing file.
    WriteAll("fw/x\\two.bin", Pattern(600, 2));
    Text("fw/foreign.fwr", "SOMEONE*ELSE VORN-P01 23 14 03 2026 one.bin two.bin");
    // The descriptors are all written while this table is built, before the first row runs. Those
    // in the same folder therefore need different file names, or the last one would replace the
    // others. A null message marks a refusal that shows nothing.
    const struct { const char* name; std::string field; const char* message; } rows[] = {
        {"empty field", "", "Insert a valid firmware file name!"},
        {"not our descriptor", "fw/foreign.fwr", "Invalid firmware file!"},
        {"another model", Descriptor("m", "VORN-P02", "one.bin", "two.bin"), "Invalid target device type!"},
        // Each of these would load if the name were taken as a path.
        {"image 1 in a sub-folder", Descriptor("fw", "VORN-P01", "sub/one.bin", "two.bin", "a.fwr"),
         "Error loading firmware file n.1!"},
        {"image 1 above", Descriptor("fw/sub", "VORN-P01", "../one.bin", "two.bin"), "Error loading firmware file n.1!"},
        {"image 2 by backslash", Descriptor("fw", "VORN-P01", "one.bin", "x\\two.bin", "b.fwr"),
         "Error loading firmware file n.2!"},
        {"image 1 too large", Descriptor("fw", "VORN-P01", "big1.bin", "two.bin", "c.fwr"), "Error loading firmware file n.1!"},
        {"image 2 too large", Descriptor("fw", "VORN-P01", "one.bin", "big2.bin", "d.fwr"), "Error loading firmware file n.2!"},
        {"image 2 missing", Descriptor("fw", "VORN-P01", "one.bin", "gone.bin", "e.fwr"), "Error loading firmware file n.2!"},
        {"descriptor missing", "fw/gone.fwr", nullptr},
    };
    for (const auto& r : rows) {
        ui.messages.clear();
        FwrUpdate update(*node);
        EXPECT_FALSE(update.Start(r.field)) << r.name;
        if (r.message) {
            ASSERT_EQ(ui.messages.size(), 1u) << r.name;
            EXPECT_EQ(ui.messages[0].text, r.message) << r.name;
            EXPECT_EQ(ui.messages[0].caption, "Firmware update file");
            EXPECT_EQ(ui.messages[0].icon, IServices::IconError);
        } else {
            EXPECT_TRUE(ui.messages.empty()) << r.name;
        }
        // A refusal leaves the state at Idle, so the dialog can be closed or another file tried.
        EXPECT_EQ(update.GetState(), FwrUpdate::Idle) << r.name;
        EXPECT_TRUE(update.MayClose()) << r.name;
    }
    // The list is never cleared in the loop, so this one check covers all rows.
    EXPECT_TRUE(host.updates.transfers.empty());
}

TEST_F(FwrTest, ADescriptorForAnotherModelIsStillShown) {
    auto node = Unit(0);
    FwrUpdate update(*node);
    // The folder holds no images, and the unit is a VORN-P01. The texts of the descriptor are
    // taken over before the model is compared, so the user can see which model the file is for.
    EXPECT_FALSE(update.Start(Descriptor("m", "LF-W06", "one.bin", "two.bin")));
    EXPECT_EQ(update.Shown().device, "LF-W06");
}

TEST_F(FwrTest, ImagesComeFromTheDescriptorsOwnFolderWhateverWasBrowsed) {
    auto node = Unit(36);
    // Both folders use the same file names but other sizes, 512 and 4 against 1024 and 600, so the
    // sizes in the transfer tell which folder was read.
    const std::string browsed = Descriptor("first", "LF-W06", "one.bin", "two.bin");
    Images("first", 512, 4);
    const std::string typed = Descriptor("second", "LF-W06", "one.bin", "two.bin");
    Images("second", 1024, 600);
    FwrUpdate update(*node);
    update.Browsed(browsed);
    // This is a reference to the remembered choice and not a copy, so the checks after Start see
    // what Start changed.
    const lscore::FwrDescriptorChoice& choice = lscore::RememberedFwrDescriptor();
    EXPECT_EQ(choice.folder, "first");
    EXPECT_EQ(choice.name, "release.fwr");
    ASSERT_TRUE(update.Start(typed));
    // Start remembers the typed path but leaves the folder as it was browsed. The folder is
    // therefore no guide to where the images are.
    EXPECT_EQ(choice.path, typed);
    EXPECT_EQ(choice.folder, "first") << "a typed path keeps the folder";
    ASSERT_EQ(host.updates.transfers.size(), 1u);
    EXPECT_EQ(host.updates.transfers[0].image1.size(), 1024u);
    EXPECT_EQ(LengthWord(host.updates.transfers[0].image2), 600u);
}

TEST_F(FwrTest, ATransferThatCannotStartReportsAnErrorAndFreesTheDialog) {
    auto node = Unit(0);
    const std::string path = Descriptor("fw", "VORN-P01", "one.bin", "two.bin");
    Images("fw", 0x6000 + 512, 512);
    // Descriptor and images are valid, so the only thing that fails is the start of the transfer.
    host.updates.accept = false;
    FwrUpdate update(*node);
    EXPECT_FALSE(update.Start(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Remote Firmware updated ERROR!");
    // The state goes back to Idle and not to Failed, which is why the dialog may close here but
    // not after a transfer that ended in an error.
    EXPECT_EQ(update.GetState(), FwrUpdate::Idle);
    EXPECT_TRUE(update.ControlsEnabled());
    EXPECT_TRUE(update.MayClose());
    update.Finish(1);
    EXPECT_EQ(ui.messages.size(), 1u) << "no transfer runs, so no result is taken";
    host.updates.accept = true;
    EXPECT_TRUE(update.Start(path)) << "the user may try again";
}

TEST_F(FwrTest, ProgressAndResults) {
    auto node = Unit(0);
    const std::string path = Descriptor("fw", "VORN-P01", "one.bin", "two.bin");
    // Three blocks for image 1 and 508 + 4 = 512 bytes for image 2 make the range of 4 checked
    // below.
    Images("fw", 512 * 3, 508);
    // After a failed transfer the controls work again but the dialog may not close, so the two
    // must not be derived from each other.
    const struct { int result; FwrUpdate::State state; const char* message; IServices::Icon icon; bool mayClose; } rows[] = {
        {0, FwrUpdate::Done, "Remote Firmware updated!", IServices::IconInfo, true},
        {1, FwrUpdate::Failed, "Remote Firmware updated ERROR!", IServices::IconError, false},
    };
    for (const auto& r : rows) {
        ui.messages.clear();
        FwrUpdate update(*node);
        update.AddProgress(1);
        EXPECT_EQ(update.Progress(), 0) << "counted only while a transfer runs";
        ASSERT_TRUE(update.Start(path));
        ASSERT_EQ(update.GaugeRange(), 4);
        update.AddProgress(1);
        update.AddProgress(2);
        EXPECT_EQ(update.Progress(), 3);
        // 3 + 5 would be 8, so the value is held at the range of 4.
        update.AddProgress(5);
        EXPECT_EQ(update.Progress(), 4) << "never past the range";
        update.Finish(r.result);
        EXPECT_EQ(update.GetState(), r.state);
        EXPECT_EQ(update.Progress(), update.GaugeRange());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, r.message);
        EXPECT_EQ(ui.messages[0].caption, "Firmware update file");
        EXPECT_EQ(ui.messages[0].icon, r.icon);
        EXPECT_EQ(update.MayClose(), r.mayClose);
        EXPECT_TRUE(update.ControlsEnabled());
        // The state has already left Updating, so a second result is ignored and shows no second
        // message.
        update.Finish(r.result);
        EXPECT_EQ(ui.messages.size(), 1u) << "one result per transfer";
    }
}

TEST_F(FwrTest, DeviceTextsAndMemoryReset) {
    // The release number holds tenths: 105 is shown as 10.5 and 0 as 0.0, each with a leading
    // space.
    const struct { int type; int release; const char* device; const char* shown; } rows[] = {
        {0, 12, "VORN-P01", " 1.2"}, {36, 105, "LF-W06", " 10.5"}, {7, 0, "VORN-P04", " 0.0"}};
    for (const auto& r : rows) {
        auto node = Unit(r.type, 5, r.release);
        FwrUpdate update(*node);
        EXPECT_EQ(update.DeviceText(), r.device);
        EXPECT_EQ(update.ReleaseText(), r.shown);
    }
    auto node = Unit(0, 5);
    FwrUpdate update(*node);
    update.ResetMemory();
    EXPECT_EQ(host.updates.log.calls, std::vector<std::string>{"ResetPresetMemory 5"});
    // The reset is not a transfer, so it must not lock the controls or hold the dialog open.
    EXPECT_EQ(update.GetState(), FwrUpdate::Idle);
    EXPECT_TRUE(ui.messages.empty() && ui.questions.empty()) << "acts at once, unasked";
}
