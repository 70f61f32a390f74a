// SPDX-License-Identifier: MIT
// The program as a screen reader reads it: the tree of accessible objects of one of its windows
// and the changes it tells, read over the accessibility bus by separate readers
// (tests/rig/atspi_tree.py, tests/rig/atspi_events.py). Only under a session bus of its own
// (tools/with-a11y-bus.sh), where GTK's bridge is up.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "tests/rig/rig.h"

class wxListCtrl;

namespace rig {

struct Object {
    std::string path, role, name, states, value, minimum, maximum, valueText, text;
    bool Has(const std::string& state) const { return ("," + states + ",").find("," + state + ",") != std::string::npos; }
    bool Valued() const { return !value.empty(); }
    // Whether `o` stands below this one in the tree.
    bool Holds(const Object& o) const { return o.path.rfind(path + ".", 0) == 0; }
};

// The objects of the program's window titled `title`, as a screen reader reads them; empty
// after a failure. Kept beside the scenario's pictures as atspi-`keptAs`.txt (by default the
// title's first word), for a failure's reader.
std::vector<Object> ReadWindow(const std::string& title, const std::string& keptAs = "");

std::string Describe(const Object& o);

// What a screen reader lands on: focusable, shown, and not an object it passes over.
bool Reached(const Object& o);

// Every object a user reaches has a name and a role; every one that holds a value reads it,
// with a range unless `ranges` is false or it reads read only.
void ExpectNamedAndValued(const std::vector<Object>& objects, bool ranges = true);

// The object a user reaches by `name`; null when none.
const Object* Named(const std::vector<Object>& objects, const std::string& name);

// The rows read below the list a user reaches by `name`: each row's name, the selected ones'
// positions; `found` false when nothing reads as a list by that name.
struct RowsRead {
    bool found = false;
    std::vector<std::string> rows;
    std::vector<int> selected;
};
RowsRead ReadRows(const std::vector<Object>& objects, const std::string& name);
// The rows of `list` as it shows them: each row's cells' texts in order, unpadded, the empty left out,
// joined by ", "; main thread only.
std::vector<std::string> ShownRows(wxListCtrl* list);

// Listens for the change the program tells of its object named `name`, from the moment it is
// made: what is told once the listener is ready.
class Listener {
public:
    explicit Listener(const std::string& name);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool Ready() const { return m_ready; }
    // The first event told ("event type <TAB> name <TAB> value text"); empty when none was
    // within the listener's limit.
    std::string Heard();

private:
    FILE* m_pipe = nullptr;
    bool m_ready = false;
};

// Listens, from the moment it is made, to each object of the program that takes the keyboard
// focus, as a screen reader follows it.
class FocusListener {
public:
    FocusListener();
    ~FocusListener();
    FocusListener(const FocusListener&) = delete;
    FocusListener& operator=(const FocusListener&) = delete;
    bool Ready() const { return m_pid > 0; }
    // What took the focus so far, once at least `atLeast` objects did or the listener's limit
    // passed; each as an Object with role, name and states.
    std::vector<Object> Heard(size_t atLeast);

private:
    FILE* m_pipe = nullptr;
    int m_pid = 0;
    std::string m_pending;
    std::vector<Object> m_heard;
};

// A scenario read over the bus.
class ReaderScenario : public Scenario {
protected:
    void SetUp() override;
};

}  // namespace rig
