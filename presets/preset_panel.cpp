// SPDX-License-Identifier: MIT
#include "presets/preset_panel.h"
#include <algorithm>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
#include "app/window_placement.h"
#include "model/blocks/basedata.h"
#include "model/families/devicedata.h"
#include "model/families/presets.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "presets/grpctrl_env.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/name_field.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlist.h"
#include "widgets/access.h"

// Runs the preset bar of an edit dialog and the recall and store dialogs it opens. A dialog lists
// rows built from the family's PresetBook; a confirmed choice goes to the CDeviceNode, the book
// takes it over, and the bar refreshes and sends its changed event. Bar and dialogs hold raw
// pointers to each other, so whichever goes first must cut the tie: the dialog by reporting its
// closing, the page by DetachPage. The bar's buttons open one dialog at a time, while
// RecallHostOfPanel opens another recall window on each request.
wxDEFINE_EVENT(EVT_VORN_PRESET_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ_PRESET_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_PRESET_CHANGED, wxCommandEvent);

using presetcore::PresetBook;

namespace {

// Passed to UpdatePanel where the bar itself asks for a full refresh, so the preset name and kind
// are updated whatever the node's id.
constexpr int kAny = CDeviceNode::kAny;

// Data of a family without a preset table: the bar shows its lines and lists nothing.
class EmptyBook : public PresetBook {
public:
    int FactoryCount() const override { return 0; }
    int UserCount() const override { return 0; }
    int CurrentLocation() const override { return 0; }
    // Null is an allowed answer for any location: RecallSelected tests for it before it reads the
    // entry's protection.
    const CSinglePrst* Entry(int) const override { return nullptr; }
    wxString EntryText(int) const override { return wxString(); }
    wxString StatusText() const override { return wxString(); }
    wxString CurrentName() const override { return wxString(); }
    int CurrentState() const override { return 0; }
    int CurrentKind() const override { return 0; }
    // Null makes SetPresetKind change the local data only and send nothing to the device.
    const CBaseData* KindParameter() const override { return nullptr; }
    void MakeCurrent(int, const uint8_t*, int, int) override {}
    void SetEntry(int, const uint8_t*, int, int) override {}
};

wxColour Colour(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

// Shows the rows in the list and selects the one of `location`.
void FillList(wxListBox* list, const std::vector<presetcore::Row>& rows, int location) {
    // The list's index is the index into `rows`, not the preset location; the two must be filled
    // together. Clear also drops the selection, so a location without a row (negative result
    // below) leaves nothing selected.
    list->Clear();
    for (const presetcore::Row& r : rows) list->Append(r.text);
    const int row = presetcore::RowOfLocation(rows, location);
    if (row >= 0) list->SetSelection(row);
}

// The location of the row chosen in the list; -1 for none.
int ChosenLocation(const wxListBox* list, const std::vector<presetcore::Row>& rows) {
    const int sel = list->GetSelection();
    // No selection is wxNOT_FOUND, a negative number, so the first test catches it. While the list
    // is still empty the result is -1, and the dialogs then fall back to m_last.
    return sel >= 0 && sel < int(rows.size()) ? rows[size_t(sel)].location : -1;
}

// The size a caller asked for, never smaller than what the controls need. It goes through the
// sizer: a size set beside it before the first show has the window manager put the dialog in the
// screen's corner.
void SizeAtLeast(wxWindow* dialog, wxSizer* sizer, const wxSize& asked) {
    // A size with either side left at the default is ignored, and the controls alone decide.
    // Otherwise the larger value wins on each side: asked 400 x 300 with controls needing 420 x
    // 250 gives 420 x 300. SetSizeHints also makes the result the smallest size the user can drag
    // to.
    if (asked.IsFullySpecified()) sizer->SetMinSize(asked);
    sizer->SetSizeHints(dialog);
}

}  // namespace

// ---------------------------------------------------------------- the bar

PresetPanel::PresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                         const presetcore::FamilyTraits& traits, wxEventType changedEvent,
                         std::unique_ptr<PresetBook> book, const wxPoint& pos, const wxSize& size, long style)
    : m_node(node),
      m_data(data),
      m_traits(traits),
      m_changedEvent(changedEvent),
      m_book(book ? std::move(book) : std::make_unique<EmptyBook>()) {
    // Must be read before CreateControls, whose last step sets the access rights from it.
    m_accessLevel = data.GetAccessLevel();
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    Bind(wxEVT_PAINT, &PresetPanel::OnPaint, this);
    Bind(wxEVT_CLOSE_WINDOW, &PresetPanel::OnClose, this);
}

