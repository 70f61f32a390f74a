// SPDX-License-Identifier: MIT
// wx's, GTK's and the program's complaints, trapped for every window test: failed wx asserts,
// wx debug, warning and error messages, and GLib/GTK warnings, criticals and errors. A test that
// raises one fails, named by it, unless it says it expects it.
#pragma once
#include <functional>
#include <string>

namespace toolkit_trap {

// Installs the traps on the main thread, once wx has started (its start replaces the
// log target); again after, to take the log target back. Each complaint no expectation takes
// goes to `sink`, from whichever thread raised it.
using Sink = std::function<void(const std::string& complaint)>;
void Install(Sink sink);
// Takes the asserts back from a handler the program under test set after Install.
void TrapAsserts();

// For its lifetime, complaints holding `part` are expected: they are no failure, and the test
// fails at its end when none came. For tests that raise one on purpose.
class Expect {
public:
    explicit Expect(std::string part);
    ~Expect();
    Expect(const Expect&) = delete;
    Expect& operator=(const Expect&) = delete;
    int Seen() const;

private:
    std::string m_part;
};

}  // namespace toolkit_trap
