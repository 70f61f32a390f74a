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

struct FocusWatch {
    FocusMovedFn moved;
    void* data;
};

// After the window's own handler: the focus has moved (to nothing, as the window goes: untold).
void OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer data) {
    const FocusWatch& watch = *static_cast<FocusWatch*>(data);
    if (widget) watch.moved(watch.data);
}

void FreeFocusWatch(gpointer data, GClosure*) { delete static_cast<FocusWatch*>(data); }

wxWindow* Holding(wxWindow* in, GtkWidget* widget) {
    GtkWidget* mine = in->GetHandle();
    if (!mine || !(widget == mine || gtk_widget_is_ancestor(widget, mine))) return nullptr;
    for (wxWindow* child : in->GetChildren())
        if (!child->IsTopLevel())
            if (wxWindow* inner = Holding(child, widget)) return inner;
    return in;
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

namespace {

gboolean InnerFocusIn(GtkWidget*, GdkEventFocus*, wxWindow* list) {
    list->GTKHandleFocusIn();
    return FALSE;
}

gboolean InnerFocusOut(GtkWidget*, GdkEventFocus*, wxWindow* list) {
    list->GTKHandleFocusOut();
    return FALSE;
}

void FollowIn(GtkWidget* widget, gpointer list) {
    // The field is wx's own to follow.
    if (GTK_IS_ENTRY(widget)) return;
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(InnerFocusIn), list);
    g_signal_connect(widget, "focus-out-event", G_CALLBACK(InnerFocusOut), list);
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), FollowIn, list);
}

}  // namespace

void FollowInnerFocus(wxWindow* list) {
    GtkWidget* widget = list ? list->GetHandle() : nullptr;
    if (widget && GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), FollowIn, list);
}

bool WatchFocus(wxWindow* top, FocusMovedFn moved, void* data) {
    if (!top || !GTK_IS_WINDOW(top->GetHandle())) return false;
    g_signal_connect_data(top->GetHandle(), "set-focus", G_CALLBACK(OnSetFocus), new FocusWatch{moved, data},
                          FreeFocusWatch, G_CONNECT_AFTER);
    return true;
}

wxWindow* FocusOwner(wxWindow* top) {
    if (!top || !GTK_IS_WINDOW(top->GetHandle())) return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    return focus ? Holding(top, focus) : nullptr;
}

bool PopupChoice(wxWindow* choice) {
    if (!choice || !GTK_IS_COMBO_BOX(choice->GetHandle()) || gtk_get_current_event_time() == GDK_CURRENT_TIME)
        return false;
    gtk_combo_box_popup(GTK_COMBO_BOX(choice->GetHandle()));
    return true;
}

bool PressList(wxWindow* list, const wxPoint& at) {
    GtkWidget* widget = list ? list->GetHandle() : nullptr;
    if (!widget || !GTK_IS_COMBO_BOX(widget)) return false;
    if (gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget))) {
        GtkWidget* field = gtk_bin_get_child(GTK_BIN(widget));
        GtkAllocation own, f;
        gtk_widget_get_allocation(widget, &own);
        gtk_widget_get_allocation(field, &f);
        if (at.x >= f.x - own.x && at.x < f.x - own.x + f.width) {
            gtk_widget_grab_focus(field);
            return true;
        }
    }
    return PopupChoice(list);
}

namespace {

constexpr const char* kOutOfSight = "zendal-out-of-sight";

void Remeasure(GtkWidget* widget, gpointer) {
    gtk_widget_queue_resize(widget);
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), Remeasure, nullptr);
}

void NoFades(GtkWidget* widget, gpointer) {
    static GtkCssProvider* const still = [] {
        GtkCssProvider* p = gtk_css_provider_new();
        gtk_css_provider_load_from_data(p, "* { transition-duration: 0s; animation-name: none; }", -1, nullptr);
        return p;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(still),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 10);
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), NoFades, nullptr);
}

// The model in a window of its own that is never on screen, allocated at `size`.
GtkWidget* Placed(GtkWidget* model, const wxSize& size) {
    auto* holder = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(model), kOutOfSight));
    const bool moved = !holder;
    if (!holder) {
        holder = gtk_offscreen_window_new();
        g_object_ref(model);
        if (GtkWidget* parent = gtk_widget_get_parent(model)) gtk_container_remove(GTK_CONTAINER(parent), model);
        gtk_container_add(GTK_CONTAINER(holder), model);
        g_object_unref(model);
        // Each draw shows a state at once: a fade would be drawn as its first frame and kept.
        NoFades(model, nullptr);
        gtk_widget_show(model);
        gtk_widget_show(holder);
        // The holder goes when the program takes the model apart.
        g_object_set_data_full(G_OBJECT(model), kOutOfSight, holder, [](gpointer h) { gtk_widget_destroy(GTK_WIDGET(h)); });
    }
    gtk_widget_set_size_request(model, size.x, size.y);
    // Its measures are otherwise renewed only at the holder's next frame, after this draw: the
    // first draw would place a field's text by the font the model had before it was moved.
    if (moved) Remeasure(model, nullptr);
    gtk_widget_get_preferred_size(holder, nullptr, nullptr);  // the toolkit wants it asked first
    // At the size given, as wx gives its lists theirs, whatever the model has measured before.
    GtkAllocation room{0, 0, size.x, size.y};
    gtk_widget_size_allocate(holder, &room);
    return holder;
}

