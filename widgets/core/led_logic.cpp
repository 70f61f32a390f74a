// SPDX-License-Identifier: MIT
#include "widgets/core/led_logic.h"

namespace zwxcore {

LedPair LedLooksOfType(int type) {
    switch (type) {
    case 1: return {LedLook::DarkGreen, LedLook::BrightGreen};
    case 2: return {LedLook::DarkYellow, LedLook::BrightYellow};
    case 3: return {LedLook::DarkRed, LedLook::BrightRed};
    default: return {LedLook::Grey, LedLook::Grey};
    }
}

// State 2 has bit 0 clear, so it must be caught before the bit test or it would stay dark. State 3
// is lit steadily and 4 is dark, whatever the phase.
bool LedShowsOn(int state, bool blinkPhase) {
    return state == 2 ? blinkPhase : (state & 1) != 0;
}

LedLook MultiLedLook(int index) {
    static constexpr LedLook kLooks[] = {LedLook::Grey, LedLook::DarkGreen, LedLook::BrightGreen,
                                         LedLook::BrightYellow, LedLook::BrightRed};
    // The range test keeps the read inside kLooks; its 5 has to grow with the table.
    return index >= 0 && index < 5 ? kLooks[index] : LedLook::Grey;
}

}  // namespace zwxcore
