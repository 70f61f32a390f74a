// SPDX-License-Identifier: MIT
#include "report/core/page_geometry.h"

namespace zreport {

// Works out where the parts of a printed report go, by arithmetic on the layout's millimetre
// sizes. Place turns positions in hundredths of a millimetre into output units, and CheckBoxLines
// and PlaceText continue from its result. BodyScale shrinks the body to fit smaller paper, and
// BodyWidth divides by that scale again. Page indexes count from 0 in the layout and in
// LocatePage, but from 1 in SetCurrentPage, IsReportPage and the printed page number.
int32_t ToHundredths(double mm) { return int32_t(mm * 100.0); }

namespace {
int Units(double hundredths, double s) { return int(hundredths * s); }
}  // namespace

Placement Place(const wxReportLayout* layout, int32_t currentX, int32_t currentY, int32_t width, int32_t height,
                double scale) {
    const double s = scale * 0.01;
    // Without a layout both margins count as 0.
    const double left = layout ? layout->leftMargin * 100.0 : 0.0;
    const double top = layout ? layout->topMargin * 100.0 : 0.0;
    Placement p;
    p.x = Units(left + currentX, s);
    p.y = Units(top + currentY, s);
    p.w = Units(width, s);
    p.h = Units(height, s);
    // Taken from the unrounded sum so that neighbours share an edge. With left 1000, currentX 501,
    // width 333 and s 0.5, x is 750, w is 166 and right is 917, one more than x + w but just where
    // the next cell starts.
    p.right = Units(left + currentX + width, s);
    return p;
}

std::vector<Segment> CheckBoxLines(const Placement& p, int frame, bool marked) {
    // The box stands a third of its height above p.y: y 300 and height 30 give bottom 290 and top
    // 260.
    const int t = p.h / 3;
    const int bottom = p.y - t, top = p.y - t - p.h;
    std::vector<Segment> lines;
    if (frame > 0) {
        lines.push_back({p.x, bottom, p.x + p.w, bottom});
        lines.push_back({p.x + p.w, bottom, p.x + p.w, top});
        lines.push_back({p.x + p.w, top, p.x, top});
        lines.push_back({p.x, top, p.x, bottom});
    }
    // The cross does not depend on the frame, so a marked box without one still shows it.
    if (marked) {
        lines.push_back({p.x, bottom, p.x + p.w, top});
        lines.push_back({p.x, top, p.x + p.w, bottom});
    }
    return lines;
}

TextSpot PlaceText(const Placement& p, int textWidth, int textHeight, bool rightAligned) {
    TextSpot spot;
    // p.y is the text's lower edge, so the text grows upwards from it. Right-aligned text ends 2
    // units short of the right edge.
    spot.y = p.y - textHeight;
    spot.x = rightAligned ? p.right - textWidth - 2 : p.x;
    spot.clip = {p.x, spot.y, p.w, p.h};
    return spot;
}

wxString PageNumberText(const wxString& prefix, const wxReportLayout* layout) {
    if (!layout) return "PGNUM?";
    return prefix + " " + wxString::Format("%ld/%ld", long(layout->currentPage + 1), long(layout->pageCount));
}

wxString DateText(const wxReportLayout* layout) {
    return layout && layout->dateText ? *layout->dateText : wxString("REPDATE?");
}

// The rule has to stay first, because BodyScale reads kFooter[0].above as the body's lower limit.
// Its width of 0 stands for the rest of the content width, as FooterSpotOf resolves it.
const FooterElement kFooter[4] = {
    {FooterItem::Rule, 0, 14, 0, 0, false},
    {FooterItem::Product, 0, 8, 110, 20, false},
    {FooterItem::PageNumber, 0, 8, 50, 20, true},
    {FooterItem::Date, 40, 8, 60, 20, false},
};

// The result counts from the top margin, which Place adds back. Height 297, margins of 10 and 14
// above give 263.
double FooterY(const wxReportLayout& layout, double above) {
    return layout.pageHeight - layout.bottomMargin - above - layout.topMargin;
}

namespace {
constexpr double kDesignWidth = 210.0, kDesignHeight = 297.0;
}  // namespace

// The tighter direction wins and the body is never enlarged. On 215.9 x 279.4 paper with margins
// of 10, the height gives 245.4 / 263, about 0.933, while the width would allow more than 1. A
// result that is not positive becomes 1.
double BodyScale(const wxReportLayout& l) {
    const double rule = kFooter[0].above;
    const double designHigh = kDesignHeight - l.bottomMargin - rule - l.topMargin;
    const double designWide = kDesignWidth - 2 * l.leftMargin;
    const double high = l.pageHeight - l.bottomMargin - rule - l.topMargin;
    const double wide = l.pageWidth - 2 * l.leftMargin;
    double s = 1.0;
    if (designHigh > 0 && high / designHigh < s) s = high / designHigh;
    if (designWide > 0 && wide / designWide < s) s = wide / designWide;
    return s > 0 ? s : 1.0;
}

double ContentWidth(const wxReportLayout& l) { return l.pageWidth - 2 * l.leftMargin; }

FooterSpot FooterSpotOf(const wxReportLayout& l, const FooterElement& e) {
    const double content = ContentWidth(l);
    const double width = e.width > 0 ? e.width : content - e.x;
    return {e.rightAligned ? content - width : e.x, width};
}

double BodyWidth(const wxReportLayout& l) { return ContentWidth(l) / BodyScale(l); }

// Stores the shorter side as the width, so 297 x 210 becomes 210 x 297. A size that is not
// positive leaves the layout unchanged.
void SetPaper(wxReportLayout& layout, double widthMm, double heightMm) {
    if (widthMm <= 0 || heightMm <= 0) return;
    layout.pageWidth = widthMm < heightMm ? widthMm : heightMm;
    layout.pageHeight = widthMm < heightMm ? heightMm : widthMm;
}

Box PlotArea(const wxReportLayout& l) {
    // The last frequency label stands half past the plot's right side.
    constexpr int kLabelRoom = 20;
    const int left = int(l.leftMargin * kUnitsPerMm);
    return {left, 200, int((l.leftMargin + BodyWidth(l)) * kUnitsPerMm) - left - kLabelRoom, 400};
}

void SetCurrentPage(wxReportLayout& layout, unsigned page) {
    // A negative page count is taken as 0 before the cast, which would otherwise turn it into a
    // huge limit. Page 0 and pages past the end leave the current page alone.
    if (page != 0 && page <= unsigned(layout.pageCount > 0 ? layout.pageCount : 0)) layout.currentPage = int32_t(page - 1);
}

PageOwner LocatePage(const std::vector<int>& pageCounts, bool allDevices, int position, int page) {
    if (page < 0) return {};
    if (!allDevices) {
        if (position < 0 || size_t(position) >= pageCounts.size()) return {};
        return {position, page};
    }
    // With counts {3, 2}, page 4 passes the first total of 3 and falls under 5, which gives device
    // 1, page 1. A device with no pages is passed over.
    int total = 0;
    for (size_t i = 0; i < pageCounts.size(); ++i) {
        total += pageCounts[i];
        if (total > page) return {int(i), page - (total - pageCounts[i])};
    }
    return {};
}

float PrintoutScale(int printerPpiX, int screenPpiX, int dcWidth, int pageWidthPixels) {
    // Where wx reports no resolution or size, that factor stays 1.
    const float a = screenPpiX > 0 ? float(printerPpiX) / float(screenPpiX) : 1.0f;
    // A 600 ppi printer against a 96 ppi screen gives 6.25; a DC half as wide as the page halves
    // that to 3.125.
    const float r = pageWidthPixels > 0 ? float(dcWidth) / float(pageWidthPixels) : 1.0f;
    return r * a;
}

bool IsReportPage(int page, int pageCount) { return page >= 1 && page <= pageCount; }

}  // namespace zreport
