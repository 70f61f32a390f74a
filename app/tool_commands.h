// SPDX-License-Identifier: MIT
// The preset and library tools of the Advanced menus belong to the preset windows, which
// register their dialogs at start; unregistered, their commands do nothing.
#pragma once
#include <functional>

class CDeviceNode;
class MainFrame;
class wxDialog;

enum class ToolDialog { PresetTool, PresetConverter, CreateLibrary, UploadLibrary };
// `node`: the device the tool works on (Upload Library), else null. The caller runs the dialog
// modally and destroys it; the builder gives the Preset Tool its stay-on-top style.
using ToolDialogBuilder = std::function<wxDialog*(MainFrame& frame, CDeviceNode* node)>;
void RegisterToolDialogBuilder(ToolDialog tool, ToolDialogBuilder builder);
void ClearToolDialogBuilders();
// Null when no builder is registered for the tool.
wxDialog* BuildToolDialog(ToolDialog tool, MainFrame& frame, CDeviceNode* node);
