// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <wx/mstream.h>
#include "model/families/devicedata.h"
#include "model/families/presets.h"

namespace {

// A family that overrides nothing.
class BareData : public CDeviceData {};

// A family registered for codes no real family uses.
class TaggedData : public CDeviceData {
public:
    explicit TaggedData(int t) : m_type(t) {}
    int GetType() const override { return m_type; }

private:
    int m_type;
};

}  // namespace

// The setters run first, with arguments that differ from the neutral answers, so a default that
// stored one of them would show up in the getters below.
TEST(DeviceDataDefaults, SettersChangeNothingAndGettersGiveNeutralValues) {
    BareData d;
    d.SetDefaults();
    d.SetId(12);
    d.SetType(70);
    d.SetGroup(3);
    d.SetZone(4);
    d.SetPresetState(1);
    // SetVirtual and SetLocked get false because the neutral answers of IsVirtual and IsLocked are
    // true; passing true would hide a setter that keeps its argument.
    d.SetVirtual(false);
    d.SetLocked(false);
    d.SetAccessLevel(2);
    d.SetPresetType(9);
    const uint8_t pwd[12] = {'s', 'e', 'c', 'r', 'e', 't', ' ', ' ', ' ', ' ', ' ', ' '};
    d.SetPasswordBytes(pwd);
    d.SetPresetName("Changed     ");

    EXPECT_EQ(d.GetId(), 0);
    EXPECT_EQ(d.GetType(), 0);
    EXPECT_EQ(d.GetGroup(), 0);
    EXPECT_EQ(d.GetZone(), 0);
    EXPECT_EQ(d.GetPresetState(), 0);
    EXPECT_EQ(d.GetAccessLevel(), 0);
    EXPECT_EQ(d.GetPresetType(), 0);
    EXPECT_EQ(d.GetPasswordBytes(), nullptr);
    EXPECT_TRUE(d.GetPassword().empty());
    EXPECT_TRUE(d.GetDeviceName().empty());
    EXPECT_TRUE(d.GetCurrentPresetLabel().empty());
    EXPECT_TRUE(d.GetCurrentPresetName().empty());
    EXPECT_TRUE(d.GetPresetName().empty());
    EXPECT_EQ(d.GetStatusCode(), 0);
    EXPECT_EQ(d.GetPresetDataSize(), 0);
    EXPECT_EQ(d.GetConfigDataSize(), 0);
    EXPECT_EQ(d.GetUtilityDataSize(), 0);
    EXPECT_FALSE(d.IsFirmwareSupported());
    // The three whose neutral answer is true.
    EXPECT_TRUE(d.IsVirtual());
    EXPECT_TRUE(d.IsLocked());
    EXPECT_TRUE(d.SupportsLock());
}

// The host arguments are null, so a default that reached for its host would be likely to crash
// here. Apart from ApplyStateData the calls give nothing to compare; getting through them is the
// main check, and the type and preset name read at the end stay neutral.
TEST(DeviceDataDefaults, TransfersAndReceivedDataAreIgnored) {
    BareData d;
    const uint32_t words[4] = {0xFFFFFFFFu, 1, 2, 3};
    const uint8_t record[8] = {0x01, 0x00, 0x05, 0x01, 0x7F, 0, 0, 0};
    EXPECT_FALSE(d.ApplyStateData(words, 4));
    d.ApplyConfigStatus(words, 4);
    d.ApplyMainMeters(words, 4);
    d.ApplyOutputMeters(words, 4);
    d.ApplyDynEqMeters(words, 4);
    d.ApplyRtaData(words, 4);
    d.ApplyControlData(words, 4);
    d.ApplyDialogData(words, 4);
    d.UnpackConfig(record, 8);
    d.UnpackPreset(record, 8);
    d.UnpackPresetNames(record, 8);
    d.UnpackFactoryPresetNames(record, 8);
    d.UnpackUtility(record, 8);
    d.UnpackSharedConfig(record, 8);
    d.UnpackLinkedPreset(record, 8);
    d.ApplyLinkedParameter(record, 5, nullptr);
    d.OnRegisterRecord(record, nullptr);
    d.StorePresetLocally(5, 1, record);
    d.RecallPresetLocally(5, 1);
    d.SendConfigAndPresetLinked(5, nullptr);
    d.SendConfigAndPreset(5, nullptr);
    d.SendPreset(5, nullptr);
    d.SendConfig(5, nullptr);
    d.SendUtility(5, nullptr);
    d.SendInputGanging(5, nullptr);
    d.SendOutputGanging(5, nullptr);
    d.SendSceneEntry(5, nullptr, 1, 2);
    d.RequestAllData(5, nullptr);
    d.RequestPresetAndConfig(5, nullptr);
    d.CopyOutputGanging();
    EXPECT_EQ(d.GetType(), 0);
    EXPECT_TRUE(d.GetPresetName().empty());
}

