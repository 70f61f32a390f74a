// SPDX-License-Identifier: MIT
#include "app/daemon_process.h"
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/stdpaths.h>

extern char** environ;

namespace DaemonProcess {
namespace {

std::string ReadLink(const std::string& path) {
    std::vector<char> buf(PATH_MAX + 1);
    // readlink writes no terminating zero, so the string is built from the returned length; a
    // failure gives an empty string.
    const ssize_t n = readlink(path.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return std::string();
    std::string s(buf.data(), size_t(n));
    // Linux adds this suffix to the exe link once the file has been removed or replaced; without
    // stripping it, a daemon still running from the old file would not match its path.
    const std::string deleted = " (deleted)";
    if (s.size() > deleted.size() && s.compare(s.size() - deleted.size(), deleted.size(), deleted) == 0)
        s.erase(s.size() - deleted.size());
    return s;
}

// The real user id of a process from its status file; false when unreadable.
bool ProcessUid(const std::string& dir, uid_t& uid) {
    std::ifstream in(dir + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 4, "Uid:") != 0) continue;
        char* end = nullptr;
        // The Uid line lists the real id first, and strtoul skips the tab before it and stops
        // after that number.
        const unsigned long v = std::strtoul(line.c_str() + 4, &end, 10);
        if (end == line.c_str() + 4) return false;
        uid = uid_t(v);
        return true;
    }
    return false;
}

// Folder of a path with symbolic links resolved when it exists, as /proc shows executables.
wxString CanonicalFolder(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    char resolved[PATH_MAX];
    // realpath fails for a folder that does not exist; the folder is then compared as it was
    // written.
    if (realpath(folder.fn_str(), resolved)) return wxString::FromUTF8(resolved);
    return folder;
}

// The parent's id from a process's status file; -1 when unreadable.
pid_t ParentOf(const std::string& dir) {
    std::ifstream in(dir + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 5, "PPid:") == 0) return pid_t(std::strtol(line.c_str() + 5, nullptr, 10));
    return -1;
}

// A process of user `uid` running the executable `daemonPath` (file name without regard to case).
bool RunsDaemon(const std::string& pdir, const wxString& daemonPath, uid_t uid) {
    uid_t owner = 0;
    if (!ProcessUid(pdir, owner) || owner != uid) return false;
    const std::string exe = ReadLink(pdir + "/exe");
    if (exe.empty()) return false;
    const wxFileName fn(wxString::FromUTF8(exe.c_str()));
    // Only the file name ignores case; the folder must match exactly after its links are resolved.
    return fn.GetFullName().Lower() == wxFileName(daemonPath).GetFullName().Lower() &&
           fn.GetPath() == CanonicalFolder(daemonPath);
}

bool IsZombie(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    // The process name stands in parentheses and may itself hold spaces or ")", so the last ")" is
    // the one that ends it. In "12 (a) b) Z 1" the state letter is two characters after it.
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// Polls every 10 ms, so a waitMs of 1000 gives up after about 100 naps. ECHILD means the process
// is not our child or is already collected, and waiting longer would not help.
void Reap(long pid, int waitMs) {
    for (int waited = 0;; waited += 10) {
        const pid_t r = waitpid(pid_t(pid), nullptr, WNOHANG);
        if (r == pid_t(pid) || (r < 0 && errno == ECHILD)) return;
        if (waited >= waitMs) return;
        usleep(10000);
    }
}

}  // namespace

wxString DefaultDaemonPath() {
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return wxFileName(exe.GetPath(), "vscpd").GetFullPath();
}

wxString ResolveDaemonPath(const wxString& configured) {
    return configured.empty() ? DefaultDaemonPath() : configured;
}

// Leaves pid untouched when it returns false. Ids are collected first and sorted because readdir
// promises no order; with several matches the lowest id is returned.
bool FindDaemonProcess(long& pid, const wxString& daemonPath, const wxString& procRoot, uid_t uid) {
    DIR* dir = opendir(procRoot.fn_str());
    if (!dir) return false;
    std::vector<long> pids;
    while (dirent* e = readdir(dir)) {
        char* end = nullptr;
        const long p = std::strtol(e->d_name, &end, 10);
        // Takes only names that are wholly a positive number, which drops entries such as "self"
        // and "meminfo".
        if (end != e->d_name && *end == '\0' && p > 0) pids.push_back(p);
    }
    closedir(dir);
    std::sort(pids.begin(), pids.end());

    const std::string root = std::string(procRoot.fn_str());
    for (long p : pids) {
        if (p == long(getpid())) continue;
        if (!RunsDaemon(root + "/" + std::to_string(p), daemonPath, uid)) continue;
        pid = p;
        return true;
    }
    return false;
}

