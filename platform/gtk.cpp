// SPDX-License-Identifier: MIT
#include "platform/native.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>

#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace native {

namespace {

// wxGTK keeps the wait for the frame extents in a protected flag of its top-level window; a
// class derived from it may name the flag, and nothing else is touched.
struct FrameExtentsWait : wxTopLevelWindow {
    static constexpr bool wxTopLevelWindow::*flag = &FrameExtentsWait::m_deferShow;
};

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

void ShowWithoutWaitingForFrame(wxTopLevelWindow* top) {
    if (top) top->*FrameExtentsWait::flag = false;
}

void DropClientSizeHold(wxTopLevelWindow* top) {
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    // A window that cannot be resized keeps its request for good, and a shown one gets none.
    if (!widget || !GTK_IS_WINDOW(widget) || !top->m_wxwindow || top->IsShown() ||
        !gtk_window_get_resizable(GTK_WINDOW(widget)))
        return;
    gtk_widget_set_size_request(top->m_wxwindow, -1, -1);
}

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

// A window group of its own: GTK's grabs hold only the windows of the group they are made in.
bool OutsideModalGrab(wxWindow* top) {
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget)) return false;
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(widget));
    g_object_unref(group);  // the window keeps it
    return true;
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

namespace {
constexpr const char* kRenderingVariable = "GDK_RENDERING";
bool g_renderingChosenHere = false;
}  // namespace

void DrawInOwnMemory() {
    // Read by GDK once, as GTK starts.
    if (!g_getenv(kRenderingVariable)) g_renderingChosenHere = g_setenv(kRenderingVariable, "image", FALSE);
}

void KeepDrawingChoiceToItself() {
    if (g_renderingChosenHere) g_unsetenv(kRenderingVariable);
    g_renderingChosenHere = false;
}

bool DrawsInOwnMemory(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdk) return false;
    // What GDK makes for a window's paint buffer.
    cairo_surface_t* buffer = gdk_window_create_similar_surface(gdk, CAIRO_CONTENT_COLOR, 1, 1);
    const bool own = cairo_surface_get_type(buffer) == CAIRO_SURFACE_TYPE_IMAGE;
    cairo_surface_destroy(buffer);
    return own;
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

namespace {
// GTK's print dialog keeps the orientation the user chose in the job's own settings and page
// setup; each page's setup is asked for here after both were applied, so this is the last word.
void PortraitPage(GtkPrintOperation*, GtkPrintContext*, gint, GtkPageSetup* setup, gpointer) {
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
}
constexpr const char* kPortraitKey = "zendal-portrait";
}  // namespace

bool KeepPagesPortrait(const wxPrintData& job) {
    // wx's copies of one print data share its native part, which holds the running job.
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(job.GetNativeData());
    GtkPrintOperation* op = native ? native->GetPrintJob() : nullptr;
    if (!op) return false;
    if (!g_object_get_data(G_OBJECT(op), kPortraitKey)) {
        g_signal_connect(op, "request-page-setup", G_CALLBACK(PortraitPage), nullptr);
        g_object_set_data(G_OBJECT(op), kPortraitKey, op);
    }
    return true;
}

namespace {
// Asked after begin-print, where wx set the job's length: the document's own.
gboolean CountEveryPage(GtkPrintOperation* op, GtkPrintContext*, gpointer pageCount) {
    if (GPOINTER_TO_INT(pageCount) > 0) gtk_print_operation_set_n_pages(op, GPOINTER_TO_INT(pageCount));
    return TRUE;
}
}  // namespace

std::optional<std::vector<std::pair<int, int>>> TakeChosenPages(const wxPrintData& job, int pageCount) {
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(job.GetNativeData());
    GtkPrintOperation* op = native ? native->GetPrintJob() : nullptr;
    if (!op) return std::nullopt;
    // wx's printer runs each job once, with one begin-print.
    g_signal_connect(op, "paginate", G_CALLBACK(CountEveryPage), GINT_TO_POINTER(pageCount));
    // Read before wx keeps only the first range in the job's settings; GTK prints from its own
    // copy of them, taken when the dialog closed.
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(op);
    if (!settings || gtk_print_settings_get_print_pages(settings) != GTK_PRINT_PAGES_RANGES) return std::nullopt;
    gint count = 0;
    GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
    std::vector<std::pair<int, int>> spans;
    for (gint i = 0; i < count; ++i) spans.emplace_back(ranges[i].start + 1, ranges[i].end + 1);
    g_free(ranges);
    return spans;
}

}  // namespace native

#endif
