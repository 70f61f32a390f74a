// SPDX-License-Identifier: MIT
// The page interface every family's edit dialog offers, over the family's page kinds: the page
// objects by kind, built when first shown or asked for, the shown page, the selection as a click
// on a tab would make it, and the steps of a refresh or a page event carried out on the pages. A
// family gives where each kind sits in its notebook and how its page events route.
#pragma once
#include <utility>
#include <vector>
#include <wx/event.h>
#include "app/edit_dialog_base.h"
#include "app/lazy_pages.h"
#include "model/services.h"

template <class PageT, int kPageKinds, class EventT>
class FamilyEditDialog : public EditDialogBase {
public:
    using Page = PageT;
    using Step = editcore::StepOf<PageT>;

    // The page object, in the notebook or kept out by the options; null until built.
    wxWindow* GetPage(Page page) const { return IsKind(page) ? m_pages[int(page)].window : nullptr; }
    // Builds the page now if the dialog has it; null when it has not.
    wxWindow* BuildPage(Page page) {
        const int slot = SlotInBook(page);
        return slot < 0 ? nullptr : Pages().Ensure(slot);
    }
    Page ShownPage() const {
        const int slot = m_book ? Pages().ShownSlot() : -1;
        return slot < 0 ? Page::None : PageOfSlot(slot);
    }
    // Shows the page as a click on its tab would; false when it is not in the notebook.
    bool SelectPage(Page page) {
        const int slot = SlotInBook(page);
        return slot >= 0 && Pages().Select(slot);
    }

    // The dialog's colours, then the shown page's (the others take them when shown).
    void ApplyColours() override {
        ApplyDialogColours();
        if (Hosted* shown = Record(ShownPage()); shown && shown->colours) shown->colours();
        Refresh(true);
    }

protected:
    FamilyEditDialog() = default;
    explicit FamilyEditDialog(CDeviceNode& node) : EditDialogBase(node) {}

    // The kind of page in a slot of the notebook (None: no such slot), and back (-1: the dialog
    // has no such page).
    virtual Page PageOfSlot(int slot) const = 0;
    virtual int SlotOf(Page page) const = 0;
    // The page a step acts on; null: the step is skipped (the page is absent).
    virtual Hosted* StepTarget(const Step& step) { return Record(step.page); }
    // A step the dialog carries out itself rather than on a page: true when it did.
    virtual bool ApplyOwn(const Step& /*step*/) { return false; }
    // The steps that answer a page's change event.
    virtual std::vector<Step> RouteEvent(EventT event, const wxCommandEvent& e) const = 0;

    // Adds the page's tab (or keeps it out of the notebook); `make` builds it into its holder.
    template <class Make>
    void AddPage(const wxString& title, Page page, Make make, bool inBook) {
        Pages().Add(
            title,
            [this, page, make](wxWindow* holder) {
                m_pages[int(page)] = make(holder);
                return m_pages[int(page)].window;
            },
            inBook);
    }

    void Apply(const std::vector<Step>& steps) {
        for (const Step& s : steps)
            if (!ApplyOwn(s)) Perform(s.act, StepTarget(s), s.args, s.tag);
    }

    // Each event type of `rows` answered as its page event; read at run time, once the event
    // types exist.
    void BindPageEvents(const std::vector<std::pair<wxEventType, EventT>>& rows) {
        for (const auto& row : rows) {
            const EventT event = row.second;
            Bind(wxEventTypeTag<wxCommandEvent>(row.first), [this, event](wxCommandEvent& e) { OnPageEvent(e, event); });
        }
    }

    Hosted* Record(Page page) { return IsKind(page) ? &m_pages[int(page)] : nullptr; }

    Hosted m_pages[kPageKinds];

private:
    static bool IsKind(Page page) { return int(page) >= 0 && int(page) < kPageKinds; }
    int SlotInBook(Page page) const { return m_book && IsKind(page) ? SlotOf(page) : -1; }

    // A preset chosen in the bar reloads the whole dialog, under a busy cursor.
    void OnPageEvent(wxCommandEvent& e, EventT event) {
        const bool preset = event == EventT::Preset;
        if (preset) {
            e.Skip();
            Services().BeginBusy();
        }
        Apply(RouteEvent(event, e));
        if (preset) {
            Refresh();
            Services().EndBusy();
        }
    }
};
