// SPDX-License-Identifier: MIT
// Firmware releases as delivered: a short descriptor text ("*.fwr") naming the model, the
// release, the date and two image files beside it, and the transfer buffer the images are
// loaded into. The same reader serves every device family; only the region sizes differ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

namespace zfw {

// Caption of every message about descriptors and images.
extern const char* const kCaption;

// Sizes of a family's two buffer regions (image 1 first, image 2 right after it).
struct FirmwareTraits {
    uint32_t image1Region;
    uint32_t image2Region;
    uint32_t image1Start;   // the first byte of image 1 the unit programs
};
// Processors (64, 65) take 0x80000 + 0x80000 and program image 1 from 0x8000; every other
// family 0x40000 + 0x80000, from 0x6000.
FirmwareTraits TraitsOfType(int32_t deviceType);

// Our fixed rearrangement of the eight bits of a byte, applied to image 2.
uint8_t ImageBitPermutation(uint8_t b);

// The descriptor's words as the update dialog shows them.
struct DescriptorInfo {
    wxString device;   // word 2, as read
    wxString release;  // " %1.1f" of word 3 / 10
    wxString date;     // words 4, 5 and 6 joined by "/"
};

// False without a message when the file cannot be read; "Invalid firmware file!" when it does
// not carry our vendor field. `info` is set only on success.
bool ReadDescriptorInfo(const wxString& path, DescriptorInfo& info);
// True when the descriptor carries our vendor field and the model name of `targetType`
// (else "Invalid firmware file!" or "Invalid target device type!"); the image names are set
// only then, empty when the descriptor ends early.
bool ReadDescriptor(const wxString& path, int32_t targetType, wxString& image1, wxString& image2);

// The image file `name` in the descriptor's own folder; false for anything but a bare file name.
bool ImagePath(const wxString& descriptorPath, const wxString& name, wxString& path);

// Loads one image into its region: prefix 0 for image 1, 4 for image 2 (its length word,
// least significant byte first, then the bytes, permuted up to the last four). Bytes up to
// the rounded length are 0. False, with the region and `length` untouched, when the file
// cannot be read or does not fit the region; `length` is the loaded size rounded up to 512.
bool LoadImage(int prefix, uint8_t* region, size_t regionSize, const wxString& path, int32_t& length);

// A family's transfer buffer with the two lengths handed to the transfer.
class FirmwareBuffer {
public:
    explicit FirmwareBuffer(const FirmwareTraits& traits);

    uint8_t* Image1() { return m_bytes.data(); }
    uint8_t* Image2() { return m_bytes.data() + m_traits.image1Region; }
    const FirmwareTraits& Traits() const { return m_traits; }

    // Both images named by a descriptor, looked up beside it; "Error loading firmware file
    // n.1!" or "... n.2!" when one cannot be loaded (image 1 stays when image 2 fails).
    bool LoadImages(const wxString& descriptorPath, const wxString& image1Name, const wxString& image2Name);

    int32_t length1 = 0;
    int32_t length2 = 0;

private:
    FirmwareTraits m_traits;
    std::vector<uint8_t> m_bytes;
};

}  // namespace zfw
