// SPDX-License-Identifier: MIT
// The preset page and its recall and store dialogs without their windows: the preset kinds and
// their texts, the page's rights and status lines, the rows of the two lists, and what a recall
// or a store does to the device data. One set of rules for every family; a traits record says
// where the families differ.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/string.h>

class COptions;
class CDeviceData;
class CSinglePrst;
class CBaseData;

namespace presetcore {

// ---- preset kinds

struct KindRow {
    int code;
    const char* letter;       // in the Kab and Tq lists and status texts
    const char* choiceItem;   // item of the kind choice; null: none
    const char* libraryName;  // nine characters
    bool editable;            // parameters editable under this kind
    bool storeAccepted;       // a Kab or Tq store into a location of this kind
    int storedAs;             // -1: the kind stays as it is
};

// The row of a code; codes outside the table share the "any other" row.
const KindRow& KindOf(int code);

// The kind choice: "FO", "D ", "F ", "P ", "U ".
constexpr int kKindChoiceItems = 5;
const char* KindChoiceItem(int index);
// The kind an item stands for; -1 outside the list.
int KindOfChoiceItem(int index);
// The item that shows `kind` (the Vorn bar also shows 13 as "F "); -1: no item shows it.
int ChoiceItemOfKind(int kind, bool vornBar);

// ---- the page's lines and rights

// "Virtual device", or the application's mode.
// `answering`: the unit beats; false while it misses its heartbeats. `bootMode`: its loader runs,
// as the frame and the tree show it.
wxString ConnectionText(bool virtualData, bool online, bool answering = true, bool bootMode = false);
// "Link Active, " / "Link Not Active, ", then " Group %d" or " Not Assigned Group".
wxString LinkText(bool linkOn, int group);

struct Rights {
    bool recall = false;
    bool store = false;
    bool kindChoice = false;  // shown only with the advanced mode at level 3
};
Rights PageRights(const COptions& options, int accessLevel, bool virtualNode);

// ---- families

enum class Family { Kab, Tq, Vorn };

// Where the families' dialogs differ.
struct FamilyTraits {
    Family family;
    int listWidth;        // recall list: 280 (Vorn 200) by 80
    int storeHeight;      // store dialog: 320 by 300 (Vorn 350)
    int pageColumns;      // of the page's grid: 3 (Vorn 2)
    bool keepsUnlistedKind;  // a kind without a choice item leaves the choice as it was (Tq)
};
const FamilyTraits& VornTraits();
const FamilyTraits& TqTraits();
const FamilyTraits& KabTraits();

// The device's preset table as the dialogs read and change it.
class PresetBook {
public:
    virtual ~PresetBook() = default;
    virtual int FactoryCount() const = 0;
    virtual int UserCount() const = 0;
    virtual int CurrentLocation() const = 0;
    // Null outside the table.
    virtual const CSinglePrst* Entry(int n) const = 0;
    virtual wxString EntryText(int n) const = 0;
    virtual wxString StatusText() const = 0;
    // The current preset's name without trailing blanks.
    virtual wxString CurrentName() const = 0;
    virtual int CurrentState() const = 0;
    virtual int CurrentKind() const = 0;
    // The current preset's kind parameter: its value, page, register and value size.
    virtual const CBaseData* KindParameter() const = 0;

    // Location n becomes the current preset, with the name, state and kind given.
    virtual void MakeCurrent(int n, const uint8_t* name12, int state, int kind) = 0;
    // Location n takes name, state and kind.
    virtual void SetEntry(int n, const uint8_t* name12, int state, int kind) = 0;
};

// The book of a loudspeaker's data; null for data of another family.
std::unique_ptr<PresetBook> NewVornBook(CDeviceData& data);
// The book of a processor's data (current location: configuration register 45); null for data
// of another family.
std::unique_ptr<PresetBook> NewTqBook(CDeviceData& data);
// The book of an amplifier's data (current location: configuration register 45); null for data
// of another family.
std::unique_ptr<PresetBook> NewKabBook(CDeviceData& data);

// ---- lists

struct Row {
    int location;
    wxString text;
};

// The recall list: every location of a real device ("Preset " + its entry text, or only
// "Preset %2d" for a location of state below 2 under a lock level below 2); of a virtual one,
// Vorn lists the factory locations at lock level 2 or more, Kab and Tq the kinds 10 to 12.
std::vector<Row> RecallRows(const FamilyTraits& traits, const PresetBook& book, bool virtualNode, int lockLevel);
// The store list: every location with its entry text.
std::vector<Row> StoreRows(const PresetBook& book);
// The row that shows `location`; -1 when none does.
int RowOfLocation(const std::vector<Row>& rows, int location);

// ---- recall and store

bool MayRecall(bool virtualNode, int lockLevel, int state);
// Kab and Tq refuse a location of a factory kind, Vorn one of the factory locations.
bool StoreRefused(const FamilyTraits& traits, const PresetBook& book, int location);
// The current preset's state and kind after a store.
int StoredState(int state, int kind);
int StoredKind(int kind);
// The 12 bytes a typed name is stored as: the low byte of each character, blanks after it;
// characters past the twelfth are dropped.
void NameBytes(const wxString& name, uint8_t out[12]);

// Location n becomes the current preset with its own name, state and kind (the device data only).
void TakeRecalledLocation(PresetBook& book, int n);
// The store proper on the data: n current under `name`, state and kind by the store rules.
// False for an empty name (nothing changes then); `name12` receives the stored bytes.
bool TakeStoredLocation(PresetBook& book, int n, const wxString& name, uint8_t name12[12]);

}  // namespace presetcore
