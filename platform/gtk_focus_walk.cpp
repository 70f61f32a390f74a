// SPDX-License-Identifier: MIT
// GTK walks the keyboard focus itself (wx leaves Tab to it on GTK): the walk's direction reaches
// a window only as GTK's "focus" signal on the window's widget.
#include "platform/native.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#include <wx/window.h>

namespace native {
namespace {

gboolean OnFocusWalk(GtkWidget*, GtkDirectionType direction, gpointer data) {
    const auto& walk = *static_cast<FocusWalkFn*>(data);
    if (direction == GTK_DIR_TAB_FORWARD) return walk(true);
    if (direction == GTK_DIR_TAB_BACKWARD) return walk(false);
    return FALSE;
}

void FreeFocusWalk(gpointer data, GClosure*) { delete static_cast<FocusWalkFn*>(data); }

}  // namespace

bool TakeFocusWalk(wxWindow* window, FocusWalkFn walk) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WIDGET(widget)) return false;
    g_signal_connect_data(widget, "focus", G_CALLBACK(OnFocusWalk), new FocusWalkFn(std::move(walk)), FreeFocusWalk,
                          GConnectFlags(0));
    return true;
}

}  // namespace native

#else

namespace native {
bool TakeFocusWalk(wxWindow*, FocusWalkFn) { return false; }
}  // namespace native

#endif
