// SPDX-License-Identifier: MIT
// The log-in of the local daemon, kept in a small file of its own that the application and
// the daemon it starts (vscpd -c FILE) both read through one reader (loginfile/). Made at
// first start with a random password, mode 0600. The password is never logged or shown.
#pragma once
#include <cstdint>
#include <wx/string.h>

struct DaemonLogin {
    wxString user = "user";
    wxString password;
};

// Where the controllers' connections go.
struct DaemonEndpoint {
    wxString host = "localhost";
    uint16_t port = 9598;
    DaemonLogin login;
};

// $XDG_CONFIG_HOME/zendal/vscpd.conf, else $HOME/.config/zendal/vscpd.conf; empty when
// neither is set. The daemon looks there as well when it is given no file.
wxString DefaultDaemonLoginPath();

// False for texts the daemon's line protocol cannot carry (CR, LF) and for empty ones.
bool IsUsableLoginText(const wxString& text);

// Reads the file into `login`; false with `error` when it cannot be read, has a bad line,
// lacks a password or holds an unusable user or password. `login` is unchanged then.
bool ReadDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error);
// Creates the file (folders 0700, file 0600; never over an existing one) with user
// "user" and a new random password, and fills `login`.
bool CreateDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error);
// Reads the file, creating it first when there is none.
bool LoadOrCreateDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error);
