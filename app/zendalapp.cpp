// SPDX-License-Identifier: MIT
#include "app/zendalapp.h"
#include <cstdlib>
#include "app/window_placement.h"
#include "app/print_options.h"
#include "app/settle_styles.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include "model/files/atomicfile.h"
#include "model/services.h"
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/help.h>
#include <wx/image.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/socket.h>
#include <wx/splash.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "model/files/binstream.h"
#include "model/node/devicetypes.h"
#include "model/zlog.h"
#include "platform/native.h"

wxIMPLEMENT_DYNAMIC_CLASS(ZendalApp, wxApp);

wxBEGIN_EVENT_TABLE(ZendalApp, wxApp)
wxEND_EVENT_TABLE()

const wxSize ZendalApp::kMainFrameSize(900, 700);
const long ZendalApp::kMainFrameStyle = wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL | wxMAXIMIZE |
                                        wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS | wxTAB_TRAVERSAL;

namespace {
const char* const kLogFile = "zendallog.txt";
const char* const kManual = "ZENDAL_manual rel23.pdf";

// Copies wx log messages into the log file.
class FileLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override { ZLogWriteText(msg); }
};

ZendalApp::MainFrameFactory& Factory() {
    static ZendalApp::MainFrameFactory f;
    return f;
}

// The modal dialogs running now, innermost last: a signal ends them before the program ends.
class ModalRuns : public wxModalDialogHook {
public:
    std::vector<wxDialog*> running;

protected:
    int Enter(wxDialog* dialog) override {
        running.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { running.erase(std::remove(running.begin(), running.end(), dialog), running.end()); }
};

ModalRuns& Modals() {
    static ModalRuns runs;
    return runs;
}

// What a record holds, to see whether it changed: the settings as their file has them; the
// options by their fields, since their file scrambles the texts anew at every write.
// Taken at every idle event: written into a buffer that grows as a vector does. wx's
// memory stream reallocates at nearly every write, and the settings are written a byte at a time
// (opening an edit dialog spent a sixth of its processor here).
std::string Held(const CSettings& settings) {
    zbin::ByteOutputStream out(4096);
    settings.Save(out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string Held(const COptions& o) {
    std::string held;
    const auto add = [&held](const void* p, size_t n) { held.append(static_cast<const char*>(p), n); };
    add(&o.lock, sizeof o.lock);
    add(&o.lockLevel, sizeof o.lockLevel);
    add(o.password, sizeof o.password);
    add(&o.advanced, sizeof o.advanced);
    add(&o.advancedLevel, sizeof o.advancedLevel);
    add(o.code, sizeof o.code);
    return held;
}

// The signal handler only writes the signal into a pipe; a thread waiting on the pipe hands it
// to the event loop, which ends the program as File > Exit does.
std::atomic<int> signalWrite{-1};
int signalRead = -1;
std::thread signalWaiter;

void WriteSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    const int fd = signalWrite.load();
    if (fd >= 0) {
        const ssize_t written = write(fd, &byte, 1);
        (void)written;
    }
    errno = saved;
}

void WaitForSignals(int fd) {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = read(fd, &byte, 1);
        if (got == 1) {
            if (wxTheApp) wxTheApp->CallAfter([] { static_cast<ZendalApp*>(wxTheApp)->EndAsExit(); });
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        return;   // the write end closed: the program ends
    }
}

void StopWaitingForSignals() {
    const int fd = signalWrite.exchange(-1);
    if (fd < 0) return;
    close(fd);
    if (signalWaiter.joinable()) signalWaiter.join();
    close(signalRead);
    signalRead = -1;
}

// The full path a message names, so the user finds the file wherever the program was started.
wxString FullPath(const char* name) {
    wxFileName path(name);
    path.MakeAbsolute();
    return path.GetFullPath();
}

wxFrame* PlainMainFrame(wxWindowID id, const wxString& title, const wxSize& size, long style) {
    return new wxFrame(nullptr, id, title, wxDefaultPosition, size, style);
}
}  // namespace

void ZendalApp::SetMainFrameFactory(MainFrameFactory factory) { Factory() = std::move(factory); }

ZendalApp::ZendalApp() {
    // A page taller than its dialog shows its scroll bar, not only while it scrolls; the user's
    // own choice in the environment stands. Read by GTK as it starts, after this.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    native::DrawInOwnMemory();
    onlineFlag = 0;
    logFlag = 0;
    InstalledVendor().LoadOrCreate();
    vendorId = InstalledVendor().vendorId;
    SetCurrentVendorId(vendorId);
    DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    options.LoadOrCreate(&optionsKept);
    settings.Assign(CSettings::FactoryDefaults());
    settings.LoadOrCreate(&settingsKept);
    onlineFlag = settings.startOffline == 0 ? 1 : 0;
    // What is on disk now: only a change is written again.
    m_settingsTried = Held(settings);
    m_optionsTried = Held(options);
    Bind(wxEVT_IDLE, &ZendalApp::OnIdle, this);
    m_endRetry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ContinueEnd(); });
}

