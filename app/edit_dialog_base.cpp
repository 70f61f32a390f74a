// SPDX-License-Identifier: MIT
#include "app/edit_dialog_base.h"

#include <algorithm>
#include <map>
#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include "app/core/placement.h"
#include "app/dialog_parts.h"
#include "app/lazy_pages.h"
#include "app/paint_fold.h"
#include "app/window_placement.h"
#include "app/wx_services.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "platform/native.h"
#include "widgets/teardown.h"
#include "widgets/theme_caches.h"

wxIMPLEMENT_ABSTRACT_CLASS(EditDialogBase, DeviceEditDialog);

namespace {

constexpr int kAny = CDeviceNode::kAny;

// The room the sizing pages took, per layout, measured once per theme.
std::map<std::string, wxSize>& SizingRooms() {
    static std::map<std::string, wxSize> rooms;
    static const bool watched = (zwxtheme::OnChange([] { rooms.clear(); }), true);
    (void)watched;
    return rooms;
}

}  // namespace

EditDialogBase::EditDialogBase() = default;
EditDialogBase::EditDialogBase(CDeviceNode& node) : m_node(&node) {}
EditDialogBase::~EditDialogBase() {
    // The pages are taken apart next, as the window's own destructor runs.
    QuietTeardown(this);
}

bool EditDialogBase::CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style) {
    if (!Create(parent, id, caption, pos, size, style, "dialog")) return false;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    Bind(wxEVT_CLOSE_WINDOW, &EditDialogBase::OnClose, this);
    // Escape closes it as its close box does (it has no Cancel button for wx to press).
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) {
            Close();
            return;
        }
        // The notebook keys turn the pages from wherever the focus is, as in a native notebook.
        const int step = PageStep(e);
        if (step != 0 && m_lazy) {
            m_lazy->Turn(step);
            return;
        }
        e.Skip();
    });
    // The control that takes the focus is scrolled into view in every list and page that holds
    // it, once the row it lies in has laid out the controls it made for the focus. wx
    // tells of the parts of native controls the window hears nothing of.
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
        e.Skip();
        AskReveal();
    });
    native::WatchFocus(this, [this] { AskReveal(); });
    // Each block keeps the arrows to itself.
    native::KeepFocusFromArrows(this);
    return true;
}

void EditDialogBase::AskReveal() {
    if (m_revealPending) return;
    m_revealPending = true;
    CallAfter([this] {
        m_revealPending = false;
        RevealFocus();
    });
}

void EditDialogBase::RevealFocus() {
    wxWindow* focus = native::FocusOwner(this);
    if (!focus) focus = FindFocus();
    // Not on the screen: there is nothing to scroll into view, and no screen place to reckon from.
    if (!focus || wxGetTopLevelParent(focus) != this || !IsShownOnScreen()) return;
    for (wxWindow* p = focus->GetParent(); p && p != this; p = p->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(p)) ScrollIntoView(scrolled, focus);
}

void EditDialogBase::ScrollIntoView(wxScrolledWindow* scrolled, wxWindow* w) {
    int stepX = 0, stepY = 0;
    scrolled->GetScrollPixelsPerUnit(&stepX, &stepY);
    const wxSize view = scrolled->GetClientSize();
    const wxRect r(scrolled->ScreenToClient(w->GetScreenPosition()), w->GetSize());
    int x = 0, y = 0;
    scrolled->GetViewStart(&x, &y);
    // In whole scroll steps, rounded so that the control shows whole.
    const auto to = [](int start, int step, int shift) {
        if (step <= 0 || shift == 0) return start;
        const int pixels = start * step + shift;
        return shift > 0 ? (pixels + step - 1) / step : pixels / step;
    };
    const int toX = to(x, stepX, zplace::RevealShift(r.x, r.width, view.x));
    const int toY = to(y, stepY, zplace::RevealShift(r.y, r.height, view.y));
    if (toX != x || toY != y) scrolled->Scroll(toX, toY);
}

