// SPDX-License-Identifier: MIT
#include "model/node/pending_writes.h"

// Counts writes per page and register and reports only the first and the last: two Begins give
// true, false and two Ends false, true.
bool PendingWrites::Begin(int page, int reg) { return ++m_count[{page, reg}] == 1; }

bool PendingWrites::End(int page, int reg) {
    auto it = m_count.find({page, reg});
    if (it == m_count.end()) return false;
    if (--it->second > 0) return false;
    // IsPending and Any test for presence, so a zero count must not stay.
    m_count.erase(it);
    return true;
}
