// SPDX-License-Identifier: MIT
#include "model/blocks/basename.h"
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <wx/txtstrm.h>
#include "model/files/binstream.h"
#include "model/files/csource.h"
#include "model/latin1.h"

// Keeps 12-character names and the password in fixed byte arrays, which have no terminator. A
// name's length limits what the constructor, Assign and SetText copy, while SetName, GetName and
// the file form work on all 12 characters. Save offsets each character and hides it in a word with
// random filler, and Load undoes the offset and ignores the filler.
wxIMPLEMENT_DYNAMIC_CLASS(CBaseName, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CBasePwd, wxObject);

namespace {
// Filler for the scrambled words: 0..32767, so bits 15..31 stay clear.
uint32_t Filler() {
    // One generator serves all threads, so each draw is made under the lock.
    static std::mutex m;
    static std::minstd_rand gen(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::lock_guard<std::mutex> lock(m);
    return gen() & 0x7FFFu;
}
}  // namespace

CBaseName::CBaseName(const CVscpInfo* v, const CGlobalInfo* g, const char* txt, int32_t len) {
    length = len;
    if (v) vscp.Assign(*v);
    if (g) global.Assign(*g);
    if (txt) {
        const int n = Copyable();
        // Copying stops at the terminator or at the length, whichever comes first; the remaining
        // characters stay zero.
        for (int i = 0; i < n && txt[i]; ++i) text[i] = uint8_t(txt[i]);
    }
}

void CBaseName::Assign(const CBaseName& o) {
    vscp.Assign(o.vscp);
    global.Assign(o.global);
    length = o.length;
    // Characters beyond the source's length keep their old content here: with length 5, characters
    // 5 to 11 of the target are untouched.
    std::memcpy(text, o.text, size_t(Copyable()));
}

int CBaseName::SetText(const char* buf) {
    // A zero length is taken as a full name and stays 12 afterwards. The buffer must hold as many
    // bytes as are copied, since no terminator is looked for.
    if (length == 0) length = kChars;
    if (length < 0 || !buf) return 0;
    const int n = Copyable();
    std::memcpy(text, buf, size_t(n));
    return n;
}

void CBaseName::AssignAll(const CBaseName& o) {
    Assign(o);
    std::memcpy(text, o.text, sizeof text);
}

void CBaseName::SetName(const wxString& s) {
    const std::string b = zlatin1::ToBytes(s, kChars);
    size_t i = 0;
    for (; i < b.size(); ++i) text[i] = uint8_t(b[i]);
    // Padding with spaces overwrites the tail of a longer earlier name. The length is left alone.
    for (; i < size_t(kChars); ++i) text[i] = ' ';
}

wxString CBaseName::GetName() const { return zlatin1::FromBytes(text, kChars); }

// The record in one stream call: address, rules, the scrambled characters a word each, length.
namespace {
constexpr size_t kTextAt = CVscpInfo::kFileSize + CGlobalInfo::kFileSize;
constexpr size_t kLengthAt = kTextAt + 4 * CBaseName::kChars;
static_assert(kLengthAt + 4 == CBaseName::kFileSize, "name file size");
}  // namespace

void CBaseName::Save(wxOutputStream& os) const {
    uint8_t b[kFileSize];
    vscp.Pack(b);
    global.Pack(b + CVscpInfo::kFileSize);
    for (int i = 0; i < kChars; ++i) {
        // The low byte carries the character plus 0x5B, modulo 256: 0x41 is stored as 0x9C, and
        // 0xE9 wraps to 0x44. The filler's low byte is cleared first so that it cannot disturb it.
        const uint32_t w = (Filler() & ~0xFFu) | uint8_t(text[i] + kScrambleOffset);
        zbin::SetWordAt(b + kTextAt + 4 * i, w);
    }
    zbin::SetWordAt(b + kLengthAt, uint32_t(length));
    zbin::PutBytes(os, b, sizeof b);
}

bool CBaseName::Load(wxInputStream& is) {
    uint8_t b[kFileSize];
    if (!zbin::GetBytes(is, b, sizeof b)) return false;
    const int32_t len = int32_t(zbin::WordAt(b + kLengthAt));
    // Checked before anything is unpacked, so a refused record leaves the name as it was.
    if (len < 0 || len > kChars) return false;
    vscp.Unpack(b);
    global.Unpack(b + CVscpInfo::kFileSize);
    for (int i = 0; i < kChars; ++i)
        text[i] = uint8_t(uint8_t(zbin::WordAt(b + kTextAt + 4 * i)) - kScrambleOffset);
    length = len;
    return true;
}

bool CBaseName::Skip(zbin::Skipper& s) {
    // Passes 24 + 19 + 48 = 91 bytes, which leaves the reader at the length word.
    s.Pass(kLengthAt);
    int32_t len;
    return s.GetI32(len) && len >= 0 && len <= kChars;
}

void CBaseName::WriteCSource(wxTextOutputStream& ts) const {
    ts << "\t\t\t\t{\n";
    zcsource::WriteNameWords(ts, GetName(), "\t\t\t\t");
    ts << "\t\t\t\t},\n";
}

CBasePwd::CBasePwd(const CVscpInfo* v, const CGlobalInfo* g, const char* txt, int32_t len) {
    length = len;
    if (v) vscp.Assign(*v);
    if (g) global.Assign(*g);
    if (txt) {
        // The bound is the array's size, not the given length, which is only stored.
        for (int i = 0; i < kChars && txt[i]; ++i) pwd[i] = uint8_t(txt[i]);
    }
}

void CBasePwd::Assign(const CBasePwd& o) {
    vscp.Assign(o.vscp);
    global.Assign(o.global);
    length = o.length;
    std::memcpy(pwd, o.pwd, sizeof pwd);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CBaseName::CBaseName() = default;
CBaseName::~CBaseName() = default;
CBaseName::CBaseName(const CBaseName& o) : wxObject() { Assign(o); }
CBasePwd::CBasePwd() = default;
CBasePwd::~CBasePwd() = default;
CBasePwd::CBasePwd(const CBasePwd& o) : wxObject() { Assign(o); }
