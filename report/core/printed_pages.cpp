// SPDX-License-Identifier: MIT
#include "report/core/printed_pages.h"
#include <algorithm>

namespace zreport {

// Expands page ranges into single page numbers: with 10 pages, {8, 0} gives 8, 9, 10 and {0, 2}
// gives 1, 2.
std::vector<int> PrintedPages(const std::vector<PageSpan>& spans, int pageCount) {
    std::vector<int> pages;
    for (const PageSpan& span : spans) {
        const int first = std::max(span.first, 1);
        const int last = span.second == 0 ? pageCount : std::min(span.second, pageCount);
        for (int page = first; page <= last; ++page) pages.push_back(page);
    }
    return pages;
}

}  // namespace zreport
