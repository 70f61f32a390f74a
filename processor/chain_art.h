// The block chains of a processor's signal-path picture: PNG files with an alpha channel, drawn
// by tools/make_signal_path.py and embedded here.
#pragma once
#include <wx/bitmap.h>

namespace TqArt {

extern const unsigned char kInputChainPng[];
extern const unsigned kInputChainPngSize;
extern const unsigned char kOutputChainPng[];
extern const unsigned kOutputChainPngSize;

// 328 x 48 (six input blocks) or 271 x 48 (five output blocks).
wxBitmap ChainPicture(bool output);

}  // namespace TqArt
