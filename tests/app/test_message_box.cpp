// SPDX-License-Identifier: MIT
// Message boxes are wide enough for their caption (a window manager cuts a caption that does
// not fit in the middle: "Zendal...arning"), and Escape never answers Yes.
#include <gtest/gtest.h>
#include <functional>
#include <wx/app.h>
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

// Escape and the close box never give what Yes gives: a Yes/No question answers No, one with
// Cancel answers Cancel. Each box runs its modal loop and is answered inside it.
TEST(MessageBoxes, EscapeAndTheCloseBoxNeverAnswerYes) {
    const auto escape = [](wxDialog& box) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&box);
        box.ProcessWindowEvent(key);
    };
    const auto closeBox = [](wxDialog& box) { box.Close(); };
    struct Case {
        const char* what;
        long style;
        std::function<void(wxDialog&)> answer;
        int result;
    };
    const Case cases[] = {
        {"Yes/No, Escape", wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION, escape, wxID_NO},
        {"Yes/No, close box", wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION, closeBox, wxID_NO},
        {"Yes/No/Cancel, Escape", wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_ERROR, escape, wxID_CANCEL},
        {"Yes/No/Cancel, close box", wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_ERROR, closeBox, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        CaptionedMessageDialog box("Do you CONFIRM to EXIT Zendal application?", "Exit Zendal", c.style);
        bool answered = false;
        wxTheApp->CallAfter([&] {
            answered = box.IsModal();
            c.answer(box);
            // An answer that ended nothing must not leave the loop running for ever.
            if (box.IsModal()) box.EndModal(wxID_NONE);
        });
        EXPECT_EQ(box.ShowModal(), c.result) << c.what;
        EXPECT_TRUE(answered) << c.what;
    }
}
