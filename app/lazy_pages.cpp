// SPDX-License-Identifier: MIT
#include "app/lazy_pages.h"
#include "app/settle_styles.h"

#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/wupdlock.h>
#include "widgets/access.h"
#include "widgets/own_look.h"

// The notebook repaints itself at once, pages and all, whenever it is resized, and a new size
// reaches it in the middle of GTK's layout, several times when its dialog grows. Held
// while the resize is handled, it is drawn once, with the window's next frame. The handler sits
// on top of the notebook's own and leaves them when the notebook goes.
class HeldResize : public wxEvtHandler {
public:
    explicit HeldResize(wxWindow* window) : m_window(window) { window->PushEventHandler(this); }
    ~HeldResize() override {
        if (m_window) m_window->RemoveEventHandler(this);
    }
    bool ProcessEvent(wxEvent& e) override {
        if (e.GetEventType() == wxEVT_SIZE && m_window) {
            // GTK draws a window's frame as a whole: the hold is on the frame.
            wxWindowUpdateLocker hold(wxGetTopLevelParent(m_window));
            return wxEvtHandler::ProcessEvent(e);
        }
        const bool done = wxEvtHandler::ProcessEvent(e);
        if (e.GetEventType() == wxEVT_DESTROY && m_window && e.GetEventObject() == m_window) {
            m_window->RemoveEventHandler(this);
            m_window = nullptr;
        }
        return done;
    }

private:
    wxWindow* m_window;
};

namespace {

// A wheel notch moves a page three of these, as far as it moves a list.
constexpr int kScrollStep = 16;

// A page the dialog's room cannot hold (a screen smaller than the dialog, a page grown) scrolls
// inside its tab; the tabs and what lies beside the notebook stay. It scrolls to a child that
// takes the focus only once on the screen: before, there is nowhere to scroll to (and asking
// logs a wx complaint as the first tab selects itself).
class PageScroller : public OwnLook<wxScrolledWindow> {
public:
    explicit PageScroller(wxWindow* parent)
        : OwnLook(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                  wxTAB_TRAVERSAL | wxNO_BORDER | wxHSCROLL | wxVSCROLL) {
        SetSizer(new wxBoxSizer(wxVERTICAL));
        SetScrollRate(kScrollStep, kScrollStep);
    }

protected:
    bool ShouldScrollToChildOnFocus(wxWindow* child) override {
        return IsShownOnScreen() && wxScrolledWindow::ShouldScrollToChildOnFocus(child);
    }
};

// A tab's window. The dialog takes its size from its pages, so a page mostly fits its tab: it is
// laid out in this plain panel (which passes the focus on to its controls). wx gives a
// scrolled window a scroll area and bars that cost several plain windows, for each of the many
// tabs; a page that does not fit once the dialog has its size is moved into a scroll area made
// then, and kept there.
class PageHolder : public OwnLook<wxPanel> {
public:
    explicit PageHolder(wxWindow* parent)
        : OwnLook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
        SetSizer(new wxBoxSizer(wxVERTICAL));
        Bind(wxEVT_SIZE, &PageHolder::OnSize, this);
    }
    void Hold(wxWindow* page) {
        m_page = page;
        GetSizer()->Add(page, 1, wxEXPAND);
    }
    // From here on the holder has the size the dialog gives it, and what it cannot hold scrolls.
    void Settle() {
        m_settled = true;
        FitPage();
    }
    // Lays the page out in the holder, moved into a scroll area first if it no longer fits; not
    // wxWindow::Fit, which sizes the window to its contents.
    void FitPage() {
        if (!m_page) return;
        m_page->InvalidateBestSize();
        if (!m_scroller && m_settled && !Fits()) TakeScroller();
        Layout();
        // The scrolled area takes the page's size, and the page that size; a page smaller than
        // the tab fills it.
        if (m_scroller) {
            m_scroller->FitInside();
            m_scroller->Layout();
        }
    }

private:
    bool Fits() const {
        const wxSize need = m_page->GetEffectiveMinSize(), room = GetClientSize();
        return need.x <= room.x && need.y <= room.y;
    }
    void TakeScroller() {
        wxWindow* focus = FindFocus();
        const bool hadFocus = focus && IsDescendant(focus);
        m_scroller = new PageScroller(this);
        if (UseBackgroundColour()) m_scroller->SetBackgroundColour(GetBackgroundColour());
        if (UseForegroundColour()) m_scroller->SetForegroundColour(GetForegroundColour());
        GetSizer()->Detach(m_page);
        GetSizer()->Add(m_scroller, 1, wxEXPAND);
        m_page->Reparent(m_scroller);
        m_scroller->GetSizer()->Add(m_page, 1, wxEXPAND);
        // GTK drops the focus of a widget taken out of its container.
        if (hadFocus) focus->SetFocus();
    }
    // Smaller than its page once settled (the user shrank the dialog): the scroll area is made
    // after GTK's layout pass, not inside it.
    void OnSize(wxSizeEvent& e) {
        e.Skip();
        if (!m_settled || !m_page || m_scroller || m_fitPending || Fits()) return;
        m_fitPending = true;
        CallAfter([this] {
            m_fitPending = false;
            FitPage();
        });
    }

