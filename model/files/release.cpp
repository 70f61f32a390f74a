// SPDX-License-Identifier: MIT
#include "model/files/release.h"

// The numeric form of release 2.3.3, whose text FormatReleaseText returns.
int GetDataFileRelease() { return 20303; }

wxString FormatReleaseText() { return wxString::Format("%d.%d.%d", 2, 3, 3); }
