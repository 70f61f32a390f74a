// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <clocale>
#include <string>
#include <vector>
#include <wx/xml/xml.h>
#include "model/blocks/blockxml.h"
#include "model/blocks/composites.h"
#include "model/blocks/scene.h"
#include "tests/model/files/scratchdir.h"

namespace {

// Reports a parse failure but still returns the document, since a fatal gtest assertion cannot be
// used in a function that returns a value.
wxXmlDocument Doc(const std::string& body) {
    wxXmlDocument doc;
    EXPECT_TRUE(zxml::ParseDocument(wxString::FromUTF8(body.c_str()), doc)) << body;
    return doc;
}

// A document of the "processor" root with the given children.
std::string Processor(const std::string& children) { return "<processor>" + children + "</processor>"; }

// Renders a block the way it is stored: WriteXml builds the tree and DocumentText turns it into
// text.
template <class Block>
wxString TextOf(const Block& b) {
    wxXmlDocument doc;
    EXPECT_TRUE(b.WriteXml(doc));
    return zxml::DocumentText(doc);
}

// Every value the documents carry, in one fixed order.
std::vector<CBaseData*> Carried(CStaticEq& e) {
    // The pointers lead into the block passed in, so it must outlive the list. Two blocks of the
    // same kind give lists in the same order, which lets index i stand for the same member in
    // both.
    std::vector<CBaseData*> v;
    for (auto& b : e.bands)
        for (CBaseData* p : {&b.type, &b.frequency, &b.bandwidth, &b.gain, &b.flat, &b.slope}) v.push_back(p);
    return v;
}
std::vector<CBaseData*> Carried(CDynamicEq& e) {
    // Meter values and the block's own two parameters are left out, because the document does not
    // hold them.
    std::vector<CBaseData*> v;
    for (auto& b : e.bands)
        for (CBaseData* p : {&b.type, &b.frequency, &b.bandwidth, &b.gain, &b.attack, &b.release, &b.threshold,
                             &b.inverse, &b.sideChain, &b.bypass})
            v.push_back(p);
    return v;
}
std::vector<CBaseData*> Carried(CGeq28& g) {
    // Of the three own values, type and bypass are carried and param3 is not.
    std::vector<CBaseData*> v = {&g.type, &g.bypass};
    for (auto& b : g.bands)
        for (CBaseData* p : {&b.type, &b.frequency, &b.gain, &b.active}) v.push_back(p);
    return v;
}
std::vector<CBaseData*> Carried(CXover& x) {
    std::vector<CBaseData*> v;
    for (auto& c : x.cells)
        for (CBaseData* p : {&c.type, &c.frequency, &c.bypass}) v.push_back(p);
    return v;
}
std::vector<CBaseData*> Carried(CAse& a) {
    // Scene names are text and the scene's program is not carried, so neither is in this list;
    // separate tests look at both.
    std::vector<CBaseData*> v = {&a.on, &a.selectedScene};
    for (auto& s : a.scenes) {
        v.push_back(&s.active);
        for (auto& e : s.entries)
            for (CBaseData* p : {&e.day, &e.hour, &e.minute, &e.channel, &e.parameter, &e.value, &e.enable})
                v.push_back(p);
    }
    return v;
}

// Fills a block with known values, sends it through text and back into a fresh block, and compares
// member by member. Blocks of any kind with a matching Carried overload can be used.
template <class Block>
void ExpectRoundTrip() {
    Block src;
    auto values = Carried(src);
    // Gives -1, 1001, 1002, -4, 1004 and so on. No two are equal and none is zero, so swapped or
    // skipped members show up, and the negative ones prove that the sign survives.
    for (size_t i = 0; i < values.size(); ++i) values[i]->value = int32_t(i % 3 == 0 ? -int(i) - 1 : 1000 + int(i));
    wxXmlDocument parsed;
    // ParseDocument must succeed before ReadXml is tried; a fatal assertion here leaves this
    // helper, not the calling test.
    ASSERT_TRUE(zxml::ParseDocument(TextOf(src), parsed));
    Block dst;
    ASSERT_TRUE(dst.ReadXml(parsed));
    auto got = Carried(dst);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(got[i]->value, values[i]->value) << "value " << i;
}

}  // namespace