void EditDialogBase::BuildArea(wxWindowID areaId, wxWindowID bookId) {
    ApplyDialogColours();
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_area = new wxPanel(this, areaId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    main->Add(m_area, 1, wxEXPAND | wxALL, 5);
    SetSizer(main);
    m_inner = new wxBoxSizer(wxVERTICAL);
    m_book = new wxAuiNotebook(m_area, bookId, wxDefaultPosition, wxSize(900, 580),
                               wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON);
    m_inner->Add(m_book, 1, wxEXPAND | wxALL, 5);
    // wx's notebook shows the page of whatever child takes the focus: a control of a page not
    // shown, focused by code, would turn the page with no key pressed and no click. A page turns
    // only by its tab or the page keys; such a focus is taken back to the tab row, where it shows.
    m_book->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
        wxWindow* page = e.GetWindow();
        while (page && page->GetParent() != m_book) page = page->GetParent();
        const int shown = m_book->GetSelection();
        const int index = page ? m_book->GetPageIndex(page) : wxNOT_FOUND;
        if (index == wxNOT_FOUND || shown == wxNOT_FOUND || index == shown) {
            e.Skip();
            return;
        }
        CallAfter([this] {
            wxWindow* focus = FindFocus();
            const int now = m_book->GetSelection();
            if (!focus || now == wxNOT_FOUND || !m_book->IsDescendant(focus)) return;
            wxWindow* tabs = m_lazy ? m_lazy->TabRow() : nullptr;
            if (tabs && focus != tabs && !m_book->GetPage(size_t(now))->IsDescendant(focus)) tabs->SetFocus();
        });
    });
    LazyPageBook::Hooks hooks;
    hooks.built = [this](int slot, wxWindow*) {
        OnSlotBuilt(slot);
        CheckKnownRoom(slot);
    };
    hooks.leaving = [this](int slot) { OnSlotLeaving(slot); };
    hooks.shown = [this](int slot) { OnSlotShown(slot); };
    m_lazy = std::make_unique<LazyPageBook>(m_book, std::move(hooks));
}

void EditDialogBase::FinishArea(Hosted bar) {
    m_bar = std::move(bar);
    if (m_bar.window) m_inner->Add(m_bar.window, 0, wxEXPAND | wxALL, 5);
    m_area->SetSizer(m_inner);
}

void EditDialogBase::HoldWidth(int width) { m_leastWidth = std::max(m_leastWidth, width); }

void EditDialogBase::HoldRoom(const wxSize& room) { m_heldRoom.IncTo(room); }

void EditDialogBase::SizeByPages(std::vector<int> slots, std::string key) {
    m_sizingSlots = std::move(slots);
    m_sizingKey = std::move(key);
    const auto known = SizingRooms().find(m_sizingKey);
    if (known != SizingRooms().end()) {
        m_knownRoom = known->second;
        HoldRoom(m_knownRoom);
        return;
    }
    for (int slot : m_sizingSlots) Pages().Ensure(slot);
}

void EditDialogBase::CheckKnownRoom(int slot) {
    if (!m_opened || m_knownRoom == wxSize()) return;
    if (std::find(m_sizingSlots.begin(), m_sizingSlots.end(), slot) == m_sizingSlots.end()) return;
    const wxSize need = Pages().RoomOf(slot);
    if (need.x > m_knownRoom.x || need.y > m_knownRoom.y) SizingRooms().erase(m_sizingKey);
}

void EditDialogBase::Listen() {
    m_lazy->MeasureTabs();
    // The sizing pages built here: their room as the dialog takes it, for the next of their layout.
    if (!m_sizingSlots.empty() && m_knownRoom == wxSize()) {
        wxSize room;
        for (int slot : m_sizingSlots) room.IncTo(Pages().RoomOf(slot));
        SizingRooms()[m_sizingKey] = room;
    }
    // The dialog takes its final size here: as large as the largest page built so far and the
    // preset bar need, at least as large as asked, as far as the screen allows once framed. It
    // never grows or moves by itself afterwards; a page the room cannot hold scrolls in its tab.
    wxSize room = m_book->GetMinSize();
    room.IncTo(Pages().Room());
    room.IncTo(wxSize(m_leastWidth, 0));
    room.IncTo(m_heldRoom);
    m_book->SetMinSize(room);
    const wxSize content = m_inner->GetMinSize() + wxSize(10, 10);
    // Below its pages' size the notebook yields to the screen, never the preset bar.
    m_book->SetMinSize(wxSize(200, 150));
    SizeForContent(this, content, GetSize());
    Layout();
    m_lazy->Listen();
    m_opened = true;
}

