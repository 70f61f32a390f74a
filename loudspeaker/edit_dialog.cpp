#include "loudspeaker/edit_dialog.h"

#include <type_traits>
#include <utility>
#include <wx/aui/auibook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include "app/window_placement.h"
#include "loudspeaker/core/ctrlview.h"
#include "loudspeaker/development_pages.h"
#include "loudspeaker/environment_panel.h"
#include "loudspeaker/global_pages.h"
#include "loudspeaker/graph_pages.h"
#include "loudspeaker/layout_pages.h"
#include "loudspeaker/level_pages.h"
#include "model/devicenode.h"
#include "model/options.h"
#include "model/services.h"
#include "model/vorndata.h"
#include "panels/core/panel_env.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "presets/preset_panel.h"

using lscore::Act;
using lscore::Page;
using lscore::PageEvent;

wxIMPLEMENT_DYNAMIC_CLASS(LoudspeakerEditDialog, DeviceEditDialog);

namespace {

constexpr int kAny = CDeviceNode::kAny;
constexpr int kNotebookId = 10470;
constexpr long kPageStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

// Scrolls to a child that takes the focus only once on the screen: before, there is nowhere to
// scroll to (and asking logs a toolkit complaint as the first tab selects itself).
class PageArea : public wxScrolledWindow {
public:
    using wxScrolledWindow::wxScrolledWindow;

protected:
    bool ShouldScrollToChildOnFocus(wxWindow* child) override {
        return IsShownOnScreen() && wxScrolledWindow::ShouldScrollToChildOnFocus(child);
    }
};

// What a page class offers, found at compile time: each hook is set only when the class has it.
#define ZENDAL_HAS(Name, call)                                                        \
    template <class T, class = void>                                                  \
    struct Name : std::false_type {};                                                 \
    template <class T>                                                                \
    struct Name<T, std::void_t<decltype(std::declval<T&>().call)>> : std::true_type {}
ZENDAL_HAS(HasUpdate, UpdateParameter(0, 0, 0, 0));
ZENDAL_HAS(HasUpdatePanel, UpdatePanel(0, 0, 0, 0));
ZENDAL_HAS(HasMeters, RefreshMeters());
ZENDAL_HAS(HasPlot, RefreshPlot());
ZENDAL_HAS(HasColours, ApplyColours());
ZENDAL_HAS(HasPresetName, UpdatePresetName());
ZENDAL_HAS(HasFirmwareProgress, OnFirmwareProgress());
ZENDAL_HAS(HasFirmwareResult, OnFirmwareResult(0));
#undef ZENDAL_HAS

template <class T>
LoudspeakerEditDialog::Hosted HooksOf(T* p) {
    LoudspeakerEditDialog::Hosted h;
    h.window = p;
    if constexpr (HasUpdate<T>::value) h.update = [p](int a, int b, int c, int d) { p->UpdateParameter(a, b, c, d); };
    if constexpr (HasUpdatePanel<T>::value) h.update = [p](int a, int b, int c, int d) { p->UpdatePanel(a, b, c, d); };
    if constexpr (HasMeters<T>::value) h.meters = [p] { p->RefreshMeters(); };
    if constexpr (HasPlot<T>::value) h.plot = [p] { p->RefreshPlot(); };
    if constexpr (HasColours<T>::value) h.colours = [p] { p->ApplyColours(); };
    if constexpr (HasPresetName<T>::value) h.presetName = [p] { p->UpdatePresetName(); };
    if constexpr (HasFirmwareProgress<T>::value) h.firmwareProgress = [p] { p->OnFirmwareProgress(); };
    if constexpr (HasFirmwareResult<T>::value) h.firmwareResult = [p](int r) { p->OnFirmwareResult(r); };
    return h;
}

using Maker = LoudspeakerEditDialog::Hosted (*)(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data);

template <class T, long style = kPageStyle>
LoudspeakerEditDialog::Hosted MakePage(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data) {
    return HooksOf(new T(parent, node, data, wxID_ANY, wxDefaultPosition, wxDefaultSize, style));
}

// The page classes, satellite and subwoofer; a page not built yet leaves its tab out.
struct PageMaker {
    Maker satellite, subwoofer;
};
const PageMaker& MakerOf(Page page) {
    static const PageMaker kMakers[lscore::kPageKinds] = {
        /* In/Out */ {&MakePage<Vornsatlevelpanel>, &MakePage<Vornsublevelpanel>},
        /* PEQ */ {&MakePage<VornsatIneqpanel>, &MakePage<VornsubIneqpanel>},
        /* DEQ */ {&MakePage<VornsatDyneqpanel>, &MakePage<VornsubDyneqpanel>},
        /* Setup */ {&MakePage<Vornsatlayoutpanel>, &MakePage<Vornsublayoutpanel>},
        /* Global */ {&MakePage<VornsatGlobalpanel>, &MakePage<VornsubGlobalpanel>},
        /* Out Low */ {&MakePage<VornsatOutLowpanel>, &MakePage<VornsubOutpanel>},
        /* Out High */ {&MakePage<VornsatOutHighpanel>, nullptr},
        /* Development R&D */
        {&MakePage<VornSatDevelopmentPanel, wxNO_BORDER>, &MakePage<VornSubDevelopmentPanel, wxNO_BORDER>},
    };
    return kMakers[int(page)];
}
// The preset bar under the notebook.
LoudspeakerEditDialog::Hosted MakePresetBar(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data) {
    return HooksOf(new VornPresetPanel(parent, wxID_ANY, *node, *data));
}
constexpr Maker kPresetBar = &MakePresetBar;

// The pages' change events the dialog answers; read at run time, after the event types exist.
std::vector<std::pair<wxEventType, PageEvent>> PageEvents() {
    return {
        {EVT_VORNSAT_LEVEL_CHANGED, PageEvent::Level},
        {EVT_VORNSUB_LEVEL_CHANGED, PageEvent::Level},
        {EVT_XOVEQ_CHANGED, PageEvent::Xover},
        {EVT_OUTPUT_LEVEL_LITTLE_CHANGED, PageEvent::OutputLevel},
        {EVT_VORNSAT_LAYOUT_CHANGED, PageEvent::Layout},
        {EVT_VORNSUB_LAYOUT_CHANGED, PageEvent::Layout},
        {EVT_VORN_ENVIRONMENT_CHANGED, PageEvent::Environment},
        {EVT_VORN_PRESET_CHANGED, PageEvent::Preset},
    };
}

}  // namespace

