// The data file of every template, loaded into a device built from the same template whose
// current preset differs, saves again byte for byte; a short file is refused and leaves the
// device as it was.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include "maps/kab_templates.h"
#include "maps/merix_templates.h"
#include "maps/registry.h"
#include "maps/tq_templates.h"
#include "maps/vorn_satellite.h"
#include "model/families/devicedata.h"
#include "model/node/nodefactory.h"
#include "tests/support/bytes.h"

namespace {

// The device data body `d` saves. Names are saved with random filler above each character:
// a byte that differs between saves is such filler and counts as zero.
Bytes Saved(const CDeviceData& d) {
    constexpr int kSaves = 4;
    Bytes first;
    std::vector<bool> varies;
    for (int s = 0; s < kSaves; ++s) {
        wxMemoryOutputStream os;
        d.Save(os);
        const Bytes b = StreamBytes(os);
        if (s == 0) {
            first = b;
            varies.assign(b.size(), false);
            continue;
        }
        EXPECT_EQ(b.size(), first.size());
        for (size_t i = 0; i < b.size() && i < first.size(); ++i) varies[i] = varies[i] || b[i] != first[i];
    }
    for (size_t i = 0; i < first.size(); ++i)
        if (varies[i]) first[i] = 0;
    return first;
}

int LoadBody(CDeviceData& d, const Bytes& body, int magic) {
    wxMemoryInputStream is(body.data(), body.size());
    return d.Load(is, magic, 20303);
}

class TemplateReload : public ::testing::Test {
protected:
    void SetUp() override {
        vorn_satellite::RegisterNodeData();
        merix_templates::RegisterNodeData();
        tq_templates::RegisterNodeData();
        kab_templates::RegisterNodeData();
    }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
};

// The magic number the file header of each family carries today.
constexpr int kMagic = 0x010DBB11;

TEST_F(TemplateReload, EveryTemplateFileLoadsAndSavesAgainIdentically) {
    std::set<std::string> families;
    for (const tmpl::TemplateEntry& e : tmpl::Templates()) {
        if (e.family == "grpctrl") continue;
        std::unique_ptr<CDeviceData> src(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        ASSERT_NE(src, nullptr) << e.name;
        families.insert(e.family);
        const Bytes file = Saved(*src);

        std::unique_ptr<CDeviceData> dst(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        dst->SetPresetName("CHANGED");
        dst->SetPresetState(src->GetPresetState() + 1);
        dst->SetPresetType(src->GetPresetType() + 1);
        ASSERT_NE(Saved(*dst), file) << e.name;
        ASSERT_EQ(LoadBody(*dst, file, kMagic), 0) << e.name;
        EXPECT_EQ(Hex(Saved(*dst)), Hex(file)) << e.name;
    }
    EXPECT_EQ(families, (std::set<std::string>{"vorn", "merix", "tq", "kab"}));
}

TEST_F(TemplateReload, AShortFileIsRefusedAndChangesNothing) {
    for (const tmpl::TemplateEntry& e : tmpl::Templates()) {
        if (e.family == "grpctrl") continue;
        std::unique_ptr<CDeviceData> src(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        src->SetPresetName("FROM FILE");
        src->SetPresetType(src->GetPresetType() + 1);
        const Bytes file = Saved(*src);

        std::unique_ptr<CDeviceData> dst(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        dst->SetPresetName("KEPT");
        const Bytes before = Saved(*dst);
        for (size_t cut : {size_t(0), size_t(10), file.size() / 2, file.size() - 1}) {
            const Bytes shortFile(file.begin(), file.begin() + long(cut));
            EXPECT_NE(LoadBody(*dst, shortFile, kMagic), 0) << e.name << " cut at " << cut;
            EXPECT_EQ(Hex(Saved(*dst)), Hex(before)) << e.name << " cut at " << cut;
        }
    }
}

}  // namespace
