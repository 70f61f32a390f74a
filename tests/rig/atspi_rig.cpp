// SPDX-License-Identifier: MIT
#include "tests/rig/atspi_rig.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <cstdlib>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sstream>
#include <unistd.h>
#include <wx/listctrl.h>

namespace rig {

namespace {

// Runs the Python readers in tests/rig as child processes and turns what they print, one
// tab-separated line per object or event, into values a test can check. ReadWindow takes a single
// reading and wants exit code 0. The listeners and Reading stay open instead: their constructors
// wait for the reader's "ready" line, so that the test acts only once the reader is under way, and
// the output is collected later.
std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, by)) parts.push_back(part);
    // getline yields no empty field after a final separator, so it is added here: "a\t" gives "a"
    // and "", and a line keeps its field count.
    if (!line.empty() && line.back() == by) parts.emplace_back();
    return parts;
}

std::string Reader(const char* script, const std::vector<std::string>& arguments) {
    std::string command = std::string(ZENDAL_SYSTEM_PYTHON) + " " + ZENDAL_SOURCE_DIR + "/tests/rig/" + script + " " +
                          std::to_string(getpid());
    for (const std::string& a : arguments) command += " '" + a + "'";
    return command;
}

std::string ReadAll(FILE* pipe) {
    std::string all;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
    return all;
}

// Starts a reader that says "ready" once it is under way; `ready` tells whether it did.
FILE* StartReader(const char* script, const std::vector<std::string>& arguments, bool& ready,
                  const char* otherwise) {
    // Set before the first return, so that a failed popen also reads as not ready.
    ready = false;
    const std::string command = Reader(script, arguments);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return nullptr;
    }
    char line[64] = {};
    ready = fgets(line, sizeof line, pipe) && std::string(line) == "ready\n";
    EXPECT_TRUE(ready) << command << otherwise;
    // Given back even when the reader is not ready, so that the owner still closes it.
    return pipe;
}

}  // namespace

std::vector<Object> ReadWindow(const std::string& title, const std::string& keptAs) {
    const std::string command = Reader("atspi_tree.py", {title});
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    const std::string all = ReadAll(pipe);
    const int rc = pclose(pipe);
    if (rc != 0) {
        ADD_FAILURE() << command << " ended with " << rc;
        return {};
    }
    // Null outside a running test, so a window can be read only from within one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = std::string(ZENDAL_BINARY_DIR) + "/test-output/rig/" + test->test_suite_name() + "." + test->name();
    std::filesystem::create_directories(dir);
    // A title such as "Mixer: Main" is kept as atspi-Mixer.txt, and a second reading under the
    // same name in one test overwrites the first.
    std::ofstream(dir + "/atspi-" + (keptAs.empty() ? title.substr(0, title.find_first_of(" :")) : keptAs) + ".txt") << all;
    std::vector<Object> objects;
    for (const std::string& line : Split(all, '\n')) {
        if (line.empty()) continue;
        std::vector<std::string> f = Split(line, '\t');
        // A short line is filled up with empty fields, so the nine reads below stay in range.
        f.resize(9);
        objects.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    }
    return objects;
}

std::string Describe(const Object& o) {
    return o.path + " " + o.role + " '" + o.name + "' [" + o.states + "]" +
           (o.Valued() ? " " + o.value + " [" + o.minimum + ".." + o.maximum + "] '" + o.valueText + "'" : "") +
           (o.text.empty() ? "" : " text '" + o.text.substr(0, 80) + "'");
}

bool Reached(const Object& o) { return o.Has("focusable") && o.Has("showing") && o.role != "redundant object"; }

void ExpectNamedAndValued(const std::vector<Object>& objects, bool ranges) {
    for (const Object& o : objects) {
        if (!Reached(o)) continue;
        EXPECT_FALSE(o.name.empty()) << "no name: " << Describe(o);
        EXPECT_NE(o.role, "unknown") << Describe(o);
        const bool valueRole = o.role == "slider" || o.role == "spin button" || o.role == "dial";
        if (!valueRole) continue;
        EXPECT_TRUE(o.Valued()) << "no value: " << Describe(o);
        // A value held where it is (read only) has no range to move in.
        if (o.Valued() && ranges && !o.Has("read only")) {
            EXPECT_LT(std::stod(o.minimum), std::stod(o.maximum)) << "no range: " << Describe(o);
        }
    }
}

// Returns the first match in reading order, passing over hidden objects of the same name. The
// pointer leads into `objects`, so the vector must outlive it unchanged.
const Object* Named(const std::vector<Object>& objects, const std::string& name) {
    for (const Object& o : objects)
        if (o.name == name && Reached(o)) return &o;
    return nullptr;
}

Listener::Listener(const std::string& name, const std::vector<std::string>& kinds) {
    std::vector<std::string> arguments{name};
    arguments.insert(arguments.end(), kinds.begin(), kinds.end());
    Start(arguments);
}

Listener::Listener(double seconds, const std::vector<std::string>& kinds) {
    std::vector<std::string> arguments{"--for", std::to_string(seconds)};
    arguments.insert(arguments.end(), kinds.begin(), kinds.end());
    Start(arguments);
}

void Listener::Start(const std::vector<std::string>& arguments) {
    // The listener's first line comes once it listens (or it ended).
    m_pipe = StartReader("atspi_events.py", arguments, m_ready, " does not listen");
}

