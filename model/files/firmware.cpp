// SPDX-License-Identifier: MIT
#include "model/files/firmware.h"

#include <algorithm>
#include <cstring>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include "model/labels.h"
#include "model/node/devicetypes.h"
#include "model/services.h"
#include "model/texts.h"

namespace zfw {

// The header declares this extern; without that earlier declaration a namespace-scope const would
// be local to this source.
const char* const kCaption = "Firmware update file";

namespace {

constexpr size_t kMaxDescriptorBytes = 64 * 1024;  // eight short words; the rest is never read
constexpr uint32_t kBlock = 512;

// Output bit of each input bit 0..7.
constexpr uint8_t kBitTarget[8] = {5, 2, 7, 0, 3, 6, 1, 4};

void Refuse(const wxString& text) { Services().Message(text, kCaption, IServices::IconError); }

// The limit is inclusive, and a larger file is refused, not cut short. An empty file succeeds with
// no bytes. A failed read leaves `bytes` already resized, so callers must drop it on false.
bool ReadFileBytes(const wxString& path, size_t limit, std::vector<uint8_t>& bytes) {
    wxLogNull quiet;
    if (!wxFileName::FileExists(path)) return false;
    wxFile f;
    if (!f.Open(path, wxFile::read)) return false;
    const wxFileOffset size = f.Length();
    if (size < 0 || uint64_t(size) > limit) return false;
    bytes.resize(size_t(size));
    return bytes.empty() || f.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

// UTF-8 unless a byte-order mark says otherwise.
wxString Decode(const std::vector<uint8_t>& b) {
    const char* p = reinterpret_cast<const char*>(b.data());
    const size_t n = b.size();
    auto starts = [&](std::initializer_list<uint8_t> mark) {
        return n >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin());
    };
    // The four-byte marks must be tried first: FF FE 00 00 also begins with the UTF-16 mark FF FE
    // and would otherwise be decoded as UTF-16.
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return wxString(p + 4, wxMBConvUTF32LE(), n - 4);
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return wxString(p + 4, wxMBConvUTF32BE(), n - 4);
    if (starts({0xFF, 0xFE})) return wxString(p + 2, wxMBConvUTF16LE(), n - 2);
    if (starts({0xFE, 0xFF})) return wxString(p + 2, wxMBConvUTF16BE(), n - 2);
    const size_t skip = starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
    wxString s = wxString::FromUTF8(p + skip, n - skip);
    // Not UTF-8 after all: every field is ASCII, so bytes as they are find them still.
    if (s.empty() && n > skip) s = wxString(p + skip, wxConvISO8859_1, n - skip);
    return s;
}

// The first `count` words; fewer when the text ends early.
bool ReadWords(const wxString& path, size_t count, std::vector<wxString>& words) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, kMaxDescriptorBytes, bytes)) return false;
    const wxString text = Decode(bytes);
    words.clear();
    wxString word;
    for (wxUniChar c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            // Runs of separators add no empty words, and the count is checked only at a separator.
            if (words.size() == count) return true;
        } else {
            word += c;
        }
    }
    // A last word with no separator after it is still pending here. Too few words is no failure,
    // which is why callers index through Word().
    if (!word.empty() && words.size() < count) words.push_back(word);
    return true;
}

wxString Word(const std::vector<wxString>& words, size_t i) { return i < words.size() ? words[i] : wxString(); }

// The sum is taken in 64 bits so that adding 511 cannot wrap: 0 stays 0, 1 and 512 give 512, 513
// gives 1024.
uint32_t RoundUp(uint64_t n) { return uint32_t((n + kBlock - 1) / kBlock * kBlock); }

}  // namespace

FirmwareTraits TraitsOfType(int32_t deviceType) {
    if (deviceType == 64 || deviceType == 65) return {0x80000, 0x80000, 0x8000};
    return {0x40000, 0x80000, 0x6000};
}

// The targets are all different, so no two bytes map to the same result: 0x03 sets bits 5 and 2,
// giving 0x24. It is not its own inverse: 0x01 becomes 0x20, then 0x40.
uint8_t ImageBitPermutation(uint8_t b) {
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i)) out = uint8_t(out | (1u << kBitTarget[i]));
    return out;
}

