// SPDX-License-Identifier: MIT
// The program's log file: one whole line per call, safe from any thread. Lines are
// written only when the log was started (the file existed at start); otherwise dropped.
#pragma once
#include <wx/string.h>

// Starts logging when `path` exists: sets the log flag, truncates the file and writes
// "log started". Returns the log flag. A file that cannot be opened keeps the flag set
// but writes nothing. Call once on the main thread before any worker runs.
bool ZLogStart(const wxString& path = "zendallog.txt");
// Closes the file and clears the log flag.
void ZLogStop();
bool ZLogEnabled();

// "ID<n> - vscpd :<text>"; the number is reduced to a byte.
void LogInfo(const wxString& text, unsigned number);
// "ID<n> - ERROR :<text>"; the number is reduced to a byte.
void LogError(const wxString& text, unsigned number);

// A wx log message as one line of the file; dropped unless the log was started.
void ZLogWriteText(const wxString& text);

// The text of a log line without its time stamp (what LogInfo/LogError hand to the file).
wxString ZLogInfoText(const wxString& text, unsigned number);
wxString ZLogErrorText(const wxString& text, unsigned number);
