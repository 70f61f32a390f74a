// SPDX-License-Identifier: MIT
// A notebook whose pages are built when first shown. Each tab holds a light holder window
// until its page is selected (or the code asks for it); the page is then built into the holder
// and laid out at once. The holder scrolls a page larger than the tab. Every family's edit
// dialog builds its notebook through this.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "app/core/lazy_slots.h"

class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxWindow;

class LazyPageBook {
public:
    // Builds the page into `holder` and returns it.
    using Build = std::function<wxWindow*(wxWindow* holder)>;
    // What the dialog does when a page is built, is shown, or is about to be left (-1: none).
    struct Hooks {
        std::function<void(int slot, wxWindow* page)> built;
        std::function<void(int slot)> shown, leaving;
    };

    LazyPageBook(wxAuiNotebook* book, Hooks hooks);
    ~LazyPageBook();
    LazyPageBook(const LazyPageBook&) = delete;
    LazyPageBook& operator=(const LazyPageBook&) = delete;
    // From here on the tabs' changes reach the hooks; the pages added before stay quiet. A page
    // built before but not shown reaches the `built` hook at its first show or `Ensure`.
    void Listen();

    // A tab of that title, or a page kept out of the notebook (built only when asked for).
    int Add(const wxString& title, Build build, bool inBook);
    // Null until built.
    wxWindow* Page(int slot) const;
    // The window in the notebook (or kept out) for the page, built or not.
    wxWindow* Holder(int slot) const;
    // Builds the page now if it is not built yet.
    wxWindow* Ensure(int slot);
    // The tabs' row as high as its tabs need, once they are all added.
    void MeasureTabs();
    // What a screen reader reads of the tab row: its page tabs by their titles.
    void DescribeTabs();
    // What the pages built so far need, tabs included.
    wxSize Room() const;
    // What one page needs, tabs included; empty until it is built.
    wxSize RoomOf(int slot) const;
    bool IsBuilt(int slot) const { return m_slots.IsBuilt(slot); }
    int BuiltCount() const { return m_slots.BuiltCount(); }
    int SlotAt(int notebookIndex) const;
    int IndexOf(int slot) const;
    int ShownSlot() const;
    // Shows the page as a click on its tab would; false when it is not in the notebook.
    bool Select(int slot);
    // The page `step` tabs on (wrapping round) shown as a click on its tab would, the focus on
    // the tab row, so that Tab goes on into the page.
    void Turn(int step);
    // Measures a built page again (GTK sizes some fields only once they are on screen)
    // and lays it out in its holder, which scrolls what the tab cannot hold.
    void Refit(int slot);
    // The tabs' row; null before the first tab.
    wxWindow* TabRow() const;

private:
    void OnChanging(wxAuiNotebookEvent& e);
    void OnChanged(wxAuiNotebookEvent& e);
    // The tab row, then the page shown, first in the notebook's Tab order.
    void OrderTabs();

    wxAuiNotebook* m_book;
    // A resized notebook drawn with the next frame, not at once (see the source).
    std::unique_ptr<class HeldResize> m_held;
    Hooks m_hooks;
    zpages::LazySlots m_slots;
    struct Entry {
        wxWindow* holder = nullptr;
        wxWindow* page = nullptr;
        Build build;
        bool quiet = false;   // built before `Listen`, not yet shown nor asked for
    };
    std::vector<Entry> m_entries;
    bool m_listening = false;
};
