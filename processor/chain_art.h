// SPDX-License-Identifier: MIT
// The block chains of a processor's signal-path picture: PNG files with an alpha channel, drawn
// by tools/art at build time and embedded here.
#pragma once
#include "widgets/embedded_png.h"

namespace TqArt {
// Six input blocks 328 x 48, then five output blocks 271 x 48.
extern const ZwxArt::EmbeddedPngPair kChainPictures;
}  // namespace TqArt
