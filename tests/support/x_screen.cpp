// SPDX-License-Identifier: MIT
#include "tests/support/x_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <wx/app.h>
#include <wx/utils.h>
// Last: its macros clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Reads pixels back from the X server's root window, so tests judge what is really displayed
// rather than what wx believes it drew. Each grab opens and closes its own server connection. The
// two waiting functions therefore run the event loop and sync wx's connection before every grab,
// and repeat until the picture satisfies them or time runs out.
wxImage GrabServerScreen(wxRect area) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return wxImage();
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    const wxRect whole(0, 0, a.width, a.height);
    // XGetImage fails with an X error for an area beyond the root window. On a screen 1280 wide,
    // an area at x 1200 of width 200 is cut to 80, so the picture can be smaller than asked for.
    area = area.IsEmpty() ? whole : area.Intersect(whole);
    if (area.IsEmpty()) {
        XCloseDisplay(d);
        return wxImage();
    }
    XImage* x = XGetImage(d, root, area.x, area.y, unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
    wxImage picture;
    if (x) {
        // Not cleared first, because the loop below writes every pixel.
        picture.Create(area.width, area.height, false);
        unsigned char* rgb = picture.GetData();
        // The virtual display's 24-bit screens come as 32-bit words in the client's byte order:
        // read straight from them, a call a pixel costs more than the rest of a picture.
        const bool words = x->bits_per_pixel == 32 && x->red_mask == 0xff0000 && x->green_mask == 0xff00 &&
                           x->blue_mask == 0xff && x->byte_order == LSBFirst;
        for (int y = 0; y < area.height; ++y) {
            // Rows are stepped by the image's own stride, which may include padding after the last
            // pixel.
            const auto* line = reinterpret_cast<const unsigned char*>(x->data) + size_t(y) * size_t(x->bytes_per_line);
            for (int px = 0; px < area.width; ++px, rgb += 3) {
                if (words) {
                    // Least significant byte first, the pixel 0x112233 lies in memory as 33 22 11
                    // 00, so red is the third byte.
                    rgb[0] = line[4 * px + 2];
                    rgb[1] = line[4 * px + 1];
                    rgb[2] = line[4 * px];
                    continue;
                }
                const unsigned long p = XGetPixel(x, px, y);
                rgb[0] = (p & x->red_mask) >> 16;
                rgb[1] = (p & x->green_mask) >> 8;
                rgb[2] = p & x->blue_mask;
            }
        }
        XDestroyImage(x);
    }
    XCloseDisplay(d);
    return picture;
}

// Describes the mismatch for a failure message: both sizes if they differ, otherwise the number of
// differing pixels and the first one in row order with its two colours.
std::string ScreenMatch::Where() const {
    if (a.GetSize() != b.GetSize())
        return "sizes " + std::to_string(a.GetWidth()) + "x" + std::to_string(a.GetHeight()) + " and " +
               std::to_string(b.GetWidth()) + "x" + std::to_string(b.GetHeight());
    int count = 0;
    std::string first;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            // Three bytes a pixel, row after row: in a picture 10 wide, (3,2) starts at byte 3 *
            // (2 * 10 + 3) = 69.
            const unsigned char* p = a.GetData() + 3 * (y * a.GetWidth() + x);
            const unsigned char* q = b.GetData() + 3 * (y * b.GetWidth() + x);
            if (std::equal(p, p + 3, q)) continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, " first at (%d,%d): %d,%d,%d against %d,%d,%d", x, y, p[0], p[1], p[2],
                              q[0], q[1], q[2]);
                first = text;
            }
        }
    return std::to_string(count) + " pixels differ" + first;
}

// Grabs both areas until they match. On a timeout the last pair is returned with `same` false, so
// Where() can explain it.
ScreenMatch WaitUntilSameOnScreen(const wxRect& a, const wxRect& b, double seconds, const ImagesAlike& alike) {
    ScreenMatch m;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        wxTheApp->ProcessPendingEvents();
        // True lets a nested call return quietly instead of raising an assert when a yield is
        // already running.
        wxTheApp->Yield(true);
        // Whatever GTK drew has reached the server before it is read back.
        XSync(wxGetX11Display(), False);
        m.a = GrabServerScreen(a);
        m.b = GrabServerScreen(b);
        // The sizes are compared first, so neither `alike` nor the byte comparison meets pictures
        // of different sizes.
        m.same = m.a.IsOk() && m.a.GetSize() == m.b.GetSize() &&
                 (alike ? alike(m.a, m.b)
                        : std::equal(m.a.GetData(), m.a.GetData() + 3 * m.a.GetWidth() * m.a.GetHeight(), m.b.GetData()));
        // Tested after the grabs, so even a limit of zero seconds gets one full comparison.
        if (m.same || std::chrono::steady_clock::now() >= end) return m;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

wxImage WaitUntilShownOnScreen(const wxRect& area, const std::function<bool(const wxImage&)>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        XSync(wxGetX11Display(), False);
        wxImage shown = GrabServerScreen(area);
        // On a timeout the last picture comes back although `done` refused it, and it may be
        // invalid if the grab failed; the caller has to check it again.
        if ((shown.IsOk() && done(shown)) || std::chrono::steady_clock::now() >= end) return shown;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
