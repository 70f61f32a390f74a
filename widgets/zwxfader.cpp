// SPDX-License-Identifier: MIT
#include "widgets/zwxfader.h"

#include <cmath>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "widgets/access.h"
#include "widgets/focus_mark.h"
#include "widgets/art.h"
#include "widgets/drawn_faces.h"
#include "widgets/text_extents.h"

// Ties a FaderLogic, which holds value, range, scale and geometry, to a wx window. Mouse, wheel,
// key and focus handlers pass events to the logic and give the effects it returns to Apply, which
// starts or stops the timer, sends wxEVT_SLIDER and redraws. A new range, labels or divisions must
// be followed by Relayout, since the texts are measured here and not in the logic, and then by
// Refresh. Painting takes the track and scale from a stored face and draws the thumb over it each
// time. Pointer positions are made relative to FaderRect first.
wxIMPLEMENT_DYNAMIC_CLASS(zwxFader, wxWindow);

namespace {

wxColour Halved(const wxColour& c) { return wxColour(c.Red() / 2, c.Green() / 2, c.Blue() / 2); }

// The numeric pad's keys count as their main twins. Other is what HandleChar lets through to wx.
zwxcore::FaderKey KeyOf(int code) {
    switch (code) {
    case WXK_TAB: return zwxcore::FaderKey::Tab;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return zwxcore::FaderKey::Return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return zwxcore::FaderKey::Left;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return zwxcore::FaderKey::Down;
    case WXK_UP:
    case WXK_NUMPAD_UP: return zwxcore::FaderKey::Up;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return zwxcore::FaderKey::Right;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return zwxcore::FaderKey::PageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return zwxcore::FaderKey::PageDown;
    default: return zwxcore::FaderKey::Other;
    }
}

}  // namespace

// A placeholder logic keeps logic_ from being null until Create puts the real one in.
zwxFader::zwxFader() : logic_(std::make_unique<zwxcore::FaderLogic>(0, 0, 0, false)) {}

zwxFader::zwxFader(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name, const wxBitmap& locked, const wxBitmap& highlighted,
                   const wxBitmap& normal, bool throttled)
    : zwxFader() {
    Create(parent, id, pos, size, style, name, locked, highlighted, normal, throttled);
}

bool zwxFader::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name, const wxBitmap& locked, const wxBitmap& highlighted,
                      const wxBitmap& normal, bool throttled) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // With wxWANTS_CHARS, Tab, Return and the arrows come to HandleChar instead of moving the
    // focus.
    if (!wxWindow::Create(parent, id, pos, size, style | wxWANTS_CHARS, name)) return false;
    SetMinSize(size);
    const wxColour fallback = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    SetBackgroundColour(parent ? parent->GetBackgroundColour() : fallback);
    SetForegroundColour(parent ? parent->GetForegroundColour() : fallback);
    thumbs_[0] = locked;
    thumbs_[1] = highlighted;
    thumbs_[2] = normal;
    // Takes the placeholder's place, so a range, value or labels set before Create are lost.
    logic_ = std::make_unique<zwxcore::FaderLogic>(style, size.x, size.y, throttled);
    if ((style & zwxcore::kFaderThumbImages) && normal.IsOk()) logic_->SetThumbSize(normal.GetWidth(), normal.GetHeight());
    Relayout();
    if (throttled) timer_.SetOwner(this, wxWindow::NewControlId());
    Bind(wxEVT_TIMER, &zwxFader::OnTimer, this);
    Bind(wxEVT_PAINT, &zwxFader::OnPaint, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION})
        Bind(type, &zwxFader::HandleMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &zwxFader::OnWheel, this);
    Bind(wxEVT_CHAR, &zwxFader::HandleChar, this);
    Bind(wxEVT_SET_FOCUS, &zwxFader::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &zwxFader::OnFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::Slider;
        s.name = AccessName();
        s.value = logic_->Value();
        s.minimum = logic_->Min();
        s.maximum = logic_->Max();
        s.valueText = wxString::Format("%g", s.value);
        return s;
    });
    return true;
}

wxString zwxFader::AccessName() const { return wxString(); }

zwxFader::~zwxFader() {
    if (timer_.IsRunning()) timer_.Stop();
}

void zwxFader::Relayout() {
    // Width and height may come from different texts: 30 x 12 and 18 x 14 give a room of 30 x 14.
    // Without texts both stay 0.
    int widest = 0, tallest = 0;
    for (const std::string& t : logic_->TextsToMeasure()) {
        const wxSize e = zwxtext::Extent(*this, wxString::FromUTF8(t));
        widest = std::max(widest, e.x);
        tallest = std::max(tallest, e.y);
    }
    logic_->Layout(widest, tallest);
}

void zwxFader::SetValue(float value) {
    // No event is sent from here, so a handler of wxEVT_SLIDER may call this without setting off
    // another one.
    if (!logic_->SetValue(value)) return;
    Refresh();
    native::AccessChanged(this);
}

