// SPDX-License-Identifier: MIT
#include "processor/edit_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/scrolwin.h>
#include "app/edit_hooks.h"
#include "app/lazy_pages.h"
#include "app/sizing_key.h"
#include "app/window_placement.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/level_panels.h"
#include "presets/preset_panel.h"
#include "processor/core/ctrlview.h"
#include "processor/core/eqpagecore.h"
#include "processor/edit_pages.h"
#include "processor/eq_pages.h"
#include "processor/geq_pages.h"
#include "processor/layout_page.h"
#include "processor/response_pages.h"

// Runs the edit dialog of both processor models and defines the events its pages send.
// CreateControls enters a maker for each slot of the traits row, and the pages come from these
// makers. Refreshes from the node and change events from the pages are both turned into steps by
// the routing functions of tqcore, and the steps act on the pages through their hooks. Showing or
// leaving a page also switches the device's live data through m_live. A slot is a place in the
// traits row, and only the first m_kept slots are in the notebook.
wxDEFINE_EVENT(EVT_TQ51_CTRL_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_CTRL_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_LEVEL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_LEVEL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_LIMITER_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_LIMITER_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_OUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_OUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_LAYOUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_LAYOUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_DYNEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_DYNEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_ASE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_ASE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_INEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_INEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ51_GEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_GEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ_CHANNEL_NAME_CHANGED, wxCommandEvent);

using editcore::Act;
using tqcore::EditEvent;
using tqcore::EditPage;

wxIMPLEMENT_DYNAMIC_CLASS(ProcessorEditDialog, EditDialogBase);

