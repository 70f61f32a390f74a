// SPDX-License-Identifier: MIT
// The release number written into data files, and its text.
#pragma once
#include <wx/string.h>

int GetDataFileRelease();
wxString FormatReleaseText();
