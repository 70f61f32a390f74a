// SPDX-License-Identifier: MIT
// The registers of one unit with a write on its way (queued or sent, not yet answered), by
// page and register as the unit's echo names them. Several writes of one register count
// apart: the register is pending until the last of them has ended.
#pragma once
#include <map>
#include <utility>

class PendingWrites {
public:
    // One more write of the register; true when it had none before.
    bool Begin(int page, int reg);
    // One write of the register ended; true when it was its last. A register without one
    // is left alone.
    bool End(int page, int reg);
    bool IsPending(int page, int reg) const { return m_count.count({page, reg}) != 0; }
    bool Any() const { return !m_count.empty(); }

private:
    std::map<std::pair<int, int>, int> m_count;   // by (page, register); never 0
};
