// SPDX-License-Identifier: MIT
#include "app/core/access.h"
#include "model/files/options.h"

#ifndef ZENDAL_PASSWORD_PLACEHOLDER
#error "ZENDAL_PASSWORD_PLACEHOLDER comes from the build"
#endif

namespace zaccess {

namespace {
// Turns typed entries and option values into lock changes and into the states the page shows. User
// password checks pass through StoredForm before comparing, while the advanced code goes to the
// options as typed. ApplyLockEntry and ChangeUserPassword write to the caller's options;
// LevelShadow holds its levels apart, so its caller has to store the result.
const LockLevelInfo kLevels[kLockLevels] = {
    {"&Total Lock Mode", "<html><body>total Lock </body></html>", " Total Lock Mode "},
    {"P&reset Mode", "<html><body>preset mode (change preset and mute)</body></html>", " Preset Lock Mode "},
    {"&Partial Lock Mode", "<html><body>partial Lock (input edit)</body></html>", " Partial Lock Mode "},
    {nullptr,
     "<html><body>full edit (input ch. + output ch. edit); \n for loudspeaker edit input ch. and only output "
     "level. </body></html>",
     " Full Edit Mode "},
};
constexpr int kBlankLevel = 3;
constexpr int kLockedLevel = 2;
}  // namespace

const char* const kAdvancedQuestion =
    "To modify the Advanced Mode Setting the network will be re-scanned, if you are working offline your "
    "virtual devices will be removed. \n\n Do you really want change the Advanced Mode option?";

wxString PasswordPlaceholder() { return ZENDAL_PASSWORD_PLACEHOLDER; }

const LockLevelInfo* LockLevel(int level) {
    return level >= 0 && level < kLockLevels ? &kLevels[level] : nullptr;
}

// Level 3 has no radio item of its own and shares item 2, as does any level out of range, such as
// -1.
int LockLevelItem(int level) { return level >= 0 && level < 2 ? level : 2; }

wxString LockStatusText(const COptions& o) {
    if (!o.lock) return " Lock Not Enabled ";
    const LockLevelInfo* info = LockLevel(o.lockLevel);
    return info ? info->statusText : " Advanced Lock Mode ";
}

wxString StoredForm(const wxString& entry) {
    COptions probe;
    // A scratch options object does the conversion, so an entry is cut and padded by the same code
    // as the stored password.
    probe.SetPassword(0, entry);
    return probe.GetPassword(0);
}

bool UserPasswordMatches(const COptions& o, const wxString& entry) { return StoredForm(entry) == o.GetPassword(0); }

bool LevelChangeAccepted(const COptions& o, const wxString& entry) {
    return o.lock != 0 && UserPasswordMatches(o, entry);
}

bool AdvancedCodeAccepted(const COptions& o, const wxString& entry) {
    return o.CodeMatches(o.advancedLevel, entry);
}

LockChange ApplyLockEntry(COptions& o, const wxString& entry) {
    if (o.lock) {
        // The check must come before the password is blanked below; a wrong entry returns with
        // lock, password and level untouched.
        if (!UserPasswordMatches(o, entry)) return LockChange::Wrong;
        o.lock = 0;
        o.SetPassword(0, wxString());
        o.lockLevel = kBlankLevel;
        return LockChange::Removed;
    }
    o.lock = 1;
    o.SetPassword(0, entry);
    o.lockLevel = kLockedLevel;
    return LockChange::Set;
}

// On to off gives 0; off to on and both unchanged cases give 1.
int PropagationKind(bool lockBefore, bool lockAfter) { return lockBefore && !lockAfter ? 0 : 1; }

bool ChangeUserPassword(COptions& o, const wxString& oldEntry, const wxString& newEntry) {
    if (!UserPasswordMatches(o, oldEntry)) return false;
    o.SetPassword(0, newEntry);
    return true;
}

// Both fields hold the same level afterwards, so a refused selection cannot reappear at the next
// Conclude.
int LevelShadow::Conclude(bool confirmed) {
    if (confirmed)
        m_accepted = m_selected;
    else
        m_selected = m_accepted;
    return m_accepted;
}

AdvancedStep AfterAdvancedQuestion(IServices::Answer answer, bool online) {
    if (answer != IServices::AnswerYes) return AdvancedStep::Keep;
    return online ? AdvancedStep::Rescan : AdvancedStep::ClearDevices;
}

AdvancedView AdvancedViewOf(const COptions& o) {
    AdvancedView v;
    const int level = o.advancedLevel;
    // Tested before level 0, because an unknown level asks for untouched controls while level 0
    // hides box and banners through the defaults.
    if (level < 0 || level > 3) {
        v.boxAsBuilt = true;
        return v;
    }
    if (level == 0) return v;
    v.boxShown = v.boxEnabled = true;
    v.boxChecked = o.advanced != 0;
    v.banner = level;
    v.bannerEnabled = o.advanced != 0;
    return v;
}

bool GraphGroupShown(const COptions& o) { return o.advancedLevel >= 1 && o.advancedLevel <= 3; }

bool GraphGroupEnabled(const COptions& o) { return GraphGroupShown(o) && o.advanced != 0; }

int ProtectionChoiceOf(int presetType) { return presetType == 3 ? 0 : 1; }

// Not an exact inverse of ProtectionChoiceOf: type 10 reads as choice 1 and comes back as 9.
int PresetTypeOf(int choice) { return choice == 1 ? 9 : 3; }

int FactoryChoiceOf(int presetType) { return presetType == 10 || presetType == 12 || presetType == 13 ? 1 : 0; }

// Types 10 and 12 likewise read as choice 1 and come back as 13.
int FactoryTypeOf(int choice) { return choice == 1 ? 13 : 3; }

}  // namespace zaccess
