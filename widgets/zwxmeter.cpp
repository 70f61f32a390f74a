// SPDX-License-Identifier: MIT
#include "widgets/zwxmeter.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>

#include "model/blocks/meter.h"
#include "widgets/art.h"
#include "widgets/drawn_faces.h"
#include "widgets/fonts.h"
#include "widgets/text_extents.h"

// Draws LED bar meters and registers their classes with wx's class factory. A meter window paints
// its background, outline, frame, labels and caption, while the segment column is a child window
// that paints itself from its own BarLogic. Readings reach the column either through the level and
// segment setters or from the source block, which a timer polls and ApplyMeterReading turns into
// segment states. Create must come before the other meter calls that use the column, because it
// makes that child and then computes the layout around it. Both windows can also be drawn into
// another window's DC with a different reading.
wxIMPLEMENT_DYNAMIC_CLASS(zwxBarSLed, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zwxBarLed, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(zwxVumBar, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(zwxInVumBar16, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxInVumBar16clipped, zwxInVumBar16);
wxIMPLEMENT_DYNAMIC_CLASS(zwxOutVumBar16, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxLevelVumBar16, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxLevelVumdBuBar16, zwxLevelVumBar16);
wxIMPLEMENT_DYNAMIC_CLASS(zwxVumReduct16, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxDGainVumBar16, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxInVumBar32, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxOutVumBar32, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxInVumBar7, zwxVumBar);
wxIMPLEMENT_DYNAMIC_CLASS(zwxOutVumBar7, zwxVumBar);

namespace {

// Splits the orientation out of a style word: 0x1110 & 0xF0 leaves 0x10. The column's wx window is
// created without these bits, and a meter hands its column only these bits and no border.
constexpr long kOrientationBits = 0xF0;

}  // namespace

zwxBarLed::zwxBarLed(wxWindow* parent, wxWindowID id, const wxPoint& pos, int segments, long style)
    : logic_(segments) {
    Create(parent, id, pos, segments, style);
}

// Starts from fresh logic, so colours, levels or mode set before this call are lost. Both sets of
// pictures are loaded first because the geometry, and from it the window's size, follows from the
// size of the first unlit picture.
bool zwxBarLed::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, int segments, long style) {
    logic_ = zwxcore::BarLogic(segments);
    for (int c = 0; c < zwxcore::kSegmentColours; ++c) {
        unlit_[c] = ZwxArt::Segment(c, false);
        lit_[c] = ZwxArt::Segment(c, true);
    }
    segmentWidth_ = unlit_[0].GetWidth();
    segmentHeight_ = unlit_[0].GetHeight();
    // The count comes from the logic, not from the argument, so the geometry covers the same
    // segments that drawing loops over.
    geometry_ = zwxcore::ComputeBarGeometry(style, logic_.Segments(), segmentWidth_, segmentHeight_);
    // wxAutoBufferedPaintDC in OnPaint requires this background style; it also keeps wx from
    // erasing the window before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxSize size(geometry_.width, geometry_.height);
    if (!wxWindow::Create(parent, id, pos, size, style & ~kOrientationBits, "panel")) return false;
    SetMinSize(size);
    Bind(wxEVT_PAINT, &zwxBarLed::OnPaint, this);
    return true;
}

// Returns a snapshot: changing it does not change the column.
zwxBarSLed zwxBarLed::GetSegment(int index) const {
    zwxBarSLed s;
    s.lit = logic_.Lit(index) ? 1 : 0;
    s.colour = logic_.Colour(index);
    return s;
}

// The logic's return value decides whether a repaint is needed, here and in the other setters
// except SetMode, which always repaints.
void zwxBarLed::SetColours(const int* codes, int count) {
    if (logic_.SetColours(codes, count)) Refresh();
}

void zwxBarLed::SetSegmentLit(bool lit, int index) {
    if (logic_.SetSegmentLit(lit, index)) Refresh();
}

void zwxBarLed::SetMode(int mode) {
    logic_.SetMode(mode);
    Refresh();
}

void zwxBarLed::SetLevel(int level) {
    if (logic_.SetLevel(level)) Refresh();
}

void zwxBarLed::SetCentreLevel(int level) {
    if (logic_.SetCentreLevel(level)) Refresh();
}

void zwxBarLed::Render(wxDC& dc) {
    dc.SetBackground(wxBrush(ZwxArt::SegmentBackground()));
    dc.Clear();
    // The column of a disabled window (an offline device's frame) is dark.
    Draw(dc, wxPoint(0, 0), logic_, IsEnabled());
}

// Takes positions and pictures from this column but lit states and colours from `shown`, so
// `shown` should have as many segments as this column was created with. Only the column's own
// rectangle is filled, since the DC may hold other drawings that Clear would wipe.
void zwxBarLed::Draw(wxDC& dc, const wxPoint& at, const zwxcore::BarLogic& shown, bool enabled) const {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ZwxArt::SegmentBackground()));
    dc.DrawRectangle(wxRect(at, GetSize()));
    for (int i = 0; i < shown.Segments(); ++i) {
        const int c = shown.Colour(i);
        dc.DrawBitmap(enabled && shown.Lit(i) ? lit_[c] : unlit_[c], at.x + geometry_.SegmentX(i),
                      at.y + geometry_.SegmentY(i), true);
    }
}

