// SPDX-License-Identifier: MIT
// Every template of every family, as the data file it saves, its packed preset, configuration
// and utility dumps and the C source of its preset, pinned by SHA-256 sums recorded in
// golden/template_sums.txt. A change to how blocks save, pack or write themselves must leave
// every one of them as it is.
//
// To record the table again (only after a change meant to alter an output, with the reason in
// its commit): ZENDAL_RECORD_TEMPLATE_SUMS=1 build/tests/maps/test_maps --gtest_filter='TemplateSums.*'
// writes the table into the source tree; the test never does so on its own.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include <wx/txtstrm.h>
#include "maps/grpctrl_template.h"
#include "maps/kab_templates.h"
#include "maps/merix_templates.h"
#include "maps/registry.h"
#include "maps/tq_templates.h"
#include "maps/vorn_satellite.h"
#include "model/families/kabdata.h"
#include "model/families/presets.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/datafile.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/bytes.h"
#include "tests/support/sha256.h"

namespace {

const std::string kTable = std::string(ZENDAL_SOURCE_DIR) + "/tests/maps/golden/template_sums.txt";

struct Found {
    const CDeviceData* data = nullptr;
    std::function<void(wxTextOutputStream&)> source;  // empty for a family without presets to convert
};

Found Find(const tmpl::TemplateEntry& e) {
    Found f;
    if (e.family == "vorn") {
        const CVornDeviceData& d = vorn_satellite::Template(vorn_satellite::TemplateIndex(e.name));
        f.data = &d;
        f.source = [&d](wxTextOutputStream& ts) { d.WritePresetSource(ts, "TEMPLATE"); };
    } else if (e.family == "merix") {
        for (int i = 0; i < merix_templates::kTemplates; ++i)
            if (e.name == merix_templates::TemplateName(i)) {
                const CMerixDeviceData& d = merix_templates::Template(i);
                f.data = &d;
                f.source = [&d](wxTextOutputStream& ts) { d.WritePresetSource(ts, "TEMPLATE"); };
            }
    } else if (e.family == "tq") {
        const CTqDeviceData& d = tq_templates::Get(tq_templates::Index(e.name));
        f.data = &d;
        f.source = [&d](wxTextOutputStream& ts) { d.WritePresetSource(ts, "TEMPLATE", "LEVEL_2"); };
    } else if (e.family == "kab") {
        const CKabdspDeviceData& d = kab_templates::Get(kab_templates::Index(e.name));
        f.data = &d;
        f.source = [&d](wxTextOutputStream& ts) { d.WritePresetSource(ts, "TEMPLATE", "LEVEL_2"); };
    } else if (e.family == "grpctrl") {
        f.data = &grpctrl_template::Template();
    }
    return f;
}

Bytes Packed(int size, const std::function<void(uint8_t*, int)>& pack) {
    Bytes b(size_t(size), 0);
    if (size > 0) pack(b.data(), size);
    return b;
}

class TemplateSums : public ScratchDir {
protected:
    // Names are saved one character a word with random filler in the byte above it; a byte
    // that differs between saves is such filler, and counts as zero.
    Bytes SavedFile(int deviceType, const CDeviceData& d) {
        constexpr int kSaves = 5;
        Bytes first;
        std::vector<bool> varies;
        for (int s = 0; s < kSaves; ++s) {
            EXPECT_TRUE(CDeviceFileNode(deviceType).Save("t.zcf", &d));
            const Bytes b = ReadAll("t.zcf");
            if (s == 0) {
                first = b;
                varies.assign(b.size(), false);
                continue;
            }
            EXPECT_EQ(b.size(), first.size());
            if (b.size() != first.size()) return b;
            for (size_t i = 0; i < b.size(); ++i) varies[i] = varies[i] || b[i] != first[i];
        }
        for (size_t i = 0; i < first.size(); ++i)
            if (varies[i]) {
                EXPECT_EQ(first[i] & 0x80, 0) << "not filler at " << i;
                first[i] = 0;
            }
        return first;
    }

    // "name what" -> sum, for every output of every template.
    std::map<std::string, std::string> Compute() {
        std::map<std::string, std::string> sums;
        for (const tmpl::TemplateEntry& e : tmpl::Templates()) {
            const Found f = Find(e);
            EXPECT_NE(f.data, nullptr) << e.family << " " << e.name;
            if (!f.data) continue;
            const CDeviceData& d = *f.data;
            sums[e.name + " file"] = sha256::Hex(SavedFile(e.deviceType, d));
            if (d.GetPresetDataSize() > 0)
                sums[e.name + " preset"] =
                    sha256::Hex(Packed(d.GetPresetDataSize(), [&](uint8_t* p, int n) { d.PackPreset(p, n); }));
            if (d.GetConfigDataSize() > 0)
                sums[e.name + " config"] =
                    sha256::Hex(Packed(d.GetConfigDataSize(), [&](uint8_t* p, int n) { d.PackConfig(p, n); }));
            if (d.GetUtilityDataSize() > 0)
                sums[e.name + " utility"] =
                    sha256::Hex(Packed(d.GetUtilityDataSize(), [&](uint8_t* p, int n) { d.PackUtility(p, n); }));
            if (f.source) {
                wxMemoryOutputStream out;
                {
                    wxTextOutputStream ts(out, wxEOL_UNIX);
                    f.source(ts);
                }
                sums[e.name + " csource"] = sha256::Hex(StreamBytes(out));
            }
        }
        return sums;
    }
};

TEST_F(TemplateSums, EveryOutputOfEveryTemplateIsAsRecorded) {
    const auto sums = Compute();
    if (std::getenv("ZENDAL_RECORD_TEMPLATE_SUMS")) {
        std::ofstream out(kTable);
        for (const auto& s : sums) out << s.first << ' ' << s.second << '\n';
        ASSERT_TRUE(out.good());
        GTEST_SKIP() << "recorded " << sums.size() << " sums into " << kTable;
    }
    std::ifstream in(kTable);
    ASSERT_TRUE(in.good()) << kTable;
    std::map<std::string, std::string> recorded;
    for (std::string name, what, sum; in >> name >> what >> sum;) recorded[name + " " + what] = sum;
    for (const auto& r : recorded) {
        const auto it = sums.find(r.first);
        if (it == sums.end())
            ADD_FAILURE() << r.first << ": no longer made";
        else
            EXPECT_EQ(it->second, r.second) << r.first;
    }
    for (const auto& s : sums) EXPECT_TRUE(recorded.count(s.first)) << s.first << ": not recorded";
    // Every family with presets is pinned in all its outputs.
    for (const char* what : {"DeviceTemplate00 csource", "DeviceTemplate42 preset", "DeviceTemplate65 utility",
                             "DeviceTemplate72Adv config", "DeviceTemplate260 file"})
        EXPECT_TRUE(recorded.count(what)) << what;
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(sha256::Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string abc = "abc";
    EXPECT_EQ(sha256::Hex(Bytes(abc.begin(), abc.end())),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(sha256::Hex(Bytes(two.begin(), two.end())),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
