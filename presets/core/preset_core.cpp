// SPDX-License-Identifier: MIT
#include "presets/core/preset_core.h"

#include <cstring>
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/texts.h"

namespace presetcore {

namespace {

// Decides what the preset page and its recall and store dialogs show and allow, and applies a
// recall or a store to the device data. PresetBook hides the family's data class: one template
// serves all three families, and the New...Book functions pick the instance by the data's real
// type. The list functions turn a book into rows that carry their location. A recall copies a
// table entry into the current preset; a store derives a new state and kind from the current
// preset and writes them to both. Nothing here sends anything to a unit.
const KindRow kKinds[] = {
    {3, "U", "U ", "Full Edit", true, true, 3},
    {9, "P", "P ", "Protected", false, true, 9},
    {10, "F", "F ", "Factory  ", false, false, 9},
    {11, "D", "D ", "Default  ", true, false, 3},
    {12, "F", "FO", "Factory  ", true, false, 3},
    {13, "U", nullptr, "Factory  ", false, false, 13},
};
// Answers for every code without a row. The storedAs of -1 makes StoredKind keep such a code
// unchanged.
const KindRow kOtherKind = {-1, "U", nullptr, "Full Edit", false, true, -1};

const char* const kChoiceItems[kKindChoiceItems] = {"FO", "D ", "F ", "P ", "U "};
// Runs parallel to kChoiceItems: the same index must mean the same kind in both, as the choice's
// position is translated through either array.
const int kChoiceKinds[kKindChoiceItems] = {12, 11, 10, 9, 3};

// A button that needs `level` when the advanced mode is off.
bool ButtonRight(const COptions& options, int accessLevel, int level) {
    // A temporary control description puts the button through the same access rule as a parameter
    // control. Only the editable answer is used; the shown one is dropped.
    CGlobalInfo info;
    info.show = 1;
    info.edit = 1;
    info.level = level;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, accessLevel, &info);
    return editable;
}

// The preset table of a family's device data; the current location lives in a configuration
// parameter.
template <class Data, class Index>
class TableBook : public PresetBook {
public:
    // The book keeps a reference and owns nothing, so the device data must outlive it.
    TableBook(Data& d, Index location) : m_d(d), m_location(location) {}
    int FactoryCount() const override { return m_d.presets.GetFactoryPresetCount(); }
    int UserCount() const override { return m_d.presets.GetUserPresetCount(); }
    int CurrentLocation() const override { return m_d.config.Value(m_location); }
    const CSinglePrst* Entry(int n) const override { return m_d.presets.Entry(n); }
    wxString EntryText(int n) const override { return m_d.GetPresetEntryText(n); }
    wxString StatusText() const override { return m_d.GetPresetStatusText(); }
    wxString CurrentName() const override { return TrailingSpacesTrimmed(m_d.GetPresetName()); }
    int CurrentState() const override { return m_d.GetPresetState(); }
    int CurrentKind() const override { return m_d.GetPresetType(); }
    const CBaseData* KindParameter() const override { return &m_d.presetType; }

    // Changes only the current preset; the table entry at n keeps its contents until SetEntry is
    // called. The location is held twice, in the configuration and in the preset table, and both
    // have to move together.
    void MakeCurrent(int n, const uint8_t* name12, int state, int kind) override {
        m_d.config.SetValue(m_location, n);
        MarkLocation(n);
        m_d.presets.SetCurrentPresetIndex(n);
        m_d.presetName.SetText(reinterpret_cast<const char*>(name12));
        m_d.SetPresetState(state);
        m_d.SetPresetType(kind);
    }
    void SetEntry(int n, const uint8_t* name12, int state, int kind) override {
        CSinglePrst* e = m_d.presets.Entry(n);
        if (!e) return;
        e->SetNameBytes(name12);
        e->protection = state;
        e->type = kind;
    }

protected:
    // Called by MakeCurrent for a family that records more about the location than its number; the
    // others leave it empty.
    virtual void MarkLocation(int /*n*/) {}

