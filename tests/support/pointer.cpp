// SPDX-License-Identifier: MIT
#include "tests/support/pointer.h"
#include <gtk/gtk.h>
#include <wx/utils.h>

namespace testpointer {

// Asks GDK which window the pointer is over and reads that window's user data, where GTK keeps the
// owning widget. Reaches then relates that widget to the one wx wraps.
GtkWidget* WidgetAt(wxPoint at) {
    if (wxGetMousePosition() != at) return nullptr;
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* device = seat ? gdk_seat_get_pointer(seat) : nullptr;
    int x = 0, y = 0;
    GdkWindow* window = device ? gdk_device_get_window_at_position(device, &x, &y) : nullptr;
    gpointer widget = nullptr;
    if (window) gdk_window_get_user_data(window, &widget);
    return static_cast<GtkWidget*>(widget);
}

bool Reaches(wxWindow* w, wxPoint at) {
    if (!w) return false;
    GtkWidget* under = WidgetAt(at);
    GtkWidget* own = w->GetHandle();
    if (!under || !own) return false;
    if (under == own || gtk_widget_is_ancestor(under, own)) return true;
    // The container's window covers its other children too, so being inside it proves nothing
    // until the rectangle of `w` also holds the point.
    return !gtk_widget_get_has_window(own) && gtk_widget_is_ancestor(own, under) && w->GetScreenRect().Contains(at);
}

}  // namespace testpointer
