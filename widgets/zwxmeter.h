// SPDX-License-Identifier: MIT
// LED bar meters: the segment column and the meter around it (labels, caption, frame), with the
// concrete meters of the device windows.
#pragma once
#include <vector>
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "widgets/core/meter_logic.h"
#include "widgets/own_look.h"

class CVum;

// One segment as the column keeps it.
class zwxBarSLed : public wxObject {
public:
    int lit = 0;
    int colour = 0;
    wxDECLARE_DYNAMIC_CLASS(zwxBarSLed);
};

class zwxBarLed : public ShownOnly {
public:
    static constexpr int kColumnId = 10200;

    zwxBarLed() : logic_(zwxcore::kMaxSegments) {}
    // Style: one orientation bit (0x10 up, 0x20 down, 0x40 right, 0x80 left) and border bits.
    zwxBarLed(wxWindow* parent, wxWindowID id, const wxPoint& pos, int segments, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, int segments, long style);

    void SetColours(const int* codes, int count);
    void SetSegmentLit(bool lit, int index);
    void SetMode(int mode);
    void SetLevel(int level);
    void SetCentreLevel(int level);

    int GetWindowWidth() const { return geometry_.width; }
    int GetWindowHeight() const { return geometry_.height; }
    int GetSegmentHeight() const { return segmentHeight_; }
    zwxBarSLed GetSegment(int index) const;
    const zwxcore::BarLogic& Logic() const { return logic_; }
    zwxcore::BarLogic& Logic() { return logic_; }
    const zwxcore::BarGeometry& Geometry() const { return geometry_; }
    void Render(wxDC& dc);
    // The column drawn at `at` of `dc` as it would show `shown`, greyed as a disabled window's.
    void Draw(wxDC& dc, const wxPoint& at, const zwxcore::BarLogic& shown, bool enabled) const;

private:
    void OnPaint(wxPaintEvent& ev);

    zwxcore::BarLogic logic_;
    zwxcore::BarGeometry geometry_;
    wxBitmap unlit_[zwxcore::kSegmentColours], lit_[zwxcore::kSegmentColours];
    int segmentWidth_ = 12, segmentHeight_ = 12;

    wxDECLARE_DYNAMIC_CLASS(zwxBarLed);
};

class zwxVumBar : public ShownOnly {
public:
    zwxVumBar() = default;
    ~zwxVumBar() override;
    // Style: orientation bit, labels left (0x100) or right (0x200), caption (0x1000), outline
    // (0x2000), grey frame behind the column (0x4000 or 0x8000), and wx's bits.
    bool Create(wxWindow* parent, wxWindowID id, const CVum* source, const wxPoint& pos, const wxSize& size,
                long style, const wxString& caption);

    void SetLabels(const std::vector<wxString>& labels);
    void SetLevel(int level);
    void SetCentreLevel(int level);
    void SetSegment(int position, bool lit);  // position counts from 1
    // Shows the reading of the source block as this meter does; nothing without a block.
    virtual void UpdateFromSource();
    // An absent block is ignored.
    void SetSource(const CVum* source);
    const CVum* GetSource() const { return source_; }
    // Polls the source block; nothing without one or for a virtual device's block.
    void StartPolling(int periodMs);
    void StopPolling();
    bool IsPolling() const { return timer_.IsRunning(); }

    zwxBarLed* GetColumn() const { return column_; }
    const zwxcore::MeterLayout& GetLayout() const { return layout_; }
    const std::vector<wxString>& GetLabels() const { return labels_; }
    zwxcore::MeterKind GetKind() const { return kind_; }
    void Render(wxDC& dc);
    // What the meter's paint draws: as Render, copied from the picture that meters of this
    // look share.
    void RenderShown(wxDC& dc);
    // The meter drawn at `at` of `dc` with its column showing `column` (a copy of this meter's
    // column logic that took another reading), greyed as a disabled window's.
    void Draw(wxDC& dc, const wxPoint& at, const zwxcore::BarLogic& column, bool enabled) const;

protected:
    zwxcore::MeterKind kind_ = zwxcore::MeterKind::Level16;
    wxSize DoGetBestSize() const override;

private:
    void ComputeLayout();
    void DrawFrame(wxDC& dc, const wxPoint& at) const;
    void OnPaint(wxPaintEvent& ev);
    void OnTimer(wxTimerEvent& ev);

    wxString caption_;
    wxSize captionExtent_;
    std::vector<wxString> labels_;
    zwxBarLed* column_ = nullptr;
    zwxcore::MeterLayout layout_;
    wxSize createdSize_;
    const CVum* source_ = nullptr;
    wxTimer timer_;

    wxDECLARE_DYNAMIC_CLASS(zwxVumBar);
};

// The meters of the device windows take the column's colours and labels from their table row.
#define ZWX_DECLARE_METER(Name, Base, Kind)                                                                  \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        Name() { kind_ = zwxcore::MeterKind::Kind; }                                                         \
        Name(wxWindow* parent, wxWindowID id, const CVum* source, const wxPoint& pos, const wxSize& size,    \
             long style, const wxString& caption)                                                            \
            : Name() {                                                                                       \
            Create(parent, id, source, pos, size, style, caption);                                           \
        }                                                                                                    \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                       \
    }
// Known to the class factory only; built with the default constructor and Create.
#define ZWX_DECLARE_FACTORY_METER(Name, Kind)                 \
    class Name : public zwxVumBar {                           \
    public:                                                   \
        Name() { kind_ = zwxcore::MeterKind::Kind; }          \
        wxDECLARE_DYNAMIC_CLASS(Name);                        \
    }

ZWX_DECLARE_METER(zwxInVumBar16, zwxVumBar, In16);
ZWX_DECLARE_METER(zwxInVumBar16clipped, zwxInVumBar16, In16Clipped);
ZWX_DECLARE_METER(zwxOutVumBar16, zwxVumBar, Out16);
ZWX_DECLARE_FACTORY_METER(zwxLevelVumBar16, Level16);
ZWX_DECLARE_METER(zwxLevelVumdBuBar16, zwxLevelVumBar16, LevelDbu16);
ZWX_DECLARE_METER(zwxVumReduct16, zwxVumBar, Reduct16);
ZWX_DECLARE_METER(zwxDGainVumBar16, zwxVumBar, DGain16);
ZWX_DECLARE_FACTORY_METER(zwxInVumBar32, In32);
ZWX_DECLARE_FACTORY_METER(zwxOutVumBar32, Out32);
ZWX_DECLARE_FACTORY_METER(zwxInVumBar7, In7);
ZWX_DECLARE_FACTORY_METER(zwxOutVumBar7, Out7);

#undef ZWX_DECLARE_METER
#undef ZWX_DECLARE_FACTORY_METER
