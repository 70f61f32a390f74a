// SPDX-License-Identifier: MIT
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxknob.h"

namespace {

constexpr long kStripStyle = 0x2005f0;

}  // namespace

// Records each slider event the fader sends, so a test can tell a value that was only set from one
// that was also announced.
class FaderTest : public WidgetTest {
protected:
    // The panel owns the fader, as wx deletes children with their parent. The mouse test passes
    // true to get the drag gate.
    zwxFader* MakeFader(bool throttled = false) {
        auto* f = new zwxFader(panel, 10100, wxPoint(10, 10), wxSize(60, 300), kStripStyle, "fader",
                               ZwxArt::FaderThumb(ZwxArt::Thumb::Locked),
                               ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted),
                               ZwxArt::FaderThumb(ZwxArt::Thumb::Normal), throttled);
        f->SetRange(10, -80);
        f->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) {
            sent.push_back(e.GetInt());
            objects.push_back(e.GetEventObject());
        });
        return f;
    }
    // Whole numbers, as the event carries them; the exact value is read from the fader.
    std::vector<int> sent;
    std::vector<wxObject*> objects;
};

TEST_F(FaderTest, StripFaderGeometryAndChangeEvents) {
    zwxFader* f = MakeFader();
    const zwxcore::FaderLogic& l = f->Logic();
    EXPECT_EQ(l.ThumbWidth(), 24);
    EXPECT_EQ(l.ThumbHeight(), 47);
    EXPECT_EQ(l.TrackLength(), 245);
    EXPECT_EQ(l.Position(10), l.TrackY());
    // A track of 245 pixels has its last row 244 below its first, so the 90 units from 10 to -80
    // spread over 244 pixels, about 2.7 each.
    EXPECT_EQ(l.Position(-80), l.TrackY() + 244);
    // The range was given as 10, then -80, and the minimum is still the smaller number.
    EXPECT_EQ(f->GetMin(), -80.0f);
    EXPECT_EQ(f->GetValue(), 0.0f);

    // The fader already stands at 0, so the call answers false and sends nothing.
    EXPECT_FALSE(f->SetValueNotify(0));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(f->SetValueNotify(-12.7f));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], -12);  // truncated toward zero
    EXPECT_EQ(objects[0], f);
    // Setting without Notify is silent: the count stays at 1.
    f->SetValue(3);
    EXPECT_EQ(sent.size(), 1u);
    // Scale texts and thumb stay inside the fader.
    EXPECT_GE(l.TextX(f->GetTextExtent("-80").x), 1);
    EXPECT_LE(l.ThumbX() + l.ThumbWidth(), 59);
}

