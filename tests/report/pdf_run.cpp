// SPDX-License-Identifier: MIT
#include "tests/report/pdf_run.h"
#include <cairo-pdf.h>
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <wx/ffile.h>
#include <wx/arrstr.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/dcprint.h>
#include <wx/print.h>
#include <wx/gtk/print.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include "report/report_run.h"
#include "report/report_writer.h"

namespace kreport {

namespace {

// A context made from a native cairo context knows no size; the printout needs the page's. Its
// fonts would be sized at 72 per inch of its units, which the printout's scale then shrinks: a
// printer's fonts keep their points on paper, so they are set as at the screen's 96.
class PageGCDCImpl : public wxGCDCImpl {
public:
    PageGCDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& size)
        : wxGCDCImpl(owner, context), m_size(size) {}
    // Either pointer may be null when a caller wants just one of the two measures.
    void DoGetSize(int* w, int* h) const override {
        if (w) *w = m_size.x;
        if (h) *h = m_size.y;
    }
    // A 12 point font is handed on as 12 * 96 / 72 = 16 points. The member is then set back to the
    // font as asked for, so a caller that reads the current font and sets it again does not
    // enlarge it a second time. An invalid font passes through unscaled.
    void SetFont(const wxFont& font) override {
        if (!font.IsOk()) return wxGCDCImpl::SetFont(font);
        wxFont printed(font);
        printed.SetFractionalPointSize(font.GetFractionalPointSize() * 96.0 / 72.0);
        wxGCDCImpl::SetFont(printed);
        m_font = font;
    }

private:
    wxSize m_size;
};

// The wxDC constructor that takes an implementation is protected, hence a class of its own. The
// base owns the implementation and deletes it.
class PageDC : public wxDC {
public:
    PageDC(wxGraphicsContext* context, const wxSize& size) : wxDC(new PageGCDCImpl(this, context, size)) {}
};

// Runs a shell command and returns what it printed to standard output. The exit status is dropped
// and a command that cannot start gives an empty string, so callers judge by the text or by the
// file it should have made. Error messages are included just where the command itself redirects
// them.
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

// The extractors give ligatures as one character each: "Off" would not be found.
wxString WithoutLigatures(wxString text) {
    static const struct {
        const char* ligature;
        const char* letters;
    } kLigatures[] = {{"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"},
                      {"\xEF\xAC\x83", "ffi"}, {"\xEF\xAC\x84", "ffl"}};
    for (const auto& l : kLigatures) text.Replace(wxString::FromUTF8(l.ligature), l.letters);
    return text;
}

}  // namespace

