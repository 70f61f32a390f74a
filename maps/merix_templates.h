// SPDX-License-Identifier: MIT
// The default parameter sets of the Merix loudspeakers of types 33 to 42: the two-input models
// (33 normal and advanced, 35, 36, 38, 39, 41) and the one-input models (34, 37, 40, 42). Built
// together on first use, in the order below, and read-only afterwards; a device node takes a
// copy of one of them.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/registry.h"

class CMerixDeviceData;

const CMerixDeviceData& DeviceTemplate33();  // LF-W03
const CMerixDeviceData& DeviceTemplate33Adv();
const CMerixDeviceData& DeviceTemplate34();  // MX-A03
const CMerixDeviceData& DeviceTemplate35();  // LF-W02
const CMerixDeviceData& DeviceTemplate36();  // LF-W06
const CMerixDeviceData& DeviceTemplate37();  // KX-01
const CMerixDeviceData& DeviceTemplate38();  // LF-W05
const CMerixDeviceData& DeviceTemplate39();  // LF-W04
const CMerixDeviceData& DeviceTemplate40();  // MX-A01
const CMerixDeviceData& DeviceTemplate41();  // LF-W01
const CMerixDeviceData& DeviceTemplate42();  // FENK-M02

namespace merix_templates {

constexpr int kTemplates = 11;

// Template index in the order above, and its name.
const CMerixDeviceData& Template(int index);
const char* TemplateName(int index);

// The template a new node of `deviceType` copies: type 33's advanced one when `advanced`
// (advanced mode on at level 2 or 3), every other type's one template at any level; null for
// a type without one (43 among them).
const CMerixDeviceData* ForDevice(int deviceType, bool advanced);

// Builds template `index` afresh (tests and measurements). Differences that name no parameter
// are reported in `problems`.
std::unique_ptr<CMerixDeviceData> Build(int index, std::vector<std::string>* problems = nullptr);
// Problems met while building the shared templates; empty when the tables are sound.
const std::vector<std::string>& BuildProblems();

// Adds the templates to the registry list.
void AddTemplates(std::vector<tmpl::TemplateEntry>& out);

// Installs the device-data creators of types 33 to 42 in the node factory.
void RegisterNodeData();

}  // namespace merix_templates
