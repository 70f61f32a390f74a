// A wait that is part of a sequence's behaviour (going online, Rescan), taken in short slices
// so that the window can repaint between them; it still lasts its whole time.
#pragma once
#include <functional>

namespace zwait {

constexpr int kSliceMs = 50;

struct Clock {
    std::function<long long()> nowMs;      // a steady clock
    std::function<void(int ms)> sleep;     // sleeps at most that long
    std::function<void()> repaint;         // lets the toolkit draw; takes no user input
};

// Waits `ms` by the clock in slices of at most `sliceMs`, repainting before each slice and at
// the end. Returns the number of slices.
int SlicedWait(int ms, const Clock& clock, int sliceMs = kSliceMs);

}  // namespace zwait