    Data& m_d;
    Index m_location;
};

class VornBook : public TableBook<CVornDeviceData, CVornconfig::Index> {
public:
    explicit VornBook(CVornDeviceData& d) : TableBook(d, CVornconfig::kPresetLocation) {}

private:
    // The configuration marks a user preset; the status letter reads it.
    void MarkLocation(int n) override { m_d.config.SetValue(CVornconfig::kUserPreset, n < FactoryCount() ? 0 : 1); }
};

using TqBook = TableBook<CTqDeviceData, CTqconfig::Index>;
using KabBook = TableBook<CKabdspDeviceData, CKabdspconfig::Index>;

}  // namespace

const KindRow& KindOf(int code) {
    for (const KindRow& k : kKinds)
        if (k.code == code) return k;
    return kOtherKind;
}

const char* KindChoiceItem(int index) {
    return index >= 0 && index < kKindChoiceItems ? kChoiceItems[index] : "";
}

int KindOfChoiceItem(int index) { return index >= 0 && index < kKindChoiceItems ? kChoiceKinds[index] : -1; }

// Kind 13 has no item of its own: with vornBar it is looked up as 10 and gives index 2, without it
// the result is -1.
int ChoiceItemOfKind(int kind, bool vornBar) {
    if (vornBar && kind == 13) kind = 10;
    for (int i = 0; i < kKindChoiceItems; ++i)
        if (kChoiceKinds[i] == kind) return i;
    return -1;
}

// The order of the tests sets the priority: virtual data hides every other state, and boot mode
// comes before missing heartbeats, so a unit in its loader is not reported as not answering.
// Offline, both of those flags are ignored.
wxString ConnectionText(bool virtualData, bool online, bool answering, bool bootMode) {
    if (virtualData) return "Virtual device";
    if (online && bootMode) return "Connection Status: BOOT MODE";
    if (online && !answering) return "Connection Status: NOT ANSWERING";
    return online ? "Connection Status: ONLINE" : "Connection Status: OFFLINE";
}

// Group 0 means no group. Both halves bring a blank, so the joined text has two after the comma:
// "Link Active,  Group 3".
wxString LinkText(bool linkOn, int group) {
    wxString s = linkOn ? "Link Active, " : "Link Not Active, ";
    if (group != 0) s << " Group" << wxString::Format(" %d", group);
    else s << " Not Assigned Group";
    return s;
}

// Recall asks for level 1 and store for level 2, both on a real device only. The kind choice
// depends on the options alone, so a virtual device can have it too.
Rights PageRights(const COptions& options, int accessLevel, bool virtualNode) {
    Rights r;
    r.recall = !virtualNode && ButtonRight(options, accessLevel, 1);
    r.store = !virtualNode && ButtonRight(options, accessLevel, 2);
    r.kindChoice = options.advanced != 0 && options.advancedLevel == 3;
    return r;
}

const FamilyTraits& VornTraits() {
    static const FamilyTraits t = {Family::Vorn, 200, 350, 2, false};
    return t;
}

const FamilyTraits& TqTraits() {
    static const FamilyTraits t = {Family::Tq, 280, 300, 3, true};
    return t;
}

std::unique_ptr<PresetBook> NewTqBook(CDeviceData& data) {
    auto* tq = dynamic_cast<CTqDeviceData*>(&data);
    if (!tq) return nullptr;
    return std::make_unique<TqBook>(*tq, CTqconfig::kPresetLocation);
}

const FamilyTraits& KabTraits() {
    static const FamilyTraits t = {Family::Kab, 280, 300, 3, false};
    return t;
}

std::unique_ptr<PresetBook> NewKabBook(CDeviceData& data) {
    auto* kab = dynamic_cast<CKabdspDeviceData*>(&data);
    if (!kab) return nullptr;
    return std::make_unique<KabBook>(*kab, CKabdspconfig::kPresetLocation);
}

std::unique_ptr<PresetBook> NewVornBook(CDeviceData& data) {
    auto* vorn = dynamic_cast<CVornDeviceData*>(&data);
    if (!vorn) return nullptr;
    return std::make_unique<VornBook>(*vorn);
}