bool IsOwnDaemon(long pid, const wxString& configFile, const wxString& procRoot, pid_t parent) {
    if (pid <= 0 || pid == long(getpid())) return false;
    const std::string pdir = std::string(procRoot.fn_str()) + "/" + std::to_string(pid);
    // A child not yet collected keeps its id: it cannot be another program's process.
    if (ParentOf(pdir) != parent) return false;
    // Without a configuration file, being a child of the given parent is enough.
    if (configFile.empty()) return true;
    std::ifstream in(pdir + "/cmdline", std::ios::binary);
    std::vector<std::string> args;
    // The arguments in cmdline are separated by zero bytes, so getline splits on those.
    for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
    const std::string want(configFile.fn_str());
    // Starts at 1 to pass over the program name and stops one short so that "-c" has a value after
    // it. The value is compared as text: the same file spelled another way does not match.
    for (size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "-c" && args[i + 1] == want) return true;
    return false;
}

// The caller owns the descriptor returned. A non-empty problem does not mean there is none: it is
// also set when the in-memory file takes over, and only -1 says that both failed.
int OpenOutput(const wxString& file, wxString& problem) {
    problem.clear();
    const std::string path(file.fn_str());
    // Opened for reading as well as writing, since the descriptor form of WatchStart reads the
    // output back through it.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    problem = wxString::FromUTF8(std::strerror(errno));
    // The daemon's start is learned from its output all the same.
    return memfd_create("vscpd.log", MFD_CLOEXEC);
}

// Returns 0 when the file is not executable or fork fails. A failing exec still returns an id, and
// the child then exits with 127. The parent-death signal follows the thread that forked, so the
// calling thread must live as long as the daemon should.
long StartDaemon(const wxString& daemonPath, const wxString& configFile, int port, int outputFd) {
    if (!wxFileName::IsFileExecutable(daemonPath)) return 0;
    const std::string path(daemonPath.fn_str());
    const std::string config(configFile.fn_str());
    const std::string portText = std::to_string(port);
    // The array only points into path, config and portText, which must stay alive until exec. It
    // is filled before the fork because allocating memory in the child is not async-signal-safe.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(const_cast<char*>("-w"));
    if (!config.empty()) {
        argv.push_back(const_cast<char*>("-c"));
        argv.push_back(const_cast<char*>(config.c_str()));
    }
    // A negative port leaves "-p" out; 0 is passed on as "-p 0".
    if (port >= 0) {
        argv.push_back(const_cast<char*>("-p"));
        argv.push_back(const_cast<char*>(portText.c_str()));
    }
    argv.push_back(nullptr);

    const int out = outputFd;
    const pid_t parent = getpid();
    // Only async-signal-safe calls between fork and exec: the program has threads.
    const pid_t pid = fork();
    if (pid == 0) {
        // The signal mask survives exec, so a signal blocked in the calling thread, SIGTERM
        // included, would otherwise stay blocked in the daemon.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // A group of its own, so ending it ends whatever it started and nothing of ours.
        setpgid(0, 0);
        // It ends with the program however the program ends (a hang-up, a kill, a crash).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal will come; a changed parent
        // id reveals that case.
        if (getppid() != parent) _exit(127);
        if (out >= 0) {
            // The copies made by dup2 lack close-on-exec, so they stay open in the daemon while
            // the original descriptor closes at exec.
            dup2(out, 2);
            dup2(out, 1);
            if (out <= 2) fcntl(out, F_SETFD, 0);   // dup2 onto itself keeps close-on-exec
        }
        execve(path.c_str(), argv.data(), environ);
        _exit(127);
    }
    return pid > 0 ? long(pid) : 0;
}

long StartDaemon(const wxString& daemonPath, const wxString& configFile, int port, const wxString& outputFile) {
    // Checked here as well as in the other overload, so a daemon that cannot be started does not
    // cost the previous output file its contents.
    if (!wxFileName::IsFileExecutable(daemonPath)) return 0;
    const std::string output(outputFile.fn_str());
    // Made anew before the start returns: a watcher never reads an earlier run's output.
    const int out = output.empty() ? -1 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const long pid = StartDaemon(daemonPath, configFile, port, out);
    // The child holds its own copy, so closing ours does not cut off its output.
    if (out >= 0) close(out);
    return pid;
}

