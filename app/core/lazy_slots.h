// SPDX-License-Identifier: MIT
// The pages of a notebook dialog that are built only when first shown (or asked for): which are
// built, and which a refresh may reach. Shared by every family's edit dialog.
#pragma once
#include <cstddef>
#include <vector>

namespace zpages {

class LazySlots {
public:
    // A page; `inBook` false keeps it out of the notebook (the options leave it out).
    int Add(bool inBook);
    int Count() const { return int(m_slots.size()); }
    bool InBook(int slot) const { return Valid(slot) && m_slots[std::size_t(slot)].inBook; }
    bool IsBuilt(int slot) const { return Valid(slot) && m_slots[std::size_t(slot)].built; }
    // True once, the first time the page is shown or asked for: build it now.
    bool TakeFirstShow(int slot);
    // A refresh for the page reaches it only once it is built: a page built later reads the
    // current data as it is built.
    bool Reaches(int slot) const { return IsBuilt(slot); }
    int BuiltCount() const;

private:
    struct Slot {
        bool inBook = true;
        bool built = false;
    };
    bool Valid(int slot) const { return slot >= 0 && std::size_t(slot) < m_slots.size(); }
    std::vector<Slot> m_slots;
};

}  // namespace zpages
