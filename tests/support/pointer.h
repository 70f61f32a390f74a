// SPDX-License-Identifier: MIT
// What a click at a screen point reaches now, as GTK has placed its windows: wx shows and moves
// a window at once, GTK in a later turn of its loop (on a busy machine, many turns later).
// Main thread only.
#pragma once
#include <wx/gdicmn.h>
#include <wx/window.h>

typedef struct _GtkWidget GtkWidget;

namespace testpointer {

// The GTK widget under the pointer, when the pointer is at `at`; null otherwise.
GtkWidget* WidgetAt(wxPoint at);
// Whether a click at `at` reaches `w` (or a native part of it). A widget without a window of
// its own takes its clicks through the nearest of its containers that has one.
bool Reaches(wxWindow* w, wxPoint at);

}  // namespace testpointer
