// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/xml/xml.h>
#include "panels/core/blockmenu.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"

using namespace panelcore;

namespace {

// A stand-in block of one value; documents without its element are refused.
struct StandIn {
    // The -1 in copy and applied means that nothing has been read or applied yet, so a test can
    // tell a paste that did nothing from one that applied a value.
    int value = 7, copy = -1, applied = -1;
    // The three calls write the block to a document, read a document into copy, and apply that
    // copy. Reading never touches value, so a refused document leaves the block as it was. The
    // lambdas hold this, so the block must outlive the returned calls.
    BlockMenuCalls Calls() {
        return {[this](wxXmlDocument& doc) {
                    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "standin");
                    root->AddAttribute("value", wxString::Format("%d", value));
                    // The document takes ownership of the root node and deletes it.
                    doc.SetRoot(root);
                    return true;
                },
                [this](const wxXmlDocument& doc) {
                    long v = 0;
                    // The root is tested first because an empty document has none. A missing or
                    // non-numeric attribute fails ToLong and is refused like a wrong element name.
                    if (!doc.GetRoot() || doc.GetRoot()->GetName() != "standin" ||
                        !doc.GetRoot()->GetAttribute("value").ToLong(&v))
                        return false;
                    copy = int(v);
                    return true;
                },
                [this] { applied = value = copy; }};
    }
};

// The first text is also the clipboard format: copy stores under it and paste looks for it.
const BlockMenuTexts kTexts{"processor peq", "*.peq", "Load Eq. Preset", "Store Eq. Preset", "Paste Eq. Preset"};

class BlockMenu : public ScratchDir {
protected:
    FakePanelEnv env;
    FakeServices services;
    StandIn block;
};

TEST_F(BlockMenu, CopyThenPasteAppliesTheCopyUnderBusyCursor) {
    ASSERT_TRUE(RunBlockMenuCommand(kMenuCopy, kTexts, block.Calls()));
    ASSERT_EQ(env.clipboard.count("processor peq"), 1u);
    EXPECT_TRUE(env.clipboard["processor peq"].Contains("<standin value=\"7\"/>"));
    // Changed after the copy, so the 7 applied below can only come from the clipboard.
    block.value = 3;
    RunBlockMenuCommand(kMenuPaste, kTexts, block.Calls());
    EXPECT_EQ(block.applied, 7);
    EXPECT_EQ(services.busy, 0);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(BlockMenu, PasteIgnoresOtherFormatsAndNonDocumentsButReportsRefusedBlocks) {
    // Another block's format is on the clipboard and must be left alone, even though its content
    // would be accepted.
    env.clipboard["processor xov"] = "<standin value=\"1\"/>";
    RunBlockMenuCommand(kMenuPaste, kTexts, block.Calls());
    env.clipboard = {{"processor peq", "not a document"}};
    RunBlockMenuCommand(kMenuPaste, kTexts, block.Calls());
    EXPECT_EQ(block.applied, -1);
    EXPECT_TRUE(services.messages.empty());

    // This one is well-formed XML, so it gets as far as the block's own reading call, which
    // refuses the element. Only this kind of failure is shown to the user.
    env.clipboard = {{"processor peq", "<other/>"}};
    RunBlockMenuCommand(kMenuPaste, kTexts, block.Calls());
    EXPECT_EQ(block.applied, -1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Error! Can't paste processor Preset ");
    EXPECT_EQ(services.messages[0].caption, "Paste Eq. Preset");
}

TEST_F(BlockMenu, SaveAndLoadThroughTheAskedPathsFromThePresetFolder) {
    env.saveAnswer = dir_ + "/hall.peq";
    RunBlockMenuCommand(kMenuSaveFile, kTexts, block.Calls());
    ASSERT_EQ(env.asked.size(), 1u);
    // The fake notes each dialog as its kind, title, filter and starting folder, joined by bars.
    EXPECT_EQ(env.asked[0], ("save|Store Eq. Preset|*.peq|" + ProcessorPresetFolder()).ToStdString());
    // The block now differs from the file, so applying 7 shows that the load read the file.
    block.value = 1;
    env.openAnswer = env.saveAnswer;
    RunBlockMenuCommand(kMenuLoadFile, kTexts, block.Calls());
    EXPECT_EQ(block.applied, 7);

    // Cancelled dialogs do nothing; a missing file and an unwritable path say so.
    env.openAnswer = env.saveAnswer = "";
    RunBlockMenuCommand(kMenuLoadFile, kTexts, block.Calls());
    RunBlockMenuCommand(kMenuSaveFile, kTexts, block.Calls());
    EXPECT_TRUE(services.messages.empty());
    env.openAnswer = dir_ + "/missing.peq";
    RunBlockMenuCommand(kMenuLoadFile, kTexts, block.Calls());
    // The missing folders of a chosen path are not created, so the save fails and its message ends
    // with the path and the system's reason.
    env.saveAnswer = dir_ + "/no/such/folder/x.peq";
    RunBlockMenuCommand(kMenuSaveFile, kTexts, block.Calls());
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, "Error! Can't load the processor Preset ");
    EXPECT_EQ(services.messages[0].caption, "Load Eq. Preset");
    EXPECT_EQ(services.messages[1].text,
              "Error! Can't store the processor Preset " + dir_ + "/no/such/folder/x.peq: No such file or directory");
    EXPECT_EQ(services.messages[1].caption, "Store Eq. Preset");
    // An id that belongs to none of the menu's commands returns false.
    EXPECT_FALSE(RunBlockMenuCommand(4999, kTexts, block.Calls()));
}

// The preset folder is the working folder's, made at the first save; a name typed without the
// extension gets the one the Load dialog's filter shows, and replaces a file of that name only
// when the user says so.
TEST_F(BlockMenu, SaveMakesTheFolderInTheWorkingFolderAndAddsTheExtension) {
    EXPECT_EQ(ProcessorPresetFolder(), dir_ + "/Processor Preset");
    env.saveAnswer = dir_ + "/Processor Preset/myeq";
    EXPECT_TRUE(StoreBlockFile(kTexts, block.Calls()));
    EXPECT_TRUE(wxFileName::FileExists(dir_ + "/Processor Preset/myeq.peq"));
    EXPECT_FALSE(wxFileName::FileExists(dir_ + "/Processor Preset/myeq"));
    // A new file is stored without a question.
    EXPECT_TRUE(services.questions.empty());

    block.value = 2;
    // The answer is no, so the store returns false and the file keeps 7, as the load that follows
    // shows.
    services.answers = {false};
    EXPECT_FALSE(StoreBlockFile(kTexts, block.Calls()));
    ASSERT_EQ(services.questions.size(), 1u);
    // The question names myeq.peq although "myeq" was typed: the extension is added before looking
    // for an existing file, or the replacement would go unnoticed.
    EXPECT_EQ(services.questions[0], "myeq.peq already exists. Replace it?");
    env.openAnswer = dir_ + "/Processor Preset/myeq.peq";
    EXPECT_TRUE(LoadBlockFile(kTexts, block.Calls()));
    EXPECT_EQ(block.applied, 7);
    services.answers = {true};
    // The load above applied 7 to the block as well, so the value has to be set to 2 again before
    // the second store.
    block.value = 2;
    EXPECT_TRUE(StoreBlockFile(kTexts, block.Calls()));
    EXPECT_TRUE(LoadBlockFile(kTexts, block.Calls()));
    EXPECT_EQ(block.applied, 2);
    EXPECT_TRUE(services.messages.empty());
}

}  // namespace
