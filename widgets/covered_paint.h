// SPDX-License-Identifier: MIT
// Paints of a parent that its children hide.
#pragma once
class wxRegion;
class wxWindow;

// True when `update` (a paint's region, in `parent`'s client coordinates) lies wholly under the
// shown children of `parent`: nothing it would draw there can be seen. GTK paints a
// parent under every change of a child, so a meter stepping in a control frame repaints the
// main frame's panes and their captions unless the paint ends here. A status bar (laid out by
// the frame, outside its client area) and top-level children cover nothing.
bool UnderChildren(const wxWindow& parent, const wxRegion& update);
