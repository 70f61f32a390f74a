// SPDX-License-Identifier: MIT
// 12-character names and the device password, kept as device registers.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"

class wxTextOutputStream;

class CBaseName : public wxObject {
public:
    static constexpr int kChars = 12;
    static constexpr int kFileSize = 95;
    static constexpr uint8_t kScrambleOffset = 0x5B;

    CVscpInfo vscp;
    CGlobalInfo global;
    uint8_t text[kChars] = {};
    int32_t length = kChars;

    CBaseName();
    ~CBaseName() override;
    CBaseName(const CVscpInfo* v, const CGlobalInfo* g, const char* txt, int32_t len);
    CBaseName(const CBaseName& o);
    CBaseName& operator=(const CBaseName& o) { Assign(o); return *this; }

    void Assign(const CBaseName& o);
    // Assign, and all 12 characters whatever the length: how a loaded name is taken over.
    void AssignAll(const CBaseName& o);
    int SetText(const char* buf12);
    void SetName(const wxString& s);
    wxString GetName() const;
    void Save(wxOutputStream& os) const;
    // Takes address, rules, characters and length from the file; refuses a length outside 0..12.
    bool Load(wxInputStream& is);
    // Passes over a name as Load reads it, refusing the same lengths.
    static bool Skip(zbin::Skipper& s);
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CBaseName);

private:
    int Copyable() const { return length < 0 ? 0 : (length > kChars ? kChars : length); }
};

// The password has no file form.
class CBasePwd : public wxObject {
public:
    static constexpr int kChars = 12;

    CVscpInfo vscp;
    CGlobalInfo global;
    uint8_t pwd[kChars] = {};
    int32_t length = kChars;

    CBasePwd();
    ~CBasePwd() override;
    CBasePwd(const CVscpInfo* v, const CGlobalInfo* g, const char* txt, int32_t len);
    CBasePwd(const CBasePwd& o);
    CBasePwd& operator=(const CBasePwd& o) { Assign(o); return *this; }

    void Assign(const CBasePwd& o);

    wxDECLARE_DYNAMIC_CLASS(CBasePwd);
};