TEST(DeviceDataDefaults, RecordsAndStreamsAreLeftAlone) {
    BareData d;
    uint8_t record[8] = {0x01, 0x00, 0x05, 0x01, 0x7F, 0, 0, 0};
    const uint8_t before[8] = {0x01, 0x00, 0x05, 0x01, 0x7F, 0, 0, 0};
    // MatchRegister gets a writable record because a family that matches may clamp the value in
    // place. Without a match the eight bytes must come back as they went in.
    EXPECT_FALSE(d.MatchRegister(record, 0x25));
    EXPECT_EQ(std::memcmp(record, before, 8), 0);

    uint8_t buf[16];
    // The fill of 0xA5 tells an untouched buffer from one that a pack method cleared; a buffer of
    // zeros could not.
    std::memset(buf, 0xA5, sizeof buf);
    d.PackConfig(buf, 16);
    d.PackPreset(buf, 16);
    d.PackUtility(buf, 16);
    for (uint8_t b : buf) EXPECT_EQ(b, 0xA5);

    wxMemoryOutputStream os;
    d.Save(os);
    EXPECT_EQ(os.GetSize(), 0u);

    const uint8_t file[4] = {1, 2, 3, 4};
    wxMemoryInputStream is(file, sizeof file);
    // Both loads answer 0, the same result as a load that worked, although nothing is read. The
    // stream position, still 0 after the two calls, is what proves that.
    EXPECT_EQ(d.Load(is, 0x010DBB11, 20303), 0);
    EXPECT_EQ(d.LoadPreset(is, -1, 0x010DBB11, 20303), 0);
    EXPECT_EQ(is.TellI(), 0);
}

TEST(DeviceDataRegistry, CreatesEmptyDataOfTheRegisteredFamily) {
    // Both ends belong to the range: 400 and 402 create data, while 399 and 403 give null. The
    // creator receives the requested code, so one lambda serves three types. The caller owns the
    // result, hence the unique_ptr.
    ASSERT_TRUE(RegisterDeviceDataCreator(400, 402, [](int t) -> CDeviceData* { return new TaggedData(t); }));
    for (int t : {400, 401, 402}) {
        std::unique_ptr<CDeviceData> d(CreateEmptyDeviceData(t));
        ASSERT_NE(d, nullptr) << t;
        EXPECT_EQ(d->GetType(), t);
    }
    EXPECT_EQ(CreateEmptyDeviceData(399), nullptr);
    EXPECT_EQ(CreateEmptyDeviceData(403), nullptr);
    // A range that runs backwards and a null creator are both refused, and neither attempt leaves
    // an entry behind for 405.
    EXPECT_FALSE(RegisterDeviceDataCreator(405, 404, [](int t) -> CDeviceData* { return new TaggedData(t); }));
    EXPECT_FALSE(RegisterDeviceDataCreator(405, 405, nullptr));
    EXPECT_EQ(CreateEmptyDeviceData(405), nullptr);

    // A later registration of a code replaces the earlier.
    ASSERT_TRUE(RegisterDeviceDataCreator(402, 402, [](int) -> CDeviceData* { return new TaggedData(-2); }));
    // The later creator ignores its argument and reports -2, so the type tells which of the two
    // creators ran.
    std::unique_ptr<CDeviceData> d(CreateEmptyDeviceData(402));
    EXPECT_EQ(d->GetType(), -2);
}

// No registration is made in this test: type 260 must be known without one, and the cast checks
// the class as well as the code.
TEST(DeviceDataRegistry, GroupControllerRegistersItself) {
    std::unique_ptr<CDeviceData> d(CreateEmptyDeviceData(260));
    ASSERT_NE(d, nullptr);
    EXPECT_NE(dynamic_cast<GrpCtrlDeviceData*>(d.get()), nullptr);
    EXPECT_EQ(d->GetType(), 260);
}
