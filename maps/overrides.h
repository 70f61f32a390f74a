// SPDX-License-Identifier: MIT
// The override layer: difference rows applied by dump path to a built block tree.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "maps/rows.h"
#include "maps/walk.h"

namespace tmpl {

// Walks the tree the rows apply to.
using WalkFn = std::function<void(Visitor&)>;

// Applies `rows` in order. A row whose path names no parameter, text or block, or a field that
// member does not have, changes nothing and is reported in `problems` (when given).
void ApplyOverrides(const WalkFn& walk, const char* templateName, const OverrideRow* rows, int count,
                    std::vector<std::string>* problems);

// Applies the rows of template `index` of `templates`, its parents' first.
void ApplyTemplate(const WalkFn& walk, const TemplateRow* templates, int index, std::vector<std::string>* problems);

}  // namespace tmpl
