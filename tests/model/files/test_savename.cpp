// SPDX-License-Identifier: MIT
// A name typed into a save dialog without an extension takes the filter's, and replaces a file
// of that name only when the user says so.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include "model/files/savename.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/fake_services.h"

namespace {

using zfile::SavePathFor;
using zfile::WithWildcardExtension;

TEST(SaveName, WildcardExtensionOnlyForANameWithout) {
    const struct {
        const char *path, *wildcard, *result;
    } cases[] = {
        {"/p/myeq", "*.peq", "/p/myeq.peq"},      {"/p/myeq.peq", "*.peq", "/p/myeq.peq"},
        {"/p/my.eq", "*.peq", "/p/my.eq"},        {"/p/show1", "*.dkt", "/p/show1.dkt"},
        {"/p/hall", "*.*", "/p/hall"},            {"/p/hall", "*.geq;*.peq", "/p/hall"},
        {"/p/.hidden", "*.spm", "/p/.hidden.spm"}, {"/p/dir/", "*.peq", "/p/dir/"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithWildcardExtension(c.path, c.wildcard), c.result) << c.path;
}

class SavePath : public ScratchDir {
protected:
    FakeServices services;
    void Make(const wxString& name) {
        wxFFile f(wxString(dir_) + "/" + name, "w");
        ASSERT_TRUE(f.IsOpened());
    }
};

// The chooser asked about the name as typed: only the name the extension makes is asked about
// here, and No saves nothing.
TEST_F(SavePath, TheNameTheExtensionMakesIsAskedAboutWhenItExists) {
    const struct {
        const char* typed;
        bool exists;          // show1.dkt is there already
        int answer;           // -1: no question expected
        const char* result;   // under the folder; "" for nothing saved
    } cases[] = {
        {"show1", false, -1, "show1.dkt"},
        {"show1", true, 0, ""},
        {"show1", true, 1, "show1.dkt"},
        {"show1.dkt", true, -1, "show1.dkt"},
        {"show1.txt", false, -1, "show1.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.exists ? ", there" : ""));
        services.questions.clear();
        wxRemoveFile(wxString(dir_) + "/show1.dkt");
        if (c.exists) {
            ASSERT_NO_FATAL_FAILURE(Make("show1.dkt"));
        }
        if (c.answer >= 0) services.answers = {c.answer == 1};
        const wxString saved = SavePathFor(wxString(dir_) + "/" + c.typed, "*.dkt", "Save Current Desktop");
        EXPECT_EQ(saved, *c.result ? wxString(dir_) + "/" + c.result : wxString());
        if (c.answer < 0) {
            EXPECT_TRUE(services.questions.empty());
        } else {
            ASSERT_EQ(services.questions.size(), 1u);
            EXPECT_EQ(services.questions[0], "show1.dkt already exists. Replace it?");
        }
    }
    EXPECT_EQ(SavePathFor(wxString(), "*.dkt", "Save Current Desktop"), wxString()) << "cancelled";
}

}  // namespace