// Rows carry their location because a virtual device's list leaves some out, so a row's index need
// not equal its location; RowOfLocation goes the other way.
std::vector<Row> RecallRows(const FamilyTraits& traits, const PresetBook& book, bool virtualNode, int lockLevel) {
    std::vector<Row> rows;
    const int count = book.FactoryCount() + book.UserCount();
    for (int n = 0; n < count; ++n) {
        const CSinglePrst* e = book.Entry(n);
        // The counts may promise more than the table holds; the list then ends at the first
        // missing entry.
        if (!e) break;
        if (virtualNode) {
            const bool listed = traits.family == Family::Vorn ? (lockLevel >= 2 && n < book.FactoryCount())
                                                              : (e->type >= 10 && e->type <= 12);
            if (listed) rows.push_back({n, "Preset " + book.EntryText(n)});
            continue;
        }
        // Hides the name of a locked preset: at lock level 0, location 4 with protection 1 shows
        // as "Preset  5", counted from 1 and padded to two places.
        if (lockLevel < 2 && e->protection < 2) rows.push_back({n, "Preset " + wxString::Format("%2d", n + 1)});
        else rows.push_back({n, "Preset " + book.EntryText(n)});
    }
    return rows;
}

std::vector<Row> StoreRows(const PresetBook& book) {
    std::vector<Row> rows;
    const int count = book.FactoryCount() + book.UserCount();
    for (int n = 0; n < count && book.Entry(n); ++n) rows.push_back({n, "Preset " + book.EntryText(n)});
    return rows;
}

int RowOfLocation(const std::vector<Row>& rows, int location) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].location == location) return int(i);
    return -1;
}

// Uses the same limit of 2 as the hidden names in RecallRows: on a real device, a preset shown by
// number alone may not be recalled.
bool MayRecall(bool virtualNode, int lockLevel, int state) { return virtualNode || lockLevel >= 2 || state >= 2; }

// Vorn goes by position and ignores the kind found there. The other families go by the kind, so 10
// and above are refused wherever they stand, as is a location without an entry.
bool StoreRefused(const FamilyTraits& traits, const PresetBook& book, int location) {
    if (traits.family == Family::Vorn) return location < book.FactoryCount();
    const CSinglePrst* e = book.Entry(location);
    return !e || e->type > 9;
}

// State 1 becomes 2. State 0 becomes 2 under kinds 9, 10 and 12 and stays 0 under the rest, such
// as 3. States outside 0 to 2 fall back to 0.
int StoredState(int state, int kind) {
    if (state == 1 || state == 2) return 2;
    if (state == 0) return (kind == 9 || kind == 10 || kind == 12) ? 2 : 0;
    return 0;
}

// By the table, 12 is stored as 3 and 10 as 9, while 13 stays 13; an unlisted 7 stays 7.
int StoredKind(int kind) {
    const int as = KindOf(kind).storedAs;
    return as < 0 ? kind : as;
}

// "Hall" becomes four letters and eight blanks, with no terminating zero. A character above U+00FF
// is cut to its low byte and turns into another one: U+0141 is stored as 0x41, an "A".
void NameBytes(const wxString& name, uint8_t out[12]) {
    std::memset(out, ' ', 12);
    size_t i = 0;
    for (auto it = name.begin(); it != name.end() && i < 12; ++it, ++i) out[i] = uint8_t(wxUniChar(*it).GetValue() & 0xFF);
}

void TakeRecalledLocation(PresetBook& book, int n) {
    const CSinglePrst* e = book.Entry(n);
    if (!e) return;
    uint8_t name[12];
    // The name is copied out first, so that MakeCurrent is not handed a pointer into the table it
    // works on.
    std::memcpy(name, e->name, sizeof name);
    book.MakeCurrent(n, name, e->protection, e->type);
}

bool TakeStoredLocation(PresetBook& book, int n, const wxString& name, uint8_t name12[12]) {
    // Both checks come before any change, so on false neither the data nor name12 is touched.
    // StoreRefused is not consulted here; a caller has to ask it beforehand.
    if (name.empty() || !book.Entry(n)) return false;
    NameBytes(name, name12);
    // State and kind are both worked out before MakeCurrent overwrites the values they come from.
    // The state rule needs the old kind: state 0 with kind 12 gives 2, though the kind itself is
    // stored as 3.
    const int state = StoredState(book.CurrentState(), book.CurrentKind());
    const int kind = StoredKind(book.CurrentKind());
    book.MakeCurrent(n, name12, state, kind);
    book.SetEntry(n, name12, state, kind);
    return true;
}

}  // namespace presetcore
