// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "tests/support/fake_services.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <wx/image.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include "app/zendalapp.h"
#include "model/families/devicedata.h"
#include "model/node/devicetypes.h"
#include "model/zlog.h"
#include "tests/model/files/scratchdir.h"

// Checks how the application object starts, logs, saves and ends, mostly by building a ZendalApp
// inside the test program and once by spawning the built executable. The AppObject fixture moves
// each of its tests into a scratch folder, where the constructor reads or creates data files by
// relative name. A test therefore puts its input files in place first, then constructs an
// AppUnderTest, acts on it, and compares files, messages or log lines. The wx global application,
// the active log target, the environment and the current vendor id are shared by the whole run, so
// whatever changes them puts them back.
extern char** environ;

namespace {

// Returns the file's lines without their newlines. A file that cannot be opened gives an empty
// vector, which lets the polling in ProgramStartsAndLogs call it at any moment.
std::vector<std::string> Lines(const char* path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// The size test comes first because s.size() - tail.size() is unsigned and would wrap around for a
// tail longer than s. Log lines are compared by their end, so the varying text in front does not
// matter.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Keeps error-level messages and drops the other levels. Overriding DoLogRecord without calling
// the base means nothing is shown or passed on.
class RecordingLog : public wxLog {
public:
    std::vector<wxString> errors;
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        if (level == wxLOG_Error) errors.push_back(msg);
    }
};

// Constructing a wx application object makes it the global one; the test program's own
// application stays installed so the rest of the run is unaffected.
class AppUnderTest {
public:
    // saved_ is declared before app_, so the global instance is read before the ZendalApp
    // constructor replaces it. Swapping the two members would save the new object instead.
    AppUnderTest() : saved_(wxApp::GetInstance()), app_(new ZendalApp) { wxApp::SetInstance(saved_); }
    ~AppUnderTest() {
        delete app_;
        // Set again after the delete, because destroying a wx application object may also touch
        // the global pointer.
        wxApp::SetInstance(saved_);
    }
    ZendalApp* operator->() { return app_; }
    ZendalApp& operator*() { return *app_; }
private:
    wxAppConsole* saved_;
    ZendalApp* app_;
};

// Runs in a scratch working directory with its own home and no runtime folder, so the
// single-instance lock is private.
class AppObject : public ScratchDir {
protected:
    void SetUp() override {
        // Must run first: it provides dir_ and the working folder on which the relative paths
        // below depend.
        ScratchDir::SetUp();
        const char* home = std::getenv("HOME");
        oldHome_ = home ? home : "";
        // Remembers unset apart from empty, since getenv gives null for the first and "" for the
        // second, and TearDown has to restore the right one.
        hadHome_ = home != nullptr;
        ::setenv("HOME", dir_.c_str(), 1);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        oldRuntime_ = runtime ? runtime : "";
        hadRuntime_ = runtime != nullptr;
        ::unsetenv("XDG_RUNTIME_DIR");
        ASSERT_EQ(::mkdir("Resources", 0755), 0);
    }
    void TearDown() override {
        // Ends logging before the scratch folder is given up, including when a failed ASSERT left
        // a test before its own ZLogStop.
        ZLogStop();
        if (hadHome_) ::setenv("HOME", oldHome_.c_str(), 1);
        else ::unsetenv("HOME");
        // A variable that was unset before the test is not cleared here, so a test that sets it
        // has to unset it itself.
        if (hadRuntime_) ::setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        ScratchDir::TearDown();
    }
    std::string oldHome_, oldRuntime_;
    bool hadHome_ = false, hadRuntime_ = false;
};

// With an empty Resources folder and no other files, the constructor has to fall back on built-in
// values and write all three files. The exact sizes pin the binary layouts: 148, 202 and 790
// bytes.
TEST_F(AppObject, ConstructorLoadsOrCreatesEveryFile) {
    AppUnderTest app;
    EXPECT_EQ(ReadAll("Resources/vdrdt.001").size(), 148u);
    EXPECT_EQ(ReadAll("Zendalapp.opt").size(), 202u);
    const std::vector<uint8_t> set = ReadAll("Zendalapp.set");
    ASSERT_EQ(set.size(), 790u);
    EXPECT_EQ(set[423], 1);                 // start offline
    EXPECT_EQ(app->onlineFlag, 0);
    EXPECT_EQ(app->logFlag, 0);
    EXPECT_EQ(app->vendorId, BuiltInVendorId());
    EXPECT_EQ(CurrentVendorId(), BuiltInVendorId());
    // Passwords 1 to 3 start as the vendor's codes of the same number. Password 0 is not among
    // them.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(app->options.GetPassword(n), app->vendor().GetCode(n));
    EXPECT_EQ(app->options.lockLevel, 3);
    // The defaults array goes by position and GetName by device type, so type 64 is found at index
    // 23.
    EXPECT_EQ(DeviceTypeTable::GetName(64), wxString::FromUTF8(DeviceTypeDefaults[23].name));
}

TEST_F(AppObject, InstalledFilesDecideVendorAndFirstMode) {
    // The files have to exist before AppUnderTest is built, because the constructor is what reads
    // them. Each code is padded with blanks to 12 characters.
    ASSERT_TRUE(CVendors(6, "v-code-1    ", "v-code-2    ", "v-code-3    ").SaveFile("Resources/vdrdt.001"));
    CSettings s = CSettings::FactoryDefaults();
    // onlineFlag is the inverse of this setting: 0 here gives 1 below, while the factory value 1
    // gave 0 in the previous test.
    s.startOffline = 0;
    ASSERT_TRUE(s.SaveFile("Zendalapp.set"));
    {
        AppUnderTest app;
        EXPECT_EQ(app->vendorId, 6);
        EXPECT_EQ(CurrentVendorId(), 6);
        EXPECT_EQ(app->onlineFlag, 1);
        EXPECT_EQ(app->options.GetPassword(2), "v-code-2    ");
    }
    // The current vendor id is global and outlives the app, so 6 would otherwise leak into later
    // tests.
    SetCurrentVendorId(BuiltInVendorId());
}

TEST_F(AppObject, LogFileIsTruncatedAndStarted) {
    // An existing log file is what switches logging on; its two old lines must be gone afterwards.
    WriteAll("zendallog.txt", {'o', 'l', 'd', '\n', 'x', '\n'});
    RecordingLog* previous = new RecordingLog;
    // Installed before StartLog, so that the file target finds it as the previous target and can
    // pass messages on to it.
    wxLog* old = wxLog::SetActiveTarget(previous);
    const bool logging = wxLog::EnableLogging(true);
    {
        AppUnderTest app;
        app->StartLog();
        EXPECT_EQ(app->logFlag, 1);
        // The id is logged by its low byte: 300 - 256 = 44, hence "ID44" in the second line, while
        // 5 below stays "ID5".
        ZendalApp::LogInfo("hello", 300);
        ZendalApp::LogError("bad", 5);
        wxLogError("toolkit says no");
        ZLogStop();
    }
    wxLog::EnableLogging(logging);
    EXPECT_EQ(wxLog::GetActiveTarget(), previous);  // the file target is gone with the app
    // The old target goes back before previous is deleted, or wx would keep a dangling pointer as
    // its active target.
    wxLog::SetActiveTarget(old);
    // One error, not two: wxLogError reaches the previous target, whereas ZendalApp::LogError
    // writes to the log file without raising a wx error.
    ASSERT_EQ(previous->errors.size(), 1u);         // and the previous target still got it
    delete previous;
    const std::vector<std::string> lines = Lines("zendallog.txt");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(EndsWith(lines[0], ": log started")) << lines[0];
    EXPECT_TRUE(EndsWith(lines[1], ": ID44 - vscpd :hello")) << lines[1];
    EXPECT_TRUE(EndsWith(lines[2], ": ID5 - ERROR :bad")) << lines[2];
    EXPECT_TRUE(EndsWith(lines[3], ": toolkit says no")) << lines[3];
}

// Without the file, StartLog leaves logFlag at 0, and a later LogError must not create it.
TEST_F(AppObject, NoLogFileMeansNoLogging) {
    AppUnderTest app;
    app->StartLog();
    EXPECT_EQ(app->logFlag, 0);
    ZendalApp::LogError("bad", 5);
    EXPECT_FALSE(Exists("zendallog.txt"));
}

TEST_F(AppObject, ExitReportsAFileItCouldNotWrite) {
    // Declared outside the block so that it outlives the app and its recorded messages can be read
    // after the exit.
    FakeServices services;
    {
        AppUnderTest app;
        // The constructor has already written this file, so it has to go before a folder can take
        // its name.
        wxRemoveFile("Zendalapp.set");
        ASSERT_TRUE(wxMkdir("Zendalapp.set"));  // nothing can be renamed over a folder
        EXPECT_EQ(app->OnExit(), 0);
    }
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].text.Contains("Zendalapp.set"));
    EXPECT_FALSE(services.messages[0].text.Contains("Zendalapp.opt"));
    // One failed file must not stop the other: the options are still written and load again.
    COptions o;
    EXPECT_TRUE(o.LoadFile("Zendalapp.opt"));
    wxRmdir("Zendalapp.set");
}

