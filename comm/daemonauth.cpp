// SPDX-License-Identifier: MIT
#include "comm/daemonauth.h"

#include <unistd.h>
#include "loginfile/loginfile.h"

namespace {
// Gets the daemon's user and password from its login file, creating the file if it is missing. The
// file work is done by loginfile in byte strings, while callers use wxString; Bytes and Text
// convert through ISO 8859-1, which maps each byte to one character, so no byte is changed on the
// way in. LoadOrCreateDaemonLogin joins the reading and creating halves.
std::string Bytes(const wxString& text) {
    const wxScopedCharBuffer b = text.mb_str(wxConvISO8859_1);
    return std::string(b.data(), b.length());
}

wxString Text(const std::string& bytes) { return wxString(bytes.data(), wxConvISO8859_1, bytes.size()); }
}  // namespace

wxString DefaultDaemonLoginPath() { return Text(loginfile::DefaultPath()); }

bool IsUsableLoginText(const wxString& text) {
    return !text.empty() && text.find('\r') == wxString::npos && text.find('\n') == wxString::npos;
}

// login is written only after all checks have passed, so a failure leaves the caller's values as
// they were.
bool ReadDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error) {
    // The daemon's own reader: a file it starts with is one the application takes.
    loginfile::Settings read;
    std::string why;
    if (!loginfile::Read(Bytes(path), read, why)) {
        error = Text(why);
        return false;
    }
    if (!read.havePassword || !IsUsableLoginText(Text(read.password))) {
        error = path + ": no usable password";
        return false;
    }
    if (!IsUsableLoginText(Text(read.user))) {
        error = path + ": no usable user";
        return false;
    }
    login.user = Text(read.user);
    login.password = Text(read.password);
    return true;
}

bool CreateDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error) {
    const std::string user = "user";
    std::string password, why;
    if (!loginfile::Create(Bytes(path), user, password, why)) {
        error = Text(why);
        return false;
    }
    login.user = Text(user);
    login.password = Text(password);
    return true;
}

// An existing file is never replaced, even if it cannot be read or has no usable login. Look at
// error only on false: if creation fails but the file has appeared by then and reads well, the
// result is true while error still holds the creation's message.
bool LoadOrCreateDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error) {
    if (access(Bytes(path).c_str(), F_OK) != 0) {
        DaemonLogin made;
        if (CreateDaemonLogin(path, made, error)) {
            login = made;
            return true;
        }
        // Another process (the daemon) may have made it meanwhile.
        if (access(Bytes(path).c_str(), F_OK) != 0) return false;
    }
    return ReadDaemonLogin(path, login, error);
}
