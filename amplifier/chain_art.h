// SPDX-License-Identifier: MIT
// The block chains of an amplifier's routing picture: PNG files with an alpha channel, drawn by
// tools/art at build time and embedded here.
#pragma once
#include "widgets/embedded_png.h"

namespace KabArt {
// Input blocks 216 x 48, then output blocks 328 x 49.
extern const ZwxArt::EmbeddedPngPair kChainPictures;
}  // namespace KabArt