// A change a file cannot keep is told while the program runs, once; the exit repeats it only for
// what changed since.
TEST_F(AppObject, AFileThatCannotBeWrittenIsToldOnce) {
    FakeServices services;
    const wxString set = wxString(dir_) + "/Zendalapp.set";
    {
        AppUnderTest app;
        // Nothing has changed since the constructor wrote the files, so this succeeds and leaves
        // nothing to tell.
        EXPECT_TRUE(app->WriteChangedFiles());
        EXPECT_TRUE(app->UntoldWriteFailures().empty());
        wxRemoveFile("Zendalapp.set");
        ASSERT_TRUE(wxMkdir("Zendalapp.set"));  // nothing can be renamed over a folder
        app->settings.groupLink = 1;
        EXPECT_FALSE(app->WriteChangedFiles());
        // Reading the failures also marks them as told, so the result is kept in a variable and
        // the next call returns an empty string.
        const wxString untold = app->UntoldWriteFailures();
        EXPECT_TRUE(untold.StartsWith(set + ": ")) << untold;
        EXPECT_FALSE(untold.Contains("Zendalapp.opt"));
        EXPECT_TRUE(app->UntoldWriteFailures().empty()) << "told twice";
        // Nothing new: tried once, not told again.
        EXPECT_FALSE(app->WriteChangedFiles());
        EXPECT_TRUE(app->UntoldWriteFailures().empty());
        // The failure was already told and the value is still 1, so this exit stays silent.
        // Setting groupLink to 0 afterwards is a new change, which gives the single message
        // counted below.
        EXPECT_EQ(app->OnExit(), 0);
        EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
        // Changed again after it was told: the exit says so.
        app->settings.groupLink = 0;
        EXPECT_EQ(app->OnExit(), 0);
    }
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].text.Contains(set + ": ")) << services.messages[0].text;
    wxRmdir("Zendalapp.set");
}