// Draws the run straight onto a cairo PDF surface, without GTK's printing. Cairo measures such a
// surface in points, so with the printer at 72 per inch one device unit is one point. The calls on
// the printout follow the order of a wx print run: prepare, page info, begin printing, begin
// document, pages, and the matching ends. The result tells whether the surface could be written.
bool WriteRunAsPdf(wxReportWriter& writer, const std::string& path, const PdfPaper& paper) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), paper.w, paper.h);
    cairo_t* cr = cairo_create(surface);
    {
        // The device context takes over this graphics context. The block around them makes sure
        // both are gone before the cairo context they draw on is destroyed.
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        PageDC dc(gc, wxSize(paper.w, paper.h));
        ReportPrintout printout(&writer);
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(paper.w, paper.h);
        printout.SetPageSizeMM(paper.wMm, paper.hMm);
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        // Comes before GetPageInfo, as wx gives a printout this call to work out its pages.
        printout.OnPreparePrinting();
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        if (printout.OnBeginDocument(from, to)) {
            for (int page = from; page <= to && printout.HasPage(page); ++page) {
                printout.OnPrintPage(page);
                // Pending drawing has to reach cairo before the page is closed, or it could land
                // on the next one.
                gc->Flush();
                cairo_show_page(cr);
            }
            printout.OnEndDocument();
        }
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    // Asked after the finish, because that is when the rest of the file is written and a failure
    // such as an unwritable path is known. It must also come before the surface is released.
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

namespace {

// What wx's printer does between its operation's signals (a printer context made into
// wx's printer DC, the printout told its resolution and paper), with the operation
// exporting to a file instead of asking for a printer.
struct ToolkitRun {
    // Shared by PrintRunToPdf and its two signal handlers through the user pointer. The printout
    // is borrowed; the device context is made when printing begins and lives as long as this
    // struct.
    wxPrintData data;
    wxPrintout* printout = nullptr;
    std::unique_ptr<wxPrinterDC> dc;
    bool ok = false;
};

void BeginToolkitRun(GtkPrintOperation* op, GtkPrintContext* context, gpointer user) {
    auto* run = static_cast<ToolkitRun*>(user);
    // The printer DC takes its GTK context from the native data, so the context must be in place
    // before the DC is made.
    static_cast<wxGtkPrintNativeData*>(run->data.GetNativeData())->SetPrintContext(context);
    run->dc = std::make_unique<wxPrinterDC>(run->data);
    // Leaves ok false, which makes the page handler draw nothing and the whole run report failure.
    if (!run->dc->IsOk()) return;
    wxPrintout& p = *run->printout;
    p.SetPPIScreen(wxGetDisplayPPI());
    p.SetPPIPrinter(run->dc->GetResolution(), run->dc->GetResolution());
    p.SetDC(run->dc.get());
    int w = 0, h = 0, mw = 0, mh = 0;
    run->dc->GetSize(&w, &h);
    p.SetPageSizePixels(w, h);
    p.SetPaperRectPixels(wxRect(0, 0, w, h));
    run->dc->GetSizeMM(&mw, &mh);
    p.SetPageSizeMM(mw, mh);
    p.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    p.GetPageInfo(&minPage, &maxPage, &from, &to);
    p.OnBeginPrinting();
    run->ok = p.OnBeginDocument(from, to);
    // GTK has to know the number of pages before it asks for the first. Pages 1 to 5 give 5 - 1 +
    // 1 = 5.
    gtk_print_operation_set_n_pages(op, maxPage - minPage + 1);
}

void DrawToolkitPage(GtkPrintOperation*, GtkPrintContext*, gint index, gpointer user) {
    auto* run = static_cast<ToolkitRun*>(user);
    // GTK counts pages from 0 and the printout from 1, so index 0 draws page 1.
    if (!run->ok || !run->printout->HasPage(index + 1)) return;
    run->dc->StartPage();
    run->printout->OnPrintPage(index + 1);
    run->dc->EndPage();
}

}  // namespace

bool PrintRunToPdf(wxReportWriter& writer, const std::string& path, const PdfPaper& paper) {
    // A file left by an earlier run would otherwise satisfy the size check at the end.
    if (wxFileExists(path)) wxRemoveFile(path);
    ToolkitRun run;
    // The paper is told by its width alone: that of Letter gives Letter, any other A4. The GTK
    // page setup below repeats the same choice.
    run.data.SetPaperId(paper.w == kLetter.w ? wxPAPER_LETTER : wxPAPER_A4);
    run.data.SetOrientation(wxPORTRAIT);
    run.data.SetQuality(wxPRINT_QUALITY_HIGH);
    // Copies the paper, orientation and quality into GTK's settings, so it must precede
    // GetPrintConfig below.
    run.data.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(run.data.GetNativeData());
    ReportPrintout printout(&writer);
    run.printout = &printout;
    GtkPrintOperation* op = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(op, native->GetPrintConfig());
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* size = gtk_paper_size_new(paper.w == kLetter.w ? GTK_PAPER_NAME_LETTER : GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size_and_default_margins(setup, size);
    gtk_paper_size_free(size);
    gtk_print_operation_set_default_page_setup(op, setup);
    g_object_unref(setup);
    gtk_print_operation_set_export_filename(op, path.c_str());
    g_signal_connect(op, "begin-print", G_CALLBACK(BeginToolkitRun), &run);
    g_signal_connect(op, "draw-page", G_CALLBACK(DrawToolkitPage), &run);
    GError* error = nullptr;
    // An export runs to its end inside this call, with both handlers called from within it. That
    // is why they may point to locals of this function.
    const GtkPrintOperationResult result = gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
    if (error) g_error_free(error);
    // OnEndDocument answers a successful OnBeginDocument only, while OnEndPrinting is called in
    // either case.
    if (run.ok) printout.OnEndDocument();
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
    g_object_unref(op);
    // The invalid size is itself a large positive number, so a test for more than zero would
    // accept a missing file. Both comparisons are needed.
    return result == GTK_PRINT_OPERATION_RESULT_APPLY && run.ok && wxFileName::GetSize(path) != wxInvalidSize &&
           wxFileName::GetSize(path) > 0;
}

namespace {

// Searches depth first for a label with exactly this text and returns the control its mnemonic
// belongs to. GTK gives the text without the mnemonic's underscore, so the caller writes
// "Orientation:" plainly. Null means there is no such label, or none that leads to a control. The
// child list is a copy to be freed; the widgets in it are not.
GtkWidget* Labelled(GtkWidget* w, const char* text) {
    if (GTK_IS_LABEL(w) && g_strcmp0(gtk_label_get_text(GTK_LABEL(w)), text) == 0)
        return gtk_label_get_mnemonic_widget(GTK_LABEL(w));
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k && !found; k = k->next) found = Labelled(GTK_WIDGET(k->data), text);
        g_list_free(kids);
    }
    return found;
}

GtkWidget* FindNotebook(GtkWidget* w) {
    if (GTK_IS_NOTEBOOK(w)) return w;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k && !found; k = k->next) found = FindNotebook(GTK_WIDGET(k->data));
        g_list_free(kids);
    }
    return found;
}

