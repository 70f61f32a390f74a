/*
 * Picks the embedded satellite or subwoofer signal-chain PNG and returns it as a bitmap.
 */
#include "loudspeaker/signal_path_art.h"
#include "widgets/art.h"

namespace LoudspeakerArt {

wxBitmap SignalPathPicture(bool satellite) {
    return satellite ? ZwxArt::EmbeddedPng(kSatPathPng, kSatPathPngSize)
                     : ZwxArt::EmbeddedPng(kSubPathPng, kSubPathPngSize);
}

}  // namespace LoudspeakerArt
