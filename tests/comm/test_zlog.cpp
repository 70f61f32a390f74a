// SPDX-License-Identifier: MIT
// The log file: gated by the file's presence at start, whole lines from many threads.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "model/zlog.h"

namespace {
// A file that cannot be opened gives an empty list, not an error, so callers assert the line count
// before they index.
std::vector<std::string> ReadLines(const wxString& path) {
    std::ifstream in(path.ToStdString());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The length check comes first because the unsigned subtraction would wrap for a line shorter than
// the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ZLogTest : public ::testing::Test {
protected:
    // CreateTempFileName also creates the file on disk, so the log's start condition is met by
    // default; a test of the opposite case must delete it again.
    void SetUp() override { path = wxFileName::CreateTempFileName("zlog"); }
    void TearDown() override {
        // Logging is process-wide state behind free functions: stopping it before the file is
        // removed keeps one test from leaking into the next.
        ZLogStop();
        wxRemoveFile(path);
    }
    wxString path;
};

TEST(ZLogText, NumberIsReducedToAByte) {
    EXPECT_EQ(ZLogInfoText("Test server: connected.", 1), "ID1 - vscpd :Test server: connected.");
    // 300 - 256 = 44: the number wraps modulo 256, and 255 is the largest that passes unchanged.
    EXPECT_EQ(ZLogErrorText("CheckRuntimeNodeList::Tick>Beat", 300), "ID44 - ERROR :CheckRuntimeNodeList::Tick>Beat");
    EXPECT_EQ(ZLogInfoText("x", 255), "ID255 - vscpd :x");
}

TEST_F(ZLogTest, MissingFileKeepsLoggingOff) {
    wxRemoveFile(path);
    EXPECT_FALSE(ZLogStart(path));
    EXPECT_FALSE(ZLogEnabled());
    LogInfo("dropped", 1);
    LogError("dropped", 1);
    EXPECT_FALSE(wxFileExists(path));
}

TEST_F(ZLogTest, StartTruncatesAndWritesLines) {
    {
        // The inner scope closes this stream, so the stale line is on disk before ZLogStart opens
        // the file.
        std::ofstream old(path.ToStdString());
        old << "stale line from an earlier run\n";
    }
    ASSERT_TRUE(ZLogStart(path));
    EXPECT_TRUE(ZLogEnabled());
    LogInfo("Test server: connected.", 1);
    LogError("HB errors:3", 300);
    // Flushed per line: readable without closing.
    const std::vector<std::string> lines = ReadLines(path);
    // One start line plus two messages; a surviving stale line would make four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(EndsWith(lines[0], ": log started")) << lines[0];
    EXPECT_TRUE(EndsWith(lines[1], ": ID1 - vscpd :Test server: connected.")) << lines[1];
    EXPECT_TRUE(EndsWith(lines[2], ": ID44 - ERROR :HB errors:3")) << lines[2];
    // A local time stamp leads every line.
    EXPECT_GT(lines[1].find(": ID1"), 0u);
}

TEST_F(ZLogTest, LinesFromManyThreadsStayWhole) {
    ASSERT_TRUE(ZLogStart(path));
    const int threads = 8, perThread = 200;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                LogInfo(wxString::Format("thread %d line %d ", t, i) + wxString(std::string(60, char('a' + t))), unsigned(t));
        });
    for (auto& th : pool) th.join();
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), size_t(1 + threads * perThread));
    // The line number due next from each thread. Threads may interleave freely, so order is
    // checked per thread.
    std::vector<int> next(threads, 0);
    for (size_t k = 1; k < lines.size(); ++k) {
        int t = -1, i = -1;
        // Scanning from the ID skips the time stamp. The %*d below reads a number without storing
        // it, hence two conversions, not three.
        const size_t at = lines[k].find("ID");
        ASSERT_NE(at, std::string::npos) << lines[k];
        ASSERT_EQ(std::sscanf(lines[k].c_str() + at, "ID%*d - vscpd :thread %d line %d", &t, &i), 2) << lines[k];
        ASSERT_TRUE(t >= 0 && t < threads);
        EXPECT_EQ(i, next[size_t(t)]++) << "lines of one thread keep their order";
        EXPECT_TRUE(EndsWith(lines[k], std::string(60, char('a' + t)))) << lines[k];
    }
}

}  // namespace
