#include "model/blocks/basename.h"
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <wx/txtstrm.h>
#include "model/files/binstream.h"
#include "model/files/csource.h"
#include "model/latin1.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBaseName, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CBasePwd, wxObject);

namespace {
// Filler for the scrambled words: 0..32767, so bits 15..31 stay clear.
uint32_t Filler() {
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
        for (int i = 0; i < n && txt[i]; ++i) text[i] = uint8_t(txt[i]);
    }
}

void CBaseName::Assign(const CBaseName& o) {
    vscp.Assign(o.vscp);
    global.Assign(o.global);
    length = o.length;
    std::memcpy(text, o.text, size_t(Copyable()));
}

int CBaseName::SetText(const char* buf) {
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
    for (; i < size_t(kChars); ++i) text[i] = ' ';
}

wxString CBaseName::GetName() const { return zlatin1::FromBytes(text, kChars); }

void CBaseName::Save(wxOutputStream& os) const {
    vscp.Save(os);
    global.Save(os);
    for (int i = 0; i < kChars; ++i) {
        const uint32_t w = (Filler() & ~0xFFu) | uint8_t(text[i] + kScrambleOffset);
        zbin::PutU32(os, w);
    }
    zbin::PutI32(os, length);
}

bool CBaseName::Load(wxInputStream& is) {
    CVscpInfo v;
    CGlobalInfo g;
    uint8_t t[kChars];
    int32_t len;
    if (!v.Load(is) || !g.Load(is)) return false;
    for (int i = 0; i < kChars; ++i) {
        uint32_t w;
        if (!zbin::GetU32(is, w)) return false;
        t[i] = uint8_t(uint8_t(w) - kScrambleOffset);
    }
    if (!zbin::GetI32(is, len) || len < 0 || len > kChars) return false;
    vscp.Assign(v);
    global.Assign(g);
    std::memcpy(text, t, sizeof t);
    length = len;
    return true;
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
