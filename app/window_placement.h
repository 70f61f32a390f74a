// SPDX-License-Identifier: MIT
// Dialogs open centred on the window they belong to and framed within the screen, also before
// wx knows the window manager's frame (GTK learns it only at a first show).
#pragma once
#include <wx/gdicmn.h>

class wxDialog;
class wxTopLevelWindow;
class wxWindow;

// The parent, else the application's main window; null when neither is on the screen.
wxWindow* OwnerOf(wxTopLevelWindow* window);
// Gives the client area what `content` needs, at least `least` outside, within the owner's
// screen once framed.
void SizeForContent(wxTopLevelWindow* window, const wxSize& content, const wxSize& least);
// Centred on its owner (on the screen without one), kept on the owner's screen.
void CentreOnOwner(wxTopLevelWindow* window);
// The room the window's frame takes, or the allowance while wx cannot tell.
wxSize FrameRoom(const wxTopLevelWindow* window);
// From here on a modal dialog's run hides the modeless dialogs it disables (they would stay in
// front of it taking no input) and shows them again when it ends. Installed once at start.
void KeepModalRunsInFront();
// The dialog of the innermost modal run still going (the only window taking input), once
// KeepModalRunsInFront is installed; null when none runs.
wxDialog* InnermostModalRun();