// Pins the complete text, including the two-blank indent, the order of elements and the final
// newline, so any change to the written format fails here. Every cell value is set, with one
// negative type among them.
TEST(BlockXml, CrossoverTextByteForByte) {
    CXover x;
    x.cells[0].type.value = 3;
    x.cells[0].frequency.value = 120;
    x.cells[0].bypass.value = 0;
    x.cells[1].type.value = -2;
    x.cells[1].frequency.value = 2500;
    x.cells[1].bypass.value = 1;
    x.param1.value = 77;  // own values are not in the document
    EXPECT_EQ(TextOf(x).ToStdString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<processor>\n"
              "  <proctype>xov</proctype>\n"
              "  <release system=\"CORE\">001</release>\n"
              "  <cell number=\"0\">\n"
              "    <type>3</type>\n"
              "    <freq>120</freq>\n"
              "    <bypass>0</bypass>\n"
              "  </cell>\n"
              "  <cell number=\"1\">\n"
              "    <type>-2</type>\n"
              "    <freq>2500</freq>\n"
              "    <bypass>1</bypass>\n"
              "  </cell>\n"
              "</processor>\n");
}

TEST(BlockXml, SplManagerTextNestsEventsAndKeepsNameBlanks) {
    CAse a;
    a.on.value = 1;
    a.selectedScene.value = 2;
    a.scenes[0].name.SetName("Lunch");
    a.scenes[0].active.value = 1;
    a.scenes[0].program.value = 777;  // not carried
    // The explicit length of 4 keeps the zero byte inside the string. Both control bytes come out
    // as blanks and eight more pad the name to twelve characters.
    a.scenes[1].name.SetName(wxString("A\0B\x01", 4));
    a.scenes[0].entries[0].hour.value = 12;
    const std::string text = TextOf(a).ToStdString();
    // The expected piece also fixes the order: block values first, then the scene's name and
    // active flag, then its events. "Lunch" carries seven blanks to reach twelve characters.
    EXPECT_NE(text.find("  <proctype>splm</proctype>\n  <release system=\"CORE\">001</release>\n"
                        "  <aseactive>1</aseactive>\n  <asesceneactive>2</asesceneactive>\n"
                        "  <scene number=\"0\">\n    <scenename>Lunch       </scenename>\n"
                        "    <sceneactive>1</sceneactive>\n    <event number=\"0\">\n      <day>0</day>\n"
                        "      <timehh>12</timehh>\n"),
              std::string::npos)
        << text;
    // Four scenes of sixteen events are written even when nothing in them was set, so numbers 15
    // and 3 must appear and 16 must not.
    EXPECT_NE(text.find("<event number=\"15\">"), std::string::npos);
    EXPECT_NE(text.find("<scene number=\"3\">"), std::string::npos);
    EXPECT_EQ(text.find("<event number=\"16\">"), std::string::npos);
    EXPECT_EQ(text.find("777"), std::string::npos) << "the scene's program is not carried";
    EXPECT_NE(text.find("<scenename>A B         </scenename>"), std::string::npos) << "control bytes as blanks";
    // The closing tag has 12 characters and the newline is the thirteenth.
    EXPECT_EQ(text.substr(text.size() - 13), "</processor>\n");
}

TEST(BlockXml, EveryKindRoundTripsEveryCarriedValue) {
    ExpectRoundTrip<CStaticEq>();
    ExpectRoundTrip<CDynamicEq>();
    ExpectRoundTrip<CGeq28>();
    ExpectRoundTrip<CXover>();
    ExpectRoundTrip<CAse>();
}

// The table ties each kind to its file extension, the word in its proctype element and its
// clipboard format name. The SPL manager is the one whose extension, .spm, differs from its word,
// splm, so one cannot be derived from the other.
TEST(BlockXml, KindTable) {
    const struct { zxml::BlockKind kind; const char *ext, *word, *format; } rows[] = {
        {zxml::BlockKind::StaticEq, ".peq", "peq", "processor peq"},
        {zxml::BlockKind::DynamicEq, ".deq", "deq", "processor deq"},
        {zxml::BlockKind::GraphicEq, ".geq", "geq", "processor geq"},
        {zxml::BlockKind::Crossover, ".xov", "xov", "processor xov"},
        {zxml::BlockKind::SplManager, ".spm", "splm", "processor splm"},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(zxml::KindInfo(r.kind).extension, r.ext);
        EXPECT_STREQ(zxml::KindInfo(r.kind).proctype, r.word);
        EXPECT_STREQ(zxml::KindInfo(r.kind).clipboardFormat, r.format);
    }
}

