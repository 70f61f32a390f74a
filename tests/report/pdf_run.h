// A whole report run written as a PDF file, as a printer would be driven, and the texts read
// back from it: the check that every page reaches paper with its footer.
#pragma once
#include <string>
#include <wx/string.h>

class wxReportWriter;

namespace kreport {

// A4 in points: the printout scales the report's 3.78 units per millimetre down to it.
constexpr int kPdfW = 595, kPdfH = 842;

// Every page of the writer's report, one PDF page each; false when the file was not written.
bool WriteRunAsPdf(wxReportWriter& writer, const std::string& path);
// The text of one page (1-based) as ghostscript's text extractor reads it.
wxString PdfPageText(const std::string& path, int page);
// The colour at a point of a page rendered at 72 dots per inch: 0xRRGGBB, or -1.
long PdfPixel(const std::string& path, int page, int x, int y, const std::string& scratch);

}  // namespace kreport
