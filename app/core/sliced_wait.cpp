/*
 * Measures the wait against one fixed deadline, so time spent repainting counts towards it; a wait
 * of zero still repaints once.
 */
#include "app/core/sliced_wait.h"
#include <algorithm>

namespace zwait {

int SlicedWait(int ms, const Clock& clock, int sliceMs) {
    const long long end = clock.nowMs() + ms;
    int slices = 0;
    for (long long now = clock.nowMs(); now < end; now = clock.nowMs()) {
        clock.repaint();
        clock.sleep(int(std::min<long long>(sliceMs, end - now)));
        ++slices;
    }
    clock.repaint();
    return slices;
}

}  // namespace zwait