TEST(BlockXml, WhichDocumentsAreAccepted) {
    // Each flag says whether that kind accepts the document. A proctype or release may be absent,
    // but when present must match exactly, including case and blanks. Cell numbers must lie inside
    // the reader's band array (7, 3, 28 and 2 cells). The SPL manager ignores cells and the other
    // four ignore scenes, which is why a bad cell number or value still passes for splm.
    const struct { const char* what; std::string doc; bool peq, deq, geq, xov, splm; } rows[] = {
        {"own word", "", true, true, true, true, true},
        {"no proctype, no release", Processor("<cell number=\"0\"><type>1</type></cell>"), true, true, true, true,
         true},
        {"another kind's word", Processor("<proctype>deq</proctype>"), false, true, false, false, false},
        {"release with a trailing blank", Processor("<release>001 </release>"), false, false, false, false, false},
        {"release 1", Processor("<release>1</release>"), false, false, false, false, false},
        {"any system attribute", Processor("<release system=\"X\">001</release>"), true, true, true, true, true},
        {"proctype in upper case", Processor("<proctype>PEQ</proctype>"), false, false, false, false, false},
        {"cell 2", Processor("<cell number=\"2\"/>"), true, true, true, false, true},
        {"cell 3", Processor("<cell number=\"3\"/>"), true, false, true, false, true},
        {"cell 7", Processor("<cell number=\"7\"/>"), false, false, true, false, true},
        {"cell 28", Processor("<cell number=\"28\"/>"), false, false, false, false, true},
        {"cell 27", Processor("<cell number=\"27\"/>"), false, false, true, false, true},
        {"cell -1", Processor("<cell number=\"-1\"/>"), false, false, false, false, true},
        {"cell 1e999", Processor("<cell number=\"1e999\"/>"), false, false, false, false, true},
        {"scene 4", Processor("<scene number=\"4\"/>"), true, true, true, true, false},
        {"scene -1", Processor("<scene number=\"-1\"/>"), true, true, true, true, false},
        {"scene 3", Processor("<scene number=\"3\"/>"), true, true, true, true, true},
        {"scene without number", Processor("<scene/>"), true, true, true, true, false},
        {"event 16", Processor("<scene number=\"0\"><event number=\"16\"/></scene>"), true, true, true, true, false},
        {"event without number", Processor("<scene number=\"1\"><event/></scene>"), true, true, true, true, false},
        {"event 15", Processor("<scene number=\"1\"><event number=\"15\"/></scene>"), true, true, true, true, true},
        {"value 1e999", Processor("<cell number=\"0\"><type>1e999</type></cell>"), false, false, false, false, true},
        {"root of another name", "<Processor/>", false, false, false, false, false},
    };
    for (const auto& r : rows) {
        const std::string text = r.doc.empty() ? "" : r.doc;
        // The block is taken by value, so each check starts from a fresh one and nothing read by
        // an earlier row can leak into the next.
        auto check = [&](auto block, const char* word, bool want) {
            // An empty text stands for the first row, where each kind gets a document with its own
            // word.
            const std::string doc = text.empty() ? Processor(std::string("<proctype>") + word + "</proctype>") : text;
            EXPECT_EQ(block.ReadXml(Doc(doc)), want) << r.what << " read as " << word;
        };
        check(CStaticEq(), "peq", r.peq);
        check(CDynamicEq(), "deq", r.deq);
        check(CGeq28(), "geq", r.geq);
        check(CXover(), "xov", r.xov);
        check(CAse(), "splm", r.splm);
    }
}

TEST(BlockXml, ValueTextsAsStored) {
    // Leading white space and a sign are accepted, the longest decimal number is read, and the
    // rest is ignored. Fractions are cut toward zero, so -2.9 gives -2. "0x10" stops after its 0,
    // "1e" has no exponent digits and gives 1, and text without a number gives 0. Results beyond
    // 32 bits stop at the nearest limit: 3000000000 becomes 2147483647.
    const struct { const char* text; int32_t value; } rows[] = {
        {"7", 7},
        {"  42", 42},
        {"\t\n-5", -5},
        {"+8", 8},
        {"2.9", 2},
        {"-2.9", -2},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"0x10", 0},
        {".5", 0},
        {"1e3", 1000},
        {"1e", 1},
        {"1.5e+2x", 150},
        {"inf", 0},
        {"nan", 0},
        {"3000000000", 2147483647},
        {"-1e12", int32_t(-2147483647 - 1)},
        {"1e-999", 0},
    };
    for (const auto& r : rows) {
        // Starting at -99 shows that even text without a number is a success that stores 0.
        int32_t v = -99;
        EXPECT_TRUE(zxml::ReadNumber(r.text, v)) << r.text;
        EXPECT_EQ(v, r.value) << '"' << r.text << '"';
    }
    int32_t v = 5;
    // 1e999 does not fit a double, and that is refused instead of limited. The target must then
    // keep its old 5.
    EXPECT_FALSE(zxml::ReadNumber("1e999", v));
    EXPECT_FALSE(zxml::ReadNumber("-1e999", v));
    EXPECT_EQ(v, 5);
}

