#include "app/zendalapp.h"
#include <cstdlib>
#include "app/window_placement.h"
#include "app/print_options.h"
#include "app/settle_styles.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include "model/services.h"
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/help.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/splash.h>
#include <wx/utils.h>
#include "model/node/devicetypes.h"
#include "model/zlog.h"
#include "widgets/toolkit.h"

wxIMPLEMENT_DYNAMIC_CLASS(ZendalApp, wxApp);

wxBEGIN_EVENT_TABLE(ZendalApp, wxApp)
wxEND_EVENT_TABLE()

const wxSize ZendalApp::kMainFrameSize(900, 700);
const long ZendalApp::kMainFrameStyle = wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL | wxMAXIMIZE |
                                        wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS | wxTAB_TRAVERSAL;

namespace {
const char* const kLogFile = "zendallog.txt";
const char* const kManual = "ZENDAL_manual rel23.pdf";

// Copies toolkit log messages into the log file.
class FileLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override { ZLogWriteText(msg); }
};

ZendalApp::MainFrameFactory& Factory() {
    static ZendalApp::MainFrameFactory f;
    return f;
}

wxFrame* PlainMainFrame(wxWindowID id, const wxString& title, const wxSize& size, long style) {
    return new wxFrame(nullptr, id, title, wxDefaultPosition, size, style);
}
}  // namespace

void ZendalApp::SetMainFrameFactory(MainFrameFactory factory) { Factory() = std::move(factory); }

ZendalApp::ZendalApp() {
    // A page taller than its dialog shows its scroll bar, not only while it scrolls; the user's
    // own choice in the environment stands. Read by the toolkit as it starts, after this.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    onlineFlag = 0;
    logFlag = 0;
    InstalledVendor().LoadOrCreate();
    vendorId = InstalledVendor().vendorId;
    SetCurrentVendorId(vendorId);
    DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    options.LoadOrCreate();
    settings.Assign(CSettings::FactoryDefaults());
    settings.LoadOrCreate();
    onlineFlag = settings.startOffline == 0 ? 1 : 0;
}

ZendalApp::~ZendalApp() {
    // At program end the toolkit has already deleted the active log target.
    if (m_logChain && wxLog::GetActiveTarget() == m_logChain) delete m_logChain;
    if (m_instanceLock >= 0) close(m_instanceLock);
    delete m_help;
}

wxString ZendalApp::SplashFileForLevel(int32_t level) {
    switch (level) {
        case 1: return "./Resources/splzndal.102";
        case 2:
        case 3: return "./Resources/splzndal.103";
        default: return "./Resources/splzndal.101";
    }
}

wxBitmap ZendalApp::LoadSplash(int32_t level) {
    wxImage image;
    bool ok;
    {
        wxLogNull quiet;  // the toolkit's own file and image messages would repeat ours
        ok = image.LoadFile(SplashFileForLevel(level), wxBITMAP_TYPE_PNG);
    }
    if (ok) return wxBitmap(image);
    wxLogError("Can't load splash image");
    return wxBitmap();
}

bool ZendalApp::CheckSingleInstance() {
    // A lock the system drops when the holder ends, however it ends: nothing stale to clear and
    // no file to write and flush at every start.
    const wxString path = wxFileName(wxGetHomeDir(), wxString::Format("Zendal-%s", wxGetUserId())).GetFullPath();
    const int fd = open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        wxLogError("Another program instance is already running, aborting.");
        return false;
    }
    // A home folder that cannot take the lock file does not keep the program from starting.
    m_instanceLock = fd;
    return true;
}

void ZendalApp::StartLog() {
    // The flag follows the file's presence even when it cannot be opened for writing.
    if (!wxFileName::FileExists(kLogFile)) return;
    logFlag = 1;
    ZLogStart(kLogFile);
    if (!m_logChain) m_logChain = new wxLogChain(new FileLog);
}

void ZendalApp::LimitIdleEvents() {
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
}

