// SPDX-License-Identifier: MIT
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/files/options.h"

// Decides whether a control is shown and editable from its record and the options. Both answers
// start as false, so a null record or an advancedLevel outside 0 to 3 leaves the control hidden.
// Normal mode needs accessLevel to reach the record's level; advanced mode ignores accessLevel and
// goes by advancedLevel instead.
void GetControlAccess(bool& shown, bool& editable, const COptions& options, int32_t accessLevel,
                      const CGlobalInfo* info) {
    shown = false;
    editable = false;
    if (!info) return;
    const bool show = info->show != 0;
    if (!options.advanced) {
        shown = show;
        editable = show && info->edit != 0 && accessLevel >= info->level;
        return;
    }
    switch (options.advancedLevel) {
        case 0:
            shown = show;
            editable = info->edit != 0;
            break;
        // From here on the edit flag no longer counts: a shown record with edit 0 and level 7 is
        // read-only at 1 and editable at 2.
        case 1:
            shown = show;
            editable = info->level <= 5;
            break;
        case 2:
            shown = true;
            editable = info->level <= 9;
            break;
        case 3:
            shown = true;
            editable = true;
            break;
        default: break;
    }
}

bool IsFactoryLevelOrAbove(const COptions& options) {
    return options.advanced != 0 && (options.advancedLevel == 2 || options.advancedLevel == 3);
}

bool HasUnrestrictedRange(const COptions&) { return false; }

bool IsEditablePresetKind(int32_t presetType, const COptions* options) {
    if (presetType == 3 || presetType == 11 || presetType == 12) return true;
    return options && IsFactoryLevelOrAbove(*options);
}
