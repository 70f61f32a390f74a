// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/dir.h>
#include "model/files/atomicfile.h"
#include "tests/model/files/scratchdir.h"

namespace {

class AtomicFile : public ScratchDir {};

// A failed write says why, as the messages that name the file show it; a good one clears the
// reason and leaves no temporary file behind.
TEST_F(AtomicFile, AFailedWriteKeepsItsReason) {
    ASSERT_TRUE(wxFileName::Mkdir("folder"));
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"no/such/folder/x.dkt", "No such file or directory"},
        {"folder", "Is a directory"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(zfile::WriteAtomically(c.path, "abc", 3, 0644)) << c.path;
        EXPECT_EQ(zfile::LastWriteError(), c.reason) << c.path;
        EXPECT_EQ(zfile::WriteFailure(c.path), wxString(c.path) + ": " + c.reason) << c.path;
    }
    EXPECT_TRUE(zfile::WriteAtomically("good.dkt", "abc", 3, 0644));
    EXPECT_EQ(zfile::LastWriteError(), "");
    EXPECT_EQ(zfile::WriteFailure("good.dkt"), "good.dkt");
    EXPECT_EQ(ReadAll("good.dkt"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    wxArrayString left;
    wxDir::GetAllFiles(".", &left, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(left.size(), 1u);  // good.dkt alone: no temporary of a failed write stays
}

}  // namespace
