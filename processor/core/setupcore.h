// SPDX-License-Identifier: MIT
// What the device-properties block of a processor's Setup page shows and writes, without a
// window: the id line and the digital input trim of the TQ530.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "panels/core/propcore.h"

class CDeviceNode;

namespace tqcore {

wxString IdText(const CDeviceNode& node);

// Only type 65 has the trim row.
bool HasTrimRow(int type);
// "+6dB" down to "-22dB": entry i is trim value 15 - i.
std::vector<wxString> TrimChoices();
// The entry of a trim value; -1 (no entry) for 0, negative values and values above 15.
int TrimSelection(int32_t value);
// The chosen entry becomes the trim value, written to register 43 (kind 2, linked).
void ApplyTrim(CDeviceNode& node, int entry);

// The processors' row of the general properties block: the id line alone, the trim row on the
// TQ530, no identify, an update only from the boot loader.
const panelcore::PropertiesRules& PropertiesRules();

}  // namespace tqcore
