// SPDX-License-Identifier: MIT
// The program ended from outside, as a terminal or a service manager ends it: whatever the user
// accepted is in its files, and the lock the user set stays on the units at the next start.
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "app/settings.h"
#include "model/files/options.h"
#include "model/files/vendors.h"
#include "tests/support/devsim_process.h"
#include "tests/support/free_port.h"

// Named: the test files are compiled in batches, whose unnamed namespaces are one.
namespace program_end {

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A running copy of the program, killed with the test whatever happens.
class Program {
public:
    // Started through `launcher` (a command that runs the one after it) where one is given.
    Program(const std::string& folder, const std::string& exe, const std::string& port, int devices,
            const std::string& launcher = {})
        : m_folder(folder) {
        fs::remove(folder + "/output.txt");   // an earlier run's words are not this one's
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            const int out = open((folder + "/output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            // Beside a Zendal of the user's: a daemon port, a lock and a log-in file of its own.
            setenv("ZENDAL_VSCPD_PORT", port.c_str(), 1);
            setenv("HOME", folder.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
            setenv("ZENDAL_PROBE_DEVICES", std::to_string(devices).c_str(), 1);
            if (!launcher.empty()) execl(launcher.c_str(), launcher.c_str(), exe.c_str(), nullptr);
            else execl(exe.c_str(), exe.c_str(), nullptr);
            _exit(127);
        }
    }
    ~Program() {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::string Output() const { return ReadWhole(m_folder + "/output.txt"); }
    bool Signal(int signal) const { return kill(m_pid, signal) == 0; }
    // Waits until it has ended; its wait status.
    int Ended(double seconds) {
        int status = -1;
        m_ended = WaitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, seconds);
        return m_ended ? status : -1;
    }

private:
    std::string m_folder;
    pid_t m_pid = -1;
    bool m_ended = false;
};

class ProgramEnd : public ::testing::Test {
protected:
    // Whether a probe has said `what`, or that it is stuck; the simulator's output is read as it
    // comes, since a full pipe would stall the simulator.
    static bool SaidOrStuck(Program& probe, DevsimProcess& sim, const char* what) {
        sim.Output();
        const std::string out = probe.Output();
        return out.find(what) != std::string::npos || out.find("stuck: ") != std::string::npos;
    }

    std::string folder;
    std::string port = std::to_string(testsupport::FreeLoopbackPort());
    CSettings startSettings = CSettings::FactoryDefaults();

    void SetUp() override {
        folder = std::string(ZENDAL_BINARY_DIR) + "/tests/app/end-" + std::to_string(getpid());
        fs::remove_all(folder);
        fs::create_directories(folder + "/Resources");
        fs::create_directories(folder + "/config");
        const std::string bin = std::string(ZENDAL_BINARY_DIR) + "/bin/";
        for (const char* f : {"zendal", "vscpd", "Resources/splzndal.101", "Resources/splzndal.102",
                              "Resources/splzndal.103"})
            fs::copy_file(bin + f, folder + "/" + f);
        fs::copy_file(ZENDAL_END_PROBE, folder + "/zendal-probe");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }
    // What the program finds at its start: the user's settings and options in advanced mode,
    // where a start under options without a lock used to write every unit's lock off.
    void WriteStartFiles(bool online) {
        startSettings.startOffline = online ? 0 : 1;
        startSettings.deviceCountWarning = 0;
        ASSERT_TRUE(startSettings.SaveFile(wxString(folder + "/" + CSettings::kFileName)));
        COptions options = COptions::BuiltInDefaults();
        options.advanced = 1;
        options.advancedLevel = 3;
        ASSERT_TRUE(options.SaveFile(wxString(folder + "/" + COptions::kFileName)));
    }
    // The files as the next start reads them hold the flipped "Frequency Drag" and the lock.
    void ExpectTheUsersChangeKept() {
        CSettings settings;
        ASSERT_TRUE(settings.LoadFile(wxString(folder + "/" + CSettings::kFileName)));
        EXPECT_NE(settings.frequencyDrag, startSettings.frequencyDrag);
        COptions options;
        ASSERT_TRUE(options.LoadFile(wxString(folder + "/" + COptions::kFileName)));
        EXPECT_EQ(options.lock, 1);
        EXPECT_EQ(options.GetPassword(0), "probe-lock  ");
    }
    std::string Login() const { return folder + "/config/zendal/vscpd.conf"; }
    static bool DaemonOfFolderRuns(const std::string& daemon) {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code e;
            if (fs::read_symlink(entry.path() / "exe", e) == daemon) return true;
        }
        return false;
    }
};

const std::vector<std::string> kUnits = {"1:VORN-P01,name=Main Left", "9:TQ510,name=FOH Proc",
                                         "11:WM6.2,name=Amp Main"};
const int kNodes[] = {1, 9, 11};

// The value a simulated unit holds in page 1 register `reg`; -1 when it does not say.
long Held(DevsimProcess& sim, int node, int reg) {
    sim.Mark();
    if (!sim.Command("get " + std::to_string(node) + " 1 " + std::to_string(reg)) || !sim.WaitFor(")\n", 5))
        return -1;
    char head[64];
    std::snprintf(head, sizeof head, "node %d: page 0x0001 register %d holds ", node, reg);
    const std::string reply = sim.SinceMark();
    const size_t at = reply.find(head);
    return at == std::string::npos ? -1 : std::stol(reply.substr(at + std::strlen(head)));
}

// Ended by each signal in turn, online, each run after a setting was changed and (the first
// time) the units locked by the user: the program ends as File > Exit does (its daemon with it),
// its files hold the change and the lock, and the next start, going online in advanced mode,
// leaves every unit locked at the user's level, writing no lock off.
TEST_F(ProgramEnd, EachSignalKeepsTheSettingsAndTheUnitsLock) {
    ASSERT_NO_FATAL_FAILURE(WriteStartFiles(true));
    std::vector<std::string> args = DevsimProcess::Args(uint16_t(std::stoi(port)), Login(), BuiltInVendorId(), kUnits);
    args.insert(args.begin(), "-v");
    std::unique_ptr<DevsimProcess> sim;
    std::string output;
    uint8_t drag = startSettings.frequencyDrag;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, 0}) {
        SCOPED_TRACE(signal ? strsignal(signal) : "the last start");
        Program probe(folder, folder + "/zendal-probe", port, int(kUnits.size()));
        if (!sim) {
            // The program makes the daemon's log-in file the simulator reads.
            ASSERT_TRUE(WaitFor([&] { return fs::exists(Login()); }, 60)) << probe.Output();
            sim = std::make_unique<DevsimProcess>(args);
            ASSERT_TRUE(sim->Running());
        }
        const size_t from = sim->Output().size();
        const bool first = signal == SIGTERM;
        const auto accepted = [&] {
            output = sim->Output();   // read as it comes: a full pipe would stall the simulator
            if (first)
                for (int node : kNodes)
                    if (output.find("node " + std::to_string(node) + ": write page 1 register 28: 01", from) ==
                        std::string::npos)
                        return false;
            return probe.Output().find("accepted") != std::string::npos;
        };
        ASSERT_TRUE(WaitFor(accepted, 90)) << probe.Output() << output.substr(from);
        drag = drag ? 0 : 1;
        COptions kept;
        ASSERT_TRUE(kept.LoadFile(wxString(folder + "/" + COptions::kFileName)));
        for (int node : kNodes) {
            EXPECT_EQ(Held(*sim, node, 28), 1) << node;
            EXPECT_EQ(Held(*sim, node, 29), kept.lockLevel) << node;
        }
        if (!first) {
            EXPECT_EQ(sim->Output().find("register 28: 00", from), std::string::npos) << output.substr(from);
        }

        ASSERT_TRUE(probe.Signal(signal ? signal : SIGTERM));
        const int status = probe.Ended(30);
        ASSERT_TRUE(WIFEXITED(status)) << status << probe.Output();
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(WaitFor([&] { return !DaemonOfFolderRuns(folder + "/vscpd"); }, 10)) << "its daemon stays";
        CSettings settings;
        ASSERT_TRUE(settings.LoadFile(wxString(folder + "/" + CSettings::kFileName)));
        EXPECT_EQ(settings.frequencyDrag, drag);
        ASSERT_TRUE(kept.LoadFile(wxString(folder + "/" + COptions::kFileName)));
        EXPECT_EQ(kept.lock, 1);
        EXPECT_EQ(kept.GetPassword(0), "probe-lock  ");
    }
}

