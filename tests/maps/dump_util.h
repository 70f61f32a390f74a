// SPDX-License-Identifier: MIT
// Reading golden dumps and comparing dumps field by field.
#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "model/vscpevent.h"

namespace dumptest {

inline std::string ReadGolden(const std::string& name) {
    std::ifstream f(std::string(ZENDAL_SOURCE_DIR) + "/tests/maps/golden/" + name + ".dump");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream is(text);
    for (std::string l; std::getline(is, l);) out.push_back(l);
    return out;
}

// The lines of one subtree ("in[0]" and "in[0]....", not "in[0]x").
inline std::string Subtree(const std::string& text, const std::string& root) {
    std::string out;
    for (const auto& l : Lines(text))
        if (l.compare(0, root.size(), root) == 0 && (l.size() == root.size() || l[root.size()] == ' ' ||
                                                      l[root.size()] == '.'))
            out += l + '\n';
    return out;
}

struct Line {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;  // in line order
};

// "path k=v k=\"quoted text\" block ..." ; a bare word is a field with an empty value.
inline Line Parse(const std::string& l) {
    Line r;
    size_t i = l.find(' ');
    r.path = l.substr(0, i);
    while (i != std::string::npos && i < l.size()) {
        while (i < l.size() && l[i] == ' ') ++i;
        if (i >= l.size()) break;
        size_t eq = l.find('=', i), sp = l.find(' ', i);
        if (eq == std::string::npos || (sp != std::string::npos && sp < eq)) {
            r.fields.push_back({l.substr(i, sp - i), ""});
            i = sp;
            continue;
        }
        std::string key = l.substr(i, eq - i);
        size_t j = eq + 1;
        if (j < l.size() && l[j] == '"') {
            size_t k = j + 1;
            while (k < l.size() && l[k] != '"') k += (l[k] == '\\') ? 2 : 1;
            r.fields.push_back({key, l.substr(j, k + 1 - j)});
            i = k + 1;
        } else {
            sp = l.find(' ', j);
            r.fields.push_back({key, l.substr(j, sp == std::string::npos ? std::string::npos : sp - j)});
            i = sp;
        }
    }
    return r;
}

// "path field old -> new" per changed field; "+path" / "-path" for lines only in b / only in a.
inline std::vector<std::string> Diff(const std::string& a, const std::string& b) {
    std::map<std::string, Line> la, lb;
    std::vector<std::string> order;
    for (const auto& l : Lines(a)) {
        Line p = Parse(l);
        order.push_back(p.path);
        la[p.path] = p;
    }
    for (const auto& l : Lines(b)) {
        Line p = Parse(l);
        if (!la.count(p.path)) order.push_back(p.path);
        lb[p.path] = p;
    }
    std::vector<std::string> out;
    for (const auto& path : order) {
        auto ia = la.find(path), ib = lb.find(path);
        if (ia == la.end()) { out.push_back("+" + path); continue; }
        if (ib == lb.end()) { out.push_back("-" + path); continue; }
        std::map<std::string, std::string> fb(ib->second.fields.begin(), ib->second.fields.end());
        for (const auto& [k, v] : ia->second.fields) {
            auto f = fb.find(k);
            const std::string nv = f == fb.end() ? "<none>" : f->second;
            if (nv != v) out.push_back(path + " " + k + " " + v + " -> " + nv);
        }
    }
    return out;
}

// A parameter write as the device reports it: node, page high, page low, register, value
// bytes most significant first.
struct WriteEvent {
    uint8_t data[8] = {};
    VscpEvent ev;
    WriteEvent(int page, int reg, int size, int32_t value) {
        data[0] = 1;
        data[1] = uint8_t(page >> 8);
        data[2] = uint8_t(page);
        data[3] = uint8_t(reg);
        for (int i = 0; i < size; ++i) data[4 + i] = uint8_t(uint32_t(value) >> (8 * (size - 1 - i)));
        ev.vscp_class = 10;
        ev.vscp_type = 37;
        ev.pdata = data;
        ev.sizeData = uint16_t(4 + size);
    }
    WriteEvent(const WriteEvent&) = delete;
    ~WriteEvent() { ev.pdata = nullptr; }
};

}  // namespace dumptest