    wxWindow* m_page = nullptr;
    wxScrolledWindow* m_scroller = nullptr;
    bool m_settled = false;
    bool m_fitPending = false;
};

}  // namespace

LazyPageBook::LazyPageBook(wxAuiNotebook* book, Hooks hooks)
    : m_book(book), m_held(std::make_unique<HeldResize>(book)), m_hooks(std::move(hooks)) {}

LazyPageBook::~LazyPageBook() = default;

void LazyPageBook::Listen() {
    // The pages built so far but the one shown were built to be measured.
    const int shown = ShownSlot();
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].quiet = m_entries[i].page && int(i) != shown;
    m_listening = true;
    // The dialog has its size: the tabs' holders have theirs. A page kept out is never seen.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (IndexOf(int(i)) != wxNOT_FOUND) static_cast<PageHolder*>(m_entries[i].holder)->Settle();
    m_book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &LazyPageBook::OnChanging, this);
    m_book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &LazyPageBook::OnChanged, this);
    OrderTabs();
}

int LazyPageBook::Add(const wxString& title, Build build, bool inBook) {
    const int slot = m_slots.Add(inBook);
    auto* holder = new PageHolder(m_book);
    // A page built on screen would fade in from the theme's colours to its own, repainted every
    // frame of the fade: pages take their styles at once.
    SettleStyles(holder);
    m_entries.push_back(Entry{holder, nullptr, std::move(build), false});
    if (inBook) {
        // The first tab selects itself here: its page is built at once below. The tabs' row
        // keeps the height the first tab measured until `MeasureTabs`: the notebook measures
        // every tab again for each tab added or given a picture.
        m_book->AddPage(holder, title);
        if (m_book->GetPageCount() == 1) {
            m_book->SetTabCtrlHeight(m_book->GetTabCtrlHeight());
            Ensure(slot);
        }
    } else {
        holder->Hide();
    }
    return slot;
}

wxWindow* LazyPageBook::Page(int slot) const {
    return slot >= 0 && size_t(slot) < m_entries.size() ? m_entries[size_t(slot)].page : nullptr;
}

wxWindow* LazyPageBook::Holder(int slot) const {
    return slot >= 0 && size_t(slot) < m_entries.size() ? m_entries[size_t(slot)].holder : nullptr;
}

wxWindow* LazyPageBook::Ensure(int slot) {
    if (!m_slots.TakeFirstShow(slot)) {
        // A page built before the tabs were heard is told to the dialog at its first use, as
        // one built then would be: it reads what changed meanwhile.
        Entry* e = slot >= 0 && size_t(slot) < m_entries.size() ? &m_entries[size_t(slot)] : nullptr;
        if (e && e->quiet && m_listening) {
            e->quiet = false;
            if (m_hooks.built && e->page) m_hooks.built(slot, e->page);
        }
        return Page(slot);
    }
    Entry& e = m_entries[size_t(slot)];
    e.page = e.build(e.holder);
    e.build = nullptr;
    if (!e.page) return nullptr;
    static_cast<PageHolder*>(e.holder)->Hold(e.page);
    Refit(slot);
    if (m_hooks.built) m_hooks.built(slot, e.page);
    return e.page;
}

