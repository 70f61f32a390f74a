// SPDX-License-Identifier: MIT
// The program as a screen reader reads it: the tree of accessible objects of one of its windows
// and the changes it tells, read over the accessibility bus by separate readers
// (tests/rig/atspi_tree.py, tests/rig/atspi_events.py). Only under a session bus of its own
// (tools/with-a11y-bus.sh), where GTK's bridge is up.
#pragma once
#include <cstdio>
#include <functional>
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

// One event the program told, as a screen reader hears it.
struct Told {
    std::string type;       // "object:property-change:accessible-name", "object:announcement" …
    std::string object;     // the object's own path on the bus: the same for each event it tells
    std::string name;       // the object's name as it was told
    std::string valueText;  // its value's text, where it holds one
    std::string announced;  // the text an announcement told
};

// Listens for what the program tells over the accessibility bus, from the moment it is made:
// what is told once the listener is ready.
class Listener {
public:
    // The first event of `kinds` (AT-SPI event types; by default a value's change) told of the
    // object named `name`, or announcing a text that holds `name`.
    explicit Listener(const std::string& name, const std::vector<std::string>& kinds = {});
    // Every event of `kinds` told within `seconds`.
    Listener(double seconds, const std::vector<std::string>& kinds);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool Ready() const { return m_ready; }
    // Each event told, one a line ("event type <TAB> object <TAB> name <TAB> value text <TAB>
    // text announced"); empty when none was within the listener's limit. Waits for the limit
    // when the listener takes every event.
    std::string Heard();
    // The same, each event apart.
    std::vector<Told> Events();

private:
    void Start(const std::vector<std::string>& arguments);
    FILE* m_pipe = nullptr;
    bool m_ready = false;
};

// A reader going through the program's windows of role `role` ("window": a popup) again and
// again for `seconds`, as one does who reviews a window while it may close.
class Reading {
public:
    Reading(const std::string& role, double seconds);
    ~Reading() { End(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    // Once it has gone through such a window whole.
    bool Ready() const { return m_ready; }
    // Waits until it ends; whether it ended well.
    bool End();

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
    // What took the focus so far, once `enough` holds of it or the listener's limit passed.
    std::vector<Object> HeardUntil(const std::function<bool(const std::vector<Object>&)>& enough);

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
