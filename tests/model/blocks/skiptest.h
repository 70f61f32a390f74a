// SPDX-License-Identifier: MIT
// The check that a block's validating skip and its loader agree.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <wx/mstream.h>
#include "model/files/binstream.h"
#include "tests/model/blocks/blocktest.h"

// Passing over a block's file form refuses exactly what loading it refuses, and on success ends
// where loading ends: for every cut of the form, and for -1, 13 and 32 written as a word at every
// byte (a count, a name length or any other word, whether the walk's layout is right or not).
template <class B>
inline void ExpectSkipAgreesWithLoad(const B& block) {
    const Bytes good = Saved(block);
    int refused = 0;
    B into(block);  // what it holds does not matter here, only what is accepted
    auto agree = [&](const Bytes& f, const std::string& what) {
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