ZendalApp::~ZendalApp() {
    // At program end wx has already deleted the active log target.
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
        wxLogNull quiet;  // wx's own file and image messages would repeat ours
        ok = image.LoadFile(SplashFileForLevel(level), wxBITMAP_TYPE_PNG);
    }
    if (ok) return wxBitmap(image);
    wxLogError("Can't load splash image");
    return wxBitmap();
}

bool ZendalApp::CheckSingleInstance() {
    // A lock the system drops when the holder ends, however it ends: nothing stale to clear and
    // no file to write and flush at every start. It belongs in the user's runtime folder (the
    // base-directory rules ignore a relative one); without one, in the working folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const wxString folder = runtime && runtime[0] == '/' ? wxString::FromUTF8(runtime) : wxGetCwd();
    const wxString path = wxFileName(folder, wxString::Format("Zendal-%s", wxGetUserId())).GetFullPath();
    const int fd = open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        wxLogError("Another program instance is already running, aborting.");
        return false;
    }
    // A folder that cannot take the lock file does not keep the program from starting.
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
    return native::AddScreenStyle(kCss);
#else
    return false;
#endif
}

void SettleStyles(wxWindow* window) {
    native::AddStyleClass(window, ZENDAL_SETTLING_CLASS);
}

bool ZendalApp::OnInit() {
    native::KeepDrawingChoiceToItself();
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
        m_splash = new wxSplashScreen(splashBitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 1000, nullptr,
                                      wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP);
        Yield();
    }

    const MainFrameFactory make = Factory() ? Factory() : MainFrameFactory(PlainMainFrame);
    wxFrame* frame = make(kMainFrameId, _("ZENDAL"), kMainFrameSize, kMainFrameStyle);
    if (!frame) return false;
    SetTopWindow(frame);
    frame->Show(true);
    m_noticeDue = StartNotice();

    StartLog();

    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    m_help = new wxHelpController;
    // The manual is opened by the Help command with the desktop's viewer; this controller cannot
    // take a PDF here, so its failure goes to the log file instead of a box at every start.
    if (!m_help->Initialize(kManual)) ZLogWriteText("Cannot initialize the help system, aborting.");
    static bool watching = false;
    if (!watching) Modals().Register();
    watching = true;
    EndOnSignals();
    return true;
}

void ZendalApp::EndOnSignals() {
    if (signalWrite.load() >= 0) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    signalRead = fds[0];
    signalWrite = fds[1];
    signalWaiter = std::thread(WaitForSignals, fds[0]);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction handle {};
        handle.sa_handler = WriteSignal;
        sigemptyset(&handle.sa_mask);
        handle.sa_flags = SA_RESTART;
        sigaction(signal, &handle, nullptr);
    }
}

void ZendalApp::EndAsExit() {
    m_ending = true;
    ContinueEnd();
}

void ZendalApp::ContinueEnd() {
    if (!m_ending) return;
    // Closing the main window under a modal run would pull it from under that run's caller. A
    // run another hook answered never told its end: only dialogs still listed are ended.
    bool modal = false;
    for (auto it = Modals().running.rbegin(); it != Modals().running.rend(); ++it)
        if (std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), *it) != wxTopLevelWindows.end() &&
            (*it)->IsModal()) {
            (*it)->EndModal(wxID_CANCEL);
            modal = true;
        }
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (modal || (active && active != GetMainLoop())) {
        // Checked again once the runs on the stack have had a turn to return.
        if (!m_endRetry.IsRunning()) m_endRetry.StartOnce(20);
        return;
    }
    m_endRetry.Stop();
    wxWindow* top = GetTopWindow();
    if (top && !top->IsBeingDeleted()) top->Close(true);
}

