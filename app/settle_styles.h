// SPDX-License-Identifier: MIT
// Windows that come up in their own colours at once (GTK 3 themes fade every style change in).
#pragma once
class wxWindow;

// The style class that holds the theme's fades off a window and what it holds
// (`ZendalApp::KeepFontsStill` installs its rule).
#define ZENDAL_SETTLING_CLASS "zendal-settling"

// From here on `window` and its children take every new style at once. No effect without the
// program's style.
void SettleStyles(wxWindow* window);