// The radio button that chooses pages by their numbers (its label "Pag_es:") and the field
// beside it in their grid.
GtkWidget* PagesButton(GtkWidget* w) {
    if (GTK_IS_RADIO_BUTTON(w)) {
        // A button's label, unlike a label's text, still holds the mnemonic underscore, which is
        // removed before comparing.
        wxString label = wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(w)));
        label.Replace("_", "");
        return label == "Pages:" ? w : nullptr;
    }
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k && !found; k = k->next) found = PagesButton(GTK_WIDGET(k->data));
        g_list_free(kids);
    }
    return found;
}

// Takes the widget one column to the right in the same row: a button at column 0, row 2 leads to
// column 1, row 2. A null button, a parent that is no grid or a neighbour that is no entry gives
// null.
GtkWidget* PagesField(GtkWidget* button) {
    GtkWidget* grid = button ? gtk_widget_get_parent(button) : nullptr;
    if (!GTK_IS_GRID(grid)) return nullptr;
    gint left = 0, top = 0;
    gtk_container_child_get(GTK_CONTAINER(grid), button, "left-attach", &left, "top-attach", &top, nullptr);
    GtkWidget* field = gtk_grid_get_child_at(GTK_GRID(grid), left + 1, top);
    return GTK_IS_ENTRY(field) ? field : nullptr;
}

// Adds the widget's place in its window to the window's origin on the screen: origin 100,50 and
// place 20,10 give 120,60. Without a widget, or while it is not mapped, the rectangle is empty.
wxRect ScreenPlace(GtkWidget* w) {
    GtkWidget* top = w ? gtk_widget_get_toplevel(w) : nullptr;
    gint x = 0, y = 0, ox = 0, oy = 0;
    if (!top || !gtk_widget_get_mapped(w) || !gtk_widget_translate_coordinates(w, top, 0, 0, &x, &y)) return wxRect();
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    return wxRect(ox + x, oy + y, gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w));
}

// The dialog is opened deep inside the print call and no pointer to it is handed out, so it is
// looked up among the toplevel windows by type. One that exists but is not on the screen yet does
// not count.
GtkPrintUnixDialog* ShownPrintDialog() {
    GtkPrintUnixDialog* dialog = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && !dialog; t = t->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(t->data) && gtk_widget_get_mapped(GTK_WIDGET(t->data)))
            dialog = GTK_PRINT_UNIX_DIALOG(t->data);
    g_list_free(tops);
    return dialog;
}

}  // namespace

PrintDialogUser::PrintDialogUser(wxPrintData& data, const std::string& path, bool landscape, bool hold)
    : m_path(path), m_landscape(landscape), m_hold(hold) {
    if (wxFileExists(path)) wxRemoveFile(path);
    // Only GTK's own file printer: a printing system the test machine may not run stays unasked.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    data.SetPrinterName("Print to File");
    GtkPrintSettings* settings = static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
    const wxFileName file(path);
    const std::string folder = "file://" + file.GetPath().ToStdString(), uri = "file://" + path;
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, folder.c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, file.GetFullName().utf8_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    // Fires every 20 ms, also while the dialog runs its own loop. The timer holds a pointer to
    // this object, which therefore must stay where it is until the destructor removes the timer.
    m_source = g_timeout_add(20, &PrintDialogUser::Poll, this);
}

