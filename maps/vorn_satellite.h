// SPDX-License-Identifier: MIT
// The default parameter sets of the Vorn satellites (device types 0 to 3), normal and advanced.
// Built together on first use, in the order below, and read-only afterwards; a device node
// takes a copy of one of them.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/registry.h"

class CVornDeviceData;
class CMerixDeviceData;
class COptions;

const CVornDeviceData& DeviceTemplate00();     // VORN-P01
const CVornDeviceData& DeviceTemplate00Adv();
const CVornDeviceData& DeviceTemplate01();     // VORN-P02
const CVornDeviceData& DeviceTemplate01Adv();
const CVornDeviceData& DeviceTemplate02();     // VORN-P03
const CVornDeviceData& DeviceTemplate02Adv();
const CVornDeviceData& DeviceTemplate03();     // VORN-P05
const CVornDeviceData& DeviceTemplate03Adv();
const CVornDeviceData& DeviceTemplate04();     // VORN-P06, types 4 and 5
const CVornDeviceData& DeviceTemplate04Adv();
const CVornDeviceData& DeviceTemplate07();     // VORN-P04 subwoofer, types 6 and 7
const CVornDeviceData& DeviceTemplate07Adv();
const CVornDeviceData& DeviceTemplate08();     // VORN-P07 subwoofer
const CVornDeviceData& DeviceTemplate08Adv();
const CVornDeviceData& DeviceTemplate09();     // VORN-P08 subwoofer
const CVornDeviceData& DeviceTemplate09Adv();
const CMerixDeviceData& DeviceTemplate32();    // MX-A02 satellite
const CMerixDeviceData& DeviceTemplate32Adv();

namespace vorn_satellite {

constexpr int kTemplates = 18;
// The Merix satellite: its templates and nodes are CMerixDeviceData.
constexpr int kMerixType = 32;

// Template index in the order above, and its name.
const CVornDeviceData& Template(int index);
const char* TemplateName(int index);
// -1 when no template has that name.
int TemplateIndex(const std::string& name);

// The template a new node of `deviceType` copies: its type's pair (type 0's for a type without
// one), the advanced one when `advanced` (advanced mode on at level 2 or 3).
const CVornDeviceData& ForDevice(int deviceType, bool advanced);
const CVornDeviceData& ForDevice(int deviceType, const COptions& options);

// Builds template `index` afresh (tests and measurements). Differences that name no parameter
// are reported in `problems`.
std::unique_ptr<CVornDeviceData> Build(int index, std::vector<std::string>* problems = nullptr);
// Problems met while building the shared templates; empty when the tables are sound.
const std::vector<std::string>& BuildProblems();

// Adds the templates to the registry list.
void AddTemplates(std::vector<tmpl::TemplateEntry>& out);

// Installs the device-data creators of every loudspeaker type with templates in the node factory.
void RegisterNodeData();

}  // namespace vorn_satellite