void zwxBarLed::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

zwxVumBar::~zwxVumBar() { StopPolling(); }

// The kind must be set before this runs, because it selects the table row for colours and labels.
// The concrete meters' constructors therefore set it first and call Create afterwards.
bool zwxVumBar::Create(wxWindow* parent, wxWindowID id, const CVum* source, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& caption) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, style, caption)) return false;
    createdSize_ = size;
    caption_ = caption;
    // Set before ComputeLayout, which measures the caption and labels in this window's font.
    SetFont(ZwxFont(7, "Arial"));
    if (parent) {
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    // The position is provisional: ComputeLayout moves the column once the texts are measured. As
    // a child window it is destroyed by wx along with the meter.
    column_ = new zwxBarLed(this, zwxBarLed::kColumnId, wxPoint(5, 5), zwxcore::kMeterSegments,
                            wxBORDER_NONE | (style & kOrientationBits));
    column_->SetMode(2);
    const zwxcore::MeterKindInfo& info = zwxcore::MeterInfo(kind_);
    column_->SetColours(info.colours, zwxcore::kMeterSegments);
    // Kept as a plain pointer that is not deleted here, so the block must outlive its use by the
    // meter, above all while polling reads it at each tick.
    source_ = source;
    std::vector<wxString> labels;
    // A row whose first label is null has no labels at all; otherwise every entry is translated.
    if (info.labels[0])
        for (const char* l : info.labels) labels.push_back(wxGetTranslation(l));
    labels_ = labels;
    ComputeLayout();
    // An id of its own lets the binding below catch this timer's events alone.
    timer_.SetOwner(this, wxWindow::NewControlId());
    Bind(wxEVT_TIMER, &zwxVumBar::OnTimer, this, timer_.GetId());
    Bind(wxEVT_PAINT, &zwxVumBar::OnPaint, this);
    return true;
}

// Measures the texts, lets ComputeMeterLayout place everything, then moves the column there. It
// needs the column to exist.
void zwxVumBar::ComputeLayout() {
    if (HasFlag(zwxcore::kMeterCaption)) captionExtent_ = zwxtext::Extent(*this, caption_);
    // Labels count as complete only with exactly one per segment; with any other number the layout
    // is told there are none to fit, and their extents stay zero.
    const bool complete = !labels_.empty() && labels_.size() == static_cast<size_t>(zwxcore::kMeterSegments);
    int widest = 0, tallest = 0;
    if (complete)
        for (const wxString& l : labels_) {
            const wxSize e = zwxtext::Extent(*this, l);
            widest = std::max(widest, e.x);
            tallest = std::max(tallest, e.y);
        }
    const wxSize client = GetClientSize();
    layout_ = zwxcore::ComputeMeterLayout(GetWindowStyleFlag(), client.x, client.y, captionExtent_.x,
                                          captionExtent_.y, complete, widest, tallest, column_->GetWindowWidth(),
                                          column_->GetWindowHeight());
    column_->Move(layout_.columnX, layout_.columnY);
}

void zwxVumBar::SetLabels(const std::vector<wxString>& labels) {
    labels_ = labels;
    ComputeLayout();
    Refresh();
}

// Zero and kMeterSegments are both accepted; a level outside that range leaves the column as it
// was.
void zwxVumBar::SetLevel(int level) {
    if (level >= 0 && level <= zwxcore::kMeterSegments) column_->SetLevel(level);
    Refresh();
}

void zwxVumBar::SetCentreLevel(int level) {
    if (level >= 0 && level <= zwxcore::kMeterSegments) column_->SetCentreLevel(level);
    Refresh();
}

// Positions count from 1 and the column's indices from 0: position 1 sets index 0, and position 0
// is ignored.
void zwxVumBar::SetSegment(int position, bool lit) {
    if (position >= 1 && position <= zwxcore::kMeterSegments) column_->SetSegmentLit(lit, position - 1);
    Refresh();
}

