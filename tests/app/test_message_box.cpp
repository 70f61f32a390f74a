// SPDX-License-Identifier: MIT
// Message boxes are wide enough for their caption: a window manager cuts a caption that does
// not fit in the middle ("Zendal...arning").
#include <gtest/gtest.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
#include "app/wx_services.h"

TEST(MessageBoxes, AreWideEnoughForTheirCaption) {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    struct Case { const char* text; const char* caption; long style; };
    const Case cases[] = {
        {"Select a device first!", "Zendal Warning", wxOK | wxICON_ERROR},
        {"Device Locked!", "Device Properties interface", wxOK | wxICON_ERROR},
        {"OK?", "Exit Zendal", wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION},
    };
    for (const Case& c : cases) {
        CaptionedMessageDialog box(c.text, c.caption, c.style);
        box.LayOut();
        // The caption in a bold title font, plus a close box and a window menu of 32 px each.
        EXPECT_GE(box.GetSize().x, dc.GetTextExtent(c.caption).x + 64) << c.caption;
        EXPECT_EQ(box.GetTitle(), c.caption);
        box.Destroy();
    }
}
