// SPDX-License-Identifier: MIT
// Which pages of the report a print gives when the user chose page ranges in the print dialog.
#pragma once
#include <utility>
#include <vector>

namespace zreport {

// A range of 1-based page numbers as the print dialog gives it: first and last page, last 0 for
// "to the end" (typed "5-").
using PageSpan = std::pair<int, int>;

// The pages of a `pageCount`-page report printed for `spans`, in the order they come out, each
// by its own number. A range is cut to the report's pages; one wholly outside it, or one that
// ends before it starts, gives none. A page named by two ranges is printed twice, as GTK prints
// every range it was given, one after the other.
std::vector<int> PrintedPages(const std::vector<PageSpan>& spans, int pageCount);

}  // namespace zreport
