#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <wx/mstream.h>
#include "model/blocks/bands.h"
#include "model/blocks/scene.h"
#include "model/files/binstream.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Passing over a block's file form refuses exactly what loading it refuses, and on success ends
// where loading ends: for every cut of the form, and for -1, 13 and 32 written as a word at every
// byte (a count, a name length or any other word, whether the walk's layout is right or not).
template <class B>
void ExpectSkipAgreesWithLoad(const B& block) {
    const Bytes good = Saved(block);
    int refused = 0;
    auto agree = [&](const Bytes& f, const std::string& what) {
        B into(block);
        wxMemoryInputStream loading(f.data(), f.size()), skipping(f.data(), f.size());
        const bool loaded = into.Load(loading);
        zbin::Skipper s(skipping);
        const bool skipped = B::Skip(s) && s.Flush();
        ASSERT_EQ(skipped, loaded) << what;
        if (loaded) {
            ASSERT_EQ(skipping.TellI(), loading.TellI()) << what;
        } else {
            ++refused;
        }
    };
    agree(good, "whole");
    ASSERT_EQ(refused, 0);
    for (size_t cut = 0; cut < good.size(); ++cut) agree(Bytes(good.begin(), good.begin() + long(cut)), "cut");
    ASSERT_EQ(size_t(refused), good.size());
    refused = 0;
    for (size_t at = 0; at + 4 <= good.size(); ++at)
        for (uint32_t v : {0xFFFFFFFFu, 13u, 32u}) {
            Bytes f = good;
            PutLE32(f, at, v);
            agree(f, std::to_string(v) + " at " + std::to_string(at));
        }
    EXPECT_GT(refused, 0);  // the form holds something to check
}

}  // namespace

// The analyser files its count of lines; a scene its name and sixteen entries.
TEST(SkipFileForm, AgreesWithLoad) {
    CRta rta;
    rta.count = 31;
    ExpectSkipAgreesWithLoad(rta);

    CVscpInfo at(0, 0, 4);
    const CBaseName shortName(&at, nullptr, "Eve  ", 5);
    CScene scene;
    scene.name.AssignAll(shortName);
    ExpectSkipAgreesWithLoad(scene);
}
