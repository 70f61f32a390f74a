// SPDX-License-Identifier: MIT
// What a recording comm saw of group records: parameter writes "id:page:reg:value" and recalls
// "id:recall:location", in order; the log is emptied.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "tests/model/node/nodefakes.h"

inline std::vector<std::string> TakeSentWrites(nodefakes::FakeComm& comm) {
    std::vector<std::string> out;
    for (const std::string& l : comm.log.calls) {
        int id, page, reg, value, size, link;
        if (std::sscanf(l.c_str(), "WriteParameter %d %d %d %d %d %d", &id, &page, &reg, &value, &size, &link) == 6)
            out.push_back(std::to_string(id) + ":" + std::to_string(page) + ":" + std::to_string(reg) + ":" +
                          std::to_string(value));
        else if (std::sscanf(l.c_str(), "RecallPreset %d %d", &id, &value) == 2)
            out.push_back(std::to_string(id) + ":recall:" + std::to_string(value));
    }
    comm.log.calls.clear();
    return out;
}
