// SPDX-License-Identifier: MIT
// Every picture the controls show, drawn in code at the sizes the windows use.
#pragma once
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>

#include "widgets/core/led_logic.h"

class wxCursor;
class wxDC;
class wxImage;
class wxRect;

namespace ZwxArt {

// A PNG file compiled into the program (see tools/art); empty when unreadable.
wxBitmap EmbeddedPng(const unsigned char* data, unsigned size);

// The thin rounded line that meters and faders draw round themselves.
void DrawOutline(wxDC& dc, const wxColour& colour, const wxRect& rect, double radius);
// The ground of the Setup pages' signal pictures: cleared to `back`, framed (radius 5) in dark
// grey `greyWidth` wide, then in `fore`; the brush left transparent.
void DrawPictureGround(wxDC& dc, const wxSize& size, const wxColour& fore, const wxColour& back, int greyWidth);

constexpr int kLedSize = 13;
constexpr int kSegmentSize = 12;
constexpr int kThumbWidth = 24;
constexpr int kThumbHeight = 47;
constexpr int kKnobSize = 49;

// Round lamps with transparent corners.
wxBitmap Led(zwxcore::LedLook look);
// Meter segments, unlit and lit, of colour codes 0..4 (grey, green, yellow, orange, red).
wxBitmap Segment(int colourCode, bool lit);
// The meter's face behind its segments.
wxColour SegmentBackground();

enum class Thumb { Locked, Highlighted, Normal };
wxBitmap FaderThumb(Thumb look);

// Four looks of a bitmap button: normal, highlighted, pressed (lit in `lit`), disabled.
struct ButtonLooks {
    wxBitmap normal, highlighted, pressed, disabled;
};
ButtonLooks ToggleButton(const wxSize& size, const wxColour& lit = wxColour(236, 168, 40));
// A look as it shows on a disabled control: its colours drawn halfway to the disabled keys' grey,
// so that a pressed key still reads as pressed.
wxBitmap Dimmed(const wxBitmap& look);
// One look of a button: a rounded gradient from `top` to `bottom` inside a rim, lit along its
// top by `innerLight` of white, or sunk (shaded along its top and left).
wxBitmap Key(const wxSize& size, const wxColour& top, const wxColour& bottom, const wxColour& rim, double innerLight,
             bool sunk);
// The button sizes of the panels.
inline wxSize WideButton() { return wxSize(46, 24); }
inline wxSize TallButton() { return wxSize(40, 30); }
inline wxSize SmallButton() { return wxSize(45, 21); }

// Plot cursors, four-way arrows: over a handle white, 13 x 13 with hot spot (5, 5); while dragging
// one blue, 23 x 23 with hot spot (12, 12).
enum class PlotCursor { Hover, Drag };
wxImage PlotCursorImage(PlotCursor kind);
wxCursor MakePlotCursor(PlotCursor kind);

// The knob's face with its scale, and the pointer that is turned over it (same size).
wxBitmap KnobBackground();
wxBitmap KnobPointer();
// A picture turned counter-clockwise about its centre, nearest pixel, same size; what turns out
// of the picture is dropped and what turns in from outside is clear.
wxImage Turned(const wxImage& image, double radians);

// The device frames' keys (46 x 24): light with dark labels; `lit` fills the pressed key.
constexpr int kControlButtonWidth = 46;
constexpr int kControlButtonHeight = 24;
ButtonLooks ControlButton(const wxColour& lit);
// The Setup pages' keys (46 x 24): dark blue with white labels, lit light when pressed.
ButtonLooks PageButton();
// A control whose change the unit has not confirmed yet: thin stripes in `ink` over `face`,
// drawn under the control's text, so what was chosen still reads.
void DrawUnconfirmed(wxDC& dc, const wxRect& face, const wxColour& ink);
// Every device frame's icon by its resource name ("User/frame16.xpm"); invalid for any other name.
wxBitmap FrameIcon(const wxString& name);

}  // namespace ZwxArt
