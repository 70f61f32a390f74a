// SPDX-License-Identifier: MIT
// Access state of the application: user lock with level and password, advanced mode with its codes.
// Kept in "Zendalapp.opt"; every character is stored as a scrambled word.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/files/atomicfile.h"

class COptions : public wxObject {
public:
    static constexpr int kChars = 12;
    static constexpr int kSlots = 4;          // 0 user password, 1..3 advanced codes
    static constexpr size_t kFileSize = 202;
    static const char* const kFileName;       // "Zendalapp.opt"
    static constexpr int32_t kLockLevels = 4;      // 0 total lock, 1 preset, 2 partial, 3 full edit
    static constexpr int32_t kAdvancedLevels = 4;  // 0 none, 1 supervisor, 2 factory, 3 R&D

    uint8_t lock;
    int32_t lockLevel;
    uint8_t password[12];
    uint8_t advanced;
    int32_t advancedLevel;
    uint8_t code[3][12];

    COptions();
    // Each non-null text pointer must reach 12 characters.
    COptions(uint8_t lockFlag, int32_t lockLvl, const char* pwd12, uint8_t advFlag, int32_t advLvl,
             const char* code1, const char* code2, const char* code3);
    COptions(const COptions& o) : wxObject() { Assign(o); }
    COptions& operator=(const COptions& o) { Assign(o); return *this; }

    void Assign(const COptions& o);
    wxString GetPassword(int slot) const;
    void SetPassword(int slot, const wxString& text);
    // True when the typed text, exactly as typed (a code ending in blanks is typed with them),
    // equals the code of level 1..3. A code that was never set (all zero bytes or all blanks)
    // opens nothing.
    bool CodeMatches(int level, const wxString& typed) const;

    // Whether every field holds what this program writes. The record carries no check, so this
    // tells a damaged file from one of the right length: flags 0 or 1; a lock level of the
    // "Secure Lock" page (0 to 2 chosen, 3 with the lock off); an advanced level of a build (0 to
    // 3), which no command changes. The password and the codes are not judged: the dialogs keep
    // the low 8 bits of whatever is typed (U+0100 gives 0), so any byte can be a typed one, and
    // the codes come from the vendor record as they stand.
    bool IsSound() const;

    void Save(wxOutputStream& os) const;
    // False on a short stream or a record that is not sound; the object is left unchanged then.
    bool Load(wxInputStream& is);
    bool LoadFile(const wxString& name);
    bool SaveFile(const wxString& name) const;
    void SaveToDefaultFile() const;
    // Installs the built-in defaults with the vendor record's codes when the file is missing or
    // cannot be used (short, unreadable, not sound). A file that is there is first kept aside,
    // said in `kept`; when it cannot be moved, no defaults are written over it.
    bool LoadOrCreate(zfile::KeptAside* kept = nullptr);

    // The value installed when no usable options file exists.
    static COptions BuiltInDefaults();

    wxDECLARE_DYNAMIC_CLASS(COptions);

private:
    uint8_t* Slot(int slot);
    const uint8_t* Slot(int slot) const;
};
