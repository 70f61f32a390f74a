// SPDX-License-Identifier: MIT
#include "model/files/vendors.h"
#include <atomic>
#include <cstring>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include "model/files/atomicfile.h"
#include "model/files/binstream.h"
#include "model/files/scramble.h"
#include "vendorconfig.h"

// Keeps the vendor record, an id and three codes, in a file and in one instance shared by the
// process. A load fills a temporary record and copies it only when it is complete; if that fails,
// LoadOrCreate installs the record fixed by the build and writes it out. The id also exists as an
// atomic copy. Loading or assigning a record does not update that copy, so SetCurrentVendorId has
// to be called separately.
wxIMPLEMENT_DYNAMIC_CLASS(CVendors, wxObject);

const char* const CVendors::kFileName = "./Resources/vdrdt.001";

int32_t BuiltInVendorId() { return ZENDAL_VENDOR_ID; }

int32_t BuiltInAdvancedLevel() { return ZENDAL_ADVANCED_LEVEL; }

int32_t PartnerVendorId(int n) {
    if (n == 1) return ZENDAL_PARTNER_VENDOR_ID1;
    if (n == 2) return ZENDAL_PARTNER_VENDOR_ID2;
    return -1;
}

CVendors::CVendors() : vendorId(0), code{} {}

CVendors::CVendors(int32_t id, const char* code1, const char* code2, const char* code3) : CVendors() {
    vendorId = id;
    const char* src[3] = {code1, code2, code3};
    for (int i = 0; i < 3; ++i)
        if (src[i]) std::memcpy(code[i], src[i], kChars);
}

void CVendors::Assign(const CVendors& o) {
    vendorId = o.vendorId;
    std::memcpy(code, o.code, sizeof code);
}

wxString CVendors::GetCode(int n) const {
    wxString s;
    if (n < 1 || n > 3) return s;
    for (int i = 0; i < kChars; ++i) s.append(1, wxUniChar(unsigned(code[n - 1][i])));
    return s;
}

// The file takes 4 + 3 * 12 * 4 = 148 bytes, which is kFileSize; Load depends on this order.
void CVendors::Save(wxOutputStream& os) const {
    zbin::PutI32(os, vendorId);
    for (int i = 0; i < 3; ++i) zscramble::PutChars(os, code[i], kChars);
}

bool CVendors::Load(wxInputStream& is) {
    CVendors r;
    if (!zbin::GetI32(is, r.vendorId)) return false;
    for (int i = 0; i < 3; ++i)
        if (!zscramble::GetChars(is, r.code[i], kChars)) return false;
    Assign(r);
    return true;
}

bool CVendors::LoadFile(const wxString& name) {
    if (!wxFileName::FileExists(name)) return false;
    wxLogNull quiet;  // an unreadable file is replaced by defaults, not reported
    wxFileInputStream in(name);
    if (!in.IsOk()) return false;
    return Load(in);
}

bool CVendors::SaveFile(const wxString& name) const {
    wxMemoryOutputStream out;
    Save(out);
    const wxStreamBuffer* b = out.GetOutputStreamBuffer();
    return zfile::WriteAtomically(name, b->GetBufferStart(), out.GetSize(), 0600);
}

void CVendors::SaveToDefaultFile() const { (void)SaveFile(kFileName); }

bool CVendors::LoadOrCreate() {
    if (!LoadFile(kFileName)) {
        Assign(BuiltIn());
        SaveToDefaultFile();
    }
    // True even when the built-in record could not be written, since it is in use in memory.
    return true;
}

CVendors CVendors::BuiltIn() {
    CVendors v;
    v.vendorId = ZENDAL_VENDOR_ID;
#if ZENDAL_VENDOR_HAS_CODES
    static const uint8_t c0[] = ZENDAL_VENDOR_CODE0;
    static const uint8_t c1[] = ZENDAL_VENDOR_CODE1;
    static const uint8_t c2[] = ZENDAL_VENDOR_CODE2;
    const uint8_t* src[3] = {c0, c1, c2};
    // The last array element is not counted; for a string literal that is its closing zero.
    const size_t len[3] = {sizeof c0 - 1, sizeof c1 - 1, sizeof c2 - 1};
    for (int i = 0; i < 3; ++i) {
        // Blanks go in first, so a code of 8 characters ends in 4 blanks, while a longer one is
        // cut at 12.
        std::memset(v.code[i], ' ', kChars);
        std::memcpy(v.code[i], src[i], len[i] < size_t(kChars) ? len[i] : size_t(kChars));
    }
#endif
    return v;
}

CVendors& InstalledVendor() {
    // Built on the first call with id 0 and zero codes, and it stays so until a caller loads it.
    static CVendors v;
    return v;
}

namespace {
// Starts with the build's id, so a thread that reads it early does not see 0.
std::atomic<int32_t> g_currentVendorId{ZENDAL_VENDOR_ID};
}

int32_t CurrentVendorId() { return g_currentVendorId.load(); }
void SetCurrentVendorId(int32_t id) { g_currentVendorId.store(id); }
