// SPDX-License-Identifier: MIT
// A device's firmware update without its window, for each family's row: what is handed to the
// transfer, every refusal with its messages, a transfer that cannot start, progress, results,
// the states that decide whether the dialog may close, Memory Reset, and the descriptor each
// family remembers.
#include "tests/panels_core/fwr_fixture.h"
#include <wx/arrstr.h>
#include "model/files/firmware.h"

using namespace fwrtest;
using panelcore::FwrUpdate;

namespace {

// Assembles the little-endian length that heads image 2's region. The vector must hold at least
// four bytes, since nothing here checks its size. Each byte is widened to uint32_t before its
// shift, so that byte 3 shifted by 24 cannot overflow a signed int. For 508 the bytes are FC 01 00
// 00, giving 0xFC | 1 << 8 = 508.
uint32_t LengthWord(const std::vector<uint8_t>& b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Each TEST_P below runs once for every entry of kFamilies, with F() as the family under test, so
// expected values are worked out from its offset, region1 and traits.
class FwrFamilyTest : public FwrTest, public ::testing::WithParamInterface<Family> {
protected:
    const Family& F() const { return GetParam(); }
    // Writes a descriptor for the family's own model that names one.bin and two.bin. The images
    // themselves come from a separate Images() call on the same folder, which lets a test change
    // their sizes and keep the descriptor.
    std::string Release(const std::string& folder, const std::string& file = "release.fwr") {
        return Descriptor(folder, F().model, "one.bin", "two.bin", file);
    }
};

// Gives each instance its family's name instead of an index. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
std::string FamilyName(const ::testing::TestParamInfo<Family>& info) { return info.param.name; }

// Image 1 is rounded up to whole 512-byte blocks. Image 2 first gains a four-byte length word and
// is then rounded: 50000 + 4 = 50004 bytes become 98 blocks, 50176.
TEST_P(FwrFamilyTest, BothImagesAreHandedInWholeBlocksWithZeroFiller) {
    // The sizes sit on the edges of the rounding. 508 bytes plus the length word fill one block
    // exactly, while 509 need a second one. The last row fills both regions to their final byte,
    // with 0x80000 - 4 leaving room for the length word. The expected lengths hold only while
    // every family's offset is a multiple of 512.
    const struct { size_t one, two; int length1, length2; } common[] = {
        {100000, 50000, 100352, 50176},
        // Image 1 from the unit's start offset on.
        {F().offset + 512 * 50, 508, int(F().offset) + 512 * 50, 512},
        {F().offset + 512 * 50 + 1, 509, int(F().offset) + 512 * 51, 1024},
        {F().offset + 700, 1000, int(F().offset) + 1024, 1024},
        {F().offset + 512, 3, int(F().offset) + 512, 512},
        {F().region1, 0x80000 - 4, int(F().region1), 0x80000},
    };
    auto node = Unit(F().type, 9);
    const std::string path = Release("fw");
    for (const auto& r : common) {
        Images("fw", r.one, r.two);
        host.updates.transfers.clear();
        // A new object for each row, because the previous one is still in Updating and would
        // refuse another Start.
        FwrUpdate update(*node, F().traits);
        ASSERT_TRUE(update.Start(path)) << r.one;
        ASSERT_EQ(host.updates.transfers.size(), 1u);
        const Transfer& t = host.updates.transfers[0];
        EXPECT_EQ(t.id, 9);
        ASSERT_EQ(int(t.image1.size()), r.length1) << r.one;
        ASSERT_EQ(int(t.image2.size()), r.length2) << r.two;
        const std::vector<uint8_t> one = Pattern(r.one, 1), two = Pattern(r.two, 2);
        EXPECT_TRUE(std::equal(one.begin(), one.end(), t.image1.begin()));
        // The filler starts right after the file's own bytes. For a size that is already a
        // multiple of 512 the range is empty and the check passes trivially.
        EXPECT_TRUE(std::all_of(t.image1.begin() + long(r.one), t.image1.end(), [](uint8_t b) { return b == 0; }));
        // The length word counts the file's bytes alone, neither itself nor the filler.
        EXPECT_EQ(LengthWord(t.image2), r.two);
        // Region bytes 4 .. n-1 permuted, the file's last four bytes as they are.
        for (size_t i = 4; i < r.two + 4; ++i) {
            // Region byte i holds file byte i - 4, but the permutation stops at region byte r.two,
            // not at the end of the file. With 508 bytes, file bytes 0 to 503 are permuted and 504
            // to 507 stay plain. With 3 bytes the condition is false from the start, so all of
            // them stay plain.
            const uint8_t expected = i < r.two ? zfw::ImageBitPermutation(two[i - 4]) : two[i - 4];
            // Only the first mismatch is reported; a wrong permutation would otherwise add a
            // failure for nearly every byte of a region of up to 0x80000.
            if (t.image2[i] != expected) {
                ADD_FAILURE() << "image 2 byte " << i << " of " << r.two;
                break;
            }
        }
        EXPECT_TRUE(std::all_of(t.image2.begin() + 4 + long(r.two), t.image2.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(update.GetState(), FwrUpdate::Updating);
        // The gauge counts blocks of both images together: in the first row 196 + 98 = 294.
        EXPECT_EQ(update.GaugeRange(), (r.length1 + r.length2) / 512);
        EXPECT_EQ(update.Progress(), 0);
        EXPECT_FALSE(update.ControlsEnabled());
        EXPECT_FALSE(update.MayClose());
        EXPECT_EQ(update.Shown().device, F().model);
        EXPECT_EQ(update.Shown().release, " 2.3");
        EXPECT_EQ(update.Shown().date, "14/03/2026");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(FwrFamilyTest, AnImageLargerThanItsRegionIsRefused) {
    // 262,145 bytes is one past the amplifiers' and loudspeakers' image-1 region and well
    // inside the processors'.
    auto node = Unit(F().type);
    const std::string path = Release("fw");
    Images("fw", 0x40001, 600);
    FwrUpdate update(*node, F().traits);
    // One expectation covers both outcomes: the start succeeds where the region is larger than
    // 0x40000 and is refused elsewhere.
    EXPECT_EQ(update.Start(path), F().region1 > 0x40000);
    Images("fw", F().region1 + 1, 600);
    // Where the first start succeeded it left a transfer behind, which would spoil the final check
    // that none was made.
    host.updates.transfers.clear();
    ui.messages.clear();
    FwrUpdate big1(*node, F().traits);
    EXPECT_FALSE(big1.Start(path));
    EXPECT_EQ(ui.LastMessage(), "Error loading firmware file n.1!");
    // Image 1 is valid here, so the refusal can come only from image 2: 0x80000 - 3 bytes and the
    // length word make 0x80001, one past the region.
    Images("fw", F().offset + 512, 0x80000 - 3);
    FwrUpdate big2(*node, F().traits);
    EXPECT_FALSE(big2.Start(path));
    EXPECT_EQ(ui.LastMessage(), "Error loading firmware file n.2!");
    EXPECT_TRUE(host.updates.transfers.empty());
    EXPECT_EQ(big2.GetState(), FwrUpdate::Idle);
}

// Every row is broken in one respect and runs against files that are otherwise loadable, so the
// message identifies the check that refused it.
TEST_P(FwrFamilyTest, EveryRefusalSaysWhyAndStartsNothing) {
    auto node = Unit(F().type);
    Images("fw", F().offset + 2048, 600);
    wxFileName::Mkdir("fw/sub");
    WriteAll("fw/sub/one.bin", Pattern(600, 1));
    // Where the backslash is an ordinary character, as on Linux, this is a single file in fw whose
    // name contains it. It exists so that the refusal cannot be put down to a missing file.
    WriteAll("fw/x\\two.bin", Pattern(600, 2));
    // The vendor field in other letter case.
    std::string vendor = VendorField;
    // Swaps the case of each letter. The cast matters because isupper is undefined for negative
    // char values.
    for (char& c : vendor) c = char(isupper(static_cast<unsigned char>(c)) ? tolower(c) : toupper(c));
    // A vendor field without letters would come out unchanged, and the foreign descriptor would
    // then be a valid one.
    ASSERT_NE(vendor, VendorField);
    Text("fw/foreign.fwr", vendor + " " + F().model + " 23 14 03 2026 one.bin two.bin");
    const std::string m = F().model;
    // Image 1 that ends where the unit starts programming it, and one that ends before.
    WriteAll("fw/upto.bin", Pattern(F().offset, 1));
    // The 700 missing bytes are more than one block, so even after rounding up to whole blocks the
    // image ends 512 bytes before the start offset.
    WriteAll("fw/short.bin", Pattern(F().offset - 700, 1));
    const std::string tooShort = "Firmware file n.1 (upto.bin) is too short for this device: the device programs it "
                                 "from byte " + std::to_string(F().offset) +
                                 " on, and it holds nothing past that.\nNothing was sent.";
    std::string shorter = tooShort;
    // The 8 is the length of "upto.bin"; everything else in the message must be the same for both
    // files.
    shorter.replace(shorter.find("upto.bin"), 8, "short.bin");
    // The Descriptor() calls run while the table is being built, so all files exist before the
    // first row is tried. Descriptors that share a folder therefore need different file names, or
    // a later row would overwrite an earlier one.
    const struct { const char* name; std::string field; std::vector<std::string> messages; } rows[] = {
        {"empty field", "", {"Insert a valid firmware file name!"}},
        {"the field as built", "*.fwr", {"Insert a valid firmware file name!"}},
        {"not our descriptor", "fw/foreign.fwr", {"Invalid firmware file!"}},
        {"another model", Descriptor("m", F().otherModel, "one.bin", "two.bin"), {"Invalid target device type!"}},
        // Each of these would load if the name were taken as a path.
        {"image 1 in a sub-folder", Descriptor("fw", m, "sub/one.bin", "two.bin", "a.fwr"),
         {"Error loading firmware file n.1!"}},
        {"image 1 above", Descriptor("fw/sub", m, "../one.bin", "two.bin"), {"Error loading firmware file n.1!"}},
        {"image 2 by backslash", Descriptor("fw", m, "one.bin", "x\\two.bin", "b.fwr"),
         {"Error loading firmware file n.2!"}},
        {"image 1 missing", Descriptor("fw", m, "gone.bin", "two.bin", "c.fwr"), {"Error loading firmware file n.1!"}},
        {"image 2 missing", Descriptor("fw", m, "one.bin", "gone.bin", "e.fwr"), {"Error loading firmware file n.2!"}},
        {"image 1 ends at the start offset", Descriptor("fw", m, "upto.bin", "two.bin", "f.fwr"), {tooShort}},
        {"image 1 ends before the start offset", Descriptor("fw", m, "short.bin", "two.bin", "g.fwr"), {shorter}},
        {"descriptor missing", "fw/gone.fwr", {"Cannot open the firmware file fw/gone.fwr!"}},
    };
    for (const auto& r : rows) {
        ui.messages.clear();
        FwrUpdate update(*node, F().traits);
        EXPECT_FALSE(update.Start(r.field)) << r.name;
        std::vector<std::string> shown;
        for (const auto& message : ui.messages) {
            shown.push_back(message.text.ToStdString());
            EXPECT_EQ(message.caption, "Firmware update file");
            EXPECT_EQ(message.icon, IServices::IconError);
        }
        // Compares the whole list, so a second message after the right one fails as well. The row
        // for another model thus also shows that the model is checked before images are looked
        // for, as this test puts none in that folder.
        EXPECT_EQ(shown, r.messages) << r.name;
        EXPECT_EQ(update.GetState(), FwrUpdate::Idle) << r.name;
        EXPECT_TRUE(update.MayClose()) << r.name;
    }
    EXPECT_TRUE(host.updates.transfers.empty());
}

// Start() fills in the shown texts before it compares the model, so the user can see which device
// the refused descriptor is meant for.
TEST_P(FwrFamilyTest, ADescriptorForAnotherModelIsStillShown) {
    auto node = Unit(F().type);
    FwrUpdate update(*node, F().traits);
    EXPECT_FALSE(update.Start(Descriptor("m", F().otherModel, "one.bin", "two.bin")));
    EXPECT_EQ(update.Shown().device, F().otherModel);
    EXPECT_EQ(ui.LastMessage(), "Invalid target device type!");
}

// The two folders hold images of different sizes, so the lengths in the transfer tell which folder
// was read.
TEST_P(FwrFamilyTest, ImagesComeFromTheDescriptorsOwnFolderWhateverWasBrowsed) {
    auto node = Unit(F().type);
    const std::string browsed = Release("first");
    Images("first", F().offset + 512, 4);
    const std::string typed = Release("second");
    Images("second", F().offset + 1024, 600);
    FwrUpdate update(*node, F().traits);
    update.Browsed(browsed);
    // Kept as a reference on purpose: the checks after Start() must see the path that it stores in
    // the same object.
    const panelcore::FwrDescriptorChoice& choice = update.Remembered();
    EXPECT_EQ(choice.folder, "first");
    EXPECT_EQ(choice.name, "release.fwr");
    ASSERT_TRUE(update.Start(typed));
    // Start() replaces the remembered path only. The folder changes through Browsed(), and the
    // images are looked up beside the typed descriptor, not in the remembered folder.
    EXPECT_EQ(choice.path, typed);
    EXPECT_EQ(choice.folder, "first") << "a typed path keeps the folder";
    ASSERT_EQ(host.updates.transfers.size(), 1u);
    EXPECT_EQ(host.updates.transfers[0].image1.size(), F().offset + 1024);
    EXPECT_EQ(LengthWord(host.updates.transfers[0].image2), 600u);
}

TEST_P(FwrFamilyTest, ATransferThatCannotStartReportsAnErrorAndFreesTheDialog) {
    auto node = Unit(F().type);
    const std::string path = Release("fw");
    Images("fw", F().offset + 512, 512);
    host.updates.accept = false;
    FwrUpdate update(*node, F().traits);
    EXPECT_FALSE(update.Start(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Remote Firmware update not started: the device cannot be reached!\nNothing was sent.");
    EXPECT_EQ(ui.messages[0].icon, IServices::IconError);
    // The fake host records the attempt even when it refuses it, so one entry here means that the
    // images did get as far as the host.
    EXPECT_EQ(host.updates.transfers.size(), 1u);
    EXPECT_EQ(update.GetState(), FwrUpdate::Idle);
    EXPECT_TRUE(update.ControlsEnabled());
    EXPECT_TRUE(update.MayClose());
    // Back in Idle, a late result or progress step must have no effect; otherwise the user would
    // get a second message about a transfer that did not run.
    update.Finish(1);
    update.AddProgress(1);
    EXPECT_EQ(ui.messages.size(), 1u) << "no transfer runs, so no result is taken";
    host.updates.accept = true;
    EXPECT_TRUE(update.Start(path)) << "the user may try again";
}

TEST_P(FwrFamilyTest, ProgressAndResults) {
    auto node = Unit(F().type);
    const std::string path = Release("fw");
    Images("fw", F().offset + 512, 508);
    // Image 1 takes offset + 512 bytes, and 508 bytes plus the length word take exactly one block,
    // so the range is offset / 512 + 2.
    const int range = int(F().offset + 512 + 512) / 512;
    // Zero is the only success; positive and negative results both count as failures. A failed
    // update gives the controls back but keeps the dialog from closing, so the user can try again.
    const struct { int result; FwrUpdate::State state; const char* message; IServices::Icon icon; bool mayClose; } rows[] = {
        {0, FwrUpdate::Done, "Remote Firmware updated!", IServices::IconInfo, true},
        {1, FwrUpdate::Failed, "Remote Firmware updated ERROR!", IServices::IconError, false},
        {-3, FwrUpdate::Failed, "Remote Firmware updated ERROR!", IServices::IconError, false},
    };
    for (const auto& r : rows) {
        ui.messages.clear();
        FwrUpdate update(*node, F().traits);
        update.AddProgress(1);
        EXPECT_EQ(update.Progress(), 0) << "counted only while a transfer runs";
        ASSERT_TRUE(update.Start(path));
        ASSERT_EQ(update.GaugeRange(), range);
        update.AddProgress(1);
        update.AddProgress(2);
        EXPECT_EQ(update.Progress(), 3);
        // The sum would be range + 3, which has to be cut to the range.
        update.AddProgress(range);
        EXPECT_EQ(update.Progress(), range) << "never past the range";
        // This refusal is silent: the single message counted after Finish() is the result's own.
        // It also hands nothing over, as the three transfers at the end show.
        EXPECT_FALSE(update.Start(path)) << "no second start while one runs";
        update.Finish(r.result);
        EXPECT_EQ(update.GetState(), r.state);
        EXPECT_EQ(update.Progress(), update.GaugeRange());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, r.message);
        EXPECT_EQ(ui.messages[0].caption, "Firmware update file");
        EXPECT_EQ(ui.messages[0].icon, r.icon);
        EXPECT_EQ(update.MayClose(), r.mayClose);
        EXPECT_TRUE(update.ControlsEnabled());
        // The first result ended Updating, so a repeated one is dropped.
        update.Finish(r.result);
        EXPECT_EQ(ui.messages.size(), 1u) << "one result per transfer";
    }
    EXPECT_EQ(host.updates.transfers.size(), 3u);
}

TEST_P(FwrFamilyTest, MemoryResetWhereTheFamilyOffersIt) {
    auto node = Unit(F().type, 5);
    const std::string path = Release("fw");
    Images("fw", F().offset + 512, 512);
    FwrUpdate update(*node, F().traits);
    // An id of zero marks a family without Memory Reset.
    const bool offered = F().traits.memoryResetId != 0;
    EXPECT_EQ(update.MemoryResetEnabled(), offered);
    // ResetMemory() is called before, during and after a transfer, whether or not it is enabled,
    // so the method itself has to ignore calls that are not allowed.
    update.ResetMemory();
    ASSERT_TRUE(update.Start(path));
    // Amplifiers keep it during a transfer, loudspeakers do not.
    EXPECT_EQ(update.MemoryResetEnabled(), offered && F().traits.resetDuringTransfer);
    update.ResetMemory();
    update.Finish(1);
    EXPECT_EQ(update.MemoryResetEnabled(), offered);
    update.ResetMemory();
    std::vector<std::string> expected;
    // Three resets where the transfer does not block them, two where the middle call is ignored,
    // none where the family has no reset. The 5 is the unit's id.
    if (offered) expected.assign(F().traits.resetDuringTransfer ? 3 : 2, "ResetPresetMemory 5");
    std::vector<std::string> resets;
    // The host's log may hold other calls too; rfind at position 0 works as a test for the prefix.
    for (const std::string& call : host.updates.log.calls)
        if (call.rfind("ResetPresetMemory", 0) == 0) resets.push_back(call);
    EXPECT_EQ(resets, expected);
    EXPECT_TRUE(ui.questions.empty()) << "acts at once, unasked";
}

// The remembered choice is reached through a pointer in the traits and so outlives the update
// object. The empty paths expected for the other families hold only if nothing is left over from
// earlier tests.
TEST_P(FwrFamilyTest, EachFamilyRemembersItsOwnDescriptor) {
    auto node = Unit(F().type);
    FwrUpdate update(*node, F().traits);
    update.Browsed("/releases/" + std::string(F().name) + ".fwr");
    for (const Family& other : kFamilies) {
        const wxString remembered = other.traits.remembered->path;
        // Families are told apart by the address of their traits, so F() must refer to the same
        // traits object as the table does.
        if (&other.traits == &F().traits)
            EXPECT_EQ(remembered, "/releases/" + std::string(F().name) + ".fwr");
        else
            EXPECT_EQ(remembered, "") << other.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FwrFamilyTest, ::testing::ValuesIn(kFamilies), FamilyName);

TEST_F(FwrTest, DeviceTextsOfLoudspeakersAndNoneElsewhere) {
    // The release number is shown in tenths after a leading blank: 105 gives " 10.5" and 0 still
    // gives " 0.0". The last two types have a device text but an empty release text, although the
    // same loudspeaker traits are used.
    const struct { int type; int release; const char* device; const char* shown; } rows[] = {
        {0, 12, "VORN-P01", " 1.2"}, {36, 105, "LF-W06", " 10.5"}, {7, 0, "VORN-P04", " 0.0"},
        {71, 12, "WM6.2", ""},       {65, 12, "TQ530", ""}};
    for (const auto& r : rows) {
        auto node = Unit(r.type, 5, r.release);
        FwrUpdate update(*node, panelcore::kLoudspeakerFwr);
        EXPECT_EQ(update.DeviceText(), r.device);
        EXPECT_EQ(update.ReleaseText(), r.shown) << r.type;
    }
}

TEST_F(FwrTest, TheDevicePageOfAmplifiersAndProcessors) {
    for (const panelcore::FwrTraits* t : {&panelcore::kAmplifierFwr, &panelcore::kProcessorFwr}) {
        // Passing 0 as the escape character turns off wxSplit's default handling of backslashes,
        // so every newline splits. The thirteenth, empty entry means that the page ends with a
        // newline.
        const wxArrayString lines = wxSplit(t->page(), '\n', 0);
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[0], "<FONT SIZE=4><B>Firmware Update</B></FONT><BR>");
        EXPECT_EQ(lines[2], "<FONT SIZE=3><B>Be careful when you update the firmware on a remote device: </B></FONT><BR>");
        for (size_t empty : {1, 3, 12}) EXPECT_EQ(lines[empty], "") << empty;
        for (size_t i = 4; i < 12; ++i) {
            EXPECT_TRUE(lines[i].StartsWith("- ")) << i;
            EXPECT_TRUE(lines[i].EndsWith("<BR>")) << i;
        }
        // The double blanks belong to the expected text; tidying them here would make the check
        // fail.
        EXPECT_TRUE(lines[8].Contains("remains  in \"firmware update mode\" until"));
        EXPECT_TRUE(lines[9].Contains("several minutes;  please,  take"));
        EXPECT_EQ(lines[11], "- Rescan the network if the device doesn't appear online at the end of the update process;<BR>");
    }
}

}  // namespace
