// SPDX-License-Identifier: MIT
#pragma once
// Elapsed time for tests that bound how long something takes.
#include <chrono>

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
