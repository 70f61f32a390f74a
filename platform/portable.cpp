// SPDX-License-Identifier: MIT
// The wx ports without the GTK calls of gtk.cpp and gtk_access.cpp: the portable thing, or nothing.
#include "platform/native.h"

namespace native {
// Joins a group's name and its words into one string, each trimmed at both ends, with one blank
// between: " Gang " and "In A" give "Gang In A". The functions after it are compiled only when
// __WXGTK3__ is not defined. They ignore their arguments, share no state and may be called in any
// order. Those with a result return false, null, an empty string or nullopt, so a caller has to
// carry on without the native effect.
wxString InGroupForAccess(const wxString& group, const wxString& words) {
    return wxString(group).Strip(wxString::both) + " " + wxString(words).Strip(wxString::both);
}
}  // namespace native

#ifndef __WXGTK3__
namespace native {
void ShowWithoutWaitingForFrame(wxTopLevelWindow*) {}
void DropClientSizeHold(wxTopLevelWindow*) {}
void SkipScreenRelayout(wxWindow*) {}
void DropNativeWindows(wxWindow*) {}
bool OutsideModalGrab(wxWindow*) { return false; }
// The callback is dropped and never called here; a caller sees that only from the false.
bool WatchFocus(wxWindow*, FocusMovedFn) { return false; }
wxWindow* FocusOwner(wxWindow*) { return nullptr; }
bool TakeFocusWalk(wxWindow*, FocusWalkFn) { return false; }
bool KeepFocusFromArrows(wxWindow*) { return false; }
void GiveRoom(wxWindow*, const wxRect&) {}
void PlaceNow(wxWindow*, const wxRect&) {}
bool DrawLast(wxWindow*) { return false; }
void DrawInOwnMemory() {}
void KeepDrawingChoiceToItself() {}
bool DrawsInOwnMemory(wxWindow*) { return false; }
bool AddScreenStyle(const char*) { return false; }
void AddStyleClass(wxWindow*, const char*) {}
bool KeepPagesPortrait(const wxPrintData&) { return false; }
// nullopt differs from an empty list: it says that no choice of pages was taken over at all.
std::optional<std::vector<std::pair<int, int>>> TakeChosenPages(const wxPrintData&, int) { return std::nullopt; }
void DescribeForAccess(wxWindow*, DescribeFn) {}
void AccessChanged(wxWindow*) {}
void AccessFocusChanged(wxWindow*, bool) {}
void DescribePartsForAccess(wxWindow*, AccessParts) {}
void AccessPartChanged(wxWindow*, int) {}
void NameForAccess(wxWindow*, const wxString&) {}
wxString AccessNameOf(wxWindow*) { return wxString(); }
void* AccessibleOf(wxWindow*) { return nullptr; }
void RoleForAccess(wxWindow*, AccessRole) {}
void AnnounceForAccess(wxWindow*, const wxString&) {}
void AccessWindowGoing(wxWindow*) {}
void ShownForAccess(wxWindow*, std::function<void(AccessState&)>) {}
}  // namespace native
#endif