PrintDialogUser::~PrintDialogUser() {
    if (m_source) g_source_remove(m_source);
}

int PrintDialogUser::Poll(void* self) {
    auto* u = static_cast<PrintDialogUser*>(self);
    if (u->Step()) return G_SOURCE_CONTINUE;
    // GLib drops the source by itself when the callback returns G_SOURCE_REMOVE. Clearing the id
    // keeps the destructor from removing it a second time.
    u->m_source = 0;
    return G_SOURCE_REMOVE;
}

// One look at the dialog, returning true to be called again. It waits for the dialog to show, then
// for the file printer, makes the choices once, and after that answers or leaves the answer to a
// user. The members keep the stage between calls, so no call blocks the dialog's loop.
bool PrintDialogUser::Step() {
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    if (!dialog) {
        // Gone after the choices were made: the user pressed Print.
        if (m_userTypes && m_chosen) m_answered = true;
        // No dialog yet means waiting further; a dialog that has gone after its answer ends the
        // polling.
        return !m_answered;
    }
    // Timed from the dialog's first show: a preview made first on a busy machine takes no part of it.
    // A user's typing and pressing Print in the rig take their own time.
    if (!m_deadline) m_deadline = g_get_monotonic_time() + (m_userTypes ? 90 : 30) * G_TIME_SPAN_SECOND;
    // An empty problem presses Print and any other text cancels. The text is kept for Outcome, and
    // the false returned here stops the timer.
    const auto answer = [this, dialog](const char* problem) {
        m_problem = problem;
        m_answered = true;
        gtk_dialog_response(GTK_DIALOG(dialog), m_problem.empty() ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
        return false;
    };
    if (!m_chosen) {
        // The dialog fills its printer list while it runs, so a missing or other selection is no
        // failure before the deadline.
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
        if (!printer || !gtk_printer_is_virtual(printer))
            return g_get_monotonic_time() > m_deadline ? answer("the dialog did not take \"Print to File\"") : true;
        // The Page Setup tab, and on it the orientation, as the user picks it from its list.
        if (GtkWidget* tabs = FindNotebook(GTK_WIDGET(dialog)))
            for (int i = 0; i < gtk_notebook_get_n_pages(GTK_NOTEBOOK(tabs)); ++i)
                if (g_strcmp0(gtk_notebook_get_tab_label_text(
                                  GTK_NOTEBOOK(tabs), gtk_notebook_get_nth_page(GTK_NOTEBOOK(tabs), i)),
                              "Page Setup") == 0)
                    gtk_notebook_set_current_page(GTK_NOTEBOOK(tabs), i);
        GtkWidget* orientation = Labelled(GTK_WIDGET(dialog), "Orientation:");
        const GtkPageOrientation wanted = m_landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
        // The orientation's enum value serves as the list index, portrait 0 and landscape 1. That
        // relies on the order of the list, so the check below reads back what the dialog's page
        // setup really holds.
        if (GTK_IS_COMBO_BOX(orientation)) gtk_combo_box_set_active(GTK_COMBO_BOX(orientation), wanted);
        if (!GTK_IS_COMBO_BOX(orientation) ||
            gtk_page_setup_get_orientation(gtk_print_unix_dialog_get_page_setup(dialog)) != wanted)
            return answer("the dialog's orientation could not be set");
        GtkWidget* pages = PagesButton(GTK_WIDGET(dialog));
        GtkWidget* field = PagesField(pages);
        // The field is required where a user will type into it or pages were given. A run over all
        // pages goes on without it.
        if ((m_userTypes || !m_pages.empty()) && !field) return answer("the dialog has no Pages field");
        if (!m_pages.empty()) {
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pages), TRUE);
            gtk_entry_set_text(GTK_ENTRY(field), m_pages.c_str());
        }
        // The General tab again, where the pages are chosen.
        if (m_userTypes)
            if (GtkWidget* tabs = FindNotebook(GTK_WIDGET(dialog))) gtk_notebook_set_current_page(GTK_NOTEBOOK(tabs), 0);
        m_chosen = true;
    }
    // With a user at the dialog nothing is pressed here. Polling goes on until the dialog
    // disappears, which the top of this method takes as Print, or until the deadline passes.
    if (m_userTypes) return g_get_monotonic_time() <= m_deadline ? true : answer("the user's Print did not come");
    if (m_hold && g_get_monotonic_time() <= m_deadline) return true;
    // A cancel on request leaves the problem text empty, so Outcome falls through to its file
    // check and reports that no file was written.
    if (m_cancel && !m_hold) {
        m_answered = true;
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return false;
    }
    return answer(m_hold ? "the dialog was held too long" : "");
}