bool ReadDescriptorInfo(const wxString& path, DescriptorInfo& info) {
    std::vector<wxString> w;
    if (!ReadWords(path, 6, w)) return false;
    if (Word(w, 0) != wxString::FromUTF8(VendorField)) {
        Refuse("Invalid firmware file!");
        return false;
    }
    double release = 0;
    if (!LeadingDecimal(Word(w, 2), release)) release = 0;
    info.device = Word(w, 1);
    // FromCDouble writes a decimal point whatever the locale, so 23 shows as " 2.3"; a word that
    // does not parse shows as " 0.0".
    info.release = wxString::FromCDouble(release / 10, 1).Prepend(" ");
    info.date = Word(w, 3) + "/" + Word(w, 4) + "/" + Word(w, 5);
    return true;
}

bool ReadDescriptor(const wxString& path, int32_t targetType, wxString& image1, wxString& image2) {
    std::vector<wxString> w;
    if (!ReadWords(path, 8, w)) return false;
    if (Word(w, 0) != wxString::FromUTF8(VendorField)) {
        Refuse("Invalid firmware file!");
        return false;
    }
    // The match is exact, case included, against a single word.
    if (Word(w, 1) != DeviceTypeTable::GetName(targetType)) {
        Refuse("Invalid target device type!");
        return false;
    }
    image1 = Word(w, 6);
    image2 = Word(w, 7);
    return true;
}

bool ImagePath(const wxString& descriptorPath, const wxString& name, wxString& path) {
    // Both slashes are refused on every platform. The empty name left by a descriptor that ends
    // early also stops here.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != wxString::npos) return false;
    wxFileName f(descriptorPath);
    f.SetFullName(name);
    path = f.GetFullPath();
    return true;
}

bool LoadImage(int prefix, uint8_t* region, size_t regionSize, const wxString& path, int32_t& length) {
    if (prefix != 0 && prefix != 4) return false;
    // Keeps the subtraction in the next read from wrapping to a huge limit.
    if (regionSize < size_t(prefix)) return false;
    std::vector<uint8_t> bytes;
    // Reading into a separate buffer first is what leaves the region untouched on failure.
    if (!ReadFileBytes(path, regionSize - size_t(prefix), bytes)) return false;
    const uint32_t n = uint32_t(bytes.size());
    const uint32_t rounded = RoundUp(uint64_t(prefix) + n);
    if (prefix == 4) {
        for (int i = 0; i < 4; ++i) region[i] = uint8_t(n >> (8 * i));
        if (n) std::memcpy(region + 4, bytes.data(), n);
        // The bound is n, not n + 4: with n = 10 the image fills region[4..13], and only
        // region[4..9] is permuted.
        for (uint32_t i = 4; i < n; ++i) region[i] = ImageBitPermutation(region[i]);
    } else if (n) {
        std::memcpy(region, bytes.data(), n);
    }
    // Clears what an earlier, longer image may have left in the last block; with prefix 4 and n =
    // 10, bytes 14 to 511. Beyond that, old bytes stay. The minimum guards a region that is not a
    // multiple of 512.
    const size_t end = std::min<size_t>(rounded, regionSize);
    const size_t used = size_t(prefix) + n;
    if (end > used) std::memset(region + used, 0, end - used);
    length = int32_t(rounded);
    return true;
}

// One zeroed allocation holds both regions, so Image2() is just an offset into it: 0x80000 for
// types 64 and 65, 0x40000 otherwise.
FirmwareBuffer::FirmwareBuffer(const FirmwareTraits& traits)
    : m_traits(traits), m_bytes(size_t(traits.image1Region) + traits.image2Region, 0) {}

bool FirmwareBuffer::LoadImages(const wxString& descriptorPath, const wxString& image1Name,
                                const wxString& image2Name) {
    wxString path;
    // ImagePath must run first, since it fills the `path` that LoadImage opens.
    if (!ImagePath(descriptorPath, image1Name, path) || !LoadImage(0, Image1(), m_traits.image1Region, path, length1)) {
        Refuse("Error loading firmware file n.1!");
        return false;
    }
    // On failure here length1 is already new while length2 keeps its former value, so the lengths
    // belong together only after true.
    if (!ImagePath(descriptorPath, image2Name, path) || !LoadImage(4, Image2(), m_traits.image2Region, path, length2)) {
        Refuse("Error loading firmware file n.2!");
        return false;
    }
    return true;
}

}  // namespace zfw
