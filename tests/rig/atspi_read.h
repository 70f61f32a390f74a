// SPDX-License-Identifier: MIT
// A window of the program read as a screen reader reads it: its accessible objects read over
// the accessibility bus by a separate reader (tests/rig/atspi_tree.py) while the program runs,
// and what every object a user reaches must read.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace rig {

struct Object {
    std::string path, role, name, states, value, minimum, maximum, valueText, text;
    bool Has(const std::string& state) const { return ("," + states + ",").find("," + state + ",") != std::string::npos; }
    bool Valued() const { return !value.empty(); }
};

inline std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!line.empty() && line.back() == by) parts.emplace_back();
    return parts;
}

// The objects of the program's window titled `title`, as a screen reader reads them; empty
// after a failure. What was read is kept as atspi-`keptAs`.txt (by default the title's first word).
inline std::vector<Object> ReadWindow(const std::string& title, const std::string& keptAs = "") {
    const std::string command = std::string(ZENDAL_SYSTEM_PYTHON) + " " + ZENDAL_SOURCE_DIR + "/tests/rig/atspi_tree.py " +
                                std::to_string(getpid()) + " '" + title + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string all;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
    const int rc = pclose(pipe);
    if (rc != 0) {
        ADD_FAILURE() << command << " ended with " << rc;
        return {};
    }
    // Kept beside the run's pictures (after the first): what the reader read, for a failure's reader.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = std::string(ZENDAL_BINARY_DIR) + "/test-output/rig/" + test->test_suite_name() + "." + test->name();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/atspi-" + (keptAs.empty() ? title.substr(0, title.find_first_of(" :")) : keptAs) + ".txt") << all;
    std::vector<Object> objects;
    for (const std::string& line : Split(all, '\n')) {
        if (line.empty()) continue;
        std::vector<std::string> f = Split(line, '\t');
        f.resize(9);
        objects.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    }
    return objects;
}

inline std::string Describe(const Object& o) {
    return o.path + " " + o.role + " '" + o.name + "' [" + o.states + "]" +
           (o.Valued() ? " " + o.value + " [" + o.minimum + ".." + o.maximum + "] '" + o.valueText + "'" : "");
}

// What a screen reader lands on: focusable, shown, and not an object it passes over.
inline bool Reached(const Object& o) {
    return o.Has("focusable") && o.Has("showing") && o.role != "redundant object";
}

// Every object a user reaches has a name and a role; every one that holds a value reads it,
// with a range unless `ranges` is false.
inline void ExpectNamedAndValued(const std::vector<Object>& objects, bool ranges = true) {
    for (const Object& o : objects) {
        if (!Reached(o)) continue;
        EXPECT_FALSE(o.name.empty()) << "no name: " << Describe(o);
        EXPECT_NE(o.role, "unknown") << Describe(o);
        const bool valueRole = o.role == "slider" || o.role == "spin button" || o.role == "dial";
        if (!valueRole) continue;
        EXPECT_TRUE(o.Valued()) << "no value: " << Describe(o);
        if (o.Valued() && ranges) {
            EXPECT_LT(std::stod(o.minimum), std::stod(o.maximum)) << "no range: " << Describe(o);
        }
    }
}

inline const Object* Named(const std::vector<Object>& objects, const std::string& name) {
    for (const Object& o : objects)
        if (o.name == name && Reached(o)) return &o;
    return nullptr;
}

}  // namespace rig
