#include "widgets/teardown.h"
#include "widgets/toolkit.h"

#include <wx/window.h>

namespace {

#ifdef __WXGTK3__
struct Toolkit {
    using TypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    using ChildFn = void* (*)(void*);
    using ConnectFn = unsigned long (*)(void*, const char*, void (*)(void*, void*, void*), void*, void*, int);
    using StopFn = void (*)(void*, const char*);
    TypeFn entryType = ToolkitCall<TypeFn>("gtk_entry_get_type");
    TypeFn binType = ToolkitCall<TypeFn>("gtk_bin_get_type");
    IsAFn isA = ToolkitCall<IsAFn>("g_type_check_instance_is_a");
    ChildFn child = ToolkitCall<ChildFn>("gtk_bin_get_child");
    ConnectFn connect = ToolkitCall<ConnectFn>("g_signal_connect_data");
    StopFn stop = ToolkitCall<StopFn>("g_signal_stop_emission_by_name");
    bool Usable() const { return entryType && binType && isA && child && connect && stop; }
};

const Toolkit& Gtk() {
    static const Toolkit toolkit;
    return toolkit;
}

// Runs before the field's own handler, which it keeps from running.
void SkipRelayout(void* field, void*, void*) { Gtk().stop(field, "screen-changed"); }

void Quiet(void* widget) {
    const Toolkit& gtk = Gtk();
    if (!widget) return;
    if (gtk.isA(widget, gtk.entryType()))
        gtk.connect(widget, "screen-changed", SkipRelayout, nullptr, nullptr, 0);
    else if (gtk.isA(widget, gtk.binType()))
        Quiet(gtk.child(widget));  // a combo box's field
}

void Walk(wxWindow* w) {
    Quiet(w->GetHandle());
    for (wxWindow* child : w->GetChildren()) Walk(child);
}
#endif

}  // namespace

void QuietTeardown(wxWindow* root) {
#ifdef __WXGTK3__
    if (root && Gtk().Usable()) Walk(root);
#else
    (void)root;
#endif
}
