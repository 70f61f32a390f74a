// SPDX-License-Identifier: MIT
// Which lamp picture an LED shows.
#pragma once

namespace zwxcore {

// The seven lamp pictures.
enum class LedLook { Grey, DarkGreen, BrightGreen, DarkYellow, BrightYellow, DarkRed, BrightRed };
constexpr int kLedLooks = 7;

struct LedPair {
    LedLook off;
    LedLook on;
};

// Colour type 1 green, 2 yellow, 3 red; any other type is grey in both states.
LedPair LedLooksOfType(int type);
// State 2 blinks by the phase; any other state is lit by its bit 0.
bool LedShowsOn(int state, bool blinkPhase);
// The five looks of a multi-LED by index; an index outside 0..4 shows grey.
LedLook MultiLedLook(int index);

}  // namespace zwxcore