namespace {

constexpr long kPageStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

using Hosted = EditDialogBase::Hosted;
using Maker = Hosted (*)(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data);

// Wraps a new page in its hooks. As a template it gives a plain function pointer for each page
// class, so that one table can hold the makers of all of them. The page is a child of the given
// parent, which destroys it.
template <class T, long style = kPageStyle>
Hosted MakePage(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data) {
    return edithooks::HooksOf(new T(parent, node, data, wxID_ANY, wxDefaultPosition, wxDefaultSize, style));
}

// A plain function pointer carries no data, so the channel is part of the template. It counts from
// 0 within inputs or outputs: input B is 1, output 6 is 5.
template <class T, int channel>
Hosted MakeChannelPage(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data) {
    return edithooks::HooksOf(new T(parent, node, data, channel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPageStyle));
}

// The page classes of each model by page kind.
struct PageMaker {
    Maker tq51, tq53;
};
// Pairs are given without asking whether a model has the page; that is decided by its traits row.
// A new page kind in a row needs a case here, since the maker is called later without a test for
// null.
PageMaker MakerOf(EditPage page) {
    switch (page) {
        case EditPage::In: return {&MakePage<Tq51Levelpanel>, &MakePage<Tq53Levelpanel>};
        case EditPage::Out: return {&MakePage<Tq51Limiterpanel>, &MakePage<Tq53Limiterpanel>};
        case EditPage::PeqA: return {&MakeChannelPage<Tq51Ineqpanel, 0>, &MakeChannelPage<Tq53Ineqpanel, 0>};
        case EditPage::PeqB: return {&MakeChannelPage<Tq51Ineqpanel, 1>, &MakeChannelPage<Tq53Ineqpanel, 1>};
        case EditPage::DeqA: return {&MakeChannelPage<Tq51Dyneqpanel, 0>, &MakeChannelPage<Tq53Dyneqpanel, 0>};
        case EditPage::DeqB: return {&MakeChannelPage<Tq51Dyneqpanel, 1>, &MakeChannelPage<Tq53Dyneqpanel, 1>};
        case EditPage::Out1: return {&MakeChannelPage<Tq51Outpanel, 0>, &MakeChannelPage<Tq53Outpanel, 0>};
        case EditPage::Out2: return {&MakeChannelPage<Tq51Outpanel, 1>, &MakeChannelPage<Tq53Outpanel, 1>};
        case EditPage::Out3: return {&MakeChannelPage<Tq51Outpanel, 2>, &MakeChannelPage<Tq53Outpanel, 2>};
        case EditPage::Out4: return {&MakeChannelPage<Tq51Outpanel, 3>, &MakeChannelPage<Tq53Outpanel, 3>};
        case EditPage::Out5: return {&MakeChannelPage<Tq51Outpanel, 4>, &MakeChannelPage<Tq53Outpanel, 4>};
        case EditPage::Out6: return {&MakeChannelPage<Tq51Outpanel, 5>, &MakeChannelPage<Tq53Outpanel, 5>};
        case EditPage::GeqA: return {&MakeChannelPage<Tq51Geqpanel, 0>, &MakeChannelPage<Tq53Geqpanel, 0>};
        case EditPage::GeqB: return {&MakeChannelPage<Tq51Geqpanel, 1>, &MakeChannelPage<Tq53Geqpanel, 1>};
        case EditPage::Global: return {&MakePage<Tq51Globalpanel>, &MakePage<Tq53Globalpanel>};
        case EditPage::Rta: return {&MakePage<Tq51Rtapanel>, &MakePage<Tq53Rtapanel>};
        case EditPage::Splm: return {&MakePage<Tq51Asepanel>, &MakePage<Tq53Asepanel>};
        case EditPage::Development:
            return {&MakePage<Tq51Developmentpanel, wxNO_BORDER>, &MakePage<Tq53Developmentpanel, wxNO_BORDER>};
        case EditPage::Setup: return {&MakePage<Tq51Layoutpanel>, &MakePage<Tq53Layoutpanel>};
        default: return {nullptr, nullptr};  // no notebook slot has one
    }
}

// The pages that decide the dialog's size (the widest and the tallest a processor shows), built
// as it opens unless their room is known; every other page fits in what they need. A protected
// preset leaves the output pages a notice below the expert levels: the Setup page is then wider.
std::vector<EditPage> SizingPages(bool outputsShow) {
    std::vector<EditPage> pages = {EditPage::Out, EditPage::DeqA, EditPage::Out1};
    if (!outputsShow) pages.push_back(EditPage::Setup);
    return pages;
}

// Everything the sizing pages' layout follows, besides GTK's fonts: the model and its
// pages, the user's mode and rights, the preset's protection, the gangs and names (the pages'
// titles), every output's strip and delay, the first output's EQ and crossover, the first
// input's dynamic EQ.
std::string SizingKeyOf(const tqcore::EditTraits& traits, int kept, const COptions& options,
                        const CTqDeviceData& data) {
    // The key stands for the layout of the sizing pages: a value that changes their size but is
    // missing here would let the room of another layout be used again. The first input and the
    // first output are read without a test, so the data must have both.
    SizingKey key;
    key.Add({int32_t(traits.kind), int32_t(kept),
              int32_t(options.advanced), int32_t(options.advancedLevel),
              int32_t(data.GetAccessLevel()), int32_t(data.GetPresetType()),
              int32_t(data.inputCount), int32_t(data.outputCount)});
    key.Whole(data.inputGanging).Whole(data.outputGanging);
    for (const CTqoutputch& out : data.outputs)
        key.Add(out.name.GetName()).Shape(out.level).Shape(out.comp).Shape(out.routing).Shape(out.delay);
    key.Shape(data.outputs[0].xover).Shape(data.outputs[0].staticEq).Shape(data.inputs[0].dynEq);
    return key.Bytes();
}

// The tab images: solid bars, one colour per gang group.
const unsigned kTabColours[tqcore::kTabImages] = {0x86D416, 0xF37F03, 0x980004, 0x988800,
                                                  0x52760C, 0x0F8F7C, 0x0006EA, 0x8F0F78};

// Fills a bitmap 4 wide and 16 high with a colour given as 0xRRGGBB. 0x86D416 becomes red 134,
// green 212 and blue 22.
wxBitmap TabBar(unsigned rgb) {
    wxBitmap bitmap(4, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    dc.Clear();
    // The bitmap has to be taken out of the DC before it is handed on, because one still selected
    // into a memory DC must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The pages' change events the dialog answers; read at run time, after the event types exist.
std::vector<std::pair<wxEventType, EditEvent>> PageEvents() {
    // Both models' events lead to the same EditEvent, so the routing needs no case for the model.
    // The two control refresh events are left out, as the control panel binds those.
    return {
        {EVT_TQ51_LEVEL_CHANGED, EditEvent::Level},
        {EVT_TQ53_LEVEL_CHANGED, EditEvent::Level},
        {EVT_TQ51_LIMITER_CHANGED, EditEvent::Limiter},
        {EVT_TQ53_LIMITER_CHANGED, EditEvent::Limiter},
        {EVT_TQ51_LAYOUT_CHANGED, EditEvent::Layout},
        {EVT_TQ53_LAYOUT_CHANGED, EditEvent::Layout},
        {EVT_TQ_ENVIRONMENT_CHANGED, EditEvent::Environment},
        {EVT_TQ51_DYNEQ_CHANGED, EditEvent::DynEq},
        {EVT_TQ53_DYNEQ_CHANGED, EditEvent::DynEq},
        {EVT_TQ51_ASE_CHANGED, EditEvent::Ase},
        {EVT_TQ53_ASE_CHANGED, EditEvent::Ase},
        {EVT_TQ_PRESET_CHANGED, EditEvent::Preset},
        {EVT_TQ51_OUT_CHANGED, EditEvent::OutPage},
        {EVT_TQ53_OUT_CHANGED, EditEvent::OutPage},
        {EVT_TQ51_INEQ_CHANGED, EditEvent::InEq},
        {EVT_TQ53_INEQ_CHANGED, EditEvent::InEq},
        {EVT_TQ51_GEQ_CHANGED, EditEvent::Geq},
        {EVT_TQ53_GEQ_CHANGED, EditEvent::Geq},
        {EVT_TQ_LITTLE_OUTPUT_CHANGED, EditEvent::LittleOutput},
        {EVT_DELAY_SMALL_CHANGED, EditEvent::Delay},
        {EVT_TQ_CHANNEL_NAME_CHANGED, EditEvent::ChannelName},
    };
}

}  // namespace

// Node, data and traits are kept by pointer or reference and must outlive the dialog. If the
// window cannot be created, the constructor stops before any control exists, which is why
// UpdateParameter tests m_book.
ProcessorEditDialog::ProcessorEditDialog(wxWindow* parent, CDeviceNode& node, CTqDeviceData& data,
                                         const tqcore::EditTraits& traits, const wxPoint& pos, const wxSize& size,
                                         long style)
    : FamilyEditDialog(node), m_data(&data), m_traits(&traits) {
    // The array has no initializer in the class, and -1 means no image; 0 would already be the
    // first gang colour.
    std::fill(std::begin(m_images), std::end(m_images), -1);
    // Must exist before the pages do, because the slot handlers and the end of CreateControls use
    // it without a test.
    m_live = std::make_unique<tqcore::EditLiveData>(node);
    if (!CreateDialog(parent, traits.dialogId, traits.caption, pos, size, style)) return;
    CreateControls();
    CentreOnOwner(this);
}

// The order matters: the pages are entered first, then the preset bar closes the area, then the
// size is settled, and only then are the pages filled and their events bound. BeginBusy and
// EndBusy form a pair, so an early return in between would leave the busy state on.
void ProcessorEditDialog::CreateControls() {
    Services().BeginBusy();
    BuildArea(m_traits->areaId, m_traits->notebookId);
    m_book->SetBackgroundColour(*wxBLACK);
    // Stands in for the options of a node that has no host.
    static const COptions kNone;
    // The pages left out are at the end of the row, so the test for a kept page is just slot <
    // m_kept. With 15 slots and 14 kept, slots 0 to 13 are in the notebook and slot 14 is not.
    m_kept = tqcore::PagesByAccess(*m_traits, m_node->GetHost() ? m_node->GetHost()->Options() : kNone);
    const bool tq53 = m_traits->kind == FrameKind::Tq53;
    for (int i = 0; i < m_traits->pageCount; ++i) {
        const EditPage page = tqcore::PageAt(*m_traits, i);
        const PageMaker maker = MakerOf(page);
        // The maker is copied into the lambda below, since the page may be built long after this
        // loop has ended. Node and data are read through the dialog when it runs.
        const Maker make = tq53 ? maker.tq53 : maker.tq51;
        // The "R&D" page the options leave out stays outside the notebook, built only when asked for.
        AddPage(tqcore::TabTitle(*m_traits, i), page, [this, make](wxWindow* holder) { return make(holder, m_node, m_data); },
                i < m_kept);
    }
    // Made before RefreshAll, so that the images are ready when the tabs are first marked.
    for (int k = 0; k < tqcore::kTabImages; ++k) m_tabImages[k] = TabBar(kTabColours[k]);
    FinishArea(edithooks::HooksOf(new TqPresetPanel(m_area, wxID_ANY, *m_node, *m_data)));
    std::vector<int> sizing;
    // Pages the model lacks (a negative slot) and pages kept out of the notebook are dropped, as
    // neither takes up room in it.
    for (EditPage page : SizingPages(tqcore::OutputsShow(m_data->GetPresetType(), PanelEnv().Options())))
        if (const int slot = tqcore::IndexOf(*m_traits, page); slot >= 0 && slot < m_kept) sizing.push_back(slot);
    SizeByPages(std::move(sizing), SizingKeyOf(*m_traits, m_kept, PanelEnv().Options(), *m_data));

    RefreshAll();
    // Measures the tabs' texts and bitmaps as they stand, and therefore follows the refresh.
    FitTabs();
    SetBootMode(m_node->IsBootMode());
    Bind(wxEVT_INIT_DIALOG, &ProcessorEditDialog::OnInitDialog, this);
    // Bound after the first refresh, so that change events the pages send while they are built and
    // filled are not answered here with further refreshes.
    BindPageEvents(PageEvents());
    // The output page shown and then the input page again, as opening selects them.
    m_live->Leaving(EditPage::In);
    m_live->Entered(EditPage::Out);
    m_live->Leaving(EditPage::Out);
    m_live->Entered(EditPage::In);
    // Comes last, when the pages, their events and the live data are all in place.
    Listen();
    Services().EndBusy();
}

// ---- pages

ProcessorEditDialog::Hosted* ProcessorEditDialog::StepTarget(const Step& step) {
    // A step for a page that the model lacks or that is outside the notebook gets null, so the
    // routing may name pages without knowing which of them are kept.
    const int index = tqcore::IndexOf(*m_traits, step.page);
    return index >= 0 && index < m_kept ? Record(step.page) : nullptr;
}

int ProcessorEditDialog::TabImage(EditPage page) const {
    const int index = tqcore::IndexOf(*m_traits, page);
    return index < 0 ? -1 : m_images[index];
}

void ProcessorEditDialog::OnSlotBuilt(int slot) {
    // While the dialog is being set up, the RefreshAll in CreateControls fills the pages. One
    // built later missed that and gets its own first refresh, or it would show nothing of the data
    // until the next change.
    if (!m_opened) return;
    Apply(tqcore::FirstRefresh(*m_traits, tqcore::PageAt(*m_traits, slot)));
}

void ProcessorEditDialog::OnSlotLeaving(int slot) {
    // A negative slot means that no page was shown before, so there is no live data to switch off.
    if (slot >= 0) m_live->Leaving(tqcore::PageAt(*m_traits, slot));
}

void ProcessorEditDialog::OnSlotShown(int slot) {
    if (slot < 0) return;
    const EditPage page = tqcore::PageAt(*m_traits, slot);
    // The live data follows the page on view, and OnSlotLeaving is its counterpart: a page entered
    // here has to be left there.
    m_live->Entered(page);
    // The hook is tested because it can be empty.
    if (page == EditPage::Global && m_pages[int(page)].plot) m_pages[int(page)].plot();
    // Blocks that came while another page was shown: the analyser shows the last one.
    if (page == EditPage::Rta && m_pages[int(page)].meters) m_pages[int(page)].meters();
}

// Every tab on view without scrolling, as far as the screen allows.
void ProcessorEditDialog::FitTabs() {
    // Adds up the width the tab art gives each tab and holds the dialog to at least that, plus 60.
    // Ten tabs of 70 pixels would ask for 760.
    wxClientDC dc(m_book);
    dc.SetFont(m_book->GetFont());
    int width = 0;
    for (size_t i = 0; i < m_book->GetPageCount(); ++i) {
        int extent = 0;
        // Only one tab is active at a time, so the first is measured as active and the others as
        // inactive. The hidden button state leaves out the width of a close button, which the tabs
        // do not have.
        m_book->GetArtProvider()->GetTabSize(dc, m_book, m_book->GetPageText(i), m_book->GetPageBitmap(i), i == 0,
                                            wxAUI_BUTTON_STATE_HIDDEN, &extent);
        width += extent;
    }
    // Room for the window-list button and the tab strip's margins.
    HoldWidth(width + 60);
}

void ProcessorEditDialog::FitGrownPage(wxWindow* page) {
    // The slots are walked until one has no holder. A window that is no page of this dialog
    // matches nothing and changes nothing.
    for (int slot = 0; Pages().Holder(slot); ++slot)
        if (Pages().Page(slot) == page) FollowGrownPage(slot);
}

// The gang groups of inputs and outputs are turned into one image number per slot, kept in
// m_images, from where TabImage also reads them.
void ProcessorEditDialog::UpdatePageBitmaps() {
    tqcore::UpdateTabImages(*m_traits, m_data->inputGanging, m_data->outputGanging, m_images);
    for (int i = 0; i < m_traits->pageCount; ++i) {
        // The slot is translated into the notebook's own index, as the two need not agree; a slot
        // outside the notebook has none and is passed over.
        const int index = Pages().IndexOf(i);
        if (index == wxNOT_FOUND || m_images[i] < 0 || m_images[i] >= tqcore::kTabImages) continue;
        m_book->SetPageBitmap(size_t(index), m_tabImages[m_images[i]]);
    }
    m_book->Refresh();
}

// ---- the base's operations

void ProcessorEditDialog::SetBootMode(bool boot) {
    // Only entering boot mode does something here; a call with false does not enable the pages
    // again. The slot handed over is the Setup page, the same one that FirmwarePage returns.
    if (boot) DisableForBootMode(tqcore::IndexOf(*m_traits, EditPage::Setup));
}

void ProcessorEditDialog::RefreshPage(const wxString& tag) {
    // Other tags concern no meter of this dialog and are dropped before they can cause a repaint.
    // Those let through reach RefreshLive later, not within this call.
    if (tag != "MAIN" && tag != "OUT" && tag != "DYNEQ" && tag != "RTA") return;
    PostLive(tag.ToStdString());
}

void ProcessorEditDialog::RefreshLive(const std::string& tag) {
    // The page on view is asked for now, not when the data came, so a page left in the meantime is
    // not drawn for nothing.
    for (EditPage page : tqcore::MeterPages(ShownPage(), tag))
        if (m_pages[int(page)].meters) m_pages[int(page)].meters();
}

void ProcessorEditDialog::RefreshSplManager() {
    // The clock runs on only while its page is on view; calls at other times are dropped.
    if (ShownPage() == EditPage::Splm && m_pages[int(EditPage::Splm)].clock) m_pages[int(EditPage::Splm)].clock();
}

// Hands out the record inside m_pages, so the pointer is never null and stays valid as long as the
// dialog.
EditDialogBase::Hosted* ProcessorEditDialog::FirmwarePage() { return &m_pages[int(EditPage::Setup)]; }

void ProcessorEditDialog::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    // Both are null in a default-constructed dialog, and m_book also when the window could not be
    // created.
    if (!m_traits || !m_book) return;
    // The routing gets the dialog's own node id along with the id of the change, and m_kept as the
    // number of pages in the notebook.
    Apply(tqcore::RouteRefresh(*m_traits, m_kept, m_node->GetId(), id, pageHigh, pageLow, reg));
}

bool ProcessorEditDialog::ApplyOwn(const Step& step) {
    // Marking the tabs is the one act that concerns the notebook and not a page. False leaves all
    // others to the base class.
    if (step.act != Act::TabImages) return false;
    UpdatePageBitmaps();
    return true;
}

std::vector<ProcessorEditDialog::Step> ProcessorEditDialog::RouteEvent(EditEvent event, const wxCommandEvent& e) const {
    // Hands on the event's string and number unchanged, so what a page puts into them has to be
    // what tqcore::RouteEvent expects for that event.
    return tqcore::RouteEvent(*m_traits, event, e.GetString(), e.GetInt());
}

// ---- closing

void ProcessorEditDialog::CloseSubWindows(bool liveDataOff) {
    // Comes before the pages are asked to close, and only when the caller wants the live data off.
    if (liveDataOff) m_live->AllOff();
    auto page = [this](EditPage p) { return m_pages[int(p)].window; };
    // Only the preset bar and the pages named here are asked. A page that gains windows of its own
    // to close has to be added to this list.
    RequestClose({m_bar.window, page(EditPage::In), page(EditPage::Out), page(EditPage::DeqA), page(EditPage::DeqB),
                  page(EditPage::Rta)});
}

// wxWidgets sends this event to the dialog alone, so it is passed on to the listed pages. Skip
// lets the default handler run as well, which transfers the data into the controls.
void ProcessorEditDialog::OnInitDialog(wxInitDialogEvent& e) {
    auto page = [this](EditPage p) { return m_pages[int(p)].window; };
    SendInit({page(EditPage::In), page(EditPage::Out), page(EditPage::DeqA), page(EditPage::DeqB),
              page(EditPage::Rta)});
    e.Skip();
}

// ---- names and registration

#define ZENDAL_TQ_EDIT_DIALOG_NAME(Name, Kind)                                                              \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, ProcessorEditDialog);                                                    \
    Name::Name(wxWindow* parent, CDeviceNode& node, CTqDeviceData& data)                                     \
        : ProcessorEditDialog(parent, node, data, *tqcore::EditTraitsOf(FrameKind::Kind)) {}
// Each named dialog needs its own wxWidgets class information, hence the macro. The constructor
// dereferences the traits of its kind, so a row for that kind must exist.
ZENDAL_TQ_EDIT_DIALOG_NAME(Tq51EditDialog, Tq51)
ZENDAL_TQ_EDIT_DIALOG_NAME(Tq53EditDialog, Tq53)
#undef ZENDAL_TQ_EDIT_DIALOG_NAME

DeviceEditDialog* BuildProcessorEditDialog(wxWindow* parent, CDeviceNode& node) {
    // Both conditions are checked before a window is made, so a null result leaves nothing behind.
    // The model comes from the node's type by way of the traits.
    const tqcore::EditTraits* traits = tqcore::EditTraitsForType(node.GetType());
    CTqDeviceData* data = tqcore::ProcessorData(node);
    if (!traits || !data) return nullptr;
    if (traits->kind == FrameKind::Tq53) return new Tq53EditDialog(parent, node, *data);
    return new Tq51EditDialog(parent, node, *data);
}

// Both kinds share one builder, which finds the model from the node and not from the kind it was
// registered under.
void RegisterProcessorEditDialogs() {
    for (FrameKind kind : {FrameKind::Tq51, FrameKind::Tq53})
        RegisterEditDialogBuilder(kind, &BuildProcessorEditDialog);
}
