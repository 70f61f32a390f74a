// SPDX-License-Identifier: MIT
#include "widgets/teardown.h"

#include <wx/window.h>

#include "platform/native.h"

namespace {

// Goes through a window tree from the top, each parent before its children, and drops native
// windows only for a top-level root.
void Walk(wxWindow* w) {
    native::SkipScreenRelayout(w);
    for (wxWindow* child : w->GetChildren()) Walk(child);
}

}  // namespace

void QuietTeardown(wxWindow* root) {
    if (!root) return;
    Walk(root);
    if (root->IsTopLevel()) native::DropNativeWindows(root);
}
