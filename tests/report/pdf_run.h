// SPDX-License-Identifier: MIT
// A whole report run written as a PDF file, as a printer would be driven, and the texts read
// back from it: the check that every page reaches paper with its footer.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxPrintData;
class wxReportWriter;

namespace kreport {

// A4 in points: the printout scales the report's 3.78 units per millimetre down to it.
constexpr int kPdfW = 595, kPdfH = 842;

// Paper in points and whole millimetres, as a printer reports it to the printout.
struct PdfPaper {
    int w, h;
    int wMm, hMm;
};
constexpr PdfPaper kA4{kPdfW, kPdfH, 210, 297};
constexpr PdfPaper kLetter{612, 792, 216, 279};

// Every page of the writer's report, one PDF page each, drawn as a printer draws: fonts in true
// points, one unit a 96th of an inch; false when the file was not written.
bool WriteRunAsPdf(wxReportWriter& writer, const std::string& path, const PdfPaper& paper = kA4);
// The run printed through wx's own printer, without its dialog, onto its file printer
// as PDF on `paper`: what a user gets from the print dialog's "Print to File". False when the
// printer reported failure or wrote nothing.
bool PrintRunToPdf(wxReportWriter& writer, const std::string& path, const PdfPaper& paper = kA4);
// GTK's print dialog answered as a user answers it, when wx's printer next shows it: "Print to
// File" into `path` as PDF, on the Page Setup tab the orientation `landscape` (or portrait), then
// Print. `data` is the print data the run will copy. Made, asked and ended on the main thread.
// `hold`: the choices are made and the dialog stays until Press(), for a picture of it.
class PrintDialogUser {
public:
    PrintDialogUser(wxPrintData& data, const std::string& path, bool landscape, bool hold = false);
    ~PrintDialogUser();
    PrintDialogUser(const PrintDialogUser&) = delete;
    PrintDialogUser& operator=(const PrintDialogUser&) = delete;
    // On the General tab, Pages chosen and `pages` typed into their field, as a user's typing
    // leaves them; made before the dialog shows. Empty leaves the pages as the dialog offers them.
    void ChoosePages(const std::string& pages) { m_pages = pages; }
    // The user types the pages and presses Print: the dialog is held (as by `hold`) until it
    // goes, and counts as answered then.
    void LeavePagesToUser() { m_userTypes = true; }
    // The choices made, the user presses Cancel instead of Print.
    void CancelInstead() { m_cancel = true; }
    // Where the General tab's Pages button and the Print button of the shown dialog stand on the
    // screen; empty without a dialog. What the Pages field holds.
    wxRect PagesButtonPlace() const;
    wxRect PrintButtonPlace() const;
    std::string PagesTyped() const;
    // The choices are made in the shown dialog.
    bool Chosen() const { return m_chosen; }
    // The dialog was answered, its choices made or not.
    bool Answered() const { return m_answered; }
    void Press() { m_hold = false; }
    // Empty when the dialog was answered and the file written, else what went wrong.
    std::string Outcome() const;

private:
    static int Poll(void* self);
    bool Step();   // false once the dialog is answered

    std::string m_path, m_problem, m_pages;
    bool m_landscape, m_hold, m_chosen = false, m_answered = false, m_userTypes = false, m_cancel = false;
    long long m_deadline = 0;   // from the dialog's first show
    unsigned m_source = 0;
};
// A run printed so: `print` starts it (the report's Print, or its preview's), `pages` typed into
// the Pages field unless empty. Empty when the file was written, else what went wrong.
std::string PrintThroughDialog(wxPrintData& data, const std::string& path, bool landscape,
                               const std::function<void()>& print, const std::string& pages = std::string());
// The width and height in whole points of every page of the file, as pdfinfo reads them.
std::vector<std::pair<int, int>> PdfPageSizes(const std::string& path);
// The text of one page (1-based) as ghostscript's text extractor reads it.
wxString PdfPageText(const std::string& path, int page);
// The colour at a point of a page rendered at 72 dots per inch: 0xRRGGBB, or -1.
long PdfPixel(const std::string& path, int page, int x, int y, const std::string& scratch);

// A word of a page and its box in points from the top-left corner, as pdftotext reads them.
struct PdfWord {
    wxString text;
    double xMin, yMin, xMax, yMax;
};
std::vector<PdfWord> PdfPageWords(const std::string& path, int page);
// A line a page strokes, as poppler's cairo writer reads its drawing operators: the pen's width
// and colour and the points it passes through, in points from the page's top-left corner.
struct PdfStroke {
    double width = 0;
    long rgb = 0;   // 0xRRGGBB
    std::vector<wxRealPoint> points;
    bool clipped = false;   // drawn under a clipping region
    double Left() const;
    double Right() const;
    double Top() const;
    double Bottom() const;
};
std::vector<PdfStroke> PdfPageStrokes(const std::string& path, int page, const std::string& scratch);

// How many pictures a page holds, as pdfimages lists them (masks included); -1 when unreadable.
int PdfPageImageCount(const std::string& path, int page);
// A page rendered by pdftoppm at `dpi`; invalid when it could not be.
wxImage PdfPageImage(const std::string& path, int page, int dpi, const std::string& scratch);

}  // namespace kreport
