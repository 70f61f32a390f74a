#include "tests/report/pdf_run.h"
#include <cairo-pdf.h>
#include <cairo.h>
#include <cstdio>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include "report/report_run.h"
#include "report/report_writer.h"

namespace kreport {

namespace {

// A context made from a native cairo context knows no size; the printout needs the page's.
class PageGCDCImpl : public wxGCDCImpl {
public:
    PageGCDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& size)
        : wxGCDCImpl(owner, context), m_size(size) {}
    void DoGetSize(int* w, int* h) const override {
        if (w) *w = m_size.x;
        if (h) *h = m_size.y;
    }

private:
    wxSize m_size;
};

class PageDC : public wxDC {
public:
    PageDC(wxGraphicsContext* context, const wxSize& size) : wxDC(new PageGCDCImpl(this, context, size)) {}
};

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace

bool WriteRunAsPdf(wxReportWriter& writer, const std::string& path) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPdfW, kPdfH);
    cairo_t* cr = cairo_create(surface);
    {
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        PageDC dc(gc, wxSize(kPdfW, kPdfH));
        ReportPrintout printout(&writer);
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(kPdfW, kPdfH);
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        if (printout.OnBeginDocument(from, to)) {
            for (int page = from; page <= to && printout.HasPage(page); ++page) {
                printout.OnPrintPage(page);
                gc->Flush();
                cairo_show_page(cr);
            }
            printout.OnEndDocument();
        }
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

wxString PdfPageText(const std::string& path, int page) {
    const std::string n = std::to_string(page);
    return wxString::FromUTF8(Run(std::string(ZENDAL_GHOSTSCRIPT) + " -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -dFirstPage=" + n +
                                  " -dLastPage=" + n + " -sOutputFile=- '" + path + "' 2>&1"));
}

long PdfPixel(const std::string& path, int page, int x, int y, const std::string& scratch) {
    const std::string n = std::to_string(page);
    const std::string png = scratch + "/page" + n + ".png";
    Run(std::string(ZENDAL_GHOSTSCRIPT) + " -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r72 -dFirstPage=" + n + " -dLastPage=" +
        n + " -sOutputFile='" + png + "' '" + path + "' 2>&1");
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage img;
    if (!img.LoadFile(png, wxBITMAP_TYPE_PNG) || x >= img.GetWidth() || y >= img.GetHeight()) return -1;
    return (long(img.GetRed(x, y)) << 16) | (long(img.GetGreen(x, y)) << 8) | img.GetBlue(x, y);
}

}  // namespace kreport
