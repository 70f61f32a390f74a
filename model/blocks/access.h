// SPDX-License-Identifier: MIT
// Whether a parameter's control is shown and editable for the user's access state and options.
#pragma once
#include <cstdint>

class COptions;
class CGlobalInfo;

// Whether the control of a parameter or block is shown and editable for the current access state.
void GetControlAccess(bool& shown, bool& editable, const COptions& options, int32_t accessLevel,
                      const CGlobalInfo* info);
bool IsFactoryLevelOrAbove(const COptions& options);
// Panels always clamp to the parameter's own range: false for every options record.
bool HasUnrestrictedRange(const COptions& options);
// Preset kinds 3, 11 and 12; any kind for factory level and above when options are given.
bool IsEditablePresetKind(int32_t presetType, const COptions* options = nullptr);