// Killed outright just after the user accepted the change: the next start has it all the same.
TEST_F(ProgramEnd, AKillLosesNothingAccepted) {
    ASSERT_NO_FATAL_FAILURE(WriteStartFiles(false));
    Program probe(folder, folder + "/zendal-probe", port, 0);
    ASSERT_TRUE(WaitFor([&] { return probe.Output().find("accepted") != std::string::npos; }, 60)) << probe.Output();
    ASSERT_TRUE(probe.Signal(SIGKILL));
    const int status = probe.Ended(30);
    ASSERT_TRUE(WIFSIGNALED(status));
    ExpectTheUsersChangeKept();
}

// Where GTK draws the program's windows: in the program's own memory unless the user's
// environment chose otherwise, and the programs it starts see only the user's choice.
TEST_F(ProgramEnd, WindowsAreDrawnInTheProgramsMemoryUnlessTheUserChoseOtherwise) {
    ASSERT_NO_FATAL_FAILURE(WriteStartFiles(false));
    struct Case {
        const char* users;   // GDK_RENDERING the program starts with; null: none
        const char* drawn;
        const char* leaves;
    };
    for (const Case& c : {Case{nullptr, "drawn in own memory", "GDK_RENDERING unset"},
                          Case{"similar", "drawn in X", "GDK_RENDERING similar"}}) {
        SCOPED_TRACE(c.users ? c.users : "none");
        if (c.users) setenv("GDK_RENDERING", c.users, 1);
        else unsetenv("GDK_RENDERING");
        Program probe(folder, folder + "/zendal-probe", port, 0);
        unsetenv("GDK_RENDERING");
        ASSERT_TRUE(WaitFor([&] { return probe.Output().find("accepted") != std::string::npos; }, 60)) << probe.Output();
        const std::string out = probe.Output();
        EXPECT_NE(out.find(c.drawn), std::string::npos) << out;
        EXPECT_NE(out.find(c.leaves), std::string::npos) << out;
        ASSERT_TRUE(probe.Signal(SIGTERM));
        EXPECT_TRUE(WIFEXITED(probe.Ended(60))) << probe.Output();
    }
}