bool zwxFader::SetValueNotify(float value) {
    const float before = logic_->Value();
    if (!logic_->SetValueNotify(value)) return false;
    // An accepted value is sent even if it leaves the fader where it was; just the redraw is
    // spared.
    if (logic_->Value() != before) Refresh();
    Send();
    return true;
}

void zwxFader::Send() {
    wxCommandEvent ev(wxEVT_SLIDER, GetId());
    ev.SetEventObject(this);
    // Cut towards zero, 3.7 to 3 and -3.7 to -3: a handler that needs the fraction has to read the
    // fader's value.
    ev.SetInt(static_cast<int>(std::trunc(logic_->Value())));
    native::AccessChanged(this);
    GetEventHandler()->ProcessEvent(ev);
}

void zwxFader::SetRange(float a, float b) {
    if (!logic_->SetRange(a, b)) return;
    Relayout();
    Refresh();
}

void zwxFader::SetScaleLabels(const std::vector<wxString>& labels) {
    std::vector<std::string> texts;
    for (const wxString& l : labels) texts.push_back(l.utf8_string());
    logic_->SetLabels(std::move(texts));
    Relayout();
    Refresh();
}

void zwxFader::SetDivisions(int n) {
    logic_->SetDivisions(n);
    Relayout();
    Refresh();
}

bool zwxFader::Contains(const wxPoint& p) const {
    const wxSize client = FaderRect().GetSize();
    // The focus counts as much as the place: for a fader without it the answer is false. The far
    // edges are exclusive, so a width of 40 takes x from 0 to 39.
    return FindFocus() == this && p.x >= 0 && p.x <= client.x - 1 && p.y >= 0 && p.y <= client.y - 1;
}

void zwxFader::SetActive(bool active) { Apply(logic_->SetActive(active)); }

void zwxFader::Apply(const zwxcore::FaderEffects& e) {
    // A fader that is not throttled got no owner for its timer in Create, so the timer must not
    // start there.
    if (e.startTimer && logic_->Throttled()) timer_.Start(kGatePeriod, wxTIMER_CONTINUOUS);
    if (e.stopTimer && timer_.IsRunning()) timer_.Stop();
    // Handlers run inside Send and the fader is used after it, so they must not destroy it.
    if (e.send) Send();
    if (e.redraw) Refresh();
}

void zwxFader::HandleMouse(wxMouseEvent& ev) {
    ev.Skip();  // wx still takes the focus on a click
    const wxPoint p = ev.GetPosition() - FaderRect().GetPosition();
    const wxEventType t = ev.GetEventType();
    if (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK) Apply(logic_->LeftDown(Contains(p), p.x, p.y));
    else if (t == wxEVT_LEFT_UP) Apply(logic_->LeftUp(Contains(p)));
    else if (t == wxEVT_MOTION && ev.ButtonIsDown(wxMOUSE_BTN_ANY)) Apply(logic_->Drag(Contains(p), p.x, p.y));
}

void zwxFader::OnWheel(wxMouseEvent& ev) {
    // The event is not skipped even when Contains is false, so it does not go on to a scrolled
    // parent from here.
    Apply(logic_->Wheel(Contains(ev.GetPosition() - FaderRect().GetPosition()), ev.GetWheelRotation(), ev.GetWheelDelta()));
}

