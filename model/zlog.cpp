// SPDX-License-Identifier: MIT
#include "model/zlog.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <wx/filefn.h>

namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;            // guarded by g_mutex
std::atomic<bool> g_enabled{false};

// The text is converted and stamped before the lock, so threads wait only for the write itself.
void WriteLine(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    char stamp[64];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (std::strftime(stamp, sizeof stamp, "%X", &local) == 0) stamp[0] = '\0';
    std::lock_guard<std::mutex> lock(g_mutex);
    // ZLogStop may have closed the file after the caller saw the flag set.
    if (!g_file) return;
    std::fprintf(g_file, "%s: %s\n", stamp, utf8.data());
    // Flushed line by line so that a crash of the program does not lose what was logged before it.
    std::fflush(g_file);
}
}  // namespace

bool ZLogStart(const wxString& path) {
    if (!wxFileExists(path)) return false;
    {
        // Scoped so that the lock is free again before WriteLine, which takes the same
        // non-recursive mutex and would deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_file) std::fclose(g_file);
        g_file = std::fopen(path.fn_str(), "w");
    }
    g_enabled = true;
    WriteLine("log started");
    return true;
}

void ZLogStop() {
    // Cleared first so that new calls drop out early; one already past the flag finds a null file.
    g_enabled = false;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

bool ZLogEnabled() { return g_enabled; }

wxString ZLogInfoText(const wxString& text, unsigned number) {
    // Number 300 shows as ID44.
    return wxString::Format("ID%u - vscpd :", number & 0xFFu) + text;
}

wxString ZLogErrorText(const wxString& text, unsigned number) {
    return wxString::Format("ID%u - ERROR :", number & 0xFFu) + text;
}

void LogInfo(const wxString& text, unsigned number) {
    const wxString line = ZLogInfoText(text, number);
    if (g_enabled) WriteLine(line);
}

void LogError(const wxString& text, unsigned number) {
    if (!g_enabled) return;
    WriteLine(ZLogErrorText(text, number));
}

void ZLogWriteText(const wxString& text) {
    if (g_enabled) WriteLine(text);
}