// Returns 0 until a complete line names a port: "listening on host:9000" gives 0 without its
// newline and 9000 with it.
int ListeningPort(const std::string& output) {
    const std::string key = "listening on ";
    const size_t at = output.find(key);
    if (at == std::string::npos) return 0;
    const size_t end = output.find('\n', at);
    if (end == std::string::npos) return 0;   // not yet a whole line
    // Searches back from the line's end, so colons inside the host part do no harm. A colon before
    // the key, as in a "vscpd: " prefix, is turned down by the next test.
    const size_t colon = output.rfind(':', end);
    if (colon == std::string::npos || colon < at) return 0;
    char* stop = nullptr;
    const std::string digits = output.substr(colon + 1, end - colon - 1);
    const long port = std::strtol(digits.c_str(), &stop, 10);
    return stop != digits.c_str() && *stop == '\0' && port > 0 && port < 65536 ? int(port) : 0;
}

wxString LastMessage(const std::string& output) {
    const std::string prefix = "vscpd: ";
    std::string last;
    size_t begin = 0;
    while (begin < output.size()) {
        size_t end = output.find('\n', begin);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(begin, end - begin);
        // The closing "ended" line is passed over so that the message before it, the likelier
        // reason for the exit, is kept.
        if (line.compare(0, prefix.size(), prefix) == 0 && line != prefix + "ended") last = line.substr(prefix.size());
        begin = end + 1;
    }
    return wxString::FromUTF8(last.c_str());
}

namespace {

StartReport Watch(long pid, const std::function<std::string()>& readAll, int timeoutMs) {
    StartReport report;
    // Short naps at first: the daemon is usually listening within a few milliseconds.
    unsigned napUs = 200;
    // The nap just slept is added before it is doubled: 200, 400, 800 and so on up to 12800, then
    // 20000 microseconds each.
    for (int waitedUs = 0;; waitedUs += int(napUs), napUs = std::min(napUs * 2, 20000u)) {
        const std::string output = readAll();
        report.port = ListeningPort(output);
        if (report.port > 0) {
            report.state = StartReport::Listening;
            return report;
        }
        // Checked after the port, so a daemon that announced its port and then ended is still
        // reported as Listening. A match also collects the child, after which its id may be
        // reused.
        if (waitpid(pid_t(pid), nullptr, WNOHANG) == pid_t(pid)) {
            report.state = StartReport::Exited;
            // Read again because the daemon may have written its last lines between the read above
            // and its exit.
            report.message = LastMessage(readAll());
            return report;
        }
        if (waitedUs >= timeoutMs * 1000) return report;
        usleep(napUs);
    }
}

}  // namespace

StartReport WatchStart(long pid, const wxString& outputFile, int timeoutMs) {
    const std::string path(outputFile.fn_str());
    return Watch(pid, [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }, timeoutMs);
}

StartReport WatchStart(long pid, int outputFd, int timeoutMs) {
    return Watch(pid, [outputFd] {
        std::string all;
        char buf[4096];
        for (off_t at = 0;;) {
            // pread leaves the file offset alone; the daemon writes through the same open file, so
            // a plain read with seeking would move the place where its next output lands.
            const ssize_t n = pread(outputFd, buf, sizeof buf, at);
            if (n <= 0) return all;
            all.append(buf, size_t(n));
            at += n;
        }
    }, timeoutMs);
}

// Returns whether a signal was sent, not whether the process has ended.
bool KillDaemon(long pid) {
    if (pid <= 0) return false;
    bool signalled = false;
    // The group is signalled only when the process leads it, as StartDaemon arranges; the single
    // kill that follows covers a daemon that shares another group.
    if (getpgid(pid_t(pid)) == pid_t(pid)) signalled = kill(-pid_t(pid), SIGKILL) == 0;
    if (kill(pid_t(pid), SIGKILL) == 0) signalled = true;
    // Our own child is collected here; another program's daemon is its parent's to collect.
    Reap(pid, 1000);
    return signalled;
}

// True only for the call that collects the child. Later calls give false, as they do for a running
// child or a process that is not ours.
bool CollectIfEnded(long pid) {
    if (pid <= 0) return false;
    const pid_t r = waitpid(pid_t(pid), nullptr, WNOHANG);
    return r == pid_t(pid);
}

bool IsRunning(long pid) {
    if (pid <= 0) return false;
    // Also collects a child that has ended, so a later CollectIfEnded for it returns false.
    if (waitpid(pid_t(pid), nullptr, WNOHANG) == pid_t(pid)) return false;
    // Signal 0 sends nothing and only tests that the process exists and may be signalled. An ended
    // process its parent has not collected still passes, hence the zombie test.
    if (kill(pid_t(pid), 0) != 0) return false;
    return !IsZombie(pid);
}

}  // namespace DaemonProcess
