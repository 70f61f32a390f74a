// SPDX-License-Identifier: MIT
// What a picture of a window must show: each label, field text and tree label whole (not wider
// than what shows it), the window inside its screen. Main thread only; one line for each fault.
#pragma once
#include <string>
#include <vector>

class wxWindow;

// Texts of `top` and its children that show cut, each with its window.
std::vector<std::string> CutTextsIn(wxWindow* top);
// Those, and whether `top` is shown and lies wholly inside its screen.
std::vector<std::string> Unfit(wxWindow* top);

#include <gtest/gtest.h>

// A failure for each way the picture `name` of `top` would mislead.
inline void ExpectWhole(wxWindow* top, const std::string& name) {
    for (const std::string& fault : Unfit(top)) ADD_FAILURE() << name << ": " << fault;
}