void EditDialogBase::FollowGrownPage(int slot) {
    m_lazy->Refit(slot);
}

int EditDialogBase::BuiltPageCount() const { return m_lazy ? m_lazy->BuiltCount() : 0; }

void EditDialogBase::DisableForBootMode(int keepSlot) {
    for (int slot = 0; m_lazy->Holder(slot); ++slot)
        if (slot != keepSlot) m_lazy->Holder(slot)->Enable(false);
    if (m_bar.window) m_bar.window->Enable(false);
}

void EditDialogBase::ApplyDialogColours() {
    ApplyEditColours(this);
}

void EditDialogBase::UpdateTitle() { SetTitle(m_node->GetTitle(wxString())); }

void EditDialogBase::PostLive(const std::string& tag) {
    if (!m_fold) m_fold = std::make_unique<PaintFolder>([this](const std::string& t) { RefreshLive(t); });
    m_fold->Post(tag);
}

void EditDialogBase::FlushLiveRefreshes() {
    if (m_fold) m_fold->Flush();
}

void EditDialogBase::DropLive() {
    if (m_fold) m_fold->Drop();
}

void EditDialogBase::RefreshAll() {
    UpdateTitle();
    UpdateParameter(kAny, kAny, kAny, kAny);
}

void EditDialogBase::OnFirmwareProgress() {
    Hosted* page = FirmwarePage();
    if (page && page->firmwareProgress) page->firmwareProgress();
}

void EditDialogBase::OnFirmwareResult(int result) {
    Hosted* page = FirmwarePage();
    if (page && page->firmwareResult) page->firmwareResult(result);
}

void EditDialogBase::RefreshPresetPanel() {
    if (m_bar.presetName) m_bar.presetName();
}

void EditDialogBase::ShowAnswering(bool answering) {
    if (m_book) {
        // Each page keeps its own enabled state under the book (boot mode's among them).
        DeviceChildFrame::ShowDeviceOnline(m_book, answering);
    }
    if (m_bar.update) m_bar.update(-1, 0, 0, 0);
}

void EditDialogBase::Perform(editcore::Act act, Hosted* page, const int args[4], const wxString& tag) {
    using editcore::Act;
    auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    switch (act) {
        case Act::Title: UpdateTitle(); break;
        case Act::Update:
            if (page && page->update) page->update(args[0], args[1], args[2], args[3]);
            break;
        case Act::Plot:
            if (page) call(page->plot);
            break;
        case Act::Names:
            if (page) call(page->names);
            break;
        case Act::PageTitle:
            if (page) call(page->pageTitle);
            break;
        case Act::RefreshAll:
            if (page) call(page->refreshAll);
            break;
        case Act::PresetName: RefreshPresetPanel(); break;
        case Act::PresetPanel:
            if (m_bar.update) m_bar.update(args[0], args[1], args[2], args[3]);
            break;
        case Act::FrameTag: m_node->RefreshFrameTag(tag); break;
        case Act::ControlFrame: m_node->RefreshControlFrame(); break;
        case Act::All: UpdateParameter(kAny, kAny, kAny, kAny); break;
        case Act::TabImages: break;
    }
}

void EditDialogBase::RequestClose(std::initializer_list<wxWindow*> windows) {
    for (wxWindow* window : windows) {
        if (!window) continue;
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, window->GetId());
        close.SetEventObject(window);
        close.SetCanVeto(false);
        window->GetEventHandler()->ProcessEvent(close);
    }
}

void EditDialogBase::SendInit(std::initializer_list<wxWindow*> windows) {
    for (wxWindow* window : windows) {
        if (!window) continue;
        wxInitDialogEvent init(window->GetId());
        init.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(init);
    }
}

void EditDialogBase::EndRun() {
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void EditDialogBase::OnClose(wxCloseEvent&) {
    DropLive();
    CloseSubWindows(true);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void EditDialogBase::EndEdit() {
    DropLive();
    CloseSubWindows(false);
    EndRun();
}
