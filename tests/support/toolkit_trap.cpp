// SPDX-License-Identifier: MIT
#include "tests/support/toolkit_trap.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>
#include <wx/debug.h>
#include <wx/log.h>
#include <wx/stackwalk.h>

namespace toolkit_trap {
namespace {

// Funnels GLib messages, wx log records and failed wx asserts into Complain, which prints each one
// and then either counts it for a matching live Expect or hands it to the installed sink. Install
// connects the three sources. The sink and the list of expectations are shared between threads, so
// both are touched only under `lock`.
struct Expected {
    // Identifies the entry by the address of its Expect, so two expectations of the same text stay
    // apart.
    const Expect* owner;
    std::string part;
    int seen = 0;
};

std::mutex lock;
Sink sink;
std::vector<Expected> expected;

void Complain(const std::string& what) {
    std::fprintf(stderr, "toolkit complaint: %s\n", what.c_str());
    Sink to;
    {
        std::lock_guard<std::mutex> hold(lock);
        // The first match in order of registration takes the complaint: with "foo" and then
        // "foobar" expected, a "foobar" message counts for "foo" alone.
        for (Expected& e : expected)
            if (what.find(e.part) != std::string::npos) {
                ++e.seen;
                return;
            }
        // Copied so that the sink runs after the lock is released. The mutex is not recursive: a
        // sink that complained or made an Expect under it would deadlock.
        to = sink;
    }
    if (to) to(what);
}

// A bare X server has no session bus and no settings daemon; their domains say so and nothing else.
bool DisplayNoise(const char* domain) {
    static const std::set<std::string> noise = {"dconf", "dbind", "GLib-GIO"};
    // A message without a domain is not noise, so it still counts as a complaint.
    return domain && noise.count(domain);
}

// Every GLib message passes here, GTK's structured ones as well as the older kind.
GLogWriterOutput GlibWriter(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    const bool complaint = level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    const char* domain = nullptr;
    std::string message;
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = static_cast<const char*>(fields[i].value);
        // A negative length marks a nul-terminated string; otherwise the value is exactly that
        // many bytes and need not end in a nul.
        if (std::strcmp(fields[i].key, "MESSAGE") == 0)
            message = fields[i].length < 0 ? static_cast<const char*>(fields[i].value)
                                           : std::string(static_cast<const char*>(fields[i].value), size_t(fields[i].length));
    }
    if (complaint && !DisplayNoise(domain)) {
        const char* kind = level & G_LOG_LEVEL_CRITICAL ? "CRITICAL" : level & G_LOG_LEVEL_ERROR ? "ERROR" : "WARNING";
        Complain(std::string(domain ? domain : "") + "-" + kind + ": " + message);
        return G_LOG_WRITER_HANDLED;   // said once, above
    }
    // Harmless levels and display noise still get GLib's usual treatment; they just never reach
    // the sink.
    return g_log_writer_default(level, fields, count, data);
}

// wx's debug messages name its own line, not the caller: say who called.
std::string Callers() {
    class Walker : public wxStackWalker {
    public:
        std::string out;

    protected:
        void OnStackFrame(const wxStackFrame& frame) override {
            // Bounds the trace, so that a deep event loop does not bury the message.
            if (frame.GetLevel() > 32) return;
            out += "\n    " + std::string(frame.GetName().utf8_str());
            if (frame.HasSourceLocation())
                out += " (" + std::string(frame.GetFileName().utf8_str()) + ":" + std::to_string(frame.GetLine()) + ")";
        }
    } walker;
    // Skips the innermost frames, which belong to the logging rather than to the caller sought.
    walker.Walk(3);
    return walker.out;
}

class TrapLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
        // Lower levels are graver: fatal 0, error 1, warning 2, debug 6. Only these pass, so the
        // empty names at 3 to 5 are never used.
        if (level > wxLOG_Warning && level != wxLOG_Debug) return;
        static const char* const names[] = {"fatal", "error", "warning", "", "", "", "debug"};
        std::string text = std::string("wx ") + names[level] + " (" + (info.filename ? info.filename : "") + ":" +
                           std::to_string(info.line) + "): " + std::string(msg.utf8_str());
        if (level == wxLOG_Debug) text += Callers();
        Complain(text);
    }
};

void AssertFailed(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    Complain("wx assert " + std::string(file.utf8_str()) + ":" + std::to_string(line) + " " +
             std::string(func.utf8_str()) + ": " + std::string(cond.utf8_str()) + " " + std::string(msg.utf8_str()));
}

}  // namespace

void Install(Sink to) {
    {
        std::lock_guard<std::mutex> hold(lock);
        // Replaced on every call, whereas the GLib writer below is set only once and finds the new
        // sink through Complain.
        sink = std::move(to);
    }
    // GLib takes one writer a program, for good.
    static const bool once = [] {
        g_log_set_writer_func(GlibWriter, nullptr, nullptr);
        return true;
    }();
    (void)once;
    TrapAsserts();
    // SetActiveTarget hands back the previous target, which the caller then owns; on a repeated
    // Install that is the earlier TrapLog.
    delete wxLog::SetActiveTarget(new TrapLog);
    // Never a log window of wx's making, whose boxes would wait for a click.
    wxLog::DontCreateOnDemand();
    wxLog::EnableLogging(true);
    wxLog::SetLogLevel(wxLOG_Max);
}

void TrapAsserts() { wxSetAssertHandler(AssertFailed); }

Expect::Expect(std::string part) : m_part(std::move(part)) {
    std::lock_guard<std::mutex> hold(lock);
    expected.push_back(Expected{this, m_part});
}

Expect::~Expect() {
    // Messages logged by other threads wait in wx's buffer; flushing delivers them while this
    // expectation can still take them.
    wxLog::FlushActive();
    // Read before the lock is taken, since Seen locks the same mutex, and before the entry is
    // erased, after which it would return 0.
    const int seen = Seen();
    {
        std::lock_guard<std::mutex> hold(lock);
        expected.erase(std::remove_if(expected.begin(), expected.end(), [this](const Expected& e) { return e.owner == this; }),
                       expected.end());
    }
    EXPECT_GT(seen, 0) << "the expected complaint \"" << m_part << "\" did not come";
}

int Expect::Seen() const {
    std::lock_guard<std::mutex> hold(lock);
    for (const Expected& e : expected)
        if (e.owner == this) return e.seen;
    return 0;
}

}  // namespace toolkit_trap
