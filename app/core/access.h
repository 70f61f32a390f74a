// SPDX-License-Identifier: MIT
// The user lock and the advanced mode as the "Secure Lock" page and its password dialogs enforce
// them: the checks of typed passwords and codes, the lock state machine with its shadows, and
// what the page shows for each state. Works on the options object alone.
#pragma once
#include <wx/string.h>
#include "model/services.h"

class COptions;

namespace zaccess {

// What a password field shows in place of an entry: twelve digits that open nothing by
// themselves. A build setting.
wxString PasswordPlaceholder();

// Lock levels as the page and the status bar show them.
struct LockLevelInfo {
    const char* radioItem;     // null: shown as item 2
    const char* description;   // the HTML box's text
    const char* statusText;
};
constexpr int kLockLevels = 4;
// Null for a level outside 0..3.
const LockLevelInfo* LockLevel(int level);
// The radio item that shows the level: the level, but at most 2.
int LockLevelItem(int level);
// The status bar's lock field for the options' lock state.
wxString LockStatusText(const COptions& o);

// The entry in the form the options keep a user password: cut or padded to 12 characters,
// each kept to its low 8 bits.
wxString StoredForm(const wxString& entry);
// True when the entry, stored, equals the user password.
bool UserPasswordMatches(const COptions& o, const wxString& entry);
// The password check of a lock-level change: only while the lock is on.
bool LevelChangeAccepted(const COptions& o, const wxString& entry);
// The advanced code of the options' level, compared exactly as typed; a code never set opens
// nothing.
bool AdvancedCodeAccepted(const COptions& o, const wxString& entry);

// What the lock check box's password dialog did with an entry.
enum class LockChange { Wrong, Set, Removed };
// Lock off: sets it (level 2, the entry as password). Lock on: removes it (level 3, blank
// password) when the entry is the password; else changes nothing.
LockChange ApplyLockEntry(COptions& o, const wxString& entry);
// The propagation kind of a change of the lock flag: 0 when it went from on to off.
int PropagationKind(bool lockBefore, bool lockAfter);

// "Change Password": the old entry must be the password; the new one is stored as typed (empty
// becomes twelve blanks); flag and level stay.
bool ChangeUserPassword(COptions& o, const wxString& oldEntry, const wxString& newEntry);

// The lock level the page works with: the last accepted one and the one just selected.
class LevelShadow {
public:
    explicit LevelShadow(int accepted) : m_accepted(accepted), m_selected(accepted) {}
    void Select(int level) { m_selected = level; }
    // Confirmed: the selection becomes the accepted level; else the accepted one comes back.
    // Returns the level to store.
    int Conclude(bool confirmed);
    int Selected() const { return m_selected; }

private:
    int m_accepted;
    int m_selected;
};

// What follows the advanced-mode question.
enum class AdvancedStep { Keep, Rescan, ClearDevices };
// Only Yes changes the flag: online by a new scan, offline by removing the device list.
AdvancedStep AfterAdvancedQuestion(IServices::Answer answer, bool online);
extern const char* const kAdvancedQuestion;

// The shown state of the advanced check box and the three banners for the options.
struct AdvancedView {
    bool boxShown = false, boxEnabled = false, boxChecked = false;
    int banner = 0;              // 1..3: the level's banner is shown; 0: none
    bool bannerEnabled = false;
    bool boxAsBuilt = false;     // a level outside 0..3: the controls stay as built
};
AdvancedView AdvancedViewOf(const COptions& o);

// The "Global Graph Settings" group: shown at advanced levels 1 to 3, enabled with the mode on.
bool GraphGroupShown(const COptions& o);
bool GraphGroupEnabled(const COptions& o);

// A preset's protection type as the protection dialog offers it (0 full edit, 1 protected)
// and back.
int ProtectionChoiceOf(int presetType);
int PresetTypeOf(int choice);
// The same for the library builder's factory protection (0 user, 1 factory): kinds 10, 12 and
// 13 are factory ones; back, factory is 13 and user 3.
int FactoryChoiceOf(int presetType);
int FactoryTypeOf(int choice);

}  // namespace zaccess
