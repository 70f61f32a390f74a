// SPDX-License-Identifier: MIT
// Loading processor data files into the real templates: whatever the file's layout and
// channel counts, every parameter keeps the address, rules and limits it had and takes only
// its value from the file; what the file does not carry stays as it was.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include "maps/tq_templates.h"
#include "model/files/binstream.h"
#include "tests/support/bytes.h"

namespace {

class Params : public tmpl::Visitor {
public:
    std::vector<std::pair<std::string, CBaseData*>> list;
    void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
    void Param(const std::string& path, CBaseData& p) override { list.push_back({path, &p}); }
    void Text(const std::string&, CVscpInfo&, CGlobalInfo&, uint8_t*, int32_t, bool) override {}
    void Other(const std::string&, const std::string&) override {}
};

std::vector<std::pair<std::string, CBaseData*>> ParamsOf(CTqDeviceData& d) {
    Params p;
    tq_walk::Walk(p, d);
    return p.list;
}

// The dump line of a parameter without its value: address, rules and limits.
std::string Frame(const std::string& path, CBaseData& p) {
    tmpl::Dumper d;
    d.Param(path, p);
    return d.out.substr(0, d.out.find(" value="));
}

std::string DumpOf(CTqDeviceData& d, const std::string& root) {
    tmpl::Dumper du;
    tq_walk::Walk(du, d);
    std::string out;
    size_t at = 0;
    while (at < du.out.size()) {
        const size_t end = du.out.find('\n', at);
        const std::string l = du.out.substr(at, end - at);
        if (l.compare(0, root.size() + 1, root + ".") == 0 || l.compare(0, root.size() + 1, root + " ") == 0)
            out += l + '\n';
        at = end + 1;
    }
    return out;
}

bool Starts(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

int Slot(const std::string& path, const std::string& prefix) {
    return Starts(path, prefix) ? path[prefix.size()] - '0' : -1;
}

struct Case {
    const char* what;
    bool old;  // magic 0x010CAA11 with trailer words 0 0: the gangings come from the file's utility
    int dataIn, dataOut, fileIn, fileOut;
};

}  // namespace

TEST(TqLoad, EveryParameterKeepsItsAddressAndTakesTheFileValue) {
    const Case cases[] = {
        {"current, file with more channels", false, 1, 3, 2, 6},
        {"current, file with fewer channels", false, 2, 6, 1, 2},
        {"older, file with more channels", true, 1, 3, 2, 6},
        {"older, file with fewer channels", true, 2, 6, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file: values 1, 2, 3 ... in walk order; its limits and addresses shifted, which a load must ignore.
        CTqDeviceData src(DeviceTemplate65());
        src.inputCount = c.fileIn;
        src.outputCount = c.fileOut;
        std::map<std::string, int32_t> fileValue;
        int32_t n = 0;
        for (auto& [path, p] : ParamsOf(src)) {
            p->value = ++n;
            p->vscp.reg += 1;
            p->global.max += 7;
            fileValue[path] = n;
        }
        wxMemoryOutputStream os;
        src.Save(os);
        Bytes file = StreamBytes(os);
        int magic = CTqDeviceData::kMagic;
        if (c.old) {
            file.resize(file.size() - 3 * size_t(CGanging::kFileSize));
            for (size_t i = file.size() - 8; i < file.size(); ++i) file[i] = 0;
            magic = CTqDeviceData::kOldMagic;
        }

        CTqDeviceData d(DeviceTemplate65());
        d.inputCount = c.dataIn;
        d.outputCount = c.dataOut;
        std::map<std::string, std::string> frameBefore;
        std::map<std::string, int32_t> valueBefore;
        n = 5000;
        for (auto& [path, p] : ParamsOf(d)) {
            p->value = ++n;
            frameBefore[path] = Frame(path, *p);
            valueBefore[path] = n;
        }
        std::map<std::string, std::string> untouchedBefore;
        for (int i = c.fileIn; i < CTqDeviceData::kInputs; ++i) untouchedBefore["in[" + std::to_string(i) + "]"] = "";
        for (int i = c.fileOut; i < CTqDeviceData::kOutputs; ++i) untouchedBefore["out[" + std::to_string(i) + "]"] = "";
        for (auto& [root, dump] : untouchedBefore) dump = DumpOf(d, root);

        wxMemoryInputStream is(file.data(), file.size());
        ASSERT_EQ(d.Load(is, magic, 20303), 0);
        EXPECT_EQ(d.inputCount, c.fileIn);
        EXPECT_EQ(d.outputCount, c.fileOut);

        for (auto& [path, p] : ParamsOf(d)) {
            EXPECT_EQ(Frame(path, *p), frameBefore[path]);
            // Where the value must come from: a path of the file, or none (the old value stays).
            std::string from;
            const int in = Slot(path, "in["), out = Slot(path, "out[");
            if (in >= 0) {
                if (in < c.fileIn) from = path;
            } else if (out >= 0) {
                if (out < c.fileOut) from = path;
            } else if (Starts(path, "preset.")) {
                from = path;
            } else if (Starts(path, "gang.")) {
                if (!c.old) from = path;
                else if (Starts(path, "gang.in.")) from = "util." + path;
                else if (Starts(path, "gang.out.")) from = "util." + path;
            }
            const int32_t want = from.empty() ? valueBefore[path] : fileValue[from];
            EXPECT_EQ(p->value, want) << path << (from.empty() ? " kept" : " from " + from);
        }
        for (auto& [root, dump] : untouchedBefore) EXPECT_EQ(DumpOf(d, root), dump) << root;
    }
}
