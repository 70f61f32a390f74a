// The pictures of a loudspeaker's signal chain on its Setup page: PNG files with an alpha
// channel, drawn by tools/make_signal_path.py and embedded here.
#pragma once
#include <wx/bitmap.h>

namespace LoudspeakerArt {

extern const unsigned char kSatPathPng[];
extern const unsigned kSatPathPngSize;
extern const unsigned char kSubPathPng[];
extern const unsigned kSubPathPngSize;

// 720 x 164 with two output rows (satellite) or 720 x 72 with one (subwoofer).
wxBitmap SignalPathPicture(bool satellite);

}  // namespace LoudspeakerArt