// Clicks on the MUTE keys of two units that drop every echo and on Edit of one of them, a
// healthy unit beside them: once both are taken offline the main loop is back at its own level
// with no dialog left hidden, and File > Exit, chosen by keyboard, ends the program at once,
// its daemon with it, and its settings written.
TEST_F(ProgramEnd, FileExitEndsTheProgramAfterClicksAmongSilentUnits) {
    ASSERT_NO_FATAL_FAILURE(WriteStartFiles(true));
    fs::copy_file(ZENDAL_WEDGE_PROBE, folder + "/zendal-wedge");
    const std::vector<std::string> units = {"12:64,name=Foyer", "6:65,name=Main Hall", "4:71,name=Sides"};
    std::vector<std::string> args = DevsimProcess::Args(uint16_t(std::stoi(port)), Login(), BuiltInVendorId(), units);
    setenv("ZENDAL_PROBE_SILENT", "12,6", 1);
    Program probe(folder, folder + "/zendal-wedge", port, int(units.size()));
    unsetenv("ZENDAL_PROBE_SILENT");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Login()); }, 60)) << probe.Output();
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    const auto said = [&](const char* what) { return SaidOrStuck(probe, sim, what); };
    ASSERT_TRUE(WaitFor([&] { return said("found"); }, 120)) << probe.Output();
    ASSERT_EQ(probe.Output().find("stuck: "), std::string::npos) << probe.Output();
    for (const char* line : {"echo 12 drop", "echo 6 drop"}) ASSERT_TRUE(sim.Command(line));
    sim.Mark();
    ASSERT_TRUE(sim.Command("list"));
    for (int unit = 0; unit < 2; ++unit) ASSERT_TRUE(sim.WaitFor("drops echoes", 10)) << sim.SinceMark();
    std::ofstream(folder + "/go").put('\n');

    ASSERT_TRUE(WaitFor([&] { return said("at rest"); }, 150)) << probe.Output();
    ASSERT_EQ(probe.Output().find("stuck: "), std::string::npos) << probe.Output();
    const auto exitChosen = std::chrono::steady_clock::now();
    const int status = probe.Ended(30);
    ASSERT_TRUE(WIFEXITED(status)) << "File > Exit did not end the program\n" << probe.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << probe.Output();
    RecordProperty("ended_after_ms", int(1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                                               exitChosen).count()));
    EXPECT_TRUE(WaitFor([&] { return !DaemonOfFolderRuns(folder + "/vscpd"); }, 10)) << "its daemon stays";
    CSettings settings;
    ASSERT_TRUE(settings.LoadFile(wxString(folder + "/" + CSettings::kFileName)));
    EXPECT_NE(settings.frequencyDrag, startSettings.frequencyDrag) << "the settings were not written";
}

