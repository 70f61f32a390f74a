// SPDX-License-Identifier: MIT
// Where the report's elements land on a page: millimetres kept as hundredths, converted to the
// device context's units at 3.78 per millimetre (about one screen pixel at 96 per inch), every
// step truncated toward zero. Also which device owns a page and how the printout scales.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>

// The page: portrait on the chosen paper (A4 unless told) with fixed margins; only the current
// page moves during a run.
struct wxReportLayout {
    double topMargin = 10.0;
    double leftMargin = 10.0;
    double bottomMargin = 15.0;   // distance of the footer's base from the bottom of the page
    double pageHeight = 297.0;
    double pageWidth = 210.0;
    int32_t pageCount = 0;
    int32_t currentPage = 0;      // 0-based
    const wxString* dateText = nullptr;   // the writer's
};

namespace zreport {

constexpr double kUnitsPerMm = 3.78;

int32_t ToHundredths(double mm);

// A rectangle in device units.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// An element's origin and size in device units; `right` is where right-aligned texts end
// (2 units further left).
struct Placement {
    int x = 0, y = 0, w = 0, h = 0, right = 0;
};
// From hundredths; without a layout from the device origin.
Placement Place(const wxReportLayout* layout, int32_t currentX, int32_t currentY, int32_t width, int32_t height,
                double scale = kUnitsPerMm);

struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};
// The outline when frame > 0 and the cross when marked; the box stands a third of its height
// above the element's y.
std::vector<Segment> CheckBoxLines(const Placement& p, int frame, bool marked);

// A text line of an element: the element's y is the bottom of the line, and the text is clipped
// to the element's box hanging from the line's top.
struct TextSpot {
    int x = 0, y = 0;
    Box clip;
};
TextSpot PlaceText(const Placement& p, int textWidth, int textHeight, bool rightAligned);

// "Page 2/5" for prefix "Page" on the second of five pages; "PGNUM?" without a layout.
wxString PageNumberText(const wxString& prefix, const wxReportLayout* layout);
// The layout's date text; "REPDATE?" without one.
wxString DateText(const wxReportLayout* layout);

// The footer, measured upward from the bottom margin, in drawing order.
enum class FooterItem { Rule, Product, PageNumber, Date };
struct FooterElement {
    FooterItem item;
    double x;           // mm from the left margin
    double above;       // height above the bottom margin, mm
    double width;       // mm; 0: to the right margin
    double boxHeight;   // mm
    bool rightAligned;  // the box ends at the right margin
};
extern const FooterElement kFooter[4];
// Where a footer element stands across the layout's paper: from x, `width` millimetres wide.
struct FooterSpot {
    double x, width;
};
FooterSpot FooterSpotOf(const wxReportLayout& layout, const FooterElement& e);
constexpr int kFooterPointSize = 8;
// The current y (mm from the top margin) of a footer element.
double FooterY(const wxReportLayout& layout, double above);

// The print pages' bodies hold what fits A4 portrait. On paper too short or narrow for that a body
// is drawn at this scale about the top-left margin corner, so that it stays above the footer's
// rule; never enlarged.
double BodyScale(const wxReportLayout& layout);
// The width in millimetres a body is laid out to before that scale: drawn at it, the body reaches
// from the left margin to the right one, which is as wide.
double BodyWidth(const wxReportLayout& layout);
// Between the side margins of the paper, in millimetres: where the footer reaches.
double ContentWidth(const wxReportLayout& layout);
// The paper's size, portrait: the shorter side is the width. Sizes of 0 or less keep the layout.
void SetPaper(wxReportLayout& layout, double widthMm, double heightMm);
// Where a body's plot goes on the page, in device units: across the body's width, from y 200,
// 400 high.
Box PlotArea(const wxReportLayout& layout);

// Moves the current page to the 1-based `page`; 0 or beyond the count changes nothing.
void SetCurrentPage(wxReportLayout& layout, unsigned page);

// Who draws a page: a device position of the list and its own page index; device -1 when no
// device has that page, so only the footer is drawn.
struct PageOwner {
    int device = -1;
    int localPage = 0;
    bool operator==(const PageOwner& o) const { return device == o.device && localPage == o.localPage; }
};
// `pageCounts` holds each listed device's pages (0 without a print object).
PageOwner LocatePage(const std::vector<int>& pageCounts, bool allDevices, int position, int page);

// The printout's user scale, in single precision: printer over screen resolution, times the
// device context's width over the page's width in pixels (1 when printing, less in a preview).
float PrintoutScale(int printerPpiX, int screenPpiX, int dcWidth, int pageWidthPixels);

// The pages a printout of `pageCount` pages offers: 1..count.
bool IsReportPage(int page, int pageCount);

}  // namespace zreport
