// SPDX-License-Identifier: MIT
#include "model/files/scramble.h"
#include <mutex>
#include <random>
#include "model/blocks/basename.h"
#include "model/files/binstream.h"

namespace zscramble {
namespace {
// Filler 0..32767 as for names, so bits 15..31 stay clear.
uint32_t Filler() {
    static std::mutex m;
    static std::minstd_rand gen{std::random_device{}()};
    // Each draw changes the generator's state, so the lock lets threads share the one instance.
    std::lock_guard<std::mutex> lock(m);
    return gen() & 0x7FFFu;
}
}  // namespace

void PutChars(wxOutputStream& os, const uint8_t* chars, size_t n) {
    // The filler's low byte makes room for the character: filler 0x1234 and shifted character 0x41
    // give the word 0x1241.
    for (size_t i = 0; i < n; ++i)
        zbin::PutU32(os, (Filler() & ~0xFFu) | uint8_t(chars[i] + CBaseName::kScrambleOffset));
}

bool GetChars(wxInputStream& is, uint8_t* chars, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t w;
        if (!zbin::GetU32(is, w)) return false;
        // The subtraction wraps at 256, undoing the addition in PutChars.
        chars[i] = uint8_t(uint8_t(w) - CBaseName::kScrambleOffset);
    }
    return true;
}

}  // namespace zscramble