TEST(BlockXml, NumbersPickTheBandValuesLandUnchecked) {
    CStaticEq e;
    // A minimum of 0 is set so that the -5 below would be raised if reading applied the limits.
    e.bands[0].gain.global.min = 0;
    e.bands[4].gain.value = 33;
    // A cell without a number means band 0, and "2.9" is cut to band 2, by the same number rules
    // as the values. The unknown nogo element is skipped without refusing the document.
    ASSERT_TRUE(e.ReadXml(Doc(Processor("<cell><gain>-5</gain></cell>"
                                        "<cell number=\"2.9\"><freq>12abc</freq><slope></slope></cell>"
                                        "<cell number=\"1\"><flat>1</flat><flat>4</flat><nogo>9</nogo></cell>"))));
    EXPECT_EQ(e.bands[0].gain.value, -5);
    EXPECT_EQ(e.bands[2].frequency.value, 12);
    // An element that is present but empty stores 0, which differs from an absent one, which
    // changes nothing.
    EXPECT_EQ(e.bands[2].slope.value, 0);
    EXPECT_EQ(e.bands[1].flat.value, 4) << "the last of a repeated element wins";
    EXPECT_EQ(e.bands[4].gain.value, 33) << "a missing element leaves the value";

    CXover x;
    x.cells[0].frequency.value = 5;
    // Gain and band are not crossover elements, so they are skipped and the frequency set
    // beforehand survives.
    ASSERT_TRUE(x.ReadXml(Doc(Processor("<cell number=\"0\"><gain>9</gain><band>9</band></cell>"))));
    EXPECT_EQ(x.cells[0].frequency.value, 5);
    EXPECT_EQ(x.cells[0].type.value, 0);

    CGeq28 g;
    // Here type and bypass stand directly under the root and belong to the block, not to a band.
    // The param3 element is ignored, matching what is written.
    ASSERT_TRUE(g.ReadXml(Doc(Processor("<type>2</type><bypass>1</bypass><cell number=\"27\"><active>1</active>"
                                        "</cell><param3>4</param3>"))));
    EXPECT_EQ(g.type.value, 2);
    EXPECT_EQ(g.bypass.value, 1);
    EXPECT_EQ(g.bands[27].active.value, 1);
    EXPECT_EQ(g.param3.value, 0);
}

// ReadXml applies elements in document order and does not roll back. Band 1 is stored before the
// foreign proctype is met and stays changed; band 2 comes after it and is not reached. A caller
// that must keep its old values has to read into a separate block.
TEST(BlockXml, RefusalKeepsWhatWasReadBeforeIt) {
    CStaticEq e;
    EXPECT_FALSE(e.ReadXml(Doc(Processor("<cell number=\"1\"><gain>6</gain></cell><proctype>geq</proctype>"
                                         "<cell number=\"2\"><gain>7</gain></cell>"))));
    EXPECT_EQ(e.bands[1].gain.value, 6);
    EXPECT_EQ(e.bands[2].gain.value, 0);
}

// Names always end up twelve characters long: "Morning show extra" is cut after "show" and "Bar"
// gets nine blanks. Code comparing names has to allow for that padding.
TEST(BlockXml, SceneNamesCutOrPadded) {
    CAse a;
    ASSERT_TRUE(a.ReadXml(Doc(Processor("<scene number=\"1\"><scenename>Morning show extra</scenename></scene>"
                                        "<scene number=\"2\"><scenename>Bar</scenename>"
                                        "<event number=\"15\"><val>-3</val><en>1</en></event></scene>"))));
    EXPECT_EQ(a.scenes[1].GetName(), "Morning show");
    EXPECT_EQ(a.scenes[2].GetName(), "Bar         ");
    EXPECT_EQ(a.scenes[2].entries[15].value.value, -3);
    EXPECT_EQ(a.scenes[2].entries[15].enable.value, 1);
}

