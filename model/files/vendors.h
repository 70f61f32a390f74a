// SPDX-License-Identifier: MIT
// The installed vendor record: which devices this installation works with, and the codes that seed
// the advanced-mode codes of a new options file. Kept in "./Resources/vdrdt.001".
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

// Vendor id of the built-in record, fixed by the build (ZENDAL_VENDOR_ID).
int32_t BuiltInVendorId();
// The advanced level of a new options file, fixed by the build (ZENDAL_ADVANCED_LEVEL, 0 to 3):
// with the codes, what this installation may open.
int32_t BuiltInAdvancedLevel();
// Vendor ids of the two partner editions (n 1 or 2), fixed by the build; they only choose the
// built-in desktop picture. -1 for any other n.
int32_t PartnerVendorId(int n);

class CVendors : public wxObject {
public:
    static constexpr int kChars = 12;
    static constexpr size_t kFileSize = 148;
    static const char* const kFileName;   // "./Resources/vdrdt.001"

    int32_t vendorId;
    uint8_t code[3][12];

    CVendors();
    // Each non-null code pointer must reach 12 characters.
    CVendors(int32_t id, const char* code1, const char* code2, const char* code3);
    CVendors(const CVendors& o) : wxObject() { Assign(o); }
    CVendors& operator=(const CVendors& o) { Assign(o); return *this; }

    void Assign(const CVendors& o);
    // Code 1..3 as a text of 12 characters; empty for any other number.
    wxString GetCode(int n) const;

    void Save(wxOutputStream& os) const;
    // False on a short stream; the record is left unchanged then.
    bool Load(wxInputStream& is);
    bool LoadFile(const wxString& name);
    bool SaveFile(const wxString& name) const;
    void SaveToDefaultFile() const;
    // Installs and writes the built-in record when the file is missing or short.
    bool LoadOrCreate();

    // Vendor id from the build; codes from the build's codes file, or all zero (never opening
    // anything) when the build has none.
    static CVendors BuiltIn();

    wxDECLARE_DYNAMIC_CLASS(CVendors);
};

// The record installed at start; the options take their first codes from it. Main thread only.
CVendors& InstalledVendor();

// Copy of the installed record's vendor id, read by the communication threads.
int32_t CurrentVendorId();
void SetCurrentVendorId(int32_t id);
