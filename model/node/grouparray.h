// SPDX-License-Identifier: MIT
// The 33 group names (entry 0: no group) and, per entry, whether the user named it.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

class CGroupArray : public wxObject {
public:
    static constexpr int kEntries = 33;

    int32_t count = kEntries;
    wxString names[kEntries];
    uint8_t changed[kEntries] = {};

    CGroupArray() { SetDefaultNames(); }
    CGroupArray(const CGroupArray& o) : wxObject() { Assign(o); }
    CGroupArray& operator=(const CGroupArray& o) { Assign(o); return *this; }

    void SetDefaultNames();
    // Gives entry n (1..32) the user's name and marks it changed; other n are ignored.
    void SetName(int n, const wxString& text);
    // Entry n's text; empty outside 0..32.
    wxString GetName(int n) const;
    // With the changed flag: "Group <n>: <name>"; without it the name alone.
    wxString GetLabel(int n) const;
    void Assign(const CGroupArray& o);

    void Write(wxOutputStream& os) const;
    // False on a short stream or a count outside 0..33; the table is left unchanged then.
    bool Read(wxInputStream& is);

    wxDECLARE_DYNAMIC_CLASS(CGroupArray);
};
