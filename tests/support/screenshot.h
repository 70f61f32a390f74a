// SPDX-License-Identifier: MIT
// Pictures of windows for a reviewer: what the (virtual) screen shows, saved into the build's
// test-output folder.
#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>

// What the screen shows in a rectangle given in screen coordinates.
inline wxBitmap GrabScreen(const wxRect& r) {
    wxBitmap shot(r.width, r.height);
    wxScreenDC screen;
    wxMemoryDC mem(shot);
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    mem.SelectObject(wxNullBitmap);
    return shot;
}

// Saves a PNG under <build>/test-output; false when it could not be written.
inline bool SaveTestPicture(const wxBitmap& picture, const wxString& name) {
    const wxString outDir = wxString(ZENDAL_BINARY_DIR) + "/test-output";
    wxFileName::Mkdir(outDir, 0755, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return picture.SaveFile(outDir + "/" + name, wxBITMAP_TYPE_PNG);
}
