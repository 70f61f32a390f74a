// SPDX-License-Identifier: MIT
// The amplifier templates: complete device data of each model and tier, built together on
// first use in table order and read-only afterwards. Every template comes from the same tables;
// its traits record (channels in use, output compressor threshold and edit flags, input band
// frequency maximum) sets it apart.
// A device node takes a copy of one of them.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/registry.h"
#include "model/families/kabdata.h"

const CKabdspDeviceData& DeviceTemplate70();     // WM5.1
const CKabdspDeviceData& DeviceTemplate70Adv();
const CKabdspDeviceData& DeviceTemplate71();     // WM6.2
const CKabdspDeviceData& DeviceTemplate71Adv();
const CKabdspDeviceData& DeviceTemplate72();     // WM6.1
const CKabdspDeviceData& DeviceTemplate72Adv();

namespace kab_templates {

// Index in the template table, the order above.
const CKabdspDeviceData& Get(int index);
// -1 when no template has that name.
int Index(const std::string& name);
// Builds template `index` afresh; differences that name nothing are reported in `problems`.
std::unique_ptr<CKabdspDeviceData> Build(int index, std::vector<std::string>* problems = nullptr);
// Problems met while building the shared templates; empty when the tables are sound.
const std::vector<std::string>& BuildProblems();

// The four inputs and outputs as every template builds them before its traits (index 0..3).
CKabdspinputch BuildInput(int n);
CKabdspoutputch BuildOutput(int m);

// The template a new node of `deviceType` copies (the advanced one when `advanced`: advanced
// mode on at level 2 or 3); null when the type has no template of that tier.
const CKabdspDeviceData* ForDevice(int deviceType, bool advanced);

// Adds the templates to the registry list.
void AddTemplates(std::vector<tmpl::TemplateEntry>& out);

// Installs the node factory's creator of each amplifier type with templates of both tiers.
void RegisterNodeData();

}  // namespace kab_templates