struct Marking {
    int x, y;
    bool on;
    int part = 0, found = -1;
};

// The toolkit marks every widget under the pointer, from the list down to the innermost part.
void Mark(GtkWidget* widget, gpointer data) {
    auto& m = *static_cast<Marking*>(data);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    const int part = m.part++;
    const bool under = gtk_widget_get_visible(widget) && m.x >= a.x && m.y >= a.y && m.x < a.x + a.width && m.y < a.y + a.height;
    if (under) {
        m.found = part;
        if (m.on) gtk_widget_set_state_flags(widget, GTK_STATE_FLAG_PRELIGHT, FALSE);
    }
    if (!m.on) gtk_widget_unset_state_flags(widget, GTK_STATE_FLAG_PRELIGHT);
    if (GTK_IS_CONTAINER(widget) && (under || !m.on)) gtk_container_forall(GTK_CONTAINER(widget), Mark, data);
}

}  // namespace

bool DrawModel(wxWindow* model, cairo_t* cr, const wxSize& size, bool backdrop, const wxPoint& pointer) {
    GtkWidget* widget = model ? model->GetHandle() : nullptr;
    if (!widget || !cr || size.x <= 0 || size.y <= 0) return false;
    GtkWidget* holder = Placed(widget, size);
    if (backdrop)
        gtk_widget_set_state_flags(holder, GTK_STATE_FLAG_BACKDROP, FALSE);
    else
        gtk_widget_unset_state_flags(holder, GTK_STATE_FLAG_BACKDROP);
    Marking marks{pointer.x, pointer.y, true};
    if (pointer.x >= 0 && pointer.y >= 0) Mark(widget, &marks);
    cairo_save(cr);
    gtk_widget_draw(widget, cr);
    cairo_restore(cr);
    Marking clear{0, 0, false};
    Mark(widget, &clear);
    return true;
}

namespace {

// The empty toolkit list every drawn list's teardown lends its class. The class's teardown
// destroys its list; this one is kept whole instead, since making a toolkit list at each close
// cost half a millisecond a list.
struct LentList {
    GtkComboBoxText parent;
};
struct LentListClass {
    GtkComboBoxTextClass parent;
};
G_DEFINE_TYPE(LentList, lent_list, GTK_TYPE_COMBO_BOX_TEXT)
void lent_list_dispose(GObject*) {}
void lent_list_class_init(LentListClass* klass) { G_OBJECT_CLASS(klass)->dispose = lent_list_dispose; }
void lent_list_init(LentList*) {}

GtkWidget* TheLentList() {
    static GtkWidget* const lent = GTK_WIDGET(g_object_ref_sink(g_object_new(lent_list_get_type(), nullptr)));
    return lent;
}

}  // namespace

void EndDrawnList(wxWindow* window) {
    GtkWidget* own = window ? window->m_widget : nullptr;
    if (!own || GTK_IS_COMBO_BOX(own)) return;
    window->DestroyChildren();
    window->m_widget = GTK_WIDGET(g_object_ref(TheLentList()));  // the class lets go of it as of its own
    window->m_wxwindow = nullptr;
    g_signal_handlers_disconnect_by_data(own, window);
    gtk_widget_destroy(own);
    g_object_unref(own);
}

int ModelPartAt(wxWindow* model, const wxSize& size, const wxPoint& at) {
    GtkWidget* widget = model ? model->GetHandle() : nullptr;
    if (!widget || at.x < 0 || at.y < 0) return -1;
    Placed(widget, size);
    // Only finds: a walk that clears the marks (none are set outside a draw).
    Marking find{at.x, at.y, false};
    Mark(widget, &find);
    return find.found;
}

void GiveRoom(wxWindow* window, const wxRect& place) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || gtk_widget_get_allocated_width(widget) >= place.width) return;
    // The requisition is asked first, as the toolkit wants it before any allocation. The room is
    // given as wx gives every child its rectangle: a field taller than its minimum height would
    // stand out of the row it sits in.
    gtk_widget_get_preferred_size(widget, nullptr, nullptr);
    GtkAllocation room{place.x, place.y, place.width, place.height};
    gtk_widget_size_allocate(widget, &room);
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

bool IsBackdrop(wxWindow* top) {
    return top && top->GetHandle() && (gtk_widget_get_state_flags(top->GetHandle()) & GTK_STATE_FLAG_BACKDROP);
}

cairo_surface_t* NewSurface(wxWindow& like, const wxSize& size) {
    GdkWindow* window = like.GetHandle() ? gtk_widget_get_window(like.GetHandle()) : nullptr;
    if (!window || size.x <= 0 || size.y <= 0) return nullptr;
    cairo_surface_t* surface = gdk_window_create_similar_surface(window, CAIRO_CONTENT_COLOR, size.x, size.y);
    if (surface && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

void FreeSurface(cairo_surface_t* surface) { cairo_surface_destroy(surface); }

cairo_t* DrawOn(cairo_surface_t* surface) { return cairo_create(surface); }

void EndDrawing(cairo_t* cr) { cairo_destroy(cr); }

void PaintSurface(cairo_t* target, cairo_surface_t* surface, const wxPoint& at) {
    cairo_save(target);
    cairo_set_source_surface(target, surface, at.x, at.y);
    cairo_paint(target);
    cairo_restore(target);
}

}  // namespace native

#endif
