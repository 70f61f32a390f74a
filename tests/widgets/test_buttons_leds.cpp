// SPDX-License-Identifier: MIT
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"
#include "widgets/zwxmeter.h"
#include <cstring>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace {

wxKeyEvent Key(int code, int modifiers = 0) {
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = code;
    ev.SetShiftDown(modifiers & wxMOD_SHIFT);
    return ev;
}

}  // namespace

using ButtonTest = WidgetTest;

TEST_F(ButtonTest, SizeComesFromTheFirstPictureAndBothClassesReportTheButtonClass) {
    zwxButton plain(panel, 10001, wxPoint(0, 0), wxNullBitmap);
    EXPECT_EQ(plain.GetSize(), wxSize(46, 20));
    const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(ZwxArt::TallButton());
    zwxCheckButton check(panel, 10002, wxPoint(60, 0), looks);
    EXPECT_EQ(check.GetSize(), wxSize(40, 30));
    EXPECT_EQ(check.GetClassInfo()->GetClassName(), wxString("zwxButton"));
    EXPECT_TRUE(check.IsKindOf(wxCLASSINFO(zwxButton)));
    EXPECT_EQ(check.GetName(), "panel");
    EXPECT_EQ(check.GetBackgroundColour(), panelBack);
    wxObject* made = wxCreateDynamicObject("zwxButton");
    ASSERT_NE(made, nullptr);
    delete made;
}

TEST_F(ButtonTest, ClicksReachTheParentSynchronouslyWithTheRightIntegers) {
    const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(ZwxArt::WideButton());
    zwxButton push(panel, 10001, wxPoint(0, 0), looks);
    zwxCheckButton mute(panel, 10002, wxPoint(60, 0), looks);

    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 5, 5, true), up = Mouse(wxEVT_LEFT_UP, 5, 5);
    push.ProcessWindowEvent(down);
    EXPECT_EQ(push.GetState(), 2);
    push.ProcessWindowEvent(up);
    ASSERT_EQ(clicks.size(), 1u);  // handled before ProcessWindowEvent returned
    EXPECT_EQ(clicks[0].id, 10001);
    EXPECT_EQ(clicks[0].value, 0);
    EXPECT_EQ(clicks[0].object, panel);

    mute.ProcessWindowEvent(down);
    mute.ProcessWindowEvent(up);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].id, 10002);
    EXPECT_EQ(clicks[1].value, 1);
    EXPECT_TRUE(mute.GetValue());
    wxKeyEvent space = Key(WXK_SPACE);
    mute.ProcessWindowEvent(space);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[2].value, 0);
    EXPECT_EQ(mute.GetState(), 1);

    // Release outside keeps the value and the pressed look until the pointer leaves.
    wxMouseEvent outside = Mouse(wxEVT_LEFT_UP, 50, 5), leave = Mouse(wxEVT_LEAVE_WINDOW, 50, 5);
    mute.ProcessWindowEvent(down);
    mute.ProcessWindowEvent(outside);
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(mute.GetState(), 2);
    mute.ProcessWindowEvent(leave);
    EXPECT_EQ(mute.GetState(), 0);

    // The owner's own changes send nothing.
    mute.SetValue(true);
    push.Press();
    push.Release();
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(mute.GetState(), 2);
}

TEST_F(ButtonTest, DisabledSendsNothingButTabStillMovesTheFocus) {
    const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(ZwxArt::SmallButton());
    zwxCheckButton a(panel, 10001, wxPoint(0, 0), looks);
    zwxCheckButton b(panel, 10002, wxPoint(60, 0), looks);
    a.SetFocus();
    Pump();
    a.DisableButton();
    EXPECT_FALSE(a.IsButtonEnabled());
    EXPECT_FALSE(a.IsEnabled());
    wxKeyEvent ret = Key(WXK_RETURN);
    a.ProcessWindowEvent(ret);
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 5, 5, true), up = Mouse(wxEVT_LEFT_UP, 5, 5);
    a.ProcessWindowEvent(down);
    a.ProcessWindowEvent(up);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a.GetValue());

    wxKeyEvent tab = Key(WXK_TAB);
    b.SetFocus();
    Pump();
    ASSERT_EQ(wxWindow::FindFocus(), &b);
    b.ProcessWindowEvent(tab);  // no further control: wraps round to the first enabled one
    Pump();
    a.Enable(true);
    EXPECT_TRUE(a.IsButtonEnabled());
    a.SetFocus();
    Pump();
    ASSERT_EQ(wxWindow::FindFocus(), &a);
    a.DisableButton();
    a.ProcessWindowEvent(tab);
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), &b);
}

