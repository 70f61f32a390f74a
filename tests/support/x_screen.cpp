#include "tests/support/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage GrabServerScreen(wxRect area) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return wxImage();
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    const wxRect whole(0, 0, a.width, a.height);
    area = area.IsEmpty() ? whole : area.Intersect(whole);
    if (area.IsEmpty()) {
        XCloseDisplay(d);
        return wxImage();
    }
    XImage* x = XGetImage(d, root, area.x, area.y, unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
    wxImage picture;
    if (x) {
        picture.Create(area.width, area.height, false);
        unsigned char* rgb = picture.GetData();
        // The virtual display's 24-bit screens come as 32-bit words in the client's byte order:
        // read straight from them, a call a pixel costs more than the rest of a picture.
        const bool words = x->bits_per_pixel == 32 && x->red_mask == 0xff0000 && x->green_mask == 0xff00 &&
                           x->blue_mask == 0xff && x->byte_order == LSBFirst;
        for (int y = 0; y < area.height; ++y) {
            const auto* line = reinterpret_cast<const unsigned char*>(x->data) + size_t(y) * size_t(x->bytes_per_line);
            for (int px = 0; px < area.width; ++px, rgb += 3) {
                if (words) {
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