TEST_F(FaderTest, MouseWheelAndKeysWhileFocused) {
    zwxFader* f = MakeFader(true);
    f->SetValue(-80);
    f->SetFocus();
    // Focus makes it active.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == f && f->IsActive(); }));

    // Twenty pixels down a thumb 47 high, so the press lands on the thumb itself.
    const int thumbMid = f->Logic().ThumbY() + 20;
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 30, thumbMid, true);
    f->HandleMouse(down);
    EXPECT_TRUE(f->IsDragTimerRunning());
    wxMouseEvent drag = Mouse(wxEVT_MOTION, 30, f->Logic().TrackY(), true);
    f->HandleMouse(drag);
    EXPECT_EQ(f->GetValue(), 10.0f);
    f->FlipDragGate();  // gate closed: motion counts for nothing
    wxMouseEvent drag2 = Mouse(wxEVT_MOTION, 30, 200, true);
    f->HandleMouse(drag2);
    EXPECT_EQ(f->GetValue(), 10.0f);
    // The gate reopens on its own within the next period.
    ASSERT_TRUE(PumpUntil([&] {
        // The same motion is sent on each try, since one that meets the closed gate is dropped and
        // not kept for later.
        f->HandleMouse(drag2);
        return f->GetValue() != 10.0f;
    }));
    wxMouseEvent away = Mouse(wxEVT_MOTION, 30, 400, true);
    f->HandleMouse(away);  // off the fader: inactive, gate timer stopped
    EXPECT_FALSE(f->IsActive());
    EXPECT_FALSE(f->IsDragTimerRunning());

    // The motion off the fader left it inactive, so it is made active again before the wheel is
    // tried. The list is cleared so that only the wheel's events count.
    f->SetActive(true);
    f->SetValue(0);
    sent.clear();
    wxMouseEvent half(wxEVT_MOUSEWHEEL);
    half.SetPosition(wxPoint(30, 100));
    // Half a notch, 60 of 120. The first event is only added up; the second completes the notch,
    // moves the value from 0 to 1 and sends one event.
    half.m_wheelRotation = 60;
    half.m_wheelDelta = 120;
    f->GetEventHandler()->ProcessEvent(half);
    EXPECT_TRUE(sent.empty());
    f->GetEventHandler()->ProcessEvent(half);
    EXPECT_EQ(f->GetValue(), 1.0f);
    ASSERT_EQ(sent.size(), 1u);

    // Each row starts from the value the row before left, the first from the wheel's 1. An arrow
    // moves by 1 and a page key by 5, so 2 goes to 7 and back to 2; reordering the rows changes
    // the expected values.
    struct KeyCase { int code; float value; } keys[] = {
        {WXK_UP, 2}, {WXK_RIGHT, 3}, {WXK_DOWN, 2}, {WXK_PAGEUP, 7}, {WXK_PAGEDOWN, 2}, {WXK_NUMPAD_UP, 3},
    };
    for (const KeyCase& k : keys) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = k.code;
        f->HandleChar(key);
        EXPECT_EQ(f->GetValue(), k.value) << k.code;
    }

    f->SetLocked(true);
    f->HandleChar(*std::make_unique<wxKeyEvent>(wxEVT_CHAR));
    wxKeyEvent up(wxEVT_CHAR);
    up.m_keyCode = WXK_UP;
    f->HandleChar(up);
    // Two halves make a whole notch, which moved the unlocked fader by 1 above.
    f->GetEventHandler()->ProcessEvent(half);
    f->GetEventHandler()->ProcessEvent(half);
    wxMouseEvent lockedDrag = Mouse(wxEVT_MOTION, 30, f->Logic().TrackY(), true);
    f->HandleMouse(lockedDrag);
    EXPECT_EQ(f->GetValue(), 3.0f);
}

TEST_F(FaderTest, LockedFaderDrawsGreyTicksAndTheGreyThumb) {
    zwxFader* f = MakeFader();
    f->SetValue(-20);
    const zwxcore::FaderLogic& l = f->Logic();
    // The tick of -80 is at the bottom of the track, clear of the thumb, which stands at -20.
    const int tickY = l.Position(-80);
    const wxColour grey = wxTheColourDatabase->Find("LIGHT GREY");
    wxImage img = Draw(f);
    EXPECT_EQ(Pixel(img, l.ScaleX() + 1, tickY), panelFore);
    f->SetLocked(true);
    img = Draw(f);
    EXPECT_EQ(Pixel(img, l.ScaleX() + 1, tickY), grey);
    const wxImage thumb = ZwxArt::FaderThumb(ZwxArt::Thumb::Locked).ConvertToImage();
    // Twelve pixels in is the middle of the 24 pixel thumb; the locked bitmap is read at the same
    // offset for the comparison.
    const int cx = l.ThumbX() + 12, cy = l.ThumbY() + 10;
    EXPECT_EQ(Pixel(img, cx, cy), wxColour(thumb.GetRed(12, 10), thumb.GetGreen(12, 10), thumb.GetBlue(12, 10)));

    // A wrong-sized label list leaves the numbers.
    f->SetScaleLabels({"-inf", "0"});
    EXPECT_FALSE(l.LabelsShown());
    EXPECT_EQ(l.Ticks().front().text, "-80");
}

// Records the value of each knob event in order, as a float and not cut to a whole number like the
// fader's.
class KnobTest : public WidgetTest {
protected:
    zwxKnob* MakeKnob(long style = 0) {
        auto* k = new zwxKnob(panel, 10300, wxPoint(10, 10), 100, style);
        k->Bind(zwxEVT_KNOB, [this](GKnobEvent& e) { values.push_back(e.GetValue()); });
        return k;
    }
    std::vector<float> values;
};

