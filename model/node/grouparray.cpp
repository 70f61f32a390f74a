// SPDX-License-Identifier: MIT
#include "model/node/grouparray.h"
#include "model/files/binstream.h"
#include "model/files/bytestring.h"

// Keeps the group names with a flag per entry, and stores them in a stream as the count, then the
// names, then the flags. SetDefaultNames gives the starting texts, SetName replaces one and sets
// its flag, and GetLabel reads that flag to decide whether to put the number in front.
wxIMPLEMENT_DYNAMIC_CLASS(CGroupArray, wxObject);

void CGroupArray::SetDefaultNames() {
    count = kEntries;
    names[0] = "NoGroup";
    for (int n = 1; n < kEntries; ++n) names[n] = wxString("Group") + wxString::Format(" %d", n);
    for (int n = 0; n < kEntries; ++n) changed[n] = 0;
}

void CGroupArray::SetName(int n, const wxString& text) {
    if (n < 1 || n >= kEntries) return;
    names[n] = text;
    changed[n] = 1;
}

wxString CGroupArray::GetName(int n) const {
    if (n < 0 || n >= kEntries) return wxString();
    return names[n];
}

wxString CGroupArray::GetLabel(int n) const {
    if (n < 0 || n >= kEntries) return wxString();
    if (!changed[n]) return names[n];
    // Entry 3 named Stage reads "Group 3: Stage".
    return wxString("Group") + wxString::Format(" %d", n) + ": " + names[n];
}

// Only the first count entries are copied; the later ones here keep their text.
void CGroupArray::Assign(const CGroupArray& o) {
    count = o.count;
    for (int n = 0; n < count && n < kEntries; ++n) {
        names[n] = o.names[n];
        changed[n] = o.changed[n];
    }
}

void CGroupArray::Write(wxOutputStream& os) const {
    // count is a public field, so it is clamped to the range that the arrays hold and Read
    // accepts.
    const int n = count < 0 ? 0 : (count > kEntries ? kEntries : count);
    zbin::PutI32(os, n);
    for (int i = 0; i < n; ++i) zbin::WriteByteString(os, names[i]);
    for (int i = 0; i < n; ++i) zbin::PutU8(os, changed[i]);
}

bool CGroupArray::Read(wxInputStream& is) {
    // Reading goes into a copy, and Assign takes it over only once the last flag has arrived.
    CGroupArray r(*this);
    int32_t n;
    if (!zbin::GetI32(is, n) || n < 0 || n > kEntries) return false;
    r.count = n;
    for (int i = 0; i < n; ++i)
        if (!zbin::ReadByteString(is, r.names[i])) return false;
    for (int i = 0; i < n; ++i)
        if (!zbin::GetU8(is, r.changed[i])) return false;
    Assign(r);
    return true;
}
