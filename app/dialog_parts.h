// SPDX-License-Identifier: MIT
// What the application's small dialogs are built from.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxKeyEvent;
class wxStdDialogButtonSizer;
class wxWindow;

// A dialog created with its events kept inside it (they do not climb to the parent).
void CreateOwnDialog(wxDialog* dialog, wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style);
// The platform's row of an OK and a Cancel button with these labels.
wxStdDialogButtonSizer* OkCancelRow(wxDialog* dialog, const wxString& ok, const wxString& cancel);
// Sized to its contents but at least `size`, and centred.
void FitAtLeast(wxDialog* dialog, const wxSize& size);
// The width a dialog needs for its whole title beside the window manager's icon and buttons.
int CaptionWidth(wxWindow* dialog);
// The notebook key `e` is: +1 for the next page, -1 for the one before, 0 for a key that turns
// none.
int PageStep(const wxKeyEvent& e);
