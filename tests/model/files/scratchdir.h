// SPDX-License-Identifier: MIT
// A fresh temporary working directory for tests that read and write files by relative name.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        old_ = cwd;
        char tmpl[] = "/tmp/zendal-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        if (!old_.empty()) (void)::chdir(old_.c_str());
        if (!dir_.empty()) wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE);
    }
    static std::vector<uint8_t> ReadAll(const char* name) {
        std::vector<uint8_t> b;
        FILE* f = std::fopen(name, "rb");
        if (!f) return b;
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
        std::fclose(f);
        return b;
    }
    static void WriteAll(const char* name, const std::vector<uint8_t>& b) {
        FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr);
        if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    static bool Exists(const char* name) { struct stat st; return ::stat(name, &st) == 0; }
    static unsigned Mode(const char* name) {
        struct stat st;
        return ::stat(name, &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
    }
    // A file that exists but cannot be opened for reading: a scratch file without permissions,
    // or, where those do not stop this user (root), a write-only kernel file. Empty if neither.
    static std::string UnreadablePath(const char* name) {
        FILE* f = std::fopen(name, "wb");
        if (f) std::fclose(f);
        ::chmod(name, 0);
        if (::access(name, R_OK) != 0) return name;
        const char* wo = "/proc/sys/vm/drop_caches";
        if (::access(wo, F_OK) != 0) return std::string();
        FILE* g = std::fopen(wo, "rb");
        if (!g) return wo;
        std::fclose(g);
        return std::string();
    }
    std::string dir_;
    std::string old_;
};

// Collects wx's log messages of a scope, to show that nothing was reported.
class LogCapture : public wxLog {
public:
    LogCapture() : old_(wxLog::SetActiveTarget(this)), wasEnabled_(wxLog::EnableLogging(true)) {}
    ~LogCapture() override {
        wxLog::EnableLogging(wasEnabled_);
        wxLog::SetActiveTarget(old_);
    }
    std::vector<wxString> messages;
protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override { messages.push_back(msg); }
private:
    wxLog* old_;
    bool wasEnabled_;
};