// Blocks until the listener ends, then gives up the pipe, so a second call returns nothing and the
// destructor does not close it twice. Events uses up the same output, so a test calls one or the
// other.
std::string Listener::Heard() {
    if (!m_pipe) return {};
    std::string all = ReadAll(m_pipe);
    pclose(m_pipe);
    m_pipe = nullptr;
    while (!all.empty() && all.back() == '\n') all.pop_back();
    return all;
}

std::vector<Told> Listener::Events() {
    std::vector<Told> told;
    for (const std::string& line : Split(Heard(), '\n')) {
        if (line.empty()) continue;
        std::vector<std::string> f = Split(line, '\t');
        f.resize(5);
        told.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    return told;
}

Reading::Reading(const std::string& role, double seconds) {
    m_pipe = StartReader("atspi_tree.py", {"--again", std::to_string(seconds), role}, m_ready,
                         (" read no window of role " + role).c_str());
}

// True only for a reader that ended with code 0; a second call gives false. The output is read to
// its end first, since a reader still writing into a closed pipe would fail.
bool Reading::End() {
    if (!m_pipe) return false;
    ReadAll(m_pipe);
    const int rc = pclose(m_pipe);
    m_pipe = nullptr;
    return rc == 0;
}

RowsRead ReadRows(const std::vector<Object>& objects, const std::string& name) {
    RowsRead read;
    const Object* list = Named(objects, name);
    if (!list || list->role != "list") return read;
    read.found = true;
    for (const Object& o : objects) {
        if (o.role != "list item" || !list->Holds(o)) continue;
        // The size before the push is the index this item is about to get.
        if (o.Has("selected")) read.selected.push_back(int(read.rows.size()));
        read.rows.push_back(o.name);
    }
    return read;
}

std::vector<std::string> ShownRows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        std::string row;
        for (int c = 0; c < list->GetColumnCount(); ++c) {
            const std::string cell(list->GetItemText(i, c).Strip(wxString::both).utf8_str());
            if (cell.empty()) continue;
            row += (row.empty() ? "" : ", ") + cell;
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

// Takes in what `fd` gives within `until`, until `enough` holds of what came; false when it
// ended first.
bool ReadUntil(int fd, std::string& into, std::chrono::steady_clock::time_point until,
               const std::function<bool()>& enough) {
    // Asks first, so that what an earlier read brought in can be enough without waiting.
    while (!enough()) {
        // Worked out anew on each pass from a fixed end, so a reader that keeps sending small
        // pieces cannot stretch the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, size_t(n));
    }
    return true;
}

// As long as a reader on a busy two-core machine may take to start or to hear a change.
constexpr auto kHearing = std::chrono::seconds(60);

}  // namespace

FocusListener::FocusListener() {
    const std::string command = std::string(ZENDAL_SYSTEM_PYTHON) + " " + ZENDAL_SOURCE_DIR + "/tests/rig/atspi_focus.py " +
                                std::to_string(getpid());
    m_pipe = popen(command.c_str(), "r");
    if (!m_pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return;
    }
    ReadUntil(fileno(m_pipe), m_pending, std::chrono::steady_clock::now() + kHearing,
              [this] { return m_pending.find('\n') != std::string::npos; });
    const size_t end = m_pending.find('\n');
    // popen gives no pid, so the reader tells its own: "ready 4711" gives 4711, read from behind
    // the six characters of "ready ".
    if (end != std::string::npos && m_pending.rfind("ready ", 0) == 0) m_pid = std::atoi(m_pending.c_str() + 6);
    // Just the first line goes; events that came in the same read stay for HeardUntil.
    if (end != std::string::npos) m_pending.erase(0, end + 1);
    EXPECT_GT(m_pid, 0) << command << " does not listen";
}

// Counts all that was heard since the start, not since the last call, so a later call has to ask
// for more.
std::vector<Object> FocusListener::Heard(size_t atLeast) {
    return HeardUntil([atLeast](const std::vector<Object>& heard) { return heard.size() >= atLeast; });
}

std::vector<Object> FocusListener::HeardUntil(const std::function<bool(const std::vector<Object>&)>& enough) {
    // Turns each whole line into an object and leaves a line cut off by the read in m_pending
    // until its rest comes.
    const auto take = [this, &enough] {
        for (size_t at; (at = m_pending.find('\n')) != std::string::npos;) {
            std::vector<std::string> f = Split(m_pending.substr(0, at), '\t');
            m_pending.erase(0, at + 1);
            f.resize(3);
            Object o;
            o.role = f[0];
            o.name = f[1];
            o.states = f[2];
            m_heard.push_back(o);
        }
        return enough(m_heard);
    };
    // Running out of time records no failure: what was heard so far is returned, and the caller
    // has to check it.
    if (m_pipe && m_pid > 0) ReadUntil(fileno(m_pipe), m_pending, std::chrono::steady_clock::now() + kHearing, take);
    take();
    return m_heard;
}

FocusListener::~FocusListener() {
    // Sent before the read, which would otherwise wait until the reader ended by itself. The check
    // matters: kill with pid 0 would signal this process's whole group.
    if (m_pid > 0) kill(m_pid, SIGTERM);
    if (m_pipe) {
        ReadAll(m_pipe);
        pclose(m_pipe);
    }
}

void ReaderScenario::SetUp() {
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
}

Listener::~Listener() {
    // Waits for the listener to end and closes its pipe if the test never asked for what it heard.
    if (m_pipe) Heard();
}

}  // namespace rig