wxRect PrintDialogUser::PagesButtonPlace() const {
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    return dialog ? ScreenPlace(PagesButton(GTK_WIDGET(dialog))) : wxRect();
}

wxRect PrintDialogUser::PrintButtonPlace() const {
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    return dialog ? ScreenPlace(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK)) : wxRect();
}

// An empty string can mean that no dialog is shown, that it has no such field, or that nothing was
// typed.
std::string PrintDialogUser::PagesTyped() const {
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    GtkWidget* field = dialog ? PagesField(PagesButton(GTK_WIDGET(dialog))) : nullptr;
    return field ? gtk_entry_get_text(GTK_ENTRY(field)) : std::string();
}

// An empty string is success. The first thing that went wrong is named: no answer, then a problem
// in the dialog, then a missing or empty file.
std::string PrintDialogUser::Outcome() const {
    if (!m_answered) return "no print dialog was answered";
    if (!m_problem.empty()) return m_problem;
    return wxFileName::GetSize(m_path) != wxInvalidSize && wxFileName::GetSize(m_path) > 0 ? std::string()
                                                                                          : "no file was written";
}

std::string PrintThroughDialog(wxPrintData& data, const std::string& path, bool landscape,
                               const std::function<void()>& print, const std::string& pages) {
    // The answering object must exist, with its pages chosen, before print opens the dialog, and
    // must live until the outcome is read.
    PrintDialogUser user(data, path, landscape);
    user.ChoosePages(pages);
    print();
    return user.Outcome();
}

std::vector<std::pair<int, int>> PdfPageSizes(const std::string& path) {
    // The page range makes pdfinfo print one size line for each page instead of a single
    // unnumbered one, which the pattern below would not match. A line with 595.276 x 841.89
    // becomes 595 and 842.
    const wxString info =
        wxString::FromUTF8(Run(std::string(ZENDAL_PDFINFO) + " -f 1 -l 999 '" + path + "' 2>/dev/null"));
    std::vector<std::pair<int, int>> sizes;
    wxRegEx line("Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts");
    for (const wxString& l : wxSplit(info, '\n', 0)) {
        double w = 0, h = 0;
        if (line.Matches(l) && line.GetMatch(l, 1).ToCDouble(&w) && line.GetMatch(l, 2).ToCDouble(&h))
            sizes.emplace_back(int(std::lround(w)), int(std::lround(h)));
    }
    return sizes;
}

// Error output is merged into the text, so a failed extraction shows its reason in the message of
// the test that looks for a text.
wxString PdfPageText(const std::string& path, int page) {
    const std::string n = std::to_string(page);
    return WithoutLigatures(wxString::FromUTF8(Run(std::string(ZENDAL_GHOSTSCRIPT) +
                                                   " -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -dFirstPage=" + n +
                                                   " -dLastPage=" + n + " -sOutputFile=- '" + path + "' 2>&1")));
}

// At 72 per inch one pixel is one point of the page, counted from the top left. The colour comes
// back as 0xRRGGBB, so white is 16777215. A page that could not be drawn, or a place beyond its
// right or bottom edge, gives -1, which no colour can be.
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

