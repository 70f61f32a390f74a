// The block chains of an amplifier's routing picture: PNG files with an alpha channel, drawn by
// tools/make_signal_path.py and embedded here.
#pragma once
#include <wx/bitmap.h>

namespace KabArt {

extern const unsigned char kInputChainPng[];
extern const unsigned kInputChainPngSize;
extern const unsigned char kOutputChainPng[];
extern const unsigned kOutputChainPngSize;

// 216 x 48 (input blocks) or 328 x 49 (output blocks).
wxBitmap ChainPicture(bool output);

}  // namespace KabArt