TEST_F(ButtonTest, LabelInksFollowStateAndEnabledFlag) {
    const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(wxSize(80, 30));
    zwxCheckButton b(panel, 10001, wxPoint(0, 0), looks);
    b.SetButtonLabel("MUTE");
    b.SetButtonFont(ZwxFont(14, "Tahoma", wxFONTWEIGHT_BOLD));
    const wxColour normal(255, 255, 0), pressed(0, 255, 255);
    b.SetColours(normal, pressed);
    const wxColour grey(130, 130, 130);
    struct Case { bool value; bool enabled; wxColour ink; } cases[] = {
        {false, true, normal}, {true, true, pressed}, {false, false, grey}, {true, false, *wxBLACK},
    };
    for (const Case& c : cases) {
        b.Enable(true);
        b.SetValue(c.value);
        if (!c.enabled) b.DisableButton();
        const wxImage img = Draw(&b);
        SCOPED_TRACE(c.ink.GetAsString());
        EXPECT_GT(CountColour(img, c.ink), 10);
        for (const wxColour& other : {normal, pressed, grey})
            if (other != c.ink) {
                EXPECT_EQ(CountColour(img, other), 0);
            }
    }
}

// A key whose change is on its way shows the chosen state under stripes in its label's ink: on
// and off still read apart, the label stays whole on top, and a disabled key shows no stripes.
TEST_F(ButtonTest, AnUnconfirmedKeyShowsItsChosenStateStriped) {
    zwxCheckButton b(panel, 10001, wxPoint(0, 0), ZwxArt::ControlButton(wxColour(226, 64, 48)));
    b.SetButtonLabel("MUTE");
    b.SetButtonFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
    const wxColour normal(0, 0, 100), pressed(0, 0, 0);
    b.SetColours(normal, pressed);
    auto look = [&](bool on, bool unconfirmed, bool enabled) {
        b.Enable(true);
        b.SetValue(on);
        b.SetUnconfirmed(unconfirmed);
        if (!enabled) b.DisableButton();
        return Draw(&b);
    };
    auto differing = [](const wxImage& a, const wxImage& c) {
        int n = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x) n += Pixel(a, x, y) != Pixel(c, x, y);
        return n;
    };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        const wxImage settled = look(on, false, true), striped = look(on, true, true);
        EXPECT_TRUE(b.IsUnconfirmed());
        const int area = striped.GetWidth() * striped.GetHeight();
        // Stripes over the face, not a tint of the whole key nor a dot.
        EXPECT_GT(differing(settled, striped), area / 12);
        EXPECT_LT(differing(settled, striped), area / 2);
        // The label's own pixels are drawn over the stripes, unchanged.
        const wxColour ink = on ? pressed : normal;
        EXPECT_EQ(CountColour(striped, ink), CountColour(settled, ink));
        EXPECT_GT(CountColour(striped, ink), 10);
        // On and off read apart under the stripes as they do without.
        EXPECT_GT(differing(striped, look(!on, true, true)), area / 3);
        EXPECT_TRUE(SameImage(look(on, true, false), look(on, false, false)));
    }
    b.Enable(true);
    b.SetUnconfirmed(false);
    EXPECT_FALSE(b.IsUnconfirmed());
}

using LedTest = WidgetTest;

TEST_F(LedTest, LooksByStateTypeAndBlinkPhase) {
    zwxLed grey(panel, wxID_ANY, wxPoint(0, 0), 5);
    EXPECT_EQ(grey.GetSize(), wxSize(13, 13));
    const wxImage first = Draw(&grey);
    for (int s : {1, 2, 0}) {
        grey.SetState(s);
        EXPECT_TRUE(SameImage(Draw(&grey), first)) << s;
    }
    grey.SetState(0);

    zwxLed red(panel, wxID_ANY, wxPoint(20, 0), 3);
    const wxImage off = Draw(&red);
    red.SetState(1);
    const wxImage on = Draw(&red);
    EXPECT_FALSE(SameImage(off, on));
    EXPECT_GT(Pixel(on, 6, 6).Red(), 200);
    EXPECT_LT(Pixel(off, 6, 6).Red(), 180);
    EXPECT_EQ(Pixel(on, 0, 0), panelBack);  // corners show the panel

    red.SetState(2);
    EXPECT_TRUE(red.IsBlinking());
    const bool phase = red.GetBlinkPhase();
    ASSERT_TRUE(PumpUntil([&] { return red.GetBlinkPhase() != phase; }));
    EXPECT_TRUE(SameImage(Draw(&red), red.GetBlinkPhase() ? on : off));
    red.SetState(1);  // on at once, the timer stopped
    EXPECT_FALSE(red.IsBlinking());
    EXPECT_TRUE(SameImage(Draw(&red), on));

    // A new colour type shows from the next redraw that the state change brings.
    red.SetLedType(1);
    EXPECT_EQ(red.GetColourType(), 3);
    red.SetState(1);
    EXPECT_GT(Pixel(Draw(&red), 6, 6).Green(), 200);
}

