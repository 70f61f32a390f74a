// SPDX-License-Identifier: MIT
// The pictures of a loudspeaker's signal chain on its Setup page: PNG files with an alpha
// channel, drawn by tools/art at build time and embedded here.
#pragma once
#include "widgets/embedded_png.h"

namespace LoudspeakerArt {
// The satellite's 720 x 164 with two output rows, then the subwoofer's 720 x 72 with one.
extern const ZwxArt::EmbeddedPngPair kSignalPathPictures;
}  // namespace LoudspeakerArt