LoudspeakerEditDialog::LoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data,
                                             const lscore::EditTraits& traits, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : m_node(&node), m_data(&data), m_traits(&traits) {
    m_live = std::make_unique<lscore::LiveData>(node, traits);
    if (!Create(parent, id, traits.caption, pos, size, style, "dialog")) return;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    CentreOnOwner(this);
}

void LoudspeakerEditDialog::CreateControls() {
    Services().BeginBusy();
    SetBackgroundColour(Wx(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Wx(PanelEnv().EditPanelForeground()));
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_scroll = new PageArea(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxNO_BORDER, "panel");
    m_scroll->SetScrollRate(1, 1);
    main->Add(m_scroll, 1, wxEXPAND | wxALL, 5);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    m_book = new wxAuiNotebook(m_scroll, kNotebookId, wxDefaultPosition, wxSize(900, 580),
                               wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON);
    inner->Add(m_book, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 5);
    LazyPageBook::Hooks hooks;
    hooks.built = [this](int slot, wxWindow*) { OnPageBuilt(PageOfSlot(slot)); };
    hooks.leaving = [this](int slot) { m_live->Leaving(PageOfSlot(slot)); };
    hooks.shown = [this](int slot) { OnPageShown(PageOfSlot(slot)); };
    m_lazy = std::make_unique<LazyPageBook>(m_book, std::move(hooks));

    static const COptions kNone;
    const int kept = lscore::PagesByAccess(*m_traits, m_node->GetHost() ? m_node->GetHost()->Options() : kNone);
    for (int i = 0; i < m_traits->pageCount; ++i) {
        const Page page = m_traits->pages[i];
        const PageMaker& maker = MakerOf(page);
        const Maker make = m_traits->satellite ? maker.satellite : maker.subwoofer;
        if (!make) continue;
        // Pages the options leave out stay outside the notebook, built only when asked for.
        m_lazy->Add(
            lscore::PageTitle(page),
            [this, page, make](wxWindow* holder) {
                m_pages[int(page)] = make(holder, m_node, m_data);
                return m_pages[int(page)].window;
            },
            i < kept);
    }
    m_bar = kPresetBar(m_scroll, m_node, m_data);
    inner->Add(m_bar.window, 0, wxEXPAND | wxALL, 5);
    m_scroll->SetSizer(inner);
    m_scroll->FitInside();
    // The area scrolls what the screen cannot hold: it must not make the dialog grow.
    m_scroll->SetMinSize(wxSize(200, 150));
    SetSizer(main);
    // As large as the first page and the preset bar need, at least as large as asked, as far as
    // the screen allows once framed; beyond that the area scrolls.
    SizeForContent(this, inner->GetMinSize() + wxSize(10, 10), GetSize());
    Layout();

    RefreshAll();
    SetBootMode(m_node->IsBootMode());
    Bind(wxEVT_CLOSE_WINDOW, &LoudspeakerEditDialog::OnClose, this);
    Bind(wxEVT_INIT_DIALOG, &LoudspeakerEditDialog::OnInitDialog, this);
    for (const auto& row : PageEvents()) {
        const PageEvent event = row.second;
        Bind(wxEventTypeTag<wxCommandEvent>(row.first), [this, event](wxCommandEvent& e) { OnPageEvent(e, event); });
    }
    // The first page's streams off and on again, as a round through another page would switch them.
    const Page first = ShownPage();
    m_live->Leaving(first);
    m_live->Entered(first);
    m_lazy->Listen();
    m_opened = true;
    Services().EndBusy();
}

// ---- pages

Page LoudspeakerEditDialog::PageOfSlot(int slot) const {
    int n = 0;
    for (int i = 0; i < m_traits->pageCount; ++i) {
        const PageMaker& maker = MakerOf(m_traits->pages[i]);
        if (!(m_traits->satellite ? maker.satellite : maker.subwoofer)) continue;
        if (n++ == slot) return m_traits->pages[i];
    }
    return Page::None;
}

int LoudspeakerEditDialog::SlotOf(Page page) const {
    for (int slot = 0;; ++slot) {
        const Page p = PageOfSlot(slot);
        if (p == page) return slot;
        if (p == Page::None) return -1;
    }
}

Page LoudspeakerEditDialog::ShownPage() const { return m_lazy ? PageOfSlot(m_lazy->ShownSlot()) : Page::None; }

bool LoudspeakerEditDialog::SelectPage(Page page) { return m_lazy && m_lazy->Select(SlotOf(page)); }

wxWindow* LoudspeakerEditDialog::BuildPage(Page page) {
    if (!m_lazy || page == Page::None) return nullptr;
    return m_lazy->Ensure(SlotOf(page));
}

void LoudspeakerEditDialog::OnPageBuilt(Page page) {
    if (!m_opened) return;
    Apply(lscore::FirstRefresh(*m_traits, page));
    // The notebook has grown to hold the page: the dialog follows as far as the screen allows.
    m_scroll->FitInside();
    const wxSize before = GetSize();
    SizeForContent(this, m_scroll->GetSizer()->GetMinSize() + wxSize(10, 10), GetClientSize() + FrameRoom(this));
    if (GetSize() != before) CentreOnOwner(this);
    Layout();
}

void LoudspeakerEditDialog::OnPageShown(Page page) {
    m_live->Entered(page);
    if (page == Page::Global && m_pages[int(page)].plot) m_pages[int(page)].plot();
}

// ---- the base's operations

void LoudspeakerEditDialog::SetBootMode(bool boot) {
    if (!boot) return;
    // The holders, so that a page built later comes disabled too.
    for (int slot = 0; PageOfSlot(slot) != Page::None; ++slot)
        if (PageOfSlot(slot) != Page::Setup) m_lazy->Holder(slot)->Enable(false);
    if (m_bar.window) m_bar.window->Enable(false);
}

void LoudspeakerEditDialog::ApplyColours() {
    SetBackgroundColour(Wx(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Wx(PanelEnv().EditPanelForeground()));
    const Page shown = ShownPage();
    if (shown != Page::None && m_pages[int(shown)].colours) m_pages[int(shown)].colours();
    Refresh(true);
}

void LoudspeakerEditDialog::RefreshPage(const wxString& tag) {
    if (tag != "MAIN" && tag != "DYNEQ") return;
    if (!m_fold) m_fold = std::make_unique<PaintFolder>([this](const std::string& t) { RefreshLivePage(t); });
    m_fold->Post(tag.ToStdString());
}

void LoudspeakerEditDialog::RefreshLivePage(const std::string& tag) {
    Page page;
    if (tag == "MAIN")
        page = Page::InOut;
    else if (tag == "DYNEQ")
        page = Page::Deq;
    else
        return;
    if (ShownPage() == page && m_pages[int(page)].meters) m_pages[int(page)].meters();
}

void LoudspeakerEditDialog::RefreshPresetPanel() {
    if (m_bar.presetName) m_bar.presetName();
}

void LoudspeakerEditDialog::OnFirmwareProgress() {
    if (m_pages[int(Page::Setup)].firmwareProgress) m_pages[int(Page::Setup)].firmwareProgress();
}

void LoudspeakerEditDialog::OnFirmwareResult(int result) {
    if (m_pages[int(Page::Setup)].firmwareResult) m_pages[int(Page::Setup)].firmwareResult(result);
}

void LoudspeakerEditDialog::UpdateTitle() { SetTitle(m_node->GetTitle(wxString())); }

void LoudspeakerEditDialog::RefreshAll() {
    UpdateTitle();
    UpdateParameter(kAny, kAny, kAny, kAny);
}

void LoudspeakerEditDialog::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (!m_traits) return;
    Apply(lscore::RouteRefresh(*m_traits, m_node->GetId(), ShownPage(), id, pageHigh, pageLow, reg));
}

void LoudspeakerEditDialog::Apply(const std::vector<lscore::Step>& steps) {
    for (const lscore::Step& s : steps) {
        Hosted& page = m_pages[int(s.page)];
        switch (s.act) {
            case Act::Title: UpdateTitle(); break;
            case Act::Update:
                if (page.update) page.update(s.args[0], s.args[1], s.args[2], s.args[3]);
                break;
            case Act::Plot:
                if (m_pages[int(Page::Global)].plot) m_pages[int(Page::Global)].plot();
                break;
            case Act::PresetName: RefreshPresetPanel(); break;
            case Act::PresetPanel:
                if (m_bar.update) m_bar.update(s.args[0], s.args[1], s.args[2], s.args[3]);
                break;
            case Act::FrameTag: m_node->RefreshFrameTag(s.tag); break;
            case Act::ControlFrame: m_node->RefreshControlFrame(); break;
            case Act::All: UpdateParameter(kAny, kAny, kAny, kAny); break;
        }
    }
}

void LoudspeakerEditDialog::OnPageEvent(wxCommandEvent& e, PageEvent event) {
    // The events end here.
    const bool busy = event == PageEvent::Preset;
    if (busy) Services().BeginBusy();
    Apply(lscore::RouteEvent(*m_traits, event, e.GetString()));
    if (busy) Services().EndBusy();
}

// ---- closing

void LoudspeakerEditDialog::CloseSubWindows(bool liveDataOff) {
    if (m_fold) m_fold->Drop();
    if (liveDataOff) m_live->AllOff();
    for (wxWindow* window : {m_bar.window, m_pages[int(Page::InOut)].window, m_pages[int(Page::Deq)].window}) {
        if (!window) continue;
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, window->GetId());
        close.SetEventObject(window);
        close.SetCanVeto(false);
        window->GetEventHandler()->ProcessEvent(close);
    }
}