// Empty text, crossed tags and text without a root element all have to be reported as a failed
// parse.
TEST(BlockXml, NotWellFormedTextIsNoDocument) {
    wxXmlDocument doc;
    EXPECT_FALSE(zxml::ParseDocument("", doc));
    EXPECT_FALSE(zxml::ParseDocument("<processor><cell></processor>", doc));
    EXPECT_FALSE(zxml::ParseDocument("plain words", doc));
}

TEST(BlockXml, ClipboardUnitsAreLittleEndianWithoutTerminator) {
    // Five characters give ten bytes, low byte first, with no zero unit at the end.
    EXPECT_EQ(zxml::Utf16Bytes(wxString::FromUTF8("<a>\xC3\xA9\n")),
              (std::vector<uint8_t>{'<', 0, 'a', 0, '>', 0, 0xE9, 0, '\n', 0}));
    // U+1F3B5 lies beyond 16 bits and must be split into the surrogate pair D83C DFB5, also where
    // wchar_t is 32 bits wide.
    EXPECT_EQ(zxml::Utf16Bytes(wxString::FromUTF8("\xF0\x9F\x8E\xB5")), (std::vector<uint8_t>{0x3C, 0xD8, 0xB5, 0xDF}));
    EXPECT_TRUE(zxml::Utf16Bytes("").empty());
}

TEST(BlockXml, NumbersReadTheSameUnderADecimalCommaLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since later setlocale calls may overwrite the returned text.
    const std::string saved = old ? old : "C";
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "it_IT.UTF-8", "de_DE"};
    bool found = false;
    // Locale names vary between systems, so several are tried. A failed setlocale returns null and
    // changes nothing, so skipping the test needs no restore.
    for (const char* n : names)
        if (std::setlocale(LC_NUMERIC, n)) {
            found = true;
            break;
        }
    if (!found) GTEST_SKIP() << "no decimal-comma locale installed";
    int32_t v = 0;
    // A reader that followed the locale would stop at the point and give 2 instead of 29.
    const bool ok = zxml::ReadNumber("2.9e1", v);
    CXover x, y;
    x.cells[1].frequency.value = -1234;
    wxXmlDocument parsed;
    const bool parsedOk = zxml::ParseDocument(TextOf(x), parsed) && y.ReadXml(parsed);
    // The locale belongs to the whole process. It is restored before any result is asserted, so a
    // failure cannot leave later tests running with a decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, 29);
    EXPECT_TRUE(parsedOk);
    EXPECT_EQ(y.cells[1].frequency.value, -1234);
}

class BlockXmlFile : public ScratchDir {};

TEST_F(BlockXmlFile, SaveThenLoadAndFailuresLeaveTheBlock) {
    CDynamicEq e;
    e.bands[2].threshold.value = -40;
    ASSERT_TRUE(e.SaveXmlFile("band.deq"));
    wxXmlDocument doc;
    e.WriteXml(doc);
    const wxString written = zxml::DocumentText(doc);
    // Held in a named variable so that the UTF-8 buffer is still alive when its data and length
    // are read below.
    const wxScopedCharBuffer text = written.utf8_str();
    const auto bytes = ReadAll("band.deq");
    // The file holds exactly the UTF-8 form of the document text, with no byte order mark in
    // front.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(text.data(), text.length()));

    CDynamicEq back;
    ASSERT_TRUE(back.LoadXmlFile("band.deq"));
    EXPECT_EQ(back.bands[2].threshold.value, -40);

    // The gain element is complete but cell and processor are never closed. The parse fails before
    // any value is handed to the block, so gain stays 9, unlike a refusal inside ReadXml.
    const std::string broken = "<processor><cell number=\"0\"><gain>5</gain>";
    WriteAll("broken.deq", std::vector<uint8_t>(broken.begin(), broken.end()));
    CDynamicEq untouched;
    untouched.bands[0].gain.value = 9;
    EXPECT_FALSE(untouched.LoadXmlFile("broken.deq"));
    EXPECT_FALSE(untouched.LoadXmlFile("missing.deq"));
    EXPECT_FALSE(untouched.LoadXmlFile("band.peq"));
    EXPECT_EQ(untouched.bands[0].gain.value, 9);

    CStaticEq peq;
    // The text is well formed here; its proctype word deq is what makes the static equalizer
    // refuse it.
    EXPECT_FALSE(peq.LoadXmlFile("band.deq")) << "a file of another kind";
    // Saving does not create folders; it reports false.
    EXPECT_FALSE(e.SaveXmlFile("no-such-folder/band.deq"));
}
