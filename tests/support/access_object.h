// The object a screen reader reads for a window, for the in-process tests of what it reads.
#pragma once
#include <gtk/gtk.h>
#include "platform/native.h"

// A drawn control's object stands in a child of its widget; any other window's is its widget's own.
inline AtkObject* AccessibleOf(wxWindow* window) { return static_cast<AtkObject*>(native::AccessibleOf(window)); }
