// SPDX-License-Identifier: MIT
// Live data that arrives faster than the screen needs is folded per window: every request for
// one kind of refresh made within a paint interval becomes one refresh at the interval's end,
// which reads the latest values (the device data keeps every value; only drawing is folded).
#pragma once
#include <string>
#include <vector>

namespace zpaint {

constexpr int kPaintIntervalMs = 33;

class Fold {
public:
    explicit Fold(int intervalMs = kPaintIntervalMs) : m_interval(intervalMs) {}
    // Notes a request at `nowMs`. Returns the delay after which to flush when this request
    // needs a flush scheduled, -1 when one is already due.
    int Note(const std::string& key, long long nowMs);
    // The kinds to refresh now, each once, in the order first asked; the fold is empty after.
    std::vector<std::string> Take(long long nowMs);
    bool Pending() const { return !m_keys.empty(); }

private:
    int m_interval;
    long long m_lastFlush = -1;
    std::vector<std::string> m_keys;
};

}  // namespace zpaint
