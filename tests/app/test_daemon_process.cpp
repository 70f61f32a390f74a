// SPDX-License-Identifier: MIT
// Finding the daemon in a process list (a made-up one and the real /proc), starting it with its
// log-in file and ending it with what it started.
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include "app/daemon_process.h"

namespace {

class DaemonProcessTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/zendal-kd-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path);
        out << text;
    }
    // One entry of a made-up process list: its status file with the real user id and its exe link.
    void FakeProcess(const std::string& proc, long pid, unsigned uid, const std::string& exe) {
        const std::string p = proc + "/" + std::to_string(pid);
        mkdir(p.c_str(), 0755);
        Write(p + "/status", "Name:\tx\nUid:\t" + std::to_string(uid) + "\t" + std::to_string(uid) + "\t0\t0\n");
        if (!exe.empty()) {
            ASSERT_EQ(symlink(exe.c_str(), (p + "/exe").c_str()), 0);
        }
    }
    // Waits until `pid` runs `program` (its exec is done: the process list shows it so); false when
    // it ends first or never does.
    static bool WaitUntilItRuns(long pid, const std::string& program) {
        char resolved[PATH_MAX];
        if (!realpath(program.c_str(), resolved)) return false;
        const std::string link = "/proc/" + std::to_string(pid) + "/exe";
        for (int i = 0; i < 1000 && DaemonProcess::IsRunning(pid); ++i) {
            char target[PATH_MAX];
            const ssize_t n = readlink(link.c_str(), target, sizeof target);
            if (n > 0 && std::string(target, size_t(n)) == resolved) return true;
            usleep(10000);
        }
        return false;
    }
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = dir + "/" + name;
        Write(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(DaemonProcessTest, FindsOnlyTheConfiguredExecutableOfThisUser) {
    const std::string proc = dir + "/proc";
    mkdir(proc.c_str(), 0755);
    mkdir((dir + "/bin").c_str(), 0755);
    mkdir((dir + "/other").c_str(), 0755);
    const unsigned me = getuid();
    FakeProcess(proc, 5, me, "/usr/bin/bash");                    // another program
    FakeProcess(proc, 12, me + 1, dir + "/bin/vscpd");            // the daemon, another user
    FakeProcess(proc, 17, me, dir + "/other/vscpd");              // a daemon from another folder
    FakeProcess(proc, 23, me, "");                                // exe unreadable
    FakeProcess(proc, 40, me, dir + "/bin/VSCPD (deleted)");      // ours, name in capitals, replaced on disk
    FakeProcess(proc, 300, me, dir + "/bin/vscpd");               // ours too, but later in the walk
    mkdir((proc + "/self").c_str(), 0755);

    long pid = -1;
    EXPECT_TRUE(DaemonProcess::FindDaemonProcess(pid, dir + "/bin/vscpd", proc, me));
    EXPECT_EQ(pid, 40);

    pid = -1;
    EXPECT_FALSE(DaemonProcess::FindDaemonProcess(pid, dir + "/none/vscpd", proc, me));
    EXPECT_EQ(pid, -1);
    EXPECT_FALSE(DaemonProcess::FindDaemonProcess(pid, dir + "/bin/vscpd", dir + "/no-proc", me));
    EXPECT_EQ(pid, -1);
    // The other user's daemon is only "found" for that user.
    EXPECT_TRUE(DaemonProcess::FindDaemonProcess(pid, dir + "/bin/vscpd", proc, me + 1));
    EXPECT_EQ(pid, 12);
}

// Only a child of this program, started with its log-in file, is its daemon: another copy's
// daemon of the same folder and user is not, nor a process that took over a recorded id.
TEST_F(DaemonProcessTest, OwnDaemonIsAChildStartedWithTheLogInFile) {
    const std::string proc = dir + "/proc";
    mkdir(proc.c_str(), 0755);
    const pid_t me = 4242;
    auto process = [&](long pid, long parent, std::initializer_list<const char*> args) {
        const std::string p = proc + "/" + std::to_string(pid);
        mkdir(p.c_str(), 0755);
        Write(p + "/status", "Name:\tvscpd\nPPid:\t" + std::to_string(parent) + "\nUid:\t0\t0\t0\t0\n");
        std::string cmdline;
        for (const char* a : args) cmdline += std::string(a) + '\0';
        Write(p + "/cmdline", cmdline);
    };
    process(10, me, {"/opt/z/vscpd", "-w", "-c", "/home/u/login.conf", "-p", "0"});
    process(11, 1, {"/opt/z/vscpd", "-w", "-c", "/home/u/login.conf"});
    process(12, me, {"/opt/z/vscpd", "-w"});
    const struct { long pid; const char* config; bool own; } cases[] = {
        {10, "/home/u/login.conf", true}, {10, "", true},  {10, "/home/v/login.conf", false},
        {11, "/home/u/login.conf", false}, {11, "", false}, {12, "/home/u/login.conf", false},
        {12, "", true},                    {13, "", false}, {0, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaemonProcess::IsOwnDaemon(c.pid, c.config, proc, me), c.own) << c.pid << " " << c.config;
}

TEST_F(DaemonProcessTest, StartsWithItsArgumentsAndEndsWithItsChildren) {
    // The stand-in records its arguments and leaves a child running in its group.
    const std::string args = dir + "/args";
    const std::string childPid = dir + "/child";
    const std::string daemon =
        Script("vscpd", "echo \"$@\" > " + args + "\nsleep 60 &\necho $! > " + childPid + "\nwait\n");
    const long pid = DaemonProcess::StartDaemon(daemon, dir + "/login.conf");
    ASSERT_GT(pid, 0);
    long child = 0;
    for (int i = 0; i < 200 && child == 0; ++i) {
        usleep(10000);
        std::ifstream in(childPid);
        in >> child;
    }
    ASSERT_GT(child, 0);
    std::ifstream in(args);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "-w -c " + dir + "/login.conf");
    EXPECT_TRUE(DaemonProcess::IsRunning(pid));
    EXPECT_TRUE(DaemonProcess::IsRunning(child));

    EXPECT_TRUE(DaemonProcess::KillDaemon(pid));
    EXPECT_FALSE(DaemonProcess::IsRunning(pid));
    for (int i = 0; i < 100 && DaemonProcess::IsRunning(child); ++i) usleep(10000);
    EXPECT_FALSE(DaemonProcess::IsRunning(child));
}

TEST_F(DaemonProcessTest, ItIsToldToEndWhenWhatStartedItEnds) {
    // The starting thread stands in for the program: it waits until the daemon runs, then ends.
    const std::string up = dir + "/up";
    const std::string daemon = Script("vscpd", "echo up > " + up + "\nexec sleep 60\n");
    long pid = 0;
    std::thread starter([&] {
        pid = DaemonProcess::StartDaemon(daemon, dir + "/login.conf");
        for (int i = 0; i < 500 && access(up.c_str(), F_OK) != 0; ++i) usleep(10000);
    });
    starter.join();
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        ended = waitpid(pid_t(pid), &status, WNOHANG) == pid_t(pid);
        if (!ended) usleep(10000);
    }
    if (!ended) DaemonProcess::KillDaemon(pid);
    ASSERT_TRUE(ended) << "the daemon outlived what started it";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST_F(DaemonProcessTest, AnEndedDaemonIsCollected) {
    const long pid = DaemonProcess::StartDaemon(Script("vscpd", "exec sleep 60\n"), dir + "/login.conf");
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(DaemonProcess::CollectIfEnded(pid));
    kill(pid_t(pid), SIGKILL);
    bool collected = false;
    for (int i = 0; i < 300 && !collected; ++i) {
        collected = DaemonProcess::CollectIfEnded(pid);
        if (!collected) usleep(10000);
    }
    EXPECT_TRUE(collected);
    // Gone, not a defunct entry.
    EXPECT_NE(kill(pid_t(pid), 0), 0);
    EXPECT_FALSE(DaemonProcess::CollectIfEnded(pid));
}

TEST_F(DaemonProcessTest, AMissingOrNonExecutableDaemonDoesNotStart) {
    EXPECT_EQ(DaemonProcess::StartDaemon(dir + "/vscpd"), 0);
    Write(dir + "/plain", "not a program");
    EXPECT_EQ(DaemonProcess::StartDaemon(dir + "/plain"), 0);
    EXPECT_FALSE(DaemonProcess::KillDaemon(0));
}

TEST_F(DaemonProcessTest, TheRealProcessListShowsARunningDaemonCopy) {
    // A copy of the daemon under a name in capitals, in a folder of its own.
    const std::string copy = dir + "/VSCPD";
    {
        std::ifstream src(std::string(ZENDAL_BINARY_DIR) + "/bin/vscpd", std::ios::binary);
        ASSERT_TRUE(src.good());
        std::ofstream dst(copy, std::ios::binary);
        dst << src.rdbuf();
    }
    chmod(copy.c_str(), 0755);
    Write(dir + "/login.conf", "user = user\npassword = secret-for-test\nport = 0\n");
    const long pid = DaemonProcess::StartDaemon(copy, dir + "/login.conf");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilItRuns(pid, copy));
    ASSERT_TRUE(DaemonProcess::IsRunning(pid));

    long found = 0;
    EXPECT_TRUE(DaemonProcess::FindDaemonProcess(found, dir + "/vscpd"));
    EXPECT_EQ(found, pid);
    found = 0;
    EXPECT_FALSE(DaemonProcess::FindDaemonProcess(found, std::string(ZENDAL_BINARY_DIR) + "/nowhere/vscpd"));

    DaemonProcess::KillDaemon(pid);
    EXPECT_FALSE(DaemonProcess::IsRunning(pid));
    found = 0;
    EXPECT_FALSE(DaemonProcess::FindDaemonProcess(found, dir + "/vscpd"));
}

