// SPDX-License-Identifier: MIT
#include "app/tool_commands.h"
#include <map>

namespace {
// Keeps at most one builder per tool in a map made on first use; registering a tool again replaces
// its builder.
std::map<ToolDialog, ToolDialogBuilder>& Tools() {
    static std::map<ToolDialog, ToolDialogBuilder> builders;
    return builders;
}
}  // namespace

void RegisterToolDialogBuilder(ToolDialog tool, ToolDialogBuilder builder) { Tools()[tool] = std::move(builder); }

void ClearToolDialogBuilders() { Tools().clear(); }

wxDialog* BuildToolDialog(ToolDialog tool, MainFrame& frame, CDeviceNode* node) {
    auto it = Tools().find(tool);
    // An empty builder counts as unregistered, since calling it would throw.
    return it != Tools().end() && it->second ? it->second(frame, node) : nullptr;
}
