// SPDX-License-Identifier: MIT
#include <numeric>
#include <gtest/gtest.h>
#include "report/core/printed_pages.h"

using namespace zreport;

namespace {
// Builds an expected run of pages with both ends included, so From(5, 57) holds 53 numbers. The
// last page must not lie more than one below the first, since the negative count would turn into a
// huge size.
std::vector<int> From(int first, int last) {
    std::vector<int> pages(size_t(last - first + 1));
    std::iota(pages.begin(), pages.end(), first);
    return pages;
}
// Appends without sorting or removing duplicates: 1-3 with 2-4 gives 1, 2, 3, 2, 3, 4, so
// overlapping pages are expected twice.
std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

// The ranges as GTK's print dialog gives them for what the user typed, on a report of 57 pages.
TEST(PrintedPages, EachChosenPageByItsOwnNumberAndNoneOutsideTheReport) {
    const struct {
        // Only labels the case in failure output; the spans are written by hand, not parsed from
        // it.
        const char* typed;
        // One-based and inclusive at both ends; a last page of 0 means up to the report's end.
        std::vector<PageSpan> spans;
        std::vector<int> pages;
    } cases[] = {
        {"1-30", {{1, 30}}, From(1, 30)},
        {"2-3", {{2, 3}}, {2, 3}},
        {"10-20", {{10, 20}}, From(10, 20)},
        {"5-57", {{5, 57}}, From(5, 57)},
        {"29", {{29, 29}}, {29}},
        {"29-31", {{29, 31}}, {29, 30, 31}},
        {"56-57", {{56, 57}}, {56, 57}},
        {"57", {{57, 57}}, {57}},
        {"1,29", {{1, 1}, {29, 29}}, {1, 29}},
        {"2-3,10", {{2, 3}, {10, 10}}, {2, 3, 10}},
        {"in the order typed", {{40, 41}, {3, 3}}, {40, 41, 3}},
        {"5-: to the end", {{5, 0}}, From(5, 57)},
        {"50-70: cut at the last page", {{50, 70}}, From(50, 57)},
        {"58: past the report", {{58, 58}}, {}},
        {"60-70: wholly past the report", {{60, 70}}, {}},
        {"60-70,3: only the page in the report", {{60, 70}, {3, 3}}, {3}},
        {"a range ending before it starts", {{9, 7}}, {}},
        {"overlapping ranges", {{1, 3}, {2, 4}}, Joined(From(1, 3), From(2, 4))},
        {"nothing typed", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PrintedPages(c.spans, 57), c.pages);
    }
    // A report of one page.
    EXPECT_EQ(PrintedPages({{1, 0}}, 1), std::vector<int>{1});
    // An explicit end beyond the report adds nothing when the start is beyond it too.
    EXPECT_EQ(PrintedPages({{2, 2}}, 1), std::vector<int>{});
}