// Logic() is changed directly, past the column's setters that would repaint it, so the column has
// to be refreshed here.
void zwxVumBar::UpdateFromSource() {
    if (!source_) return;
    zwxcore::ApplyMeterReading(kind_, source_->value0.value, column_->Logic());
    column_->Refresh();
    Refresh();
}

void zwxVumBar::SetSource(const CVum* source) {
    if (source) source_ = source;
}

// The block is checked only at the start, so a source has to be set before polling is asked for.
void zwxVumBar::StartPolling(int periodMs) {
    if (!source_ || source_->value0.global.isVirtual) return;
    timer_.Start(periodMs, wxTIMER_CONTINUOUS);
}

void zwxVumBar::StopPolling() {
    if (timer_.IsRunning()) timer_.Stop();
}

// Goes through the virtual method, so a derived meter that overrides it is polled its own way.
void zwxVumBar::OnTimer(wxTimerEvent&) { UpdateFromSource(); }

wxSize zwxVumBar::DoGetBestSize() const {
    const zwxcore::MeterKindInfo& info = zwxcore::MeterInfo(kind_);
    return wxSize(info.bestWidth, info.bestHeight);
}

// Leaves the column out, since that child window paints itself; Draw is the variant that includes
// it.
void zwxVumBar::Render(wxDC& dc) {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DrawFrame(dc, wxPoint(0, 0));
}

// Works on a DC shared with other drawings, so it fills just the meter's rectangle and shifts
// everything by `at`. The column's position is relative to the meter and is added to it.
void zwxVumBar::Draw(wxDC& dc, const wxPoint& at, const zwxcore::BarLogic& column, bool enabled) const {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxRect(at, GetSize()));
    DrawFrame(dc, at);
    column_->Draw(dc, at + column_->GetPosition(), column, enabled);
}

void zwxVumBar::DrawFrame(wxDC& dc, const wxPoint& at) const {
    const wxColour back = GetBackgroundColour(), fore = GetForegroundColour();
    const long style = GetWindowStyleFlag();
    if (style & zwxcore::kMeterOutline) ZwxArt::DrawOutline(dc, fore, wxRect(at, createdSize_), 5);
    // Either frame bit gives the same grey plate, reaching 2 pixels beyond the column on each
    // side, hence the 4 added to its width and height.
    if (style & (zwxcore::kMeterFrame | zwxcore::kMeterFrameAlt)) {
        const wxColour grey = wxTheColourDatabase->Find("MEDIUM GREY");
        dc.SetBrush(wxBrush(grey));
        dc.SetPen(wxPen(grey));
        dc.DrawRoundedRectangle(at.x + layout_.columnX - 2, at.y + layout_.columnY - 2, layout_.columnWidth + 4,
                                layout_.columnHeight + 4, 3);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(fore);
    dc.SetTextBackground(back);
    if (layout_.showLabels) {
        // One label per segment height: with segments 12 pixels high, the third label (index 2)
        // starts 24 pixels below labelTop.
        const int step = column_->GetSegmentHeight();
        for (size_t i = 0; i < labels_.size(); ++i) {
            const int x = layout_.LabelTextX(style, zwxtext::Extent(dc, labels_[i]).x);
            dc.DrawText(labels_[i], at.x + x, at.y + layout_.labelTop + static_cast<int>(i) * step);
        }
    }
    if (style & zwxcore::kMeterCaption) dc.DrawText(caption_, at.x + layout_.captionX, at.y + layout_.captionY);
}

void zwxVumBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    RenderShown(dc);
}

// The key decides which meters share a picture. Anything new that makes the face differ between
// meters must be added to it, or one meter would show another's face.
void zwxVumBar::RenderShown(wxDC& dc) {
    // All but the column (a window of its own) looks alike on every meter of this look.
    wxString key = wxString::Format("meter %d %ld %d %d %d %d %d %d %d ", int(kind_), GetWindowStyleFlag(),
                                    createdSize_.x, createdSize_.y, layout_.columnX, layout_.columnY,
                                    layout_.captionX, layout_.captionY, layout_.labelTop);
    key << zwxfaces::KeyOf(GetBackgroundColour()) << ' ' << zwxfaces::KeyOf(GetForegroundColour()) << ' '
        << zwxfaces::KeyOf(GetFont()) << '\n' << caption_;
    // The line break keeps neighbouring texts apart: without it, labels "1", "2" and a single "12"
    // would give the same key.
    for (const wxString& l : labels_) key << '\n' << l;
    zwxfaces::Paint(*this, dc, key, GetClientSize(), [this](wxDC& face) { Render(face); });
}
