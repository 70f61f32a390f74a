// SPDX-License-Identifier: MIT
// The group controller's default data (type 260): built once from its table, read-only after.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/registry.h"
#include "model/families/presets.h"

namespace grpctrl_template {

const GrpCtrlDeviceData& Template();
std::unique_ptr<GrpCtrlDeviceData> Build(std::vector<std::string>* problems = nullptr);

// Paths: device (fields and block limits), name, Access, level, flag, preset, groups.
void Walk(tmpl::Visitor& v, GrpCtrlDeviceData& d);

void AddTemplates(std::vector<tmpl::TemplateEntry>& out);
// The node factory's data creator of type 260: a fresh copy of the template.
void RegisterNodeData();

}  // namespace grpctrl_template