// The dialogs are child windows of the bar. Closing them here, before the members and the
// wxWidgets base are torn down, keeps their destructors from calling back into a page that is half
// gone.
PresetPanel::~PresetPanel() { CloseDialogs(); }

// The options of the node's host come first; a node without a host uses those of the panel
// environment.
const COptions& PresetPanel::Options() const {
    INodeHost* host = m_node.GetHost();
    return host ? host->Options() : PanelEnv().Options();
}

void PresetPanel::CreateControls() {
    ApplyColours();
    // One row, with as many columns as the family's traits say and 8 pixels between them. The
    // number of items added below has to fit: three separate cells with three columns, two when
    // the kind choice shares the buttons' cell.
    auto* grid = new wxFlexGridSizer(1, m_traits.pageColumns, 0, 8);

    auto* texts = new wxBoxSizer(wxHORIZONTAL);
    m_connection = new wxStaticText(this, wxID_ANY, "Offline");
    m_link = new wxStaticText(this, wxID_ANY, "Link Active");
    m_preset = new wxStaticText(this, wxID_ANY, "Default");
    texts->Add(m_connection, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    texts->AddSpacer(12);
    texts->Add(m_link, 0, wxALIGN_CENTER_VERTICAL);
    texts->AddSpacer(12);
    texts->Add(m_preset, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(texts, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Light keys: the labels are dark blue, white while the dialog is open.
    const wxSize key(55, 27);
    // One set of pictures is drawn and serves both keys.
    ZwxArt::ButtonLooks looks;
    looks.normal = ZwxArt::Key(key, wxColour(236, 238, 242), wxColour(184, 190, 202), wxColour(60, 64, 74), 0.4, false);
    looks.highlighted = ZwxArt::Key(key, wxColour(250, 251, 253), wxColour(204, 210, 222), wxColour(40, 90, 200), 0.5, false);
    looks.pressed = ZwxArt::Key(key, wxColour(70, 120, 220), wxColour(30, 66, 150), wxColour(20, 24, 40), 0.0, true);
    looks.disabled = ZwxArt::Key(key, wxColour(150, 152, 158), wxColour(130, 132, 138), wxColour(90, 92, 98), 0.0, false);
    m_store = new zwxCheckButton(this, ID_STORE, wxDefaultPosition, looks);
    m_recall = new zwxCheckButton(this, ID_RECALL, wxDefaultPosition, looks);
    for (zwxCheckButton* b : {m_store, m_recall}) {
        b->SetButtonFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
        b->SetColours(wxColour(0, 0, 100), *wxWHITE);
        b->ReadAsPushButton();  // down while its dialog is open
        buttons->Add(b, 0, wxALL, 2);
    }
    m_store->SetButtonLabel("Store");
    m_recall->SetButtonLabel("Recall");

    wxArrayString items;
    // The items' order matters: OnKind turns the selected index back into a kind, and UpdatePanel
    // turns a kind into an index.
    for (int i = 0; i < presetcore::kKindChoiceItems; ++i) items.Add(presetcore::KindChoiceItem(i));
    // 40 pixels for the kind's letters, as the device tools have it, and room for GTK's
    // arrow button: at 40 in all the arrow alone would show.
    m_kind = new zwxComboBox(this, ID_KIND, wxDefaultPosition, wxSize(40 + 30, -1), items);
    // Hidden until UpdateAccessRights, at the end of this method, decides whether the user gets
    // it.
    m_kind->Show(false);
    zwxaccess::Name(m_kind, "Preset Type");
    // Two columns put the kind choice beside the buttons.
    if (m_traits.pageColumns >= 3) {
        grid->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid->Add(m_kind, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    } else {
        buttons->Add(m_kind, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
        grid->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    // The texts take the spare width, which keeps the keys at the right edge.
    grid->AddGrowableCol(0);
    SetSizer(grid);

    Bind(wxEVT_BUTTON, &PresetPanel::OnStore, this, ID_STORE);
    Bind(wxEVT_BUTTON, &PresetPanel::OnRecall, this, ID_RECALL);
    Bind(wxEVT_COMBOBOX, &PresetPanel::OnKind, this, ID_KIND);

    // These two write to the labels, both keys and the kind choice, so they can run only once all
    // of these exist.
    UpdatePanel(kAny);
    UpdateAccessRights(Options(), m_accessLevel);
}

void PresetPanel::ApplyColours() {
    SetBackgroundColour(Colour(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Colour(PanelEnv().EditPanelForeground()));
    // CreateControls calls this before the labels are made, so the pointers can still be null
    // here.
    for (wxStaticText* t : {m_connection, m_link, m_preset})
        if (t) t->SetForegroundColour(GetForegroundColour());
    Refresh();
}

// The level passed in counts for this call only; m_accessLevel keeps the value read at
// construction.
void PresetPanel::UpdateAccessRights(const COptions& options, int accessLevel) {
    const presetcore::Rights r = presetcore::PageRights(options, accessLevel, m_node.IsVirtual());
    m_recall->Enable(r.recall);
    m_store->Enable(r.store);
    m_kind->Show(r.kindChoice);
    // Showing or hiding the kind choice changes the room the other items get.
    Layout();
}

// The connection and link lines are renewed on every call, whichever device it concerns; the
// preset name and kind only for this node. With a node of id 5, UpdatePanel(7) touches the first
// two lines, while UpdatePanel(5) or kAny renews all.
void PresetPanel::UpdatePanel(int id, int, int, int) {
    INodeHost* host = m_node.GetHost();
    // A node without a host counts as not online.
    m_connection->SetLabel(presetcore::ConnectionText(m_data.IsVirtual(), host && host->IsOnline(), m_node.IsAnswering(),
                                                      m_node.IsBootMode()));
    m_link->SetLabel(presetcore::LinkText(GroupControlEnv().IsGroupLinkOn(), m_data.GetGroup()));
    if (id == kAny || id == m_node.GetId()) {
        UpdatePresetName();
        const COptions& o = Options();
        // The choice follows the device's kind only with advanced options at level 3; otherwise it
        // keeps the selection it had.
        if (o.advanced && o.advancedLevel == 3) {
            const int item = presetcore::ChoiceItemOfKind(m_data.GetPresetType(), m_traits.family == presetcore::Family::Vorn);
            // A negative item means the kind has no entry in the choice. Families with
            // keepsUnlistedKind then leave the former selection standing, the others show none.
            if (item >= 0) m_kind->SetSelection(item);
            else if (!m_traits.keepsUnlistedKind) m_kind->SetSelection(wxNOT_FOUND);
        }
    }
    // The new labels may be longer or shorter than the old ones, so they are placed again.
    Layout();
}

// The open dialog shows the same status text, so it is refreshed along with the bar. Both pointers
// are null while no dialog is open.
void PresetPanel::UpdatePresetName() {
    m_preset->SetLabel(m_book->StatusText());
    if (m_recallDialog) m_recallDialog->RefreshDialog();
    if (m_storeDialog) m_storeDialog->RefreshDialog();
}

// The bar is brought up to date before the event goes out, so a handler that looks at it finds the
// new preset.
void PresetPanel::OnRecalled() {
    UpdatePanel(kAny);
    PostPresetChanged();
}

// On opening, the caller has set m_recallDialog beforehand. On closing, the pointer is dropped
// here, before the dialog is destroyed, so that a later UpdatePresetName does not reach a dead
// window.
void PresetPanel::SetRecallDialogOpen(bool open) {
    m_recallOpen = open;
    if (open) m_recall->Press();
    else {
        m_recall->Release();
        m_recallDialog = nullptr;
    }
}

// Works as SetRecallDialogOpen does; the store dialog calls it with false from Dismiss, or from
// its destructor if it was never dismissed.
void PresetPanel::SetStoreDialogOpen(bool open) {
    m_storeOpen = open;
    if (open) m_store->Press();
    else {
        m_store->Release();
        m_storeDialog = nullptr;
    }
}

// ProcessEvent runs the handlers before it returns. As a command event it travels up the parent
// windows, so the dialog holding the bar can bind to the family's event type.
void PresetPanel::PostPresetChanged() {
    wxCommandEvent ev(m_changedEvent, GetId());
    ev.SetEventObject(this);
    GetEventHandler()->ProcessEvent(ev);
}

void PresetPanel::SetPresetKind(int kind) {
    // The local data takes the kind first, because UpdatePanel reads it back from there to set the
    // choice.
    m_data.SetPresetType(kind);
    if (const CBaseData* p = m_book->KindParameter())
        m_node.SendParameter(p->vscp.page, p->vscp.reg, kind, p->vscp.size, 0, 1);
    UpdatePanel(kAny);
    PostPresetChanged();
}

void PresetPanel::OnKind(wxCommandEvent&) {
    // A negative result leaves both the data and the device alone.
    const int kind = presetcore::KindOfChoiceItem(m_kind->GetSelection());
    if (kind >= 0) SetPresetKind(kind);
}

namespace {

// While a dialog runs modally (the edit dialog), GTK gives a modeless window above it no input.
bool InsideModalRun() {
    // Looks through the application's top-level windows; the cast gives null for frames, which are
    // skipped.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->IsModal()) return true;
    return false;
}

// Modeless as the page asks, or modal itself inside a modal run; a modal one is destroyed here
// once its run ends.
void ShowPresetDialog(wxDialog* dialog) {
    if (!InsideModalRun()) {
        dialog->Show();
        return;
    }
    // The dialog may be deleted during its modal run, for example together with its parent window.
    // The weak reference then reads null and the second destruction is left out.
    wxWeakRef<wxDialog> alive(dialog);
    dialog->ShowModal();
    if (alive) alive->Destroy();
}

// Ends the dialog's modal run, or closes the modeless one.
void EndPresetDialog(wxDialog* dialog) {
    // EndModal makes ShowModal return in ShowPresetDialog, which destroys the dialog; destroying
    // it here too would do that twice.
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    // Gone from the screen at once. Destroy puts off the deletion of a top-level window until
    // pending events are handled, so this may be called from the dialog's own handlers.
    dialog->Hide();
    dialog->Destroy();
}

}  // namespace

void PresetPanel::OnStore(wxCommandEvent&) {
    // The button toggles itself on a click; it shows the dialog's state, not the click's.
    m_store->SetValue(m_storeOpen);
    // One dialog at a time: a click while either is open has no effect beyond the line above.
    if (m_recallOpen || m_storeOpen) return;
    auto* dialog = new StorePresetDialog(this, wxID_ANY, "Store Preset", wxDefaultPosition,
                                         wxSize(320, m_traits.storeHeight));
    // Pointer and open state are set before the dialog is shown, since a modal run returns only
    // when the dialog has ended, and reports arriving meanwhile must find it.
    m_storeDialog = dialog;
    SetStoreDialogOpen(true);
    // Must stay the last statement: the bar may have been destroyed during a modal run, so no
    // member may be touched afterwards.
    ShowPresetDialog(dialog);
}

void PresetPanel::OnRecall(wxCommandEvent&) {
    // Takes back the click's own toggle, as in OnStore.
    m_recall->SetValue(m_recallOpen);
    if (m_recallOpen || m_storeOpen) return;
    auto* dialog = new RecallPresetDialog(this, wxID_ANY);
    m_recallDialog = dialog;
    SetRecallDialogOpen(true);
    // Last for the same reason as in OnStore.
    ShowPresetDialog(dialog);
}

void PresetPanel::CloseDialogs() {
    // No dialog may outlive the page it refers to.
    // A modal one is on the stack below: its run ends and its opener destroys it.
    if (RecallPresetDialog* d = m_recallDialog) {
        m_recallDialog = nullptr;
        // Once detached, the dialog's destructor does not call OnRecallClosed on this page.
        d->DetachPage();
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
        else delete d;
    }
    if (StorePresetDialog* d = m_storeDialog) {
        m_storeDialog = nullptr;
        d->DetachPage();
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
        else delete d;
    }
    // Set by hand, since detached dialogs no longer report their closing.
    m_recallOpen = m_storeOpen = false;
}

// Skip lets the normal close handling go on. The destructor runs CloseDialogs again, which then
// finds null pointers and does nothing.
void PresetPanel::OnClose(wxCloseEvent& event) {
    event.Skip();
    CloseDialogs();
}

// Fills the bar with the background set by ApplyColours, whose Refresh leads here.
void PresetPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
}

// The family constructors differ only in traits, event type and book. Should the book come back
// null, the base class puts an EmptyBook in its place, so m_book can be used without a test.
VornPresetPanel::VornPresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                                 const wxPoint& pos, const wxSize& size, long style)
    : PresetPanel(parent, id, node, data, presetcore::VornTraits(), EVT_VORN_PRESET_CHANGED,
                  presetcore::NewVornBook(data), pos, size, style) {}

TqPresetPanel::TqPresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                             const wxPoint& pos, const wxSize& size, long style)
    : PresetPanel(parent, id, node, data, presetcore::TqTraits(), EVT_TQ_PRESET_CHANGED,
                  presetcore::NewTqBook(data), pos, size, style) {}

KabPresetPanel::KabPresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                               const wxPoint& pos, const wxSize& size, long style)
    : PresetPanel(parent, id, node, data, presetcore::KabTraits(), EVT_KAB_PRESET_CHANGED,
                  presetcore::NewKabBook(data), pos, size, style) {}

// ---------------------------------------------------------------- recall

RecallPresetDialog::RecallPresetDialog(wxWindow* parent, RecallHost& host, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_host(&host) {
    // The dialog is a child of the bar or control panel; this keeps its command events from
    // travelling on to that window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(5);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Current Preset");
    m_current = new wxStaticText(box->GetStaticBox(), wxID_ANY, "Preset");
    box->Add(m_current, 0, wxEXPAND | wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* listCaption = new wxStaticText(this, wxID_ANY, "Choose and Double Click to recall a preset \nin the Preset List or press Recall button.");
    top->Add(listCaption, 0, wxALL, 8);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(host.Traits().listWidth, 80), 0, nullptr, wxLB_SINGLE);
    zwxaccess::Name(m_list, listCaption->GetLabel());
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->AddSpacer(5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, ID_RECALL, "&Recall"), 0, wxALL, 4);
    auto* close = new wxButton(this, wxID_CANCEL, "&Close");
    // Close, not Recall, is the default button, so the default action does not change the device.
    close->SetDefault();
    row->Add(close, 0, wxALL, 4);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 4);
    SetSizer(top);
    SizeAtLeast(this, top, size);
    // Over the bar that opened it, and whole on the screen: the bar sits at the bottom of its dialog.
    CentreOnOwner(this);

    Bind(wxEVT_LISTBOX_DCLICK, &RecallPresetDialog::OnDoubleClick, this, ID_LIST);
    Bind(wxEVT_BUTTON, &RecallPresetDialog::OnRecallButton, this, ID_RECALL);
    // Escape also arrives here, as wxDialog turns it into a press of the wxID_CANCEL button. The
    // standard handling would only hide a modeless dialog; this one has to be destroyed and its
    // host told.
    Bind(wxEVT_BUTTON, &RecallPresetDialog::OnCloseButton, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &RecallPresetDialog::OnCloseWindow, this);

    // Needed before the first refresh: no row has been chosen yet, so the current location is the
    // one selected.
    m_last = host.Book().CurrentLocation();
    RefreshDialog();
}

RecallPresetDialog::~RecallPresetDialog() {
    // Covers a window destroyed by its parent without Dismiss. After Dismiss or DetachPage m_host
    // is null, so the host is not told twice.
    if (m_host) m_host->OnRecallClosed(this);
}

// Read anew on each call, so changed options count from the next refresh or recall.
int RecallPresetDialog::LockLevel() const { return m_host ? m_host->Options().lockLevel : 0; }

void RecallPresetDialog::RefreshDialog() {
    if (!m_host) return;
    BusyScope busy;
    PresetBook& book = m_host->Book();
    m_current->SetLabel("Preset " + book.StatusText());
    // The device's every report refreshes the dialog: the row the user chose stays chosen.
    const int chosen = ChosenLocation(m_list, m_rows);
    // Replaced only after the choice has been read, because the list's index refers to the old
    // rows. The choice is kept by location: if the user chose location 7 in row 2 and it now
    // stands in row 3, row 3 is selected.
    m_rows = presetcore::RecallRows(m_host->Traits(), book, m_host->Node().IsVirtual(), LockLevel());
    FillList(m_list, m_rows, chosen >= 0 ? chosen : m_last);
}

void RecallPresetDialog::RecallSelected(bool closeAfter) {
    if (!m_host) return;
    const int sel = m_list->GetSelection();
    if (sel == wxNOT_FOUND || sel >= int(m_rows.size())) return;
    const int n = m_rows[size_t(sel)].location;
    PresetBook& book = m_host->Book();
    const CSinglePrst* e = book.Entry(n);
    CDeviceNode& node = m_host->Node();
    // The rows may be older than the latest options, so the right to recall is tested again
    // against the entry's own protection.
    if (!e || !presetcore::MayRecall(node.IsVirtual(), LockLevel(), e->protection)) return;
    if (!Services().AskYesNo("You are recalling a preset, \n are you sure?", "Preset Recall")) return;
    // A virtual node is sent nothing and its book stays as it is; the refresh and the notice to
    // the host still follow.
    if (!node.IsVirtual()) {
        BusyScope busy;
        m_last = n;
        node.SendPresetRecall(n, m_host->Data().GetPresetDataSize(), 1);
        // The book takes the new location right after the send, so the refresh below does not wait
        // for the device's report.
        presetcore::TakeRecalledLocation(book, n);
    }
    RefreshDialog();
    // Has to come before Dismiss, which clears m_host.
    m_host->OnRecalled();
    if (closeAfter) Dismiss();
}

void RecallPresetDialog::Dismiss() {
    RecallHost* host = m_host;
    // Cleared before the host is called and the window destroyed, so the destructor does not
    // report the closing a second time.
    m_host = nullptr;
    if (host) host->OnRecallClosed(this);
    EndPresetDialog(this);
}

// A double click leaves the window open for further recalls; the button closes it after a
// confirmed one.
void RecallPresetDialog::OnDoubleClick(wxCommandEvent&) { RecallSelected(false); }
void RecallPresetDialog::OnRecallButton(wxCommandEvent&) { RecallSelected(true); }
void RecallPresetDialog::OnCloseButton(wxCommandEvent&) { Dismiss(); }
void RecallPresetDialog::OnCloseWindow(wxCloseEvent&) { Dismiss(); }

// ---------------------------------------------------------------- store

StorePresetDialog::StorePresetDialog(PresetPanel* page, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
    : m_page(page) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(page, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Current Preset");
    m_current = new wxStaticText(box->GetStaticBox(), wxID_ANY, "Preset");
    box->Add(m_current, 0, wxEXPAND | wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxALL, 8);

    // One column whose rows are, from index 0, the caption, the list, the name, the warning and
    // the buttons; the growable row 1 below is therefore the list.
    auto* grid = new wxFlexGridSizer(5, 1, 4, 0);
    // The list takes whatever height the dialog has beyond the other rows.
    grid->AddGrowableRow(1, 1);
    grid->AddGrowableCol(0, 1);
    auto* listCaption = new wxStaticText(this, wxID_ANY,
                                         "Choose a User preset location in the Preset List,\ninsert a new name and press Store button.");
    grid->Add(listCaption, 0, wxBOTTOM, 2);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(280, 70), 0, nullptr, wxLB_SINGLE);
    zwxaccess::Name(m_list, listCaption->GetLabel());
    // Five rows at least: 70 px leave two or three rows of today's fonts and no room for the
    // scroll bar beside them.
    m_list->SetMinSize(wxSize(280, std::max(70, 5 * (m_list->GetCharHeight() + 6) + 4)));
    grid->Add(m_list, 0, wxEXPAND);
    auto* nameBox = new wxBoxSizer(wxVERTICAL);
    auto* nameCaption = new wxStaticText(this, wxID_ANY, "New Preset Name (max. 12 char.):");
    nameBox->Add(nameCaption, 0, wxBOTTOM, 2);
    m_name = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(160, -1));
    zwxaccess::Name(m_name, nameCaption->GetLabel());
    // Matches the 12-byte name buffer in StoreProper; a full name leaves no room there for a
    // closing zero.
    m_name->SetMaxLength(12);
    KeepDeviceCharacters(m_name);
    nameBox->Add(m_name, 0);
    grid->Add(nameBox, 0, wxEXPAND);
    m_warning = new wxStaticText(this, wxID_ANY,
                                 "WARNING: Can't store a preset into a Factory location! \nPlease, choose a User location.");
    m_warning->SetForegroundColour(wxColour(255, 0, 0));
    // As wide as the list, and its room kept while hidden: shown, it is whole and moves nothing.
    m_warning->Wrap(m_list->GetMinSize().x);
    grid->Add(m_warning, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, ID_STORE, "&Store"), 0, wxALL, 4);
    auto* cancel = new wxButton(this, wxID_CANCEL, "&Cancel");
    cancel->SetDefault();
    row->Add(cancel, 0, wxALL, 4);
    grid->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    SizeAtLeast(this, top, size);
    CentreOnOwner(this);

    m_list->Bind(wxEVT_LISTBOX, &StorePresetDialog::OnChosen, this);
    Bind(wxEVT_BUTTON, &StorePresetDialog::OnStoreButton, this, ID_STORE);
    Bind(wxEVT_BUTTON, &StorePresetDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &StorePresetDialog::OnCloseWindow, this);

    // As in the recall dialog, the row to select until the user chooses one.
    m_last = page->Book().CurrentLocation();
    RefreshDialog();
    m_warning->Hide();
    Layout();
}

