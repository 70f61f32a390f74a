// SPDX-License-Identifier: MIT
#include "app/toolbar_art.h"
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <wx/image.h>
#include "app/core/frame_pictures.h"

namespace ToolbarArt {

wxBitmap FromPixels(const FramePictures::Raw& raw) {
    const size_t pixels = size_t(raw.width) * size_t(raw.height);
    auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
    auto* alpha = static_cast<unsigned char*>(std::malloc(pixels));
    std::memcpy(rgb, raw.rgb, pixels * 3);
    std::memcpy(alpha, raw.alpha, pixels);
    // The image owns and frees both.
    return wxBitmap(wxImage(raw.width, raw.height, rgb, alpha));
}

namespace {

// The tool bar is rebuilt and its pictures swapped as the state changes: each picture is made a
// bitmap once. Never destroyed: a picture must not outlive wx, which holds its surface.
using KeptPictures = std::map<std::pair<int, int>, wxBitmap>;

wxBitmap Kept(KeptPictures& kept, int index, int size, const FramePictures::Raw& raw) {
    auto found = kept.find({index, size});
    if (found == kept.end()) found = kept.emplace(std::make_pair(index, size), FromPixels(raw)).first;
    return found->second;
}

wxBitmap Scaled(const FramePictures::Raw& raw, int size) {
    return wxBitmap(FromPixels(raw).ConvertToImage().Scale(size, size, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

wxBitmap ToolPicture(int index, int size) {
    static auto* kept = new KeptPictures;
    if (index < 0 || index >= kToolPictures) return wxBitmap();
    if (size == 16) return Kept(*kept, index, size, FramePictures::kTools16[index]);
    if (size == 32) return Kept(*kept, index, size, FramePictures::kTools32[index]);
    return Scaled(FramePictures::kTools32[index], size);
}

wxBitmap TreePicture(int index, int size) {
    static auto* kept = new KeptPictures;
    if (index < 0 || index >= kTreePictures) return wxBitmap();
    if (size == 16) return Kept(*kept, index, size, FramePictures::kTree16[index]);
    return Scaled(FramePictures::kTree16[index], size);
}

wxIcon FrameIcon() {
    wxIcon icon;
    icon.CopyFromBitmap(FromPixels(FramePictures::kIcon32));
    return icon;
}

}  // namespace ToolbarArt