bool ZendalApp::KeepFontsStill() {
#ifdef __WXGTK3__
    // The theme fades "all" properties of fields and buttons, fonts included: a field given its
    // panel font after it was made (as every styled field is) would pass through dozens of
    // in-between sizes and weights, each a new font lookup and a new layout of the window. Colours,
    // borders and shadows keep their fades; only the font properties are left out of the list.
    static const char kCss[] =
        "* { transition-property: color, caret-color, -gtk-secondary-caret-color, background-color, "
        "background-image, background-position, background-size, border-top-color, border-right-color, "
        "border-bottom-color, border-left-color, border-top-width, border-right-width, border-bottom-width, "
        "border-left-width, border-top-left-radius, border-top-right-radius, border-bottom-right-radius, "
        "border-bottom-left-radius, border-image-source, outline-color, outline-width, outline-offset, "
        "box-shadow, text-shadow, -gtk-icon-shadow, -gtk-icon-source, -gtk-icon-transform, opacity, "
        "min-width, min-height, margin-top, margin-right, margin-bottom, margin-left, padding-top, "
        "padding-right, padding-bottom, padding-left; }"
        // A page built on screen: its fields take their colours at once instead of fading in from
        // the theme's (and repainting the page every frame of the fade).
        "." ZENDAL_SETTLING_CLASS ", ." ZENDAL_SETTLING_CLASS " * { transition: none; }";
    using NewFn = void* (*)();
    using LoadFn = int (*)(void*, const char*, long, void**);
    using ScreenFn = void* (*)();
    using AddFn = void (*)(void*, void*, unsigned);
    const auto make = ToolkitCall<NewFn>("gtk_css_provider_new");
    const auto load = ToolkitCall<LoadFn>("gtk_css_provider_load_from_data");
    const auto screen = ToolkitCall<ScreenFn>("gdk_screen_get_default");
    const auto add = ToolkitCall<AddFn>("gtk_style_context_add_provider_for_screen");
    if (!make || !load || !screen || !add || !screen()) return false;
    void* provider = make();
    if (!provider || !load(provider, kCss, -1, nullptr)) return false;
    constexpr unsigned kApplicationPriority = 600;  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
    add(screen(), provider, kApplicationPriority);  // the screen keeps it for the program's life
    return true;
#else
    return false;
#endif
}

void SettleStyles(wxWindow* window) {
#ifdef __WXGTK3__
    using ContextFn = void* (*)(void*);
    using ClassFn = void (*)(void*, const char*);
    static const auto context = ToolkitCall<ContextFn>("gtk_widget_get_style_context");
    static const auto add = ToolkitCall<ClassFn>("gtk_style_context_add_class");
    if (!window || !window->GetHandle() || !context || !add) return;
    if (void* style = context(window->GetHandle())) add(style, ZENDAL_SETTLING_CLASS);
#else
    (void)window;
#endif
}

bool ZendalApp::OnInit() {
    if (!CheckSingleInstance()) return false;
    LimitIdleEvents();
    KeepFontsStill();
    KeepModalRunsInFront();

    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxSocketBase::Initialize();
    daemonPid = 0;

    const wxBitmap splashBitmap = LoadSplash(options.advancedLevel);
    if (splashBitmap.IsOk()) {
        new wxSplashScreen(splashBitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 1000, nullptr,
                           wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP);
        Yield();
    }

    const MainFrameFactory make = Factory() ? Factory() : MainFrameFactory(PlainMainFrame);
    wxFrame* frame = make(kMainFrameId, _("ZENDAL"), kMainFrameSize, kMainFrameStyle);
    if (!frame) return false;
    SetTopWindow(frame);
    frame->Show(true);

    StartLog();

    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    m_help = new wxHelpController;
    // The manual is opened by the Help command with the desktop's viewer; this controller cannot
    // take a PDF here, so its failure goes to the log file instead of a box at every start.
    if (!m_help->Initialize(kManual)) ZLogWriteText("Cannot initialize the help system, aborting.");
    return true;
}

int ZendalApp::OnExit() {
    // What the user set in this run is lost when these writes fail: say so rather than exit quietly.
    wxString unwritten;
    if (!settings.SaveFile(CSettings::kFileName)) unwritten << CSettings::kFileName << "\n";
    if (!options.SaveFile(COptions::kFileName)) unwritten << COptions::kFileName << "\n";
    if (!unwritten.empty()) {
        ZLogWriteText("Could not write " + unwritten.BeforeLast('\n'));
        Services().Message("These files could not be written:\n" + unwritten, "ZENDAL", IServices::IconError);
    }
    if (m_instanceLock >= 0) close(m_instanceLock);
    m_instanceLock = -1;
    delete m_help;
    m_help = nullptr;
    // The printer data belongs to the toolkit: gone before it is.
    GetPrintOptions().Release();
    return 0;
}

void ZendalApp::LogInfo(const wxString& text, unsigned number) { ::LogInfo(text, number); }

void ZendalApp::LogError(const wxString& text, unsigned number) { ::LogError(text, number); }
