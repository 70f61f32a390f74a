// SPDX-License-Identifier: MIT
#include "platform/native.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>

#include <wx/window.h>

namespace native {

namespace {

// Runs before the field's own handler, which it keeps from running.
void StopRelayout(GtkWidget* field, GdkScreen*, gpointer) { g_signal_stop_emission_by_name(field, "screen-changed"); }

void SkipIn(GtkWidget* widget) {
    if (!widget) return;
    if (GTK_IS_ENTRY(widget))
        g_signal_connect(widget, "screen-changed", G_CALLBACK(StopRelayout), nullptr);
    else if (GTK_IS_BIN(widget))
        SkipIn(gtk_bin_get_child(GTK_BIN(widget)));  // a combo box's field
}

// After the window's own handler: the focus has moved (to nothing, as the window goes: untold).
void OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer moved) {
    if (widget) (*static_cast<FocusMovedFn*>(moved))();
}

// Drops what a signal handler was given, with the handler.
template <typename Fn>
void Free(gpointer fn, GClosure*) {
    delete static_cast<Fn*>(fn);
}

// GTK walks the keyboard focus itself (wx leaves Tab to it on GTK): the walk's direction reaches
// a window only as GTK's "focus" signal on the window's widget.
gboolean OnFocusWalk(GtkWidget*, GtkDirectionType direction, gpointer data) {
    const auto& walk = *static_cast<FocusWalkFn*>(data);
    if (direction == GTK_DIR_TAB_FORWARD) return walk(true);
    if (direction == GTK_DIR_TAB_BACKWARD) return walk(false);
    return FALSE;
}

// Before the window's own handler, which it keeps from running for a move by an arrow.
void OnMoveFocus(GtkWindow* window, GtkDirectionType direction, gpointer) {
    if (direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD) return;
    GtkWidget* focus = gtk_window_get_focus(window);
    if (focus && GTK_IS_RADIO_BUTTON(focus)) return;
    g_signal_stop_emission_by_name(window, "move-focus");
}

wxWindow* Holding(wxWindow* in, GtkWidget* widget) {
    GtkWidget* mine = in->GetHandle();
    if (!mine || !(widget == mine || gtk_widget_is_ancestor(widget, mine))) return nullptr;
    for (wxWindow* child : in->GetChildren())
        if (!child->IsTopLevel())
            if (wxWindow* inner = Holding(child, widget)) return inner;
    return in;
}

// The requisition is asked first, as GTK wants it before any allocation. The room is given as
// wx gives every child its rectangle: a field taller than its minimum height would stand out of
// the row it sits in.
void Allocate(GtkWidget* widget, const wxRect& place) {
    gtk_widget_get_preferred_size(widget, nullptr, nullptr);
    GtkAllocation room{place.x, place.y, place.width, place.height};
    gtk_widget_size_allocate(widget, &room);
}

}  // namespace

void SkipScreenRelayout(wxWindow* window) {
    if (window) SkipIn(window->GetHandle());
}

void DropNativeWindows(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !gtk_widget_get_realized(widget)) return;
    // The focus leaves first, while the window is whole, as it would when its control went.
    if (GTK_IS_WINDOW(widget)) gtk_window_set_focus(GTK_WINDOW(widget), nullptr);
    gtk_widget_unrealize(widget);
}

bool WatchFocus(wxWindow* top, FocusMovedFn moved) {
    if (!top || !GTK_IS_WINDOW(top->GetHandle())) return false;
    g_signal_connect_data(top->GetHandle(), "set-focus", G_CALLBACK(OnSetFocus), new FocusMovedFn(std::move(moved)),
                          Free<FocusMovedFn>, G_CONNECT_AFTER);
    return true;
}

wxWindow* FocusOwner(wxWindow* top) {
    if (!top || !GTK_IS_WINDOW(top->GetHandle())) return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    return focus ? Holding(top, focus) : nullptr;
}

bool TakeFocusWalk(wxWindow* window, FocusWalkFn walk) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WIDGET(widget)) return false;
    g_signal_connect_data(widget, "focus", G_CALLBACK(OnFocusWalk), new FocusWalkFn(std::move(walk)), Free<FocusWalkFn>,
                          GConnectFlags(0));
    return true;
}

bool KeepFocusFromArrows(wxWindow* top) {
    if (!top || !GTK_IS_WINDOW(top->GetHandle())) return false;
    g_signal_connect(top->GetHandle(), "move-focus", G_CALLBACK(OnMoveFocus), nullptr);
    return true;
}

void GiveRoom(wxWindow* window, const wxRect& place) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (widget && gtk_widget_get_allocated_width(widget) < place.width) Allocate(widget, place);
}

void PlaceNow(wxWindow* window, const wxRect& place) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (widget && gtk_widget_get_visible(widget) && gtk_widget_get_realized(widget)) Allocate(widget, place);
}

// GTK draws a container's children in the order they were put in, whatever the stacking of
// their windows: taking one out and putting it back makes it the last one drawn.
bool DrawLast(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GtkWidget* parent = widget ? gtk_widget_get_parent(widget) : nullptr;
    if (!parent || !GTK_IS_CONTAINER(parent)) return false;
    g_object_ref(widget);
    gtk_container_remove(GTK_CONTAINER(parent), widget);
    gtk_container_add(GTK_CONTAINER(parent), widget);
    g_object_unref(widget);
    return true;
}

bool AddScreenStyle(const char* css) {
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen) return false;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (!gtk_css_provider_load_from_data(provider, css, -1, nullptr)) {
        g_object_unref(provider);
        return false;
    }
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);  // the screen keeps it
    return true;
}

void AddStyleClass(wxWindow* window, const char* name) {
    if (window && window->GetHandle()) gtk_style_context_add_class(gtk_widget_get_style_context(window->GetHandle()), name);
}

}  // namespace native

#endif
