// SPDX-License-Identifier: MIT
// The processor templates: complete device data of each model and tier, built together on
// first use in table order (each complete before the next) and read-only afterwards. A device
// node takes a copy of one of them.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/registry.h"
#include "maps/tq_walk.h"
#include "model/families/tqdata.h"

class COptions;

const CTqDeviceData& DeviceTemplate65();     // TQ530
const CTqDeviceData& DeviceTemplate65Adv();
const CTqDeviceData& DeviceTemplate64Adv();  // TQ510
const CTqDeviceData& DeviceTemplate64();

namespace tq_templates {

// Index in the template table, the order above.
const CTqDeviceData& Get(int index);
// -1 when no template has that name.
int Index(const std::string& name);
// Builds template `index` afresh; differences that name nothing are reported in `problems`.
std::unique_ptr<CTqDeviceData> Build(int index, std::vector<std::string>* problems = nullptr);
// Problems met while building the shared templates; empty when the tables are sound.
const std::vector<std::string>& BuildProblems();

// The template a new node of `deviceType` copies (the advanced one when `advanced`: advanced
// mode on at level 2 or 3); null for a type without templates.
const CTqDeviceData* ForDevice(int deviceType, bool advanced);

// Adds the templates to the registry list.
void AddTemplates(std::vector<tmpl::TemplateEntry>& out);

// Installs the device-data creator of every processor type with templates in the node factory.
void RegisterNodeData();

}  // namespace tq_templates