std::vector<PdfWord> PdfPageWords(const std::string& path, int page) {
    const std::string n = std::to_string(page);
    const wxString html = wxString::FromUTF8(
        Run(std::string(ZENDAL_PDFTOTEXT) + " -bbox -f " + n + " -l " + n + " '" + path + "' - 2>/dev/null"));
    std::vector<PdfWord> words;
    size_t at = 0;
    // Each word element carries its box in the attributes and its text up to the closing tag. The
    // search goes on from that closing tag, and an element cut off at the end stops the loop.
    while ((at = html.find("<word ", at)) != wxString::npos) {
        const size_t close = html.find('>', at);
        const size_t end = html.find("</word>", close);
        if (close == wxString::npos || end == wxString::npos) break;
        const wxString attrs = html.substr(at, close - at);
        auto attr = [&attrs](const char* name) {
            const wxString key = wxString(name) + "=\"";
            const size_t k = attrs.find(key);
            double v = 0;
            // An attribute that is missing or is no number counts as 0.
            if (k != wxString::npos) attrs.substr(k + key.length()).BeforeFirst('"').ToCDouble(&v);
            return v;
        };
        wxString text = html.substr(close + 1, end - close - 1);
        text.Replace("&amp;", "&");
        text.Replace("&lt;", "<");
        text.Replace("&gt;", ">");
        text.Replace("&quot;", "\"");
        words.push_back({WithoutLigatures(text), attr("xMin"), attr("yMin"), attr("xMax"), attr("yMax")});
        at = end;
    }
    return words;
}

namespace {

// "a b c d e f" of an SVG matrix, or the identity.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // With 0.1 0 0 -0.1 0 842 the point 1000,420 becomes 100,800: the y axis is turned over and
    // moved down by the page height.
    wxRealPoint Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    // The root of the determinant's size, so a matrix that mirrors still gives a positive line
    // width. For 2 0 0 2 it is the root of 4, which is 2.
    double Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

wxString Attribute(const wxString& element, const wxString& name) {
    // The leading blank keeps a short name such as "d" from matching the end of "id".
    const wxString key = " " + name + "=\"";
    const size_t k = element.find(key);
    if (k == wxString::npos) return wxString();
    return element.substr(k + key.length()).BeforeFirst('"');
}

// One property of a style="a:b;c:d" attribute.
wxString StyleValue(const wxString& style, const wxString& name) {
    for (const wxString& item : wxSplit(style, ';', 0)) {
        if (item.BeforeFirst(':').Trim().Trim(false) == name) return item.AfterFirst(':').Trim().Trim(false);
    }
    return wxString();
}

std::vector<double> Numbers(const wxString& text) {
    std::vector<double> out;
    wxString token;
    const auto flush = [&] {
        double v = 0;
        if (!token.empty() && token.ToCDouble(&v)) out.push_back(v);
        token.clear();
    };
    for (wxUniChar ch : text) {
        if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == 'e') {
            // A minus sign may follow a number without any separator, so "10-5" is 10 and -5.
            // After an exponent's e it belongs to the same number, as in "1e-5".
            if (ch == '-' && !token.empty() && token.Last() != 'e') flush();
            token += ch;
        } else {
            flush();
        }
    }
    flush();
    return out;
}

}  // namespace

// Without points the four edges keep their starting values, so the left one lies at 1e9 and the
// right one at -1e9. The y axis points down, as in SVG, so Top is the smallest y and Bottom the
// largest.
double PdfStroke::Left() const {
    double v = 1e9;
    for (const wxRealPoint& p : points) v = std::min(v, p.x);
    return v;
}
double PdfStroke::Right() const {
    double v = -1e9;
    for (const wxRealPoint& p : points) v = std::max(v, p.x);
    return v;
}
double PdfStroke::Top() const {
    double v = 1e9;
    for (const wxRealPoint& p : points) v = std::min(v, p.y);
    return v;
}
double PdfStroke::Bottom() const {
    double v = -1e9;
    for (const wxRealPoint& p : points) v = std::max(v, p.y);
    return v;
}