// With GTK's accessibility bridge up and a screen reader reading the main window, the TQ530's
// and the WM6.2's control frames and edit dialogs as they open, File > Exit ends the program
// without one complaint from GLib or GTK: the windows' accessible objects go with them.
TEST_F(ProgramEnd, ExitWithAScreenReaderAttachedPrintsNoToolkitWarning) {
    ASSERT_NO_FATAL_FAILURE(WriteStartFiles(true));
    fs::copy_file(ZENDAL_ACCESS_PROBE, folder + "/zendal-access");
    const std::vector<std::string> units = {"6:65,name=Main Hall", "5:71,name=Balcony"};
    std::vector<std::string> args = DevsimProcess::Args(uint16_t(std::stoi(port)), Login(), BuiltInVendorId(), units);
    setenv("ZENDAL_PROBE_READER",
           (std::string(ZENDAL_SYSTEM_PYTHON) + " " + ZENDAL_SOURCE_DIR + "/tests/rig/atspi_tree.py").c_str(), 1);
    Program probe(folder, folder + "/zendal-access", port, int(units.size()),
                  std::string(ZENDAL_SOURCE_DIR) + "/tools/with-a11y-bus.sh");
    unsetenv("ZENDAL_PROBE_READER");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Login()); }, 60)) << probe.Output();
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    const auto said = [&](const char* what) { return SaidOrStuck(probe, sim, what); };
    ASSERT_TRUE(WaitFor([&] { return said("exit chosen"); }, 280)) << probe.Output();
    ASSERT_EQ(probe.Output().find("stuck: "), std::string::npos) << probe.Output();
    const int status = probe.Ended(60);
    ASSERT_TRUE(WIFEXITED(status)) << "File > Exit did not end the program\n" << probe.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << probe.Output();
    const std::string out = probe.Output();
    for (const char* read : {"read: the edit dialog of TQ530", "read: the edit dialog of WM6.2",
                             "read: the main window with the frame of TQ530"})
        EXPECT_NE(out.find(read), std::string::npos) << out;
    for (const char* complaint : {"-CRITICAL **", "-WARNING **", "Gtk-CRITICAL", "Gtk-WARNING", "GLib-", "Atk-"})
        EXPECT_EQ(out.find(complaint), std::string::npos) << complaint << " in\n" << out;
}

}  // namespace program_end