// Files the start could not use are kept aside, their defaults written, and the user is told of
// both at once, with where the old files are; the next start has nothing to tell.
TEST_F(AppObject, DamagedFilesAreKeptAsideAndTold) {
    ASSERT_TRUE(CVendors(6, "v-code-1    ", "v-code-2    ", "v-code-3    ").SaveFile("Resources/vdrdt.001"));
    COptions shipped = COptions::BuiltInDefaults();
    ASSERT_TRUE(shipped.SaveFile("Zendalapp.opt"));
    std::vector<uint8_t> options = ReadAll("Zendalapp.opt");
    // These flags hold 0 or 1, so a 2 makes the file unusable although its length is still right.
    // The settings file is damaged the other way, by cutting it from 790 to 600 bytes.
    options[0] = 2;    // lock flag
    options[53] = 2;   // advanced flag
    WriteAll("Zendalapp.opt", options);
    CSettings mine = CSettings::FactoryDefaults();
    mine.groups.SetName(1, "Stage L");
    ASSERT_TRUE(mine.SaveFile("Zendalapp.set"));
    std::vector<uint8_t> settings = ReadAll("Zendalapp.set");
    settings.resize(600);
    WriteAll("Zendalapp.set", settings);
    {
        AppUnderTest app;
        EXPECT_EQ(app->options.lock, 0);
        EXPECT_EQ(app->options.advanced, 0);
        EXPECT_EQ(app->options.lockLevel, 3);
        // The reset options take their passwords from the vendor file, which is intact, and not
        // from the built-in vendor.
        EXPECT_EQ(app->options.GetPassword(2), "v-code-2    ");
        EXPECT_EQ(app->settings.GetGroupName(1), "Group 1");
        // The copy kept aside must match the damaged bytes exactly, so nothing the user had is
        // lost.
        EXPECT_EQ(ReadAll("Zendalapp.opt.damaged"), options);
        EXPECT_EQ(ReadAll("Zendalapp.set.damaged"), settings);
        const wxString notice = app->StartNotice();
        EXPECT_TRUE(notice.StartsWith("Zendalapp.opt could not be used.")) << notice;
        EXPECT_TRUE(notice.Contains("lock off, user mode")) << notice;
        EXPECT_TRUE(notice.Contains("kept as " + wxString(dir_) + "/Zendalapp.opt.damaged.")) << notice;
        EXPECT_TRUE(notice.Contains("\n\nZendalapp.set could not be used. The settings were reset")) << notice;
        EXPECT_TRUE(notice.Contains("kept as " + wxString(dir_) + "/Zendalapp.set.damaged.")) << notice;
    }
    // Built after the first app is destroyed. It loads the defaults written by that start, so its
    // notice must be empty.
    AppUnderTest next;
    EXPECT_TRUE(next->StartNotice().empty()) << next->StartNotice();
    SetCurrentVendorId(BuiltInVendorId());
}