TEST_F(LedTest, MultiLedShowsTheLookOfItsIndex) {
    zwxMultiLed m(panel, wxID_ANY, wxPoint(0, 0));
    zwxLed green(panel, wxID_ANY, wxPoint(20, 0), 1);
    green.SetState(1);
    m.SetState(2);
    EXPECT_TRUE(SameImage(Draw(&m), Draw(&green)));
    m.SetState(4);
    EXPECT_GT(Pixel(Draw(&m), 6, 6).Red(), 200);
    EXPECT_EQ(wxString(m.GetClassInfo()->GetClassName()), "zwxMultiLed");
}

TEST(LedArtTest, LampsAreThirteenSquareWithThirtyOneClearCornerPixels) {
    for (int look = 0; look < zwxcore::kLedLooks; ++look) {
        const wxImage img = ZwxArt::Led(static_cast<zwxcore::LedLook>(look)).ConvertToImage();
        ASSERT_EQ(img.GetSize(), wxSize(13, 13));
        ASSERT_TRUE(img.HasAlpha());
        int clear = 0;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) clear += img.GetAlpha(x, y) == 0;
        EXPECT_EQ(clear, 31) << look;
        for (wxPoint corner : {wxPoint(0, 0), wxPoint(12, 0), wxPoint(0, 12), wxPoint(12, 12)})
            EXPECT_EQ(img.GetAlpha(corner.x, corner.y), 0);
        EXPECT_EQ(img.GetAlpha(6, 6), 255);
    }
}

// Every look is drawn once and shared by the controls that show it; a control drawing on its copy
// changes neither the kept picture nor another look.
TEST(ArtTest, EachLookIsDrawnOnceSharedAndKeptApartFromTheOthers) {
    const wxBitmap seg = ZwxArt::Segment(2, true);
    EXPECT_TRUE(seg.IsSameAs(ZwxArt::Segment(2, true)));
    EXPECT_FALSE(seg.IsSameAs(ZwxArt::Segment(2, false)));
    EXPECT_FALSE(seg.IsSameAs(ZwxArt::Segment(3, true)));
    EXPECT_TRUE(ZwxArt::KnobPointer().IsSameAs(ZwxArt::KnobPointer()));
    EXPECT_FALSE(ZwxArt::KnobPointer().IsSameAs(ZwxArt::KnobBackground()));
    EXPECT_FALSE(ZwxArt::Led(zwxcore::LedLook::Grey).IsSameAs(ZwxArt::FaderThumb(ZwxArt::Thumb::Locked)));
    const ZwxArt::ButtonLooks a = ZwxArt::ToggleButton(ZwxArt::WideButton());
    EXPECT_TRUE(a.normal.IsSameAs(ZwxArt::ToggleButton(ZwxArt::WideButton()).normal));
    EXPECT_FALSE(a.normal.IsSameAs(ZwxArt::ToggleButton(ZwxArt::TallButton()).normal));
    EXPECT_FALSE(a.normal.IsSameAs(a.pressed));

    const wxImage before = seg.ConvertToImage();
    wxBitmap mine = ZwxArt::Segment(2, true);
    {
        wxMemoryDC dc(mine);
        dc.SetBrush(*wxBLUE_BRUSH);
        dc.SetPen(*wxBLUE_PEN);
        dc.DrawRectangle(0, 0, mine.GetWidth(), mine.GetHeight());
    }
    const wxImage painted = mine.ConvertToImage(), kept = ZwxArt::Segment(2, true).ConvertToImage();
    EXPECT_EQ(painted.GetBlue(5, 5), 255);
    ASSERT_EQ(kept.GetSize(), before.GetSize());
    EXPECT_EQ(0, memcmp(kept.GetData(), before.GetData(), size_t(before.GetWidth()) * before.GetHeight() * 3));
}