StorePresetDialog::~StorePresetDialog() {
    if (m_page) m_page->SetStoreDialogOpen(false);
}

void StorePresetDialog::RefreshDialog() {
    if (!m_page) return;
    BusyScope busy;
    PresetBook& book = m_page->Book();
    m_current->SetLabel("Preset " + book.StatusText());
    // The device's every report refreshes the dialog: the user's row and typed name stay.
    const int chosen = ChosenLocation(m_list, m_rows);
    m_rows = presetcore::StoreRows(book);
    FillList(m_list, m_rows, chosen >= 0 ? chosen : m_last);
    // The field follows the book's current name until the user types. ChangeValue sends no text
    // event and leaves the field unmodified, so later refreshes can still replace it.
    if (!m_name->IsModified()) m_name->ChangeValue(book.CurrentName());
}

void StorePresetDialog::StoreSelected() {
    if (!m_page) return;
    if (!Services().AskYesNo("You are storing a preset, \n are you sure?", "Store Preset")) return;
    // Read after the question is answered, so it fits the rows as they stand then, even if a
    // refresh came in between.
    const int sel = m_list->GetSelection();
    if (sel == wxNOT_FOUND || sel >= int(m_rows.size())) return;
    const int n = m_rows[size_t(sel)].location;
    // A refused location keeps the dialog open with the warning showing, so another row can be
    // chosen; OnChosen then takes the warning away.
    if (presetcore::StoreRefused(m_page->Traits(), m_page->Book(), n)) {
        m_warning->Show();
        Layout();
        Refresh();
        // Yes, No and Cancel, as the device's own tools ask it; the answer changes nothing.
        Services().AskYesNoCancel("Unexpected error storing the current preset, \n check the connected device status!",
                                  "Store Warning", IServices::IconInfo);
        return;
    }
    {
        BusyScope busy;
        StoreProper(n);
    }
    Dismiss();
}