// Converts the page to SVG and scans its elements in order, without an XML parser. Fills are
// passed over; each stroked path gives its points, width and colour with its own transform
// applied. A page that could not be converted gives an empty list, the same as a page without
// strokes.
std::vector<PdfStroke> PdfPageStrokes(const std::string& path, int page, const std::string& scratch) {
    const std::string n = std::to_string(page);
    const std::string svg = scratch + "/strokes" + n + ".svg";
    Run(std::string(ZENDAL_PDFTOCAIRO) + " -svg -f " + n + " -l " + n + " '" + path + "' '" + svg + "' 2>&1");
    wxFFile file(svg, "r");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text)) return {};
    std::vector<PdfStroke> strokes;
    // Groups open around each path: whether each clips.
    std::vector<bool> groups;
    size_t at = 0;
    while ((at = text.find('<', at)) != wxString::npos) {
        const size_t end = text.find('>', at);
        if (end == wxString::npos) break;
        const wxString element = text.substr(at, end - at);
        at = end;
        if (element.StartsWith("<g ") || element == "<g") {
            // Every group is noted, clipping or not, so that each closing tag takes off its own
            // entry. A group closed in its own tag is taken off at once.
            groups.push_back(element.Contains("clip-path="));
            if (element.EndsWith("/")) groups.pop_back();
            continue;
        }
        if (element.StartsWith("</g")) {
            if (!groups.empty()) groups.pop_back();
            continue;
        }
        if (!element.StartsWith("<path ")) continue;
        const wxString style = Attribute(element, "style");
        const wxString width = StyleValue(style, "stroke-width"), colour = StyleValue(style, "stroke");
        if (width.empty() || colour.empty() || colour == "none") continue;
        Matrix m;
        const std::vector<double> t = Numbers(Attribute(element, "transform").AfterFirst('('));
        // Anything but six numbers leaves the identity, which is also the case for a path without
        // a transform.
        if (t.size() == 6) m = {t[0], t[1], t[2], t[3], t[4], t[5]};
        PdfStroke s;
        // One clipping group anywhere around the path is enough.
        s.clipped = std::find(groups.begin(), groups.end(), true) != groups.end();
        double w = 0;
        width.ToCDouble(&w);
        s.width = w * m.Scale();
        const std::vector<double> rgb = Numbers(colour.AfterFirst('('));
        // The colours are percentages: 100, 50 and 0 become 255, 128 and 0, packed as 0xFF8000.
        if (rgb.size() == 3)
            for (double c : rgb) s.rgb = (s.rgb << 8) | long(std::lround(c * 255.0 / 100.0));
        // M and L take a point each, C its end point after two control points.
        const wxString d = Attribute(element, "d");
        wxString command;
        std::vector<double> pending;
        const auto take = [&] {
            const std::vector<double> v = Numbers(command.Mid(1));
            // A command may carry several sets of numbers. "L 10 20 30 40" gives two points, while
            // C takes six numbers at a time and keeps the last two. Z adds no point.
            const size_t step = command[0] == 'C' ? 6 : 2;
            for (size_t i = 0; command[0] != 'Z' && i + step <= v.size(); i += step)
                s.points.push_back(m.Apply(v[i + step - 2], v[i + step - 1]));
        };
        for (wxUniChar ch : d) {
            if (ch == 'M' || ch == 'L' || ch == 'C' || ch == 'Z') {
                if (!command.empty()) take();
                command = wxString(ch);
            } else {
                command += ch;
            }
        }
        // The loop stores a command when the next one begins, so the last is stored here.
        if (!command.empty()) take();
        strokes.push_back(std::move(s));
    }
    return strokes;
}

int PdfPageImageCount(const std::string& path, int page) {
    const std::string n = std::to_string(page);
    const std::string list =
        Run(std::string(ZENDAL_PDFIMAGES) + " -list -f " + n + " -l " + n + " '" + path + "' 2>/dev/null");
    // Two heading lines, then one line a picture.
    if (list.find("-----") == std::string::npos) return -1;
    int lines = 0;
    for (char c : list) lines += c == '\n';
    // Three pictures make five lines, and 5 - 2 = 3. A page without any gives 0, unlike the -1 for
    // a list that did not come.
    return lines - 2;
}

wxImage PdfPageImage(const std::string& path, int page, int dpi, const std::string& scratch) {
    const std::string n = std::to_string(page);
    // The resolution is part of the name, so pictures of one page at different sizes do not
    // overwrite each other. With -singlefile the tool adds just ".png" and no page number, which
    // gives the name loaded below. If loading fails the image returned is invalid, so callers test
    // it with IsOk.
    const std::string stem = scratch + "/ppm" + n + "-" + std::to_string(dpi);
    Run(std::string(ZENDAL_PDFTOPPM) + " -r " + std::to_string(dpi) + " -png -singlefile -f " + n + " -l " + n + " '" +
        path + "' '" + stem + "' 2>&1");
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage img;
    if (!img.LoadFile(stem + ".png", wxBITMAP_TYPE_PNG)) return wxImage();
    return img;
}

}  // namespace kreport
