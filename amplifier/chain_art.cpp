#include "amplifier/chain_art.h"
#include "widgets/art.h"

namespace KabArt {

wxBitmap ChainPicture(bool output) {
    return output ? ZwxArt::EmbeddedPng(kOutputChainPng, kOutputChainPngSize)
                  : ZwxArt::EmbeddedPng(kInputChainPng, kInputChainPngSize);
}

}  // namespace KabArt
