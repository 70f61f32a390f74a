// SPDX-License-Identifier: MIT
// Before a tree of windows is taken apart.
#pragma once
class wxWindow;

// The text fields below `root` (those of its combo boxes too) will not lay their text out again
// for the screen they leave as they go: each would make a new text layout, with a whole style
// lookup, only to be destroyed right after, and a page of fields spends a good part of its close
// on that. Only for a tree about to be destroyed.
void QuietTeardown(wxWindow* root);
