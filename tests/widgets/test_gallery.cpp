// SPDX-License-Identifier: MIT
// Every control in several states on one panel, saved as a picture for a reviewer.
#include <wx/dcclient.h>
#include <wx/stattext.h>

#include "model/blocks/meter.h"
#include "tests/support/screenshot.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxknob.h"
#include "widgets/zwxled.h"
#include "widgets/zwxmeter.h"

namespace {

// The colour is read from the parent once, at the call, so a caption does not follow a later
// change of the panel's colour.
void Caption(wxWindow* parent, const wxString& text, int x, int y) {
    auto* t = new wxStaticText(parent, wxID_ANY, text, wxPoint(x, y));
    t->SetFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
    t->SetForegroundColour(parent->GetForegroundColour());
}

}  // namespace

using GalleryTest = WidgetTest;

// Places the controls by fixed coordinates, lets them paint, then grabs the frame from the screen
// and saves it. Most of the result is for the eye: the code itself checks the plot cursors'
// images, that the picture was saved, and one pixel of the first meter.
TEST_F(GalleryTest, EveryControlInSeveralStates) {
    // Room for the whole layout: the last row of meters ends at x 974 and y 520. The panel is
    // sized by hand to fill the frame.
    frame->SetClientSize(1000, 540);
    panel->SetSize(frame->GetClientSize());

    // Buttons: normal, highlighted, pressed, disabled, disabled while set; in the three sizes.
    Caption(panel, "Buttons", 10, 8);
    // Sizes, tints and names are read by the same index, one entry for each group of buttons.
    const wxSize sizes[] = {ZwxArt::WideButton(), ZwxArt::TallButton(), ZwxArt::SmallButton()};
    const wxColour tints[] = {wxColour(236, 168, 40), wxColour(220, 60, 50), wxColour(70, 190, 80)};
    const char* names[] = {"MUTE", "EDIT", "BYP"};
    int x = 10;
    for (int s = 0; s < 3; ++s) {
        const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(sizes[s], tints[s]);
        for (int look = 0; look < 5; ++look) {
            auto* b = new zwxCheckButton(panel, wxID_ANY, wxPoint(x, 28), looks);
            b->SetButtonLabel(names[s]);
            b->SetColours(wxColour(235, 235, 235), *wxBLACK);
            if (look == 1) {
                // The button is handed a focus event directly, so it looks highlighted while the
                // real focus stays where it is.
                wxFocusEvent focus(wxEVT_SET_FOCUS);
                b->ProcessWindowEvent(focus);
            }
            // Look 4 is set first and disabled after, which gives the disabled button that still
            // shows its set state.
            if (look == 2 || look == 4) b->SetValue(true);
            if (look >= 3) b->DisableButton();
            x += sizes[s].x + 6;
        }
        // With the 6 already added after the last button, this leaves 20 pixels between groups.
        x += 14;
    }

    // LEDs: off and on of each colour type, one blinking, and the five multi-LED looks.
    Caption(panel, "LEDs", 10, 72);
    x = 10;
    // Eight LEDs at 20 pixels and four gaps of 10 bring x from 10 to 210, where the blinking one
    // goes.
    for (int type : {1, 2, 3, 5}) {
        for (int state : {0, 1}) {
            auto* led = new zwxLed(panel, wxID_ANY, wxPoint(x, 92), type);
            led->SetState(state);
            x += 20;
        }
        x += 10;
    }
    auto* blinking = new zwxLed(panel, wxID_ANY, wxPoint(x, 92), 3);
    blinking->SetState(2);
    x += 40;
    for (int i = 0; i < 5; ++i) {
        auto* m = new zwxMultiLed(panel, wxID_ANY, wxPoint(x, 92));
        m->SetState(i);
        x += 20;
    }

    // Meters at a few readings, upright as on the pages, and lying in both directions.
    Caption(panel, "Meters", 10, 118);
    // The meters are given the addresses of these entries, so the array is static and stays valid
    // after the test body returns.
    static CVum sources[12];
    // One reading for each meter, matched by the index in its &sources[n]. The first, 20, has to
    // light the clip segment that is checked at the end.
    const int readings[] = {20, 13, 22, 11, 7, 12, 9, 5, 16, 16, 3, 0};
    for (int i = 0; i < 12; ++i) {
        sources[i].value0.global.isVirtual = 0;
        sources[i].value0.value = readings[i];
    }
    // Plain pointers for the update below and the last check; the panel owns the meters.
    std::vector<zwxVumBar*> meters;
    const long upright = 0x207210;
    meters.push_back(new zwxInVumBar16(panel, wxID_ANY, &sources[0], wxPoint(10, 138), wxSize(60, 230), upright, "dBFS"));
    meters.push_back(new zwxInVumBar16clipped(panel, wxID_ANY, &sources[1], wxPoint(78, 138), wxSize(60, 230), upright, "dBFS"));
    meters.push_back(new zwxOutVumBar16(panel, wxID_ANY, &sources[2], wxPoint(146, 138), wxSize(60, 230), upright, "dBr"));
    meters.push_back(new zwxLevelVumdBuBar16(panel, wxID_ANY, &sources[3], wxPoint(214, 138), wxSize(50, 220), 0x28b210, "dBu"));
    meters.push_back(new zwxVumReduct16(panel, wxID_ANY, &sources[4], wxPoint(272, 138), wxSize(50, 220), upright, "dB"));
    meters.push_back(new zwxDGainVumBar16(panel, wxID_ANY, &sources[5], wxPoint(330, 138), wxSize(50, 220), 0x28b210, "dB"));
    meters.push_back(new zwxOutVumBar16(panel, wxID_ANY, &sources[6], wxPoint(10, 450), wxSize(210, 40),
                                        wxBORDER_NONE | 0x7040, "dBr"));
    meters.push_back(new zwxInVumBar16(panel, wxID_ANY, &sources[7], wxPoint(230, 450), wxSize(210, 40),
                                       wxBORDER_NONE | 0x7080, "dBFS"));
    // The same meters at other readings: all lit with clip, limit alone, gain below the middle, none.
    Caption(panel, "Meters at other readings", 730, 270);
    meters.push_back(new zwxInVumBar16(panel, wxID_ANY, &sources[8], wxPoint(730, 290), wxSize(60, 230), upright, "dBFS"));
    meters.push_back(new zwxOutVumBar16(panel, wxID_ANY, &sources[9], wxPoint(798, 290), wxSize(60, 230), upright, "dBr"));
    meters.push_back(new zwxDGainVumBar16(panel, wxID_ANY, &sources[10], wxPoint(866, 290), wxSize(50, 220), 0x28b210, "dB"));
    meters.push_back(new zwxVumReduct16(panel, wxID_ANY, &sources[11], wxPoint(924, 290), wxSize(50, 220), upright, "dB"));
    // The readings were stored before the meters were made, and each meter takes its own over
    // here, ahead of the first paint.
    for (zwxVumBar* m : meters) m->UpdateFromSource();
    // A dot-mode column on its own.
    auto* dots = new zwxBarLed(panel, wxID_ANY, wxPoint(10, 510), 10, wxBORDER_NONE | 0x40);
    // One entry per segment: seven of 1, two of 2 and one of 4. The 10 in the constructor, the
    // array and SetColours is the same count and changes together.
    const int greens[10] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 4};
    dots->SetColours(greens, 10);
    dots->SetLevel(6);

    // Faders: unlocked with numbers, unlocked with labels, locked; a plain one; and the knob.
    Caption(panel, "Faders", 420, 118);
    auto thumb = [](ZwxArt::Thumb t) { return ZwxArt::FaderThumb(t); };
    // The three thumbs have one type, so the compiler would not notice if locked, highlighted and
    // normal changed places.
    auto* level = new zwxFader(panel, wxID_ANY, wxPoint(420, 138), wxSize(60, 300), 0x2005f0, "level",
                               thumb(ZwxArt::Thumb::Locked), thumb(ZwxArt::Thumb::Highlighted),
                               thumb(ZwxArt::Thumb::Normal));
    level->SetRange(10, -80);
    level->SetValue(-12);
    auto* labelled = new zwxFader(panel, wxID_ANY, wxPoint(490, 138), wxSize(70, 300), 0x2005f0, "labelled",
                                  thumb(ZwxArt::Thumb::Locked), thumb(ZwxArt::Thumb::Highlighted),
                                  thumb(ZwxArt::Thumb::Normal));
    labelled->SetRange(-100, 0);
    // Eleven labels for the eleven tens from -100 to 0, with "-inf" standing at -100. A list of
    // the wrong size would leave the numbers showing.
    labelled->SetScaleLabels({"-inf", "-90", "-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"});
    labelled->SetValue(-30);
    labelled->SetActive(true);
    auto* locked = new zwxFader(panel, wxID_ANY, wxPoint(570, 138), wxSize(60, 300), 0x2005f0, "locked",
                                thumb(ZwxArt::Thumb::Locked), thumb(ZwxArt::Thumb::Highlighted),
                                thumb(ZwxArt::Thumb::Normal));
    locked->SetRange(10, -80);
    locked->SetValue(0);
    locked->SetLocked(true);
    auto* plain = new zwxFader(panel, wxID_ANY, wxPoint(640, 138), wxSize(60, 300), wxBORDER_NONE | 0x450, "plain");
    plain->SetRange(0, 100);
    plain->SetValue(70);

    Caption(panel, "Knob", 730, 118);
    auto* knob = new zwxKnob(panel, wxID_ANY, wxPoint(730, 138), 100);
    knob->SetValue(30);
    auto* knobFull = new zwxKnob(panel, wxID_ANY, wxPoint(790, 138), 100);
    knobFull->SetValue(100);
    auto* knobZero = new zwxKnob(panel, wxID_ANY, wxPoint(850, 138), 100);
    knobZero->SetValue(0);

    Caption(panel, "Plot cursors", 730, 210);
    const wxBitmap cross(ZwxArt::PlotCursorImage(ZwxArt::PlotCursor::Hover));
    const wxBitmap handle(ZwxArt::PlotCursorImage(ZwxArt::PlotCursor::Drag));
    EXPECT_EQ(cross.GetSize(), wxSize(13, 13));
    EXPECT_EQ(handle.GetSize(), wxSize(23, 23));
    EXPECT_TRUE(ZwxArt::MakePlotCursor(ZwxArt::PlotCursor::Drag).IsOk());
    // The spots are not the middles of the pictures, which would be 6 of 13 and 11 of 23 pixels,
    // so they are given by hand.
    struct Hot { ZwxArt::PlotCursor kind; int spot; } hots[] = {{ZwxArt::PlotCursor::Hover, 5}, {ZwxArt::PlotCursor::Drag, 12}};
    for (const Hot& h : hots) {
        const wxImage img = ZwxArt::PlotCursorImage(h.kind);
        EXPECT_EQ(img.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), h.spot);
        EXPECT_EQ(img.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), h.spot);
        EXPECT_EQ(img.GetAlpha(h.spot, h.spot), 255);  // the spot is on the arrow's centre
    }
    // The handler runs at later paints, so it holds its own copies of the bitmaps; wx shares their
    // data, which makes that cheap. Drawn at y 232 and 227, the 13 and 23 pixel pictures are both
    // centred on row 238.
    panel->Bind(wxEVT_PAINT, [this, cross, handle](wxPaintEvent&) {
        wxPaintDC dc(panel);
        dc.DrawBitmap(cross, 735, 232, true);
        dc.DrawBitmap(handle, 760, 227, true);
    });

    // The picture is taken from the screen, so a window lying over the frame would be in it.
    frame->Raise();
    frame->Refresh();
    // At least 200 milliseconds of handling events, so that the windows are mapped and painted
    // before the grab. The blinking LED may be caught lit or dark; nothing below depends on it.
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxMilliSleep(10);
    }
    frame->Update();

    // Screen position of the client area's corner. The grab starts there, so subtracting it turns
    // a control's screen position into a place in the picture.
    const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
    const wxBitmap shot = GrabScreen(wxRect(origin, frame->GetClientSize()));
    ASSERT_TRUE(SaveTestPicture(shot, "widgets_gallery.png"));

    // The picture shows the controls: the lit clip segment of the first meter is there.
    const wxImage img = shot.ConvertToImage();
    zwxBarLed* col = meters[0]->GetColumn();
    // Five pixels into the column from its top left corner, where the clip segment lies. The
    // segment's own bitmap is read at the same offset, so the two colours can be compared
    // directly.
    const wxPoint clip = col->GetScreenPosition() - origin + wxPoint(5, 5);
    const wxImage lit = ZwxArt::Segment(4, true).ConvertToImage();
    EXPECT_EQ(Pixel(img, clip.x, clip.y), wxColour(lit.GetRed(5, 5), lit.GetGreen(5, 5), lit.GetBlue(5, 5)));
}