void LazyPageBook::MeasureTabs() {
    m_book->SetTabCtrlHeight(-1);
    DescribeTabs();
}

void LazyPageBook::DescribeTabs() { zwxaccess::DescribeTabs(m_book); }

wxSize LazyPageBook::Room() const {
    wxSize room;
    for (size_t i = 0; i < m_entries.size(); ++i) room.IncTo(RoomOf(int(i)));
    return room;
}

wxSize LazyPageBook::RoomOf(int slot) const {
    const wxWindow* page = Page(slot);
    return page ? page->GetBestSize() + wxSize(4, 4 + m_book->GetTabCtrlHeight()) : wxSize();
}

void LazyPageBook::Refit(int slot) {
    if (Page(slot)) static_cast<PageHolder*>(Holder(slot))->FitPage();
}

wxWindow* LazyPageBook::TabRow() const {
    for (wxWindow* child : m_book->GetChildren())
        if (dynamic_cast<wxAuiTabCtrl*>(child) && child->IsShown()) return child;
    return nullptr;
}

void LazyPageBook::OrderTabs() {
    wxWindow* tabs = TabRow();
    const int shown = m_book->GetSelection();
    if (!tabs || shown == wxNOT_FOUND) return;
    // wx keeps a Tab order of the windows shown when it last took the order: the page
    // shown now is put after the tab row, which marks the order to be taken again.
    if (!m_book->GetChildren().empty() && m_book->GetChildren().GetFirst()->GetData() != tabs)
        tabs->MoveBeforeInTabOrder(m_book->GetChildren().GetFirst()->GetData());
    m_book->GetPage(size_t(shown))->MoveAfterInTabOrder(tabs);
}

void LazyPageBook::Turn(int step) {
    const int count = int(m_book->GetPageCount());
    const int from = m_book->GetSelection();
    if (count < 2 || from == wxNOT_FOUND) return;
    m_book->SetSelection(size_t(((from + step) % count + count) % count));
    if (wxWindow* tabs = TabRow()) tabs->SetFocus();
}

int LazyPageBook::SlotAt(int index) const {
    if (index < 0 || size_t(index) >= m_book->GetPageCount()) return -1;
    wxWindow* window = m_book->GetPage(size_t(index));
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].holder == window) return int(i);
    return -1;
}

int LazyPageBook::IndexOf(int slot) const {
    wxWindow* holder = Holder(slot);
    return holder ? m_book->GetPageIndex(holder) : wxNOT_FOUND;
}

int LazyPageBook::ShownSlot() const { return SlotAt(m_book->GetSelection()); }

bool LazyPageBook::Select(int slot) {
    const int index = IndexOf(slot);
    if (index == wxNOT_FOUND) return false;
    m_book->SetSelection(size_t(index));
    return true;
}

void LazyPageBook::OnChanging(wxAuiNotebookEvent& e) {
    if (m_hooks.leaving) m_hooks.leaving(SlotAt(e.GetOldSelection()));
    e.Skip();
}

void LazyPageBook::OnChanged(wxAuiNotebookEvent& e) {
    const int slot = SlotAt(e.GetSelection());
    // A page built now and the dialog grown to it: drawn once, at the end, not after every step.
    wxWindow* frozen = IsBuilt(slot) ? nullptr : wxGetTopLevelParent(m_book);
    if (frozen) frozen->Freeze();
    Ensure(slot);
    if (frozen) frozen->Thaw();
    OrderTabs();
    if (m_hooks.shown) m_hooks.shown(slot);
    e.Skip();
}
