// SPDX-License-Identifier: MIT
// Finding, starting and ending the VSCP daemon process. The process list is read from /proc;
// only the daemon this program started (its recorded id and log-in file) is ever ended.
#pragma once
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <wx/string.h>

namespace DaemonProcess {

// "vscpd" in the folder of the running program.
wxString DefaultDaemonPath();
// The configured path, or the default when it is empty.
wxString ResolveDaemonPath(const wxString& configured);

// Walks `procRoot` (normally "/proc") in pid order; the first process of user `uid` whose
// executable is `daemonPath` (the file name compared without regard to case) gives its id.
// No match or no readable list: false and `pid` unchanged.
bool FindDaemonProcess(long& pid, const wxString& daemonPath, const wxString& procRoot = "/proc",
                       uid_t uid = getuid());

// True when `pid` is a child of `parent` (the daemon this program started, not yet collected,
// so its id cannot have been reused) started with "-c configFile" (with any file when
// `configFile` is empty): another copy's daemon of the same folder and user never is.
bool IsOwnDaemon(long pid, const wxString& configFile, const wxString& procRoot = "/proc",
                 pid_t parent = getpid());

// Where a daemon's output goes: `file` made anew (mode 0600), readable through the descriptor
// returned; where that file cannot be made, an unnamed file in memory, and `problem` says why
// the named one could not be. -1 when neither can be had. The caller closes it.
int OpenOutput(const wxString& file, wxString& problem);

// Starts "<daemonPath> -w" (plus "-c configFile" when given, "-p port" when `port` is 0 or
// more) in a process group of its own, without waiting; it is sent the terminate signal when
// the calling thread ends (from the main thread: when the program ends, however it ends). Its
// output goes to `outputFd` when that is 0 or more. The new process id, or 0 when it could not
// be started.
long StartDaemon(const wxString& daemonPath, const wxString& configFile, int port, int outputFd);
// As above, its output to `outputFile` when given (made anew, mode 0600).
long StartDaemon(const wxString& daemonPath, const wxString& configFile = wxString(), int port = -1,
                 const wxString& outputFile = wxString());

// How a just started daemon came up, read from its output file.
struct StartReport {
    enum State { Listening, Exited, Silent };
    State state = Silent;
    int port = 0;          // Listening: the port it took
    wxString message;      // Exited: what it said last before it ended
};
// Waits until the daemon `pid` (a child of this process) says that it listens, or ends, or
// `timeoutMs` pass (Silent).
StartReport WatchStart(long pid, const wxString& outputFile, int timeoutMs);
// The same, read from the descriptor its output goes to (from its start, whatever was read).
StartReport WatchStart(long pid, int outputFd, int timeoutMs);

// The port of "listening on ADDRESS:PORT" in the daemon's output; 0 when there is none.
int ListeningPort(const std::string& output);
// The last line of the daemon's output, without its "vscpd: " prefix; empty when none.
wxString LastMessage(const std::string& output);

// Ends the process and the processes of its group at once (kill signal). False when no such
// process could be signalled.
bool KillDaemon(long pid);

// Collects the daemon `pid`, a child of this process, when it has ended (killed, crashed), so
// that it does not stay behind as a defunct process. True when it was collected now.
bool CollectIfEnded(long pid);

// True while a process with that id exists and is not a zombie.
bool IsRunning(long pid);

}  // namespace DaemonProcess