void LoudspeakerEditDialog::OnClose(wxCloseEvent&) {
    CloseSubWindows(true);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void LoudspeakerEditDialog::EndEdit() {
    CloseSubWindows(false);
    if (INodeHost* host = m_node->GetHost()) {
        const std::shared_ptr<const bool> alive = m_node->AliveToken();
        host->YieldOnce();
        // The node may have gone while the events ran; the host outlives it.
        if (*alive) host->Sleep(10);
    }
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void LoudspeakerEditDialog::OnInitDialog(wxInitDialogEvent& e) {
    for (wxWindow* window : {m_pages[int(Page::InOut)].window, m_pages[int(Page::Deq)].window}) {
        if (!window) continue;
        wxInitDialogEvent init(window->GetId());
        init.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(init);
    }
    e.Skip();
}

// ---- names and registration

#define ZENDAL_LS_EDIT_DIALOG_NAME(Name, Kind)                                                              \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, LoudspeakerEditDialog);                                                  \
    Name::Name(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data)                                   \
        : LoudspeakerEditDialog(parent, node, data, *lscore::EditTraitsOf(FrameKind::Kind)) {}
ZENDAL_LS_EDIT_DIALOG_NAME(VornSatEditDialog, VornSat)
ZENDAL_LS_EDIT_DIALOG_NAME(MerixSatEditDialog, MerixSat)
ZENDAL_LS_EDIT_DIALOG_NAME(VornSubEditDialog, VornSub)
ZENDAL_LS_EDIT_DIALOG_NAME(MerixSubEditDialog, MerixSub)
#undef ZENDAL_LS_EDIT_DIALOG_NAME

DeviceEditDialog* BuildLoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node) {
    const lscore::EditTraits* traits = lscore::EditTraitsForType(node.GetType());
    CVornDeviceData* data = lscore::SpeakerData(node);
    if (!traits || !data) return nullptr;
    switch (traits->kind) {
        case FrameKind::VornSat: return new VornSatEditDialog(parent, node, *data);
        case FrameKind::MerixSat: return new MerixSatEditDialog(parent, node, *data);
        case FrameKind::VornSub: return new VornSubEditDialog(parent, node, *data);
        case FrameKind::MerixSub: return new MerixSubEditDialog(parent, node, *data);
        default: return nullptr;
    }
}

void RegisterLoudspeakerEditDialogs() {
    for (FrameKind kind : {FrameKind::VornSat, FrameKind::VornSub, FrameKind::MerixSat, FrameKind::MerixSub})
        RegisterEditDialogBuilder(kind, &BuildLoudspeakerEditDialog);
}
