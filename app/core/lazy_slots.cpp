// SPDX-License-Identifier: MIT
#include "app/core/lazy_slots.h"
#include <algorithm>

namespace zpages {

int LazySlots::Add(bool inBook) {
    m_slots.push_back(Slot{inBook, false});
    return int(m_slots.size()) - 1;
}

// The slot is marked before the caller builds the page, so a further request during the build gets
// false; a slot number out of range gets false too.
bool LazySlots::TakeFirstShow(int slot) {
    if (!Valid(slot) || m_slots[std::size_t(slot)].built) return false;
    m_slots[std::size_t(slot)].built = true;
    return true;
}

int LazySlots::BuiltCount() const {
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.built; }));
}

}  // namespace zpages