TEST_F(AppObject, ExitWritesSettingsAndOptions) {
    {
        AppUnderTest app;
        app->settings.groupLink = 1;
        app->settings.groups.SetName(3, "Balcony");
        app->options.SetPassword(0, "user");
        app->options.lock = 1;
        EXPECT_EQ(app->OnExit(), 0);
    }
    CSettings s;
    ASSERT_TRUE(s.LoadFile("Zendalapp.set"));
    EXPECT_EQ(s.groupLink, 1);
    EXPECT_EQ(s.GetGroupName(3), "Balcony");
    COptions o;
    ASSERT_TRUE(o.LoadFile("Zendalapp.opt"));
    EXPECT_EQ(o.lock, 1);
    // A password is stored padded to 12 characters: "user" comes back with eight blanks.
    EXPECT_EQ(o.GetPassword(0), "user        ");
    // This file holds the passwords, so its owner alone may read or write it.
    EXPECT_EQ(Mode("Zendalapp.opt"), 0600u);
}

// The extension is 101 plus the level, capped at 103, so levels 2 and 3 share a picture.
TEST(AppSplash, PictureFollowsAdvancedLevel) {
    EXPECT_EQ(ZendalApp::SplashFileForLevel(0), "./Resources/splzndal.101");
    EXPECT_EQ(ZendalApp::SplashFileForLevel(1), "./Resources/splzndal.102");
    EXPECT_EQ(ZendalApp::SplashFileForLevel(2), "./Resources/splzndal.103");
    EXPECT_EQ(ZendalApp::SplashFileForLevel(3), "./Resources/splzndal.103");
}

TEST(AppSplash, BuildInstallsLoadablePictures) {
    // The guard avoids registering the handler twice when several tests run; wx owns the added
    // one. The type is passed explicitly because the extensions do not say PNG.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    for (const char* n : {"101", "102", "103"}) {
        const wxString path = wxString(ZENDAL_BINARY_DIR) + "/bin/Resources/splzndal." + n;
        wxImage img;
        ASSERT_TRUE(img.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
        EXPECT_GT(img.GetWidth(), 100);
    }
}

TEST_F(AppObject, SplashFailureIsOneError) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    {
        LogCapture log;
        // The scratch Resources folder has no pictures yet. The missing file must give this one
        // message, without further errors from the toolkit beside it.
        EXPECT_FALSE(ZendalApp::LoadSplash(1).IsOk());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], "Can't load splash image");
    }
    WriteAll("Resources/splzndal.102", ReadAll((std::string(ZENDAL_BINARY_DIR) + "/bin/Resources/splzndal.102").c_str()));
    LogCapture log;
    EXPECT_TRUE(ZendalApp::LoadSplash(1).IsOk());
    EXPECT_TRUE(log.messages.empty());
}

