// The object a screen reader reads for a window, for the in-process tests of what it reads.
#pragma once
#include <cstring>
#include <gtk/gtk.h>
#include <wx/window.h>

// A drawn control's object stands in its widget's one child of ours (the widget's own object is
// then redundant); any other window's is its widget's own.
inline AtkObject* AccessibleOf(wxWindow* window) {
    AtkObject* own = gtk_widget_get_accessible(window->GetHandle());
    if (!own || atk_object_get_role(own) != ATK_ROLE_REDUNDANT_OBJECT) return own;
    for (int i = atk_object_get_n_accessible_children(own) - 1; i >= 0; --i) {
        AtkObject* child = atk_object_ref_accessible_child(own, i);
        const bool ours = child && std::strncmp(G_OBJECT_TYPE_NAME(child), "Zendal", 6) == 0;
        if (child) g_object_unref(child);  // the proxy widget holds it
        if (ours) return child;
    }
    return own;
}
