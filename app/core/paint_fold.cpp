// SPDX-License-Identifier: MIT
#include "app/core/paint_fold.h"
#include <algorithm>

namespace zpaint {

int Fold::Note(const std::string& key, long long nowMs) {
    const bool scheduled = !m_keys.empty();
    if (std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end()) m_keys.push_back(key);
    if (scheduled) return -1;
    // At once after a quiet spell; otherwise at the end of the interval that began with the
    // last refresh.
    if (m_lastFlush < 0) return 0;
    const long long due = m_lastFlush + m_interval;
    return int(std::max<long long>(0, due - nowMs));
}

std::vector<std::string> Fold::Take(long long nowMs) {
    std::vector<std::string> keys;
    keys.swap(m_keys);
    if (!keys.empty()) m_lastFlush = nowMs;
    return keys;
}

}  // namespace zpaint
