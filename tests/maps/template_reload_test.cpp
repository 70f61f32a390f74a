// SPDX-License-Identifier: MIT
// The data file of every template, loaded into a device built from the same template whose
// current preset differs, saves again byte for byte; a short file is refused and leaves the
// device as it was.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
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

// Saves of one device's data body. Names are saved with random filler above each character: a
// byte that differs between its saves is such filler.
struct Saves {
    Bytes first;
    std::vector<bool> filler;
};

Saves SavesOf(const CDeviceData& d) {
    constexpr int kSaves = 4;
    Saves r;
    for (int s = 0; s < kSaves; ++s) {
        wxMemoryOutputStream os;
        d.Save(os);
        const Bytes b = StreamBytes(os);
        if (s == 0) {
            r.first = b;
            r.filler.assign(b.size(), false);
            continue;
        }
        EXPECT_EQ(b.size(), r.first.size());
        for (size_t i = 0; i < b.size() && i < r.first.size(); ++i) r.filler[i] = r.filler[i] || b[i] != r.first[i];
    }
    return r;
}

// Two devices' saves as hex, each byte that is filler in either of them as zero. (A filler byte
// can come out the same in every save of one device by chance, not in those of both.)
std::pair<std::string, std::string> Compared(const Saves& a, const Saves& b) {
    Bytes x = a.first, y = b.first;
    for (size_t i = 0; i < x.size() || i < y.size(); ++i) {
        const bool filler = (i < a.filler.size() && a.filler[i]) || (i < b.filler.size() && b.filler[i]);
        if (filler && i < x.size()) x[i] = 0;
        if (filler && i < y.size()) y[i] = 0;
    }
    return {Hex(x), Hex(y)};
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
        const Saves file = SavesOf(*src);

        std::unique_ptr<CDeviceData> dst(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        dst->SetPresetName("CHANGED");
        dst->SetPresetState(src->GetPresetState() + 1);
        dst->SetPresetType(src->GetPresetType() + 1);
        const auto changed = Compared(SavesOf(*dst), file);
        ASSERT_NE(changed.first, changed.second) << e.name;
        ASSERT_EQ(LoadBody(*dst, file.first, kMagic), 0) << e.name;
        const auto loaded = Compared(SavesOf(*dst), file);
        EXPECT_EQ(loaded.first, loaded.second) << e.name;
    }
    EXPECT_EQ(families, (std::set<std::string>{"vorn", "merix", "tq", "kab"}));
}

TEST_F(TemplateReload, AShortFileIsRefusedAndChangesNothing) {
    for (const tmpl::TemplateEntry& e : tmpl::Templates()) {
        if (e.family == "grpctrl") continue;
        std::unique_ptr<CDeviceData> src(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        src->SetPresetName("FROM FILE");
        src->SetPresetType(src->GetPresetType() + 1);
        const Bytes file = SavesOf(*src).first;

        std::unique_ptr<CDeviceData> dst(NodeFactory::CreateData(e.deviceType, e.tier == 1));
        dst->SetPresetName("KEPT");
        const Saves before = SavesOf(*dst);
        for (size_t cut : {size_t(0), size_t(10), file.size() / 2, file.size() - 1}) {
            const Bytes shortFile(file.begin(), file.begin() + long(cut));
            EXPECT_NE(LoadBody(*dst, shortFile, kMagic), 0) << e.name << " cut at " << cut;
            const auto kept = Compared(SavesOf(*dst), before);
            EXPECT_EQ(kept.first, kept.second) << e.name << " cut at " << cut;
        }
    }
}

}  // namespace