// Expects m_page to be set, which StoreSelected has tested.
void StorePresetDialog::StoreProper(int n) {
    m_warning->Hide();
    uint8_t name12[12];
    // The name buffer is used only when this returns true; otherwise nothing is sent to the node.
    if (presetcore::TakeStoredLocation(m_page->Book(), n, m_name->GetValue(), name12)) {
        m_last = n;
        m_page->Node().StorePreset(n, name12, 1);
    }
    RefreshDialog();
    // Also refreshes this dialog through UpdatePresetName, then the event tells the outside once
    // the bar is current.
    m_page->UpdatePanel(kAny);
    m_page->PostPresetChanged();
}

void StorePresetDialog::Dismiss() {
    // The page is told while the pointer still stands; clearing it next keeps the destructor from
    // telling it again.
    if (m_page) m_page->SetStoreDialogOpen(false);
    m_page = nullptr;
    EndPresetDialog(this);
}

void StorePresetDialog::OnChosen(wxCommandEvent& event) {
    event.Skip();
    // A location that takes a store answers the warning a refused one left.
    const int n = ChosenLocation(m_list, m_rows);
    if (m_page && n >= 0 && m_warning->IsShown() && !presetcore::StoreRefused(m_page->Traits(), m_page->Book(), n))
        m_warning->Hide();
}

