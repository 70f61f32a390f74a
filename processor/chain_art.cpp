/*
 * Hands out the embedded chain picture of the output or input side as a bitmap.
 */
#include "processor/chain_art.h"
#include "widgets/art.h"

namespace TqArt {

wxBitmap ChainPicture(bool output) {
    return output ? ZwxArt::EmbeddedPng(kOutputChainPng, kOutputChainPngSize)
                  : ZwxArt::EmbeddedPng(kInputChainPng, kInputChainPngSize);
}

}  // namespace TqArt
