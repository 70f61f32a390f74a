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
        {"/p/myeq", "*.peq", "/p/myeq.peq"},
        {"/p/myeq.peq", "*.peq", "/p/myeq.peq"},
        {"/p/my.eq", "*.peq", "/p/my.eq.peq"},
        {"/p/show1", "*.dkt", "/p/show1.dkt"},
        // A dot inside the name is no extension of the filter's.
        {"/p/gig 14.06", "*.dkt", "/p/gig 14.06.dkt"},
        {"/p/v1.2", "*.zcf", "/p/v1.2.zcf"},
        {"/p/hall v2.0", "*.zlb", "/p/hall v2.0.zlb"},
        {"/p/presets.1", "*.txt", "/p/presets.1.txt"},
        {"/p/notes.txt", "*.zcf", "/p/notes.txt.zcf"},
        // GTK's filter tells case: "*.dkt" does not list show1.DKT.
        {"/p/show1.DKT", "*.dkt", "/p/show1.DKT.dkt"},
        {"/p/a.b/show1", "*.dkt", "/p/a.b/show1.dkt"},
        {"/p/hall", "*.*", "/p/hall"},
        {"/p/hall", "*.geq;*.peq", "/p/hall"},
        {"/p/.hidden", "*.spm", "/p/.hidden.spm"},
        {"/p/dir/", "*.peq", "/p/dir/"},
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

// The chooser asks nothing: the name that will be written is asked about here when it exists,
// never the name as typed, and No saves nothing.
TEST_F(SavePath, TheNameWrittenIsAskedAboutWhenItExists) {
    const struct {
        const char* typed;
        const char* there;    // a file in the folder already; "" for none
        int answer;           // -1: no question expected
        const char* result;   // under the folder; "" for nothing saved
    } cases[] = {
        {"show1", "", -1, "show1.dkt"},
        {"show1", "show1.dkt", 0, ""},
        {"show1", "show1.dkt", 1, "show1.dkt"},
        {"show1.dkt", "show1.dkt", 0, ""},
        {"show1.dkt", "show1.dkt", 1, "show1.dkt"},
        // An earlier build wrote the bare name: it is not the file written, so not asked about.
        {"show1", "show1", -1, "show1.dkt"},
        {"show1.txt", "", -1, "show1.txt.dkt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + ", there: " + c.there);
        services.questions.clear();
        for (const char* old : {"show1.dkt", "show1"}) wxRemoveFile(wxString(dir_) + "/" + old);
        if (*c.there) {
            ASSERT_NO_FATAL_FAILURE(Make(c.there));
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
