// SPDX-License-Identifier: MIT
// The preset converter's list rule and its C table, byte for byte, with the files it reads
// written here.
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <wx/filename.h>
#include "maps/kab_templates.h"
#include "maps/tq_templates.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/files/datafile.h"
#include "presets/core/preset_converter.h"
#include "tests/support/fake_services.h"

using namespace zconvert;

namespace {

// Binary mode keeps the CR LF pairs that the tests compare byte for byte. A file that cannot be
// opened yields an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held before. The size comes from the string, so NUL bytes are written
// too, and the stream closes on return, so the converter called next reads the complete file.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Gives each test its own temporary folder and its own FakeServices, so files and the message
// count start from nothing in every test.
class PresetConverter : public ::testing::Test {
protected:
    FakeServices services;
    std::string dir;
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/zendal-converter-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    // The recursive flag is needed because the folder still holds the presets, list and output of
    // the test.
    void TearDown() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
};

// Stays above kHead and kTail: globals in one source file are initialised top to bottom, and both
// of those copy this string.
const std::string kRule(92, '/');
const std::string kHead = kRule + "\r\n// FACTORY  PRESET LIST\r\n" + kRule +
                          "\r\nCONSTPRESET FactoryPreset[NPRESET_FACTORY+1] =\r\n{\r\n";
const std::string kTail = "};\r\n" + kRule + "\r\n// END FACTORY  PRESET LIST\r\n" + kRule + "\r\n";
// Opening line of one record. n is the zero-based list line an entry came from, not a running
// count of entries, so numbers can skip or repeat.
std::string Open(int n) { return "\t{// PRESET" + std::to_string(n) + " " + std::string(71, '-') + "\r\n"; }
// Stands in for the whole body of a record whose file was not taken; the opening and closing lines
// around it stay the same.
const std::string kError = "\t\tPreset Error!\r\n";
const std::string kClose = "\t},\r\n";

TEST(PresetList, FieldsInThreesLineByLine) {
    using E = std::vector<ListEntry>;
    // Fields are grouped in threes within a line, and an incomplete last group is filled with
    // empty strings: ";;c;d" gives the fields "", "", "c", "d", hence one full entry and a second
    // holding only "d". The last value in each expected entry is the zero-based line, and empty
    // lines count, so c.zcf gets 2 although it is the second entry.
    const struct {
        const char* what;
        std::vector<wxString> lines;
        E want;
    } cases[] = {
        {"second line empty", {"a.zcf;One;L1", "", "c.zcf;Three;L3"}, E{{"a.zcf", "One", "L1", 0}, {"c.zcf", "Three", "L3", 2}}},
        {"six fields: two entries of one line", {"a;b;c;d;e;f"}, E{{"a", "b", "c", 0}, {"d", "e", "f", 0}}},
        {"path and name only", {"a;b"}, E{{"a", "b", "", 0}}},
        {"a trailing separator adds no field", {"a;b;c;"}, E{{"a", "b", "c", 0}}},
        {"empty fields between separators count", {";;c;d"}, E{{"", "", "c", 0}, {"d", "", "", 0}}},
        {"a separator alone", {";"}, E{{"", "", "", 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsePresetList(c.lines), c.want) << c.what;
}

TEST_F(PresetConverter, FilesThatCannotBeTakenGivePresetErrorBytes) {
    WriteAll(Path("short.zcf"), "1234567");   // no room for magic and type
    CKabdspDeviceData amp(DeviceTemplate70());
    amp.SetType(70);
    // A processor's header: not an amplifier file.
    WriteAll(Path("other.zcf"), std::string("\x11\xBB\x0D\x01\x40\x00\x00\x00", 8));
    // An amplifier's header over a body the loader refuses.
    WriteAll(Path("broken.zcf"), std::string("\x11\xBB\x0D\x01\x46\x00\x00\x00\x0A\x00\x00\x00", 12));
    WriteAll(Path("list.txt"), "missing.zcf;A;L\n" + Path("short.zcf") + ";B;L\n\n" + Path("other.zcf") + ";C;L;" +
                                   Path("broken.zcf") + ";D;L\n");
    // A preset that cannot be taken does not fail the run: the result is still Done with all four
    // entries refused, and each keeps its place in the table.
    ASSERT_EQ(ConvertPresetList(Path("list.txt"), Path("out.c"), kAmplifierConverter, nullptr), ConvertResult::Done);
    EXPECT_EQ(ReadAll(Path("out.c")), kHead + Open(0) + kError + kClose + Open(1) + kError + kClose + Open(3) + kError +
                                          kClose + Open(3) + kError + kClose + kTail);
    // The missing file, the short one and the one of another type are turned down without a
    // message; only the broken file, whose header fits, gets as far as the loader's report.
    EXPECT_EQ(services.messages.size(), 1u) << "the loader's own refusal of the broken file";
}

TEST_F(PresetConverter, AnAmplifierFileBecomesItsRecord) {
    CKabdspDeviceData amp(DeviceTemplate70());
    amp.SetType(70);
    // Gives the first pair a value other than 0, so its place among the six trailing settings can
    // be recognised in the record.
    amp.SetPairMode(0, 2);
    ASSERT_TRUE(CDeviceFileNode(70).Save(Path("bridge.zcf"), &amp));
    // A BOM-marked list; the name with a quote and a byte above 126.
    WriteAll(Path("list.txt"), "\xEF\xBB\xBF" + Path("bridge.zcf") + ";  O'k \xC3\xA9  ; FULLEDIT_LEVEL \r\n");
    // Collects the progress calls. A list of one line reports 0 of 1 and then 1 of 1.
    std::vector<std::pair<int, int>> steps;
    ASSERT_EQ(ConvertPresetList(Path("list.txt"), Path("out.c"), kAmplifierConverter,
                                [&](int line, int lines) { steps.push_back({line, lines}); }),
              ConvertResult::Done);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    const std::string out = ReadAll(Path("out.c"));
    // Fatal on mismatch, because the substr calls below count from the end of the head and would
    // throw on a shorter output.
    ASSERT_EQ(out.compare(0, kHead.size(), kHead), 0);
    const std::string record = out.substr(kHead.size(), out.size() - kHead.size() - kTail.size());
    EXPECT_EQ(out.substr(out.size() - kTail.size()), kTail);
    // The name is trimmed, padded with spaces to 12 characters and packed four to a word, lowest
    // byte first. The quote is escaped, and the UTF-8 pair C3 A9 becomes the single character E9,
    // written as octal 351. The level field is trimmed as well.
    const std::string start = Open(0) + "\t\t{\r\n" +
                              "\t\t((unsigned)'O'|((unsigned)'\\''<<8)|((unsigned)'k'<<16)|((unsigned)' '<<24)),\r\n" +
                              "\t\t((unsigned)'\\351'|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24)),\r\n" +
                              "\t\t((unsigned)' '|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24))\r\n" +
                              "\t\t},\r\n\t\tPRESET_NOTVALID,\r\n\t\tFULLEDIT_LEVEL,\r\n\t\t{\r\n\t\t\t{//input0\r\n";
    EXPECT_EQ(record.substr(0, start.size()), start);
    // The two inputs and outputs of a WM5.1, then the six pair settings: bridged 1-2 first.
    EXPECT_NE(record.find("{//input1\r\n"), std::string::npos);
    EXPECT_EQ(record.find("{//input2"), std::string::npos);
    EXPECT_NE(record.find("{//output1\r\n"), std::string::npos);
    // The brace closes the outputs; then come the pair settings in order, 2 for the first pair set
    // above and 0 for the other five.
    const std::string end = "\t\t},\r\n\t\t2,\r\n\t\t0,\r\n\t\t0,\r\n\t\t0,\r\n\t\t0,\r\n\t\t0,\r\n";
    // Sizes are unsigned, so without this check a short record would make the subtraction below
    // wrap around.
    ASSERT_GT(record.size(), end.size() + kClose.size());
    EXPECT_EQ(record.substr(record.size() - kClose.size() - end.size()), end + kClose);
    EXPECT_EQ(out.find('\n'), out.find("\r\n") + 1) << "CR LF throughout";
    EXPECT_EQ(out.find("\xEF\xBB\xBF"), std::string::npos);
    // The same run again gives the same file.
    ASSERT_EQ(ConvertPresetList(Path("list.txt"), Path("out.c"), kAmplifierConverter, nullptr), ConvertResult::Done);
    // Equality also shows that the second run replaces the existing output instead of appending to
    // it.
    EXPECT_EQ(ReadAll(Path("out.c")), out);
}

TEST_F(PresetConverter, NothingIsWrittenWhenTheListOrTheOutputFails) {
    // The old content acts as a marker: had the converter opened the output before it accepted the
    // list, the text would be gone.
    WriteAll(Path("out.c"), "old");
    EXPECT_EQ(ConvertPresetList("", Path("out.c"), kAmplifierConverter, nullptr), ConvertResult::NoList);
    EXPECT_EQ(ConvertPresetList(Path("none.txt"), Path("out.c"), kAmplifierConverter, nullptr),
              ConvertResult::ListUnreadable);
    EXPECT_EQ(ReadAll(Path("out.c")), "old");
    // This list is acceptable, so the run gets past reading it and fails on the output folder,
    // which does not exist.
    WriteAll(Path("list.txt"), "a;b;c\n");
    EXPECT_EQ(ConvertPresetList(Path("list.txt"), Path("no/such/dir/out.c"), kAmplifierConverter, nullptr),
              ConvertResult::OutputUnwritable);
    EXPECT_FALSE(wxFileExists(Path("no/such/dir/out.c")));

    // Undecodable text, or a list naming no file, writes nothing; each message names its file.
    WriteAll(Path("out.c"), "old");
    const struct {
        const char* what;
        // The UTF-16 cases pass an explicit length, as their NUL bytes would otherwise end the
        // text. Their literals are split because a hex escape would swallow a following letter
        // such as a or c. Length 12 stops right after the unit D800, a high surrogate with no
        // partner; length 3 leaves half a unit after the BOM. "Line ends only" splits into four
        // empty lines, so a list counts as empty when it has no fields, not just when it has no
        // lines.
        std::string bytes;
        ConvertResult result;
    } lists[] = {
        {"UTF-16 with an unpaired surrogate", std::string("\xFF\xFE" "a\0;\0b\0\n\0\x00\xD8" "c\0", 12), ConvertResult::ListUndecodable},
        {"UTF-16 too short for a unit", std::string("\xFF\xFE" "a", 3), ConvertResult::ListUndecodable},
        {"empty", "", ConvertResult::ListEmpty},
        {"line ends only", "\r\n\r\n\n\r", ConvertResult::ListEmpty},
        {"a BOM alone", "\xEF\xBB\xBF", ConvertResult::ListEmpty},
    };
    for (const auto& l : lists) {
        WriteAll(Path("list.txt"), l.bytes);
        EXPECT_EQ(ConvertPresetList(Path("list.txt"), Path("out.c"), kAmplifierConverter, nullptr), l.result) << l.what;
        EXPECT_EQ(ReadAll(Path("out.c")), "old") << l.what;
    }
    for (ConvertResult r : {ConvertResult::ListUnreadable, ConvertResult::ListUndecodable, ConvertResult::ListEmpty})
        EXPECT_NE(ConvertProblemText(r, "/x/list.txt", "/y/out.c").find("/x/list.txt"), wxString::npos);
    EXPECT_NE(ConvertProblemText(ConvertResult::OutputUnwritable, "/x/list.txt", "/y/out.c").find("/y/out.c"),
              wxString::npos);
}

TEST(PresetList, LinesEndAtCrLfLfOrCr) {
    // CR LF counts as one line end, while a lone CR or LF also ends a line. A final line end adds
    // no empty line, and "\r\r\n" is a CR followed by a CR LF, hence two empty lines. These counts
    // matter because record numbers are line numbers.
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<wxString>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<wxString>{"a", "", "b"}));
    EXPECT_EQ(SplitLines("\r\r\n"), (std::vector<wxString>{"", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST_F(PresetConverter, ProcessorFilesOfBothModelsBecomeTheirRecords) {
    struct Unit {
        int type;
        const CTqDeviceData& base;
        const char* file;
    } units[] = {{64, DeviceTemplate64(), "tq510.zcf"}, {65, DeviceTemplate65(), "tq530.zcf"}};
    for (const Unit& u : units) {
        CTqDeviceData tq(u.base);
        tq.SetType(u.type);
        CGanging* gangs[] = {&tq.inputGanging, &tq.outputGanging, &tq.outputGanging2};
        for (int g = 0; g < 3; ++g) {
            // A different value in each block shows which one ends up where in the output; each
            // mask starts with just its own channel's bit, 1 to 128.
            gangs[g]->carried.value = g;
            gangs[g]->enable.value = 1;
            for (int m = 0; m < CGanging::kChannels; ++m) gangs[g]->masks[m].value = 1 << m;
        }
        tq.outputGanging.masks[0].value = 5;   // outputs 1 and 3
        // Has to follow the change of the first mask, so that the copy holds 5 as well. It also
        // replaces the carried value 2 set in the loop by 1, which is why the last two expected
        // blocks are equal.
        tq.outputGanging2.Assign(tq.outputGanging);
        ASSERT_TRUE(CDeviceFileNode(u.type).Save(Path(u.file), &tq)) << u.type;
    }
    CKabdspDeviceData amp(DeviceTemplate70());
    amp.SetType(70);
    ASSERT_TRUE(CDeviceFileNode(70).Save(Path("amp.zcf"), &amp));
    // Covers a name of 14 characters, a name with double quotes and outer spaces followed by an
    // empty level, and a file of the other device family.
    WriteAll(Path("list.txt"), Path("tq510.zcf") + ";Fourteen Chars; FULLEDIT_LEVEL\n" + Path("tq530.zcf") +
                                   ";  Sub \"1\"  ;\n" + Path("amp.zcf") + ";Amp;L\n");
    // One converter takes types 64 and 65 in the same run; type 70 becomes an error record without
    // ending it.
    ASSERT_EQ(ConvertPresetList(Path("list.txt"), Path("out.c"), kProcessorConverter, nullptr), ConvertResult::Done);
    const std::string out = ReadAll(Path("out.c"));
    ASSERT_EQ(out.compare(0, kHead.size(), kHead), 0);
    ASSERT_EQ(out.substr(out.size() - kTail.size()), kTail);
    // The opening lines of records 1 and 2 serve as cut marks; both are checked against npos
    // before the output is sliced at them.
    const size_t second = out.find(Open(1)), third = out.find(Open(2));
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    const std::string tq510 = out.substr(kHead.size(), second - kHead.size());
    const std::string tq530 = out.substr(second, third - second);
    EXPECT_EQ(out.substr(third, out.size() - kTail.size() - third), Open(2) + kError + kClose)
        << "an amplifier's file is not the processors'";

    // Only the first 12 characters of the name are kept: "Fourteen Chars" ends as "Fourteen Cha".
    const std::string head510 = Open(0) + "\t\t{\r\n" +
        "\t\t((unsigned)'F'|((unsigned)'o'<<8)|((unsigned)'u'<<16)|((unsigned)'r'<<24)),\r\n" +
        "\t\t((unsigned)'t'|((unsigned)'e'<<8)|((unsigned)'e'<<16)|((unsigned)'n'<<24)),\r\n" +
        "\t\t((unsigned)' '|((unsigned)'C'<<8)|((unsigned)'h'<<16)|((unsigned)'a'<<24))\r\n" +
        "\t\t},\r\n\t\tPRESET_NOTVALID,\r\n\t\tFULLEDIT_LEVEL,\r\n\t\t{\r\n\t\t\t{//input0\r\n";
    EXPECT_EQ(tq510.substr(0, head510.size()), head510);
    // The empty level field leaves a bare comma on its line, and the double quotes are escaped
    // inside the character constants.
    const std::string head530 = Open(1) + "\t\t{\r\n" +
        "\t\t((unsigned)'S'|((unsigned)'u'<<8)|((unsigned)'b'<<16)|((unsigned)' '<<24)),\r\n" +
        "\t\t((unsigned)'\\\"'|((unsigned)'1'<<8)|((unsigned)'\\\"'<<16)|((unsigned)' '<<24)),\r\n" +
        "\t\t((unsigned)' '|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24))\r\n" +
        "\t\t},\r\n\t\tPRESET_NOTVALID,\r\n\t\t,\r\n\t\t{\r\n\t\t\t{//input0\r\n";
    EXPECT_EQ(tq530.substr(0, head530.size()), head530);

    // Two inputs each; four outputs on a TQ510, six on a TQ530; then the three ganging blocks.
    for (const std::string* r : {&tq510, &tq530}) {
        EXPECT_NE(r->find("\t\t\t{//input1\r\n"), std::string::npos);
        EXPECT_EQ(r->find("{//input2"), std::string::npos);
        EXPECT_NE(r->find("\t\t\t{//output3\r\n"), std::string::npos);
    }
    EXPECT_EQ(tq510.find("{//output4"), std::string::npos);
    EXPECT_NE(tq530.find("\t\t\t{//output5\r\n"), std::string::npos);
    EXPECT_EQ(tq530.find("{//output6"), std::string::npos);
    // Each block lists the carried value, the enable flag and eight masks. The input block has
    // carried 0 and first mask 1; both output blocks have carried 1 and first mask 5, which is
    // bits 0 and 2.
    const std::string gangs = "\t\t\t},\r\n\t\t},\r\n"
                              "\t\t{0,1,1,2,4,8,16,32,64,128 },\r\n"
                              "\t\t{1,1,5,2,4,8,16,32,64,128 },\r\n"
                              "\t\t{1,1,5,2,4,8,16,32,64,128 },\r\n" + kClose;
    for (const std::string* r : {&tq510, &tq530}) {
        ASSERT_GT(r->size(), gangs.size());
        EXPECT_EQ(r->substr(r->size() - gangs.size()), gangs);
    }
    ASSERT_EQ(ConvertPresetList(Path("list.txt"), Path("out.c"), kProcessorConverter, nullptr), ConvertResult::Done);
    EXPECT_EQ(ReadAll(Path("out.c")), out) << "a second run gives the same file";
}

}  // namespace