// The panel of a device that went offline is disabled: its lamps and meter columns go dark and its
// keys look disabled, whatever they held; enabled again, they show what they hold.
TEST_F(LedTest, ADisabledPanelDrawsItsLampsMetersAndKeysDark) {
    auto* offline = new wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
    offline->SetBackgroundColour(panelBack);
    zwxLed lamp(offline, wxID_ANY, wxPoint(0, 0), 3);
    zwxLed darkLamp(offline, wxID_ANY, wxPoint(20, 0), 3);
    zwxMultiLed multi(offline, wxID_ANY, wxPoint(40, 0));
    zwxBarLed column(offline, wxID_ANY, wxPoint(60, 0), 8, 0x10);
    zwxBarLed darkColumn(offline, wxID_ANY, wxPoint(80, 0), 8, 0x10);
    const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(wxSize(80, 30));
    zwxCheckButton key(offline, 10001, wxPoint(100, 0), looks);
    zwxCheckButton disabledKey(offline, 10002, wxPoint(100, 40), looks);
    for (zwxCheckButton* k : {&key, &disabledKey}) {
        k->SetButtonLabel("MUTE");
        k->SetValue(true);
    }
    disabledKey.DisableButton();
    lamp.SetState(1);
    multi.SetState(4);
    column.SetLevel(8);

    const wxImage lampOn = Draw(&lamp), columnLit = Draw(&column), keyOn = Draw(&key);
    ASSERT_FALSE(SameImage(lampOn, Draw(&darkLamp)));
    ASSERT_FALSE(SameImage(columnLit, Draw(&darkColumn)));
    offline->Enable(false);
    EXPECT_TRUE(SameImage(Draw(&lamp), Draw(&darkLamp)));
    EXPECT_LT(Pixel(Draw(&multi), 6, 6).Red(), 180);
    EXPECT_TRUE(SameImage(Draw(&column), Draw(&darkColumn)));
    EXPECT_TRUE(SameImage(Draw(&key), Draw(&disabledKey)));
    // What they hold is kept for when the device is back.
    offline->Enable(true);
    EXPECT_TRUE(SameImage(Draw(&lamp), lampOn));
    EXPECT_GT(Pixel(Draw(&multi), 6, 6).Red(), 200);
    EXPECT_TRUE(SameImage(Draw(&column), columnLit));
    EXPECT_TRUE(SameImage(Draw(&key), keyOn));
}

// A frame tells its lamps and buttons their state at every update of its unit: told what they
// already show, they are not drawn again; a change is.
TEST_F(LedTest, LampsAndButtonsToldWhatTheyShowAreNotDrawnAgain) {
    zwxLed lamp(panel, wxID_ANY, wxPoint(0, 0), 3);
    zwxButton button(panel, wxID_ANY, wxPoint(40, 0), wxNullBitmap);
    button.SetButtonLabel("Mute");
    int lampPaints = 0, buttonPaints = 0;
    lamp.Bind(wxEVT_PAINT, [&](wxPaintEvent& e) { ++lampPaints; e.Skip(); });
    button.Bind(wxEVT_PAINT, [&](wxPaintEvent& e) { ++buttonPaints; e.Skip(); });
    lamp.SetState(1);
    button.SetButtonLabel("Muted");
    ASSERT_TRUE(PumpUntil([&] { return lampPaints > 0 && buttonPaints > 0; })) << "a change is drawn";
    // A window drawn at the same frame as anything asked before it: once it has been drawn, so
    // would the lamp and the button have been.
    wxWindow sentinel(panel, wxID_ANY, wxPoint(120, 0), wxSize(10, 10));
    int sentinelPaints = 0;
    sentinel.Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(&sentinel);
        ++sentinelPaints;
    });
    ASSERT_TRUE(PumpUntil([&] { return sentinelPaints > 0; }));
    const int lampBefore = lampPaints, buttonBefore = buttonPaints;
    for (int i = 1; i <= 3; ++i) {
        lamp.SetState(1);
        button.SetButtonLabel("Muted");
        sentinel.Refresh();
        ASSERT_TRUE(PumpUntil([&] { return sentinelPaints > i; }));
    }
    EXPECT_EQ(lampPaints, lampBefore);
    EXPECT_EQ(buttonPaints, buttonBefore);
    lamp.SetState(0);
    EXPECT_TRUE(PumpUntil([&] { return lampPaints > lampBefore; })) << "the lamp going off is drawn";
}
