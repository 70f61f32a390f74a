// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/xml/xml.h>
#include "app/block_clipboard.h"
#include "model/blocks/composites.h"

// Checks that a processing block survives a trip over the system clipboard as XML text. A
// crossover with a changed frequency is written to XML, copied, inspected on the clipboard, pasted
// and read back. The block kind picks the private format, whose data must equal the UTF-16 bytes
// of the text, and pasting as another kind must fail. The clipboard is opened in an inner scope so
// that it is closed again before PasteBlock runs.
TEST(BlockClipboard, CopyOffersOwnFormatThenPlainTextAndPastesBack) {
    CXover x;
    x.cells[1].frequency.value = -2500;
    wxXmlDocument doc;
    x.WriteXml(doc);
    const wxString text = zxml::DocumentText(doc);
    ASSERT_TRUE(zclip::CopyBlock(zxml::BlockKind::Crossover, text));
    {
        wxClipboardLocker open;
        ASSERT_TRUE(!!open);
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("processor xov")));
        EXPECT_FALSE(wxTheClipboard->IsSupported(wxDataFormat("processor peq")));
        wxCustomDataObject own(wxDataFormat("processor xov"));
        ASSERT_TRUE(wxTheClipboard->GetData(own));
        const std::vector<uint8_t> units = zxml::Utf16Bytes(text);
        ASSERT_EQ(own.GetSize(), units.size());
        EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(own.GetData()),
                                       static_cast<const uint8_t*>(own.GetData()) + own.GetSize()),
                  units);
    }
    wxString pasted;
    ASSERT_TRUE(zclip::PasteBlock(zxml::BlockKind::Crossover, pasted));
    EXPECT_EQ(pasted, text);
    EXPECT_FALSE(zclip::PasteBlock(zxml::BlockKind::StaticEq, pasted)) << "another kind's block";

    wxXmlDocument back;
    ASSERT_TRUE(zxml::ParseDocument(pasted, back));
    CXover y;
    ASSERT_TRUE(y.ReadXml(back));
    EXPECT_EQ(y.cells[1].frequency.value, -2500);
}

TEST(BlockClipboard, PlainTextOnlyIsNotPasted) {
    CXover x;
    wxXmlDocument doc;
    x.WriteXml(doc);
    {
        wxClipboardLocker open;
        ASSERT_TRUE(!!open);
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(zxml::DocumentText(doc)));
    }
    // Filled beforehand to show that a refused paste leaves the caller's string alone.
    wxString pasted = "kept";
    EXPECT_FALSE(zclip::PasteBlock(zxml::BlockKind::Crossover, pasted));
    EXPECT_EQ(pasted, "kept");
}