void StorePresetDialog::OnStoreButton(wxCommandEvent&) { StoreSelected(); }
void StorePresetDialog::OnCancel(wxCommandEvent&) { Dismiss(); }
void StorePresetDialog::OnCloseWindow(wxCloseEvent&) { Dismiss(); }

// ---------------------------------------------------------------- a control panel's recall

RecallHostOfPanel::RecallHostOfPanel(CDeviceNode& node, const presetcore::FamilyTraits& traits,
                                     std::unique_ptr<presetcore::PresetBook> book)
    : m_node(node), m_traits(traits), m_book(std::move(book)) {}

// The windows belong to their panel and can outlive this host. Once detached they stay on screen,
// but refreshing and recalling return at once. DetachPage does not call back, so m_open is not
// altered during the loop.
RecallHostOfPanel::~RecallHostOfPanel() {
    for (RecallPresetDialog* d : m_open) d->DetachPage();
}

RecallPresetDialog* RecallHostOfPanel::Open(wxWindow* panel, wxWindowID id) {
    auto* d = new RecallPresetDialog(panel, *this, id);
    // Kept without ownership: the window destroys itself on closing and is taken out again by
    // OnRecallClosed.
    m_open.push_back(d);
    d->Show();
    return d;
}

// The node must have its data by the time a recall is made, as the pointer is used without a test.
CDeviceData& RecallHostOfPanel::Data() { return *m_node.GetData(); }

const COptions& RecallHostOfPanel::Options() const {
    INodeHost* host = m_node.GetHost();
    return host ? host->Options() : PanelEnv().Options();
}

void RecallHostOfPanel::OnRecalled() { m_node.RefreshControlFrame(); }

void RecallHostOfPanel::OnRecallClosed(RecallPresetDialog* dialog) {
    // Removes that one window; a pointer not in the list changes nothing.
    m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
}