// The single-instance lock: in the user's runtime folder when there is one (an absolute path),
// else in the working folder; never in the home folder.
TEST_F(AppObject, InstanceLockGoesToTheRuntimeFolderElseTheWorkingFolder) {
    const std::string name = "Zendal-" + wxGetUserId().ToStdString();
    ASSERT_EQ(::mkdir("run", 0700), 0);
    // Four cases: an absolute folder is used, while an unset, a relative and an empty value each
    // fall back to the working folder. "run" does exist, so the third case fails for being
    // relative and not for being absent.
    const struct {
        bool set;
        std::string runtime;
        std::string lock;   // where the lock is made, relative to the working folder
    } cases[] = {{true, dir_ + "/run", "run/" + name}, {false, "", name}, {true, "run", name}, {true, "", name}};
    for (const auto& c : cases) {
        if (c.set) ::setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        ::unlink(name.c_str());
        ::unlink(("run/" + name).c_str());
        // Built anew each round, after both possible lock files were unlinked, so a lock found
        // below was made by this round's check.
        AppUnderTest app;
        EXPECT_TRUE(app->CheckSingleInstance());
        EXPECT_TRUE(wxFileName::FileExists(c.lock)) << c.set << " '" << c.runtime << "'";
        const std::string other = c.lock == name ? "run/" + name : name;
        EXPECT_FALSE(wxFileName::FileExists(other)) << c.set << " '" << c.runtime << "'";
    }
    ::unsetenv("XDG_RUNTIME_DIR");
}

// The program itself: started in an empty folder with a log file present, it creates its files,
// truncates the log and writes "log started" first; while it runs, a second instance is refused.
TEST_F(AppObject, ProgramStartsAndLogs) {
    const std::string bin = std::string(ZENDAL_BINARY_DIR) + "/bin/zendal";
    WriteAll("zendallog.txt", {'j', 'u', 'n', 'k', '\n'});
    for (const char* n : {"101", "102", "103"}) {
        const std::string from = std::string(ZENDAL_BINARY_DIR) + "/bin/Resources/splzndal." + n;
        WriteAll((std::string("Resources/splzndal.") + n).c_str(), ReadAll(from.c_str()));
    }
    char* argv[] = {const_cast<char*>(bin.c_str()), nullptr};
    pid_t pid = 0;
    // The child inherits the working folder, the scratch HOME and the missing runtime folder, so
    // it uses the same lock file as the second instance below.
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv, environ), 0);
    bool started = false;
    // Polls for up to 20 seconds (200 times 100 ms) until both the first line and the help
    // message, which comes later in the start, are in the log.
    for (int i = 0; i < 200 && !started; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::vector<std::string> lines = Lines("zendallog.txt");
        started = !lines.empty() && EndsWith(lines[0], "log started") &&
                  std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
                      return EndsWith(l, ": Cannot initialize the help system, aborting.");
                  });
    }
    int status = 0;
    // With WNOHANG, 0 means the child has not ended. From the spawn to the kill, results are
    // stored and checked later, since an ASSERT failing here would return and leave the program
    // running.
    const bool stillRunning = ::waitpid(pid, &status, WNOHANG) == 0;

    RecordingLog* log = new RecordingLog;
    wxLog* old = wxLog::SetActiveTarget(log);
    const bool logging = wxLog::EnableLogging(true);
    bool secondAllowed = true;
    {
        AppUnderTest second;
        secondAllowed = second->CheckSingleInstance();
    }
    wxLog::EnableLogging(logging);
    wxLog::SetActiveTarget(old);
    // Copied out because the target that holds them is deleted next.
    const std::vector<wxString> errors = log->errors;
    delete log;

    ::kill(pid, SIGTERM);
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(started);
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(secondAllowed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Another program instance is already running, aborting.");
    const std::vector<std::string> lines = Lines("zendallog.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(EndsWith(lines[0], ": log started")) << lines[0];
    for (const std::string& l : lines) EXPECT_EQ(l.find("junk"), std::string::npos);
    EXPECT_EQ(ReadAll("Zendalapp.set").size(), 790u);
    EXPECT_EQ(ReadAll("Zendalapp.opt").size(), 202u);
    EXPECT_EQ(ReadAll("Resources/vdrdt.001").size(), 148u);
}

// The program names no family class for some families (processors until their windows exist):
// their data files must still be readable, so every built-in family's empty data is there.
TEST(ProgramLink, EveryBuiltInFamilyCreatesItsEmptyData) {
    for (int type : {0, 7, 32, 42, 64, 65, 260}) {
        // A null here means that no creator for this type made it into the program, and the
        // message names the type.
        std::unique_ptr<CDeviceData> d(CreateEmptyDeviceData(type));
        ASSERT_NE(d, nullptr) << type;
        EXPECT_EQ(d->GetType(), type);
    }
}

}  // namespace