bool ZendalApp::WriteChangedFiles() {
    const std::string s = Held(settings), o = Held(options);
    if (s != m_settingsTried) {
        m_settingsTried = s;
        m_settingsOnDisk = settings.SaveFile(CSettings::kFileName);
        m_settingsFailure = m_settingsOnDisk ? wxString() : zfile::WriteFailure(FullPath(CSettings::kFileName));
        if (!m_settingsOnDisk) ZLogWriteText("Could not write " + m_settingsFailure);
    }
    if (o != m_optionsTried) {
        m_optionsTried = o;
        m_optionsOnDisk = options.SaveFile(COptions::kFileName);
        m_optionsFailure = m_optionsOnDisk ? wxString() : zfile::WriteFailure(FullPath(COptions::kFileName));
        if (!m_optionsOnDisk) ZLogWriteText("Could not write " + m_optionsFailure);
    }
    return m_settingsOnDisk && m_optionsOnDisk;
}

wxString ZendalApp::UntoldWriteFailures() {
    wxString untold;
    if (!m_settingsOnDisk && m_settingsTold != m_settingsTried) {
        untold << m_settingsFailure << "\n";
        m_settingsTold = m_settingsTried;
    }
    if (!m_optionsOnDisk && m_optionsTold != m_optionsTried) {
        untold << m_optionsFailure << "\n";
        m_optionsTold = m_optionsTried;
    }
    return untold;
}

wxString ZendalApp::StartNotice() const {
    const auto where = [](const zfile::KeptAside& kept) {
        return kept.keptAs.empty() ? "It could not be moved aside: " + kept.failure + "."
                                   : "The old file is kept as " + kept.keptAs + ".";
    };
    wxString notice;
    if (optionsKept)
        notice << COptions::kFileName << " could not be used. The lock and the advanced mode were reset: lock off, "
               << "user mode.\nNothing from it was sent to the units.\n" << where(optionsKept);
    if (settingsKept) {
        if (!notice.empty()) notice << "\n\n";
        notice << CSettings::kFileName << " could not be used. The settings were reset to the factory defaults.\n"
               << where(settingsKept);
    }
    return notice;
}

void ZendalApp::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // Whatever the user accepted is on disk by the next pause, so no way of ending loses it.
    WriteChangedFiles();
    // The start's notice once the main loop runs: a box shown inside a yield (the network scan's
    // progress yields as it starts) would take no clicks until that yield ends.
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (m_noticeDue.empty() || !active || active->IsYielding()) return;
    const wxString notice = std::exchange(m_noticeDue, wxString());
    // The splash stays on top: it would stand over the box.
    if (m_splash) m_splash->Close(true);
    Services().Message(notice, "ZENDAL", IServices::IconWarning);
}

int ZendalApp::OnExit() {
    StopWaitingForSignals();
    // What the user set in this run is lost when these writes fail: say so rather than exit quietly.
    // A failure the user was told of while the program ran is not repeated for the same content.
    wxString unwritten;
    if (!settings.SaveFile(CSettings::kFileName) && Held(settings) != m_settingsTold)
        unwritten << zfile::WriteFailure(FullPath(CSettings::kFileName)) << "\n";
    if (!options.SaveFile(COptions::kFileName) && Held(options) != m_optionsTold)
        unwritten << zfile::WriteFailure(FullPath(COptions::kFileName)) << "\n";
    if (!unwritten.empty()) {
        ZLogWriteText("Could not write " + unwritten.BeforeLast('\n'));
        Services().Message("These files could not be written:\n" + unwritten, "ZENDAL", IServices::IconError);
    }
    if (m_instanceLock >= 0) close(m_instanceLock);
    m_instanceLock = -1;
    delete m_help;
    m_help = nullptr;
    // The printer data belongs to wx: gone before it is.
    GetPrintOptions().Release();
    return 0;
}

void ZendalApp::LogInfo(const wxString& text, unsigned number) { ::LogInfo(text, number); }

void ZendalApp::LogError(const wxString& text, unsigned number) { ::LogError(text, number); }
