// Finding, starting and ending the VSCP daemon process. The process list is read from /proc;
// only a daemon this program started, or one running the configured daemon executable under
// this user, is ever ended.
#pragma once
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

// Starts "<daemonPath> -w" (plus "-c configFile" when given) in a process group of its own,
// without waiting. The new process id, or 0 when it could not be started.
long StartDaemon(const wxString& daemonPath, const wxString& configFile = wxString());

// Ends the process and the processes of its group at once (kill signal). False when no such
// process could be signalled.
bool KillDaemon(long pid);

// True while a process with that id exists and is not a zombie.
bool IsRunning(long pid);

}  // namespace DaemonProcess
