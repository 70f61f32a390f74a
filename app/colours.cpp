// SPDX-License-Identifier: MIT
#include "app/colours.h"
#include "model/files/binstream.h"
#include "model/files/bytestring.h"

// Writes and reads named colour pairs as a name, then the foreground, then the background. Save
// and Load must keep the same order, since no tags mark the fields.
wxIMPLEMENT_DYNAMIC_CLASS(CElement_colour, wxObject);

void WriteColour(const wxColour& c, wxOutputStream& os) {
    const uint8_t b[4] = {c.Red(), c.Green(), c.Blue(), c.Alpha()};
    zbin::PutBytes(os, b, 4);
}

bool ReadColour(wxColour& c, wxInputStream& is) {
    uint8_t b[4];
    // All four bytes must arrive before the colour is touched.
    if (!zbin::GetBytes(is, b, 4)) return false;
    c.Set(b[0], b[1], b[2], b[3]);
    return true;
}

CElement_colour::CElement_colour() : foreground(200, 200, 200, 255), background(0, 0, 0, 255) {}

CElement_colour::CElement_colour(const wxString& n, const wxColour& fg, const wxColour& bg)
    : CElement_colour() {
    name = n;
    foreground = fg;
    background = bg;
}

// Assign copies just the three fields; the wxObject base starts afresh.
CElement_colour::CElement_colour(const CElement_colour& o) : wxObject() { Assign(o); }

void CElement_colour::Assign(const CElement_colour& o) {
    name = o.name;
    foreground = o.foreground;
    background = o.background;
}

void CElement_colour::Save(wxOutputStream& os) const {
    zbin::WriteByteString(os, name);
    WriteColour(foreground, os);
    WriteColour(background, os);
}

bool CElement_colour::Load(wxInputStream& is) {
    wxString n;
    wxColour fg, bg;
    // Locals take all three reads, so a failure at the background cannot leave a new name beside
    // old colours. Bytes already read stay consumed.
    if (!zbin::ReadByteString(is, n) || !ReadColour(fg, is) || !ReadColour(bg, is)) return false;
    name = n;
    foreground = fg;
    background = bg;
    return true;
}