TEST_F(KnobTest, DragDoubleClickWheelAndKeysSendTheValue) {
    zwxKnob* k = MakeKnob();
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 20, 40, true);
    k->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(k->IsDragging());
    // The point is above the window, at y -101, where in real use only a captured mouse still
    // reports motion.
    wxMouseEvent top = Mouse(wxEVT_MOTION, 20, 40 - 141, true);
    k->GetEventHandler()->ProcessEvent(top);
    EXPECT_EQ(k->GetValue(), 100.0f);
    wxMouseEvent further = Mouse(wxEVT_MOTION, 20, -200, true);
    k->GetEventHandler()->ProcessEvent(further);
    EXPECT_EQ(k->GetValue(), 100.0f);
    wxMouseEvent up = Mouse(wxEVT_LEFT_UP, 20, -200, false);
    k->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(k->IsDragging());
    EXPECT_FALSE(k->HasCapture());
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values.back(), 100.0f);

    wxMouseEvent dclick = Mouse(wxEVT_LEFT_DCLICK, 20, 20, false);
    k->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_EQ(values.back(), 50.0f);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // A turn of -30 is a full step here, 50 to 49: the knob does not add up parts of a notch as
    // the fader does.
    wheel.m_wheelRotation = -30;
    k->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(values.back(), 49.0f);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_UP;
    k->GetEventHandler()->ProcessEvent(key);
    // The keys take 49 to 50 and 51, then back to 50.
    k->GetEventHandler()->ProcessEvent(key);
    key.m_keyCode = WXK_NUMPAD_DOWN;
    k->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(values.back(), 50.0f);
    // Two events from the drag, one each from the double click and the wheel, three from the keys.
    EXPECT_EQ(values.size(), 7u);

    // Steps past the ends are passed on and the value stays in range.
    k->SetValue(100);
    key.m_keyCode = WXK_UP;
    k->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(values.back(), 100.0f);
}

TEST_F(KnobTest, WithoutCaptureLeavingEndsTheDragAndKeepsTheValue) {
    zwxKnob* k = MakeKnob(zwxKnob::kNoCapture);
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 20, 40, true);
    k->GetEventHandler()->ProcessEvent(down);
    EXPECT_FALSE(k->HasCapture());
    wxMouseEvent move = Mouse(wxEVT_MOTION, 20, 40 - 70, true);
    k->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(k->GetValue(), 49.0f);
    // Without capture the button may be released outside and the knob not told, so leaving has to
    // end the drag; otherwise the knob would go on following the pointer when it came back.
    wxMouseEvent leave = Mouse(wxEVT_LEAVE_WINDOW, 20, -40, true);
    k->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(k->IsDragging());
    k->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(k->GetValue(), 49.0f);
    EXPECT_EQ(values.size(), 1u);

    // A press outside the hit rectangle starts nothing.
    k->SetHitRect(wxRect(0, 0, 10, 10));
    k->GetEventHandler()->ProcessEvent(down);
    EXPECT_FALSE(k->IsDragging());
}

TEST_F(KnobTest, EventCloneKeepsTheValueAndThePointerTurnsWithIt) {
    GKnobEvent ev(zwxEVT_KNOB, 7);
    ev.SetValue(42.5f);
    // wx clones an event to queue it, and the clone belongs to the caller. A Clone inherited from
    // a base class would lose the value and fail the cast.
    std::unique_ptr<wxEvent> copy(ev.Clone());
    auto* knobCopy = dynamic_cast<GKnobEvent*>(copy.get());
    ASSERT_NE(knobCopy, nullptr);
    EXPECT_EQ(knobCopy->GetValue(), 42.5f);
    EXPECT_EQ(knobCopy->GetEventType(), zwxEVT_KNOB);
    // wx looks the class up by name and builds it with its default constructor; an unregistered
    // name gives null, which the assertion catches.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("GKnobEvent"));
    auto* blank = dynamic_cast<GKnobEvent*>(made.get());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetId(), 0);

    zwxKnob* k = MakeKnob();
    k->SetValue(0);
    const wxImage zero = Draw(k);
    k->SetValue(100);
    const wxImage full = Draw(k);
    k->SetValue(50);
    const wxImage half = Draw(k);
    // The pointer is white: at 0 it sits lower left, at the maximum lower right, at 50 on top.
    auto whiteIn = [](const wxImage& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255;
        return n;
    };
    const int c = ZwxArt::kKnobSize / 2;
    // The boxes start 2 pixels from the centre c, so that the middle, common to all pointer
    // positions, does not count. This one is 14 by 14 pixels.
    EXPECT_GT(whiteIn(zero, c - 16, c + 2, c - 2, c + 16), 5);
    EXPECT_EQ(whiteIn(zero, c + 2, c + 2, c + 16, c + 16), 0);
    EXPECT_GT(whiteIn(full, c + 2, c + 2, c + 16, c + 16), 5);
    EXPECT_GT(whiteIn(half, c - 2, c - 16, c + 3, c - 2), 5);
}
