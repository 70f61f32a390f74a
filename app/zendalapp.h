// SPDX-License-Identifier: MIT
// The program's application object: loads vendor record, device types, options and settings
// before any window exists, refuses a second instance, shows the main frame behind a splash
// picture, opens the optional log file, and writes settings and options back at exit.
#pragma once
#include <cstdint>
#include <functional>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <string>
#include <vector>
#include "app/settings.h"
#include "model/files/options.h"
#include "model/files/vendors.h"

class wxHelpControllerBase;
class wxLogChain;

class ZendalApp : public wxApp {
public:
    static constexpr wxWindowID kMainFrameId = 10000;
    static const wxSize kMainFrameSize;
    static const long kMainFrameStyle;

    // Creates the main window (no parent) with the given id, title, size and style and builds its
    // controls; installed by the main frame's code. Without one a plain top-level frame is shown.
    using MainFrameFactory =
        std::function<wxFrame*(wxWindowID id, const wxString& title, const wxSize& size, long style)>;
    static void SetMainFrameFactory(MainFrameFactory factory);

    uint8_t onlineFlag = 0;
    uint8_t logFlag = 0;
    int32_t vendorId = 0;
    int32_t daemonPid = 0;
    COptions options;
    CSettings settings;
    // The options and settings files the start could not use, kept aside for the user.
    zfile::KeptAside optionsKept, settingsKept;

    ZendalApp();
    ~ZendalApp() override;
    bool OnInit() override;
    int OnExit() override;

    // False (after logging the refusal) when another instance of this user holds the name.
    bool CheckSingleInstance();
    // Sets the log flag and starts the file log when "zendallog.txt" exists; wx log messages
    // then go to the file as well as to the previous log target.
    void StartLog();
    static wxString SplashFileForLevel(int32_t advancedLevel);
    // The splash picture of the level; an empty bitmap and the one error "Can't load splash image"
    // when it cannot be read.
    static wxBitmap LoadSplash(int32_t advancedLevel);

    // Lines of the optional log file; safe from any thread. The number is reduced to a byte.
    static void LogInfo(const wxString& text, unsigned number);
    static void LogError(const wxString& text, unsigned number);

    CVendors& vendor() { return InstalledVendor(); }
    // Idle and update-UI events go only to the windows that ask for them (the extra styles
    // wxWS_EX_PROCESS_IDLE and wxWS_EX_PROCESS_UI_UPDATES): every incoming device event would
    // otherwise walk every window's handlers. Called at start, before any window exists.
    static void LimitIdleEvents();
    // A field or button given its font after it was made takes it at once instead of through
    // the theme's fade (GTK 3); so does every style change inside a window given `SettleStyles`.
    // False where GTK has no such fade or the style was refused.
    static bool KeepFontsStill();

    // A terminate, interrupt or hang-up signal ends the program as File > Exit does, from the
    // event loop. A signal this process was started ignoring (nohup) stays ignored.
    void EndOnSignals();
    // Ends the modal runs on the stack, then closes the main window once the main loop runs.
    void EndAsExit();
    // Writes the settings and options files when what they hold differs from what was last
    // written; each change is tried once, a failure logged. True when both are on disk.
    bool WriteChangedFiles();
    // The files not on disk whose failure the user has not been told of yet, "PATH: REASON" one
    // a line; from now on they count as told, and the exit does not repeat them.
    wxString UntoldWriteFailures();
    // What the user is told once the main window shows of the files the start kept aside; empty
    // when it kept none.
    wxString StartNotice() const;

private:
    void OnIdle(wxIdleEvent& event);
    void ContinueEnd();

    bool m_ending = false;
    wxTimer m_endRetry;
    std::string m_settingsTried, m_optionsTried;   // what was last written, or last tried
    bool m_settingsOnDisk = true, m_optionsOnDisk = true;
    wxString m_settingsFailure, m_optionsFailure;  // why the last try failed
    std::string m_settingsTold, m_optionsTold;     // what the user was told could not be written

    wxString m_noticeDue;                 // the start's notice, until the main loop shows it
    wxWeakRef<wxFrame> m_splash;           // the splash picture while it shows

    int m_instanceLock = -1;   // descriptor holding the lock of the running instance
    wxHelpControllerBase* m_help = nullptr;
    wxLogChain* m_logChain = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ZendalApp);
    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(ZendalApp);