void zwxFader::HandleChar(wxKeyEvent& ev) {
    // A locked or inactive fader keeps no key, so Tab still gets past it.
    if (logic_->Locked() || !logic_->Active()) {
        ev.Skip();
        return;
    }
    const zwxcore::FaderKey key = KeyOf(ev.GetKeyCode());
    // Ctrl+PgDn turns the page, Alt opens a menu: those are not the fader's keys.
    if (ev.ControlDown() || ev.AltDown()) {
        ev.Skip();
        return;
    }
    if (key == zwxcore::FaderKey::Tab || key == zwxcore::FaderKey::Return)
        Navigate(ev.GetModifiers() == wxMOD_SHIFT ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    Apply(logic_->Key(key));
    // The keys it took stop here: Tab and Return have moved the focus already, and GTK would
    // move it again for an arrow passed on.
    if (key == zwxcore::FaderKey::Other) ev.Skip();
}

void zwxFader::OnFocus(wxFocusEvent& ev) {
    ev.Skip();
    Apply(logic_->Focus(ev.GetEventType() == wxEVT_SET_FOCUS));
}

void zwxFader::OnTimer(wxTimerEvent&) { logic_->GateTick(); }

// The result is stored and shared under the key RenderShown builds, so whatever is drawn here may
// depend only on what that key or the face's size holds. The thumb stays out because it moves with
// the value.
void zwxFader::RenderTrack(wxDC& dc) {
    const zwxcore::FaderLogic& f = *logic_;
    const long style = f.Style();
    const wxColour back = GetBackgroundColour(), fore = GetForegroundColour();
    const wxSize size = FaderRect().GetSize();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    if (style & zwxcore::kFaderOutline) ZwxArt::DrawOutline(dc, fore, wxRect(size), 5);
    dc.SetBrush(wxBrush(Halved(back)));
    dc.SetPen(wxPen(wxTheColourDatabase->Find("MEDIUM GREY")));
    dc.DrawRoundedRectangle(f.TrackX(), f.TrackY(), zwxcore::FaderLogic::kTrackWidth, f.TrackLength(), 2);
    if (!(style & zwxcore::kFaderPlainTrack)) {
        const wxColour dim = wxTheColourDatabase->Find("DIM GREY");
        dc.SetBrush(wxBrush(dim));
        dc.SetPen(wxPen(dim));
        dc.DrawRoundedRectangle(f.TrackX() + 1, f.TrackY() + 1, zwxcore::FaderLogic::kTrackWidth / 3,
                                f.TrackLength() - 2, 2);
    }
    const wxColour tickColour = f.Locked() ? wxTheColourDatabase->Find("LIGHT GREY") : fore;
    if (style & (zwxcore::kFaderTicks | zwxcore::kFaderTexts)) {
        // One pixel stays free on either side of the track: with the scale at 10 and the track at
        // 30, the left tick is 19 wide and ends at 28.
        const int tickWidth = f.TrackX() - f.ScaleX() - 1;
        dc.SetPen(wxPen(tickColour, 1));
        dc.SetBrush(wxBrush(tickColour));
        dc.SetFont(GetFont());
        dc.SetTextForeground(tickColour);
        dc.SetTextBackground(back);
        for (const zwxcore::FaderTick& t : f.Ticks()) {
            if (style & zwxcore::kFaderTicks) {
                dc.DrawRectangle(f.ScaleX(), t.y, tickWidth, 2);
                dc.DrawRectangle(f.TrackX() + zwxcore::FaderLogic::kTrackWidth + 1, t.y, tickWidth, 2);
            }
            if (style & zwxcore::kFaderTexts) {
                const wxString text = wxString::FromUTF8(t.text);
                const wxSize e = zwxtext::Extent(dc, text);
                // Centres the text about its tick: at y 50, a text 14 high starts at 42.
                dc.DrawText(text, f.TextX(e.x), t.y - e.y / 2 - 1);
            }
        }
    }
}

void zwxFader::RenderThumb(wxDC& dc) {
    const zwxcore::FaderLogic& f = *logic_;
    const long style = f.Style();
    const int tx = f.ThumbX(), ty = f.ThumbY();
    if (style & zwxcore::kFaderThumbImages) {
        // Locked goes before highlighted. If the picture chosen is invalid, no thumb appears.
        const wxBitmap& thumb = f.Locked() ? thumbs_[0] : f.Highlighted() ? thumbs_[1] : thumbs_[2];
        if (thumb.IsOk()) dc.DrawBitmap(thumb, tx, ty, true);
    } else {
        dc.SetBrush(wxBrush(wxTheColourDatabase->Find("LIGHT GREY")));
        dc.SetPen(wxPen(wxTheColourDatabase->Find("MEDIUM GREY")));
        dc.DrawRoundedRectangle(tx, ty, f.ThumbWidth(), f.ThumbHeight(), 3);
        dc.SetPen(wxPen(*wxWHITE, 1));
        dc.DrawRectangle(tx, ty + f.ThumbHeight() / 2, f.ThumbWidth(), 2);
    }
}

// Draws straight onto the DC, without the stored face, the shift to FaderRect or the focus mark
// that RenderShown adds.
void zwxFader::Render(wxDC& dc) {
    RenderTrack(dc);
    RenderThumb(dc);
}

void zwxFader::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    RenderShown(dc);
}

void zwxFader::RenderShown(wxDC& dc) {
    // The track and its scale look alike on every fader of this look and state.
    const zwxcore::FaderLogic& f = *logic_;
    // TextX(0) stands for where the texts are aligned; the area's size goes to Paint on its own.
    wxString key = wxString::Format("fader %ld %d %d %d %d %d %d %d %d ", f.Style(), f.Locked() ? 1 : 0, f.TrackX(),
                                    f.TrackY(), f.TrackLength(), f.ScaleX(), f.ScaleWidth(), f.LabelWidth(),
                                    f.TextX(0));
    key << zwxfaces::KeyOf(GetBackgroundColour()) << ' ' << zwxfaces::KeyOf(GetForegroundColour()) << ' '
        << zwxfaces::KeyOf(GetFont());
    for (const zwxcore::FaderTick& t : f.Ticks()) key << '\n' << t.y << ' ' << wxString::FromUTF8(t.text);
    const wxRect area = FaderRect();
    const wxPoint origin = dc.GetDeviceOrigin();
    // Added to the origin already there, so a DC that was shifted before stays so: 5 and an area
    // at 10 give 15.
    dc.SetDeviceOrigin(origin.x + area.x, origin.y + area.y);
    zwxfaces::Paint(*this, dc, key, area.GetSize(), [this](wxDC& face) { RenderTrack(face); });
    RenderThumb(dc);
    // Put back before the focus mark, whose area is in window coordinates.
    dc.SetDeviceOrigin(origin.x, origin.y);
    zwxfocus::Mark(*this, dc, area);
}