TEST_F(DaemonProcessTest, TheDefaultDaemonLivesBesideTheProgram) {
    const wxString path = DaemonProcess::DefaultDaemonPath();
    EXPECT_EQ(wxFileName(path).GetFullName(), "vscpd");
    EXPECT_EQ(wxFileName(path).GetPath(), wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    EXPECT_EQ(DaemonProcess::ResolveDaemonPath(""), path);
    EXPECT_EQ(DaemonProcess::ResolveDaemonPath("/opt/x/vscpd"), "/opt/x/vscpd");
}

TEST(DaemonOutput, PortAndLastMessage) {
    struct Case { const char* output; int port; const char* last; };
    const Case cases[] = {
        {"vscpd: listening on 127.0.0.1:40312\n", 40312, "listening on 127.0.0.1:40312"},
        // Not yet a whole line: the number may still grow.
        {"vscpd: listening on 127.0.0.1:403", 0, "listening on 127.0.0.1:403"},
        {"vscpd: new log-in written to /x\nvscpd: listening on 0.0.0.0:9598\nvscpd: ended\n", 9598,
         "listening on 0.0.0.0:9598"},
        {"vscpd: cannot listen on 127.0.0.1:9598: Address already in use\n", 0,
         "cannot listen on 127.0.0.1:9598: Address already in use"},
        {"vscpd: bad port x\nusage: vscpd [-w]\n  -w  stay\n", 0, "bad port x"},
        {"vscpd: listening on 127.0.0.1:70000\n", 0, "listening on 127.0.0.1:70000"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaemonProcess::ListeningPort(c.output), c.port) << c.output;
        EXPECT_EQ(DaemonProcess::LastMessage(c.output), c.last) << c.output;
    }
}

// The daemon's output goes to a file of its own, from which the program learns how it came up.
TEST_F(DaemonProcessTest, WatchingTheStartTellsListeningEndedOrSilent) {
    const std::string output = dir + "/vscpd.log";
    struct Case {
        const char* body;
        DaemonProcess::StartReport::State state;
        int port;
        const char* message;
    } cases[] = {
        {"echo \"$@\" >&2\necho 'vscpd: listening on 127.0.0.1:41234' >&2\nsleep 60\n",
         DaemonProcess::StartReport::Listening, 41234, ""},
        {"echo 'vscpd: cannot listen on 127.0.0.1:9598: Address already in use' >&2\nexit 1\n",
         DaemonProcess::StartReport::Exited, 0, "cannot listen on 127.0.0.1:9598: Address already in use"},
        {"exit 2\n", DaemonProcess::StartReport::Exited, 0, ""},
        {"sleep 60\n", DaemonProcess::StartReport::Silent, 0, ""},
    };
    for (const Case& c : cases) {
        const long pid = DaemonProcess::StartDaemon(Script("vscpd", c.body), dir + "/login.conf", 0, output);
        ASSERT_GT(pid, 0);
        const auto report = DaemonProcess::WatchStart(pid, output, 300);
        EXPECT_EQ(report.state, c.state) << c.body;
        EXPECT_EQ(report.port, c.port) << c.body;
        EXPECT_EQ(report.message, c.message) << c.body;
        if (c.port) {
            std::ifstream in(output);
            std::string args;
            std::getline(in, args);
            EXPECT_EQ(args, "-w -c " + dir + "/login.conf -p 0");
        }
        DaemonProcess::KillDaemon(pid);
    }
    struct stat st {};
    ASSERT_EQ(stat(output.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
