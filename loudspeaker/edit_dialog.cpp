#include "loudspeaker/edit_dialog.h"

#include <type_traits>
#include <utility>
#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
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
    Centre(wxBOTH);
}

void LoudspeakerEditDialog::CreateControls() {
    Services().BeginBusy();
    SetBackgroundColour(Wx(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Wx(PanelEnv().EditPanelForeground()));
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_scroll = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxNO_BORDER, "panel");
    m_scroll->SetScrollRate(1, 1);
    main->Add(m_scroll, 1, wxEXPAND | wxALL, 5);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    m_book = new wxAuiNotebook(m_scroll, kNotebookId, wxDefaultPosition, wxSize(900, 580),
                               wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON);
    inner->Add(m_book, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 5);

    static const COptions kNone;
    const int kept = lscore::PagesByAccess(*m_traits, m_node->GetHost() ? m_node->GetHost()->Options() : kNone);
    for (int i = 0; i < m_traits->pageCount; ++i) {
        const Page page = m_traits->pages[i];
        const PageMaker& maker = MakerOf(page);
        const Maker make = m_traits->satellite ? maker.satellite : maker.subwoofer;
        if (!make) continue;
        m_pages[int(page)] = make(m_book, m_node, m_data);
        wxWindow* window = m_pages[int(page)].window;
        // Pages the options leave out are built and kept, outside the notebook.
        if (i < kept)
            m_book->AddPage(window, lscore::PageTitle(page));
        else
            window->Hide();
    }
    // The notebook is as large as its largest page needs: the scrolled area scrolls rather than
    // squeezing a page's plot.
    wxSize least = m_book->GetMinSize();
    for (size_t i = 0; i < m_book->GetPageCount(); ++i) {
        const wxSize best = m_book->GetPage(i)->GetBestSize();
        least.IncTo(wxSize(best.x + 4, best.y + m_book->GetTabCtrlHeight() + 4));
    }
    m_book->SetMinSize(least);
    m_bar = kPresetBar(m_scroll, m_node, m_data);
    inner->Add(m_bar.window, 0, wxEXPAND | wxALL, 5);
    m_scroll->SetSizer(inner);
    m_scroll->FitInside();
    // The area scrolls what the screen cannot hold: it must not make the dialog grow.
    m_scroll->SetMinSize(wxSize(200, 150));
    SetSizer(main);
    // Larger than asked when the pages need it, as far as the screen allows; beyond that the
    // area scrolls.
    const wxSize content = inner->GetMinSize() + wxSize(10, 10);
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND ? 0u
                                                                                  : unsigned(wxDisplay::GetFromWindow(this)))
                              .GetClientArea();
    wxSize size = GetSize();
    size.IncTo(content + (GetSize() - GetClientSize()) + wxSize(4, 4));
    size.DecTo(screen.GetSize());
    SetSize(size);
    Layout();

    RefreshAll();
    SetBootMode(m_node->IsBootMode());
    m_book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &LoudspeakerEditDialog::OnPageChanging, this);
    m_book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &LoudspeakerEditDialog::OnPageChanged, this);
    Bind(wxEVT_CLOSE_WINDOW, &LoudspeakerEditDialog::OnClose, this);
    Bind(wxEVT_INIT_DIALOG, &LoudspeakerEditDialog::OnInitDialog, this);
    for (const auto& row : PageEvents()) {
        const PageEvent event = row.second;
        Bind(wxEventTypeTag<wxCommandEvent>(row.first), [this, event](wxCommandEvent& e) { OnPageEvent(e, event); });
    }
    // Through the PEQ page to the first one, so that the first page's streams are switched on.
    SelectPage(Page::Peq);
    if (!SelectPage(m_traits->pages[0]) && m_book->GetPageCount() > 0) m_book->SetSelection(0);
    Services().EndBusy();
}

// ---- pages

Page LoudspeakerEditDialog::PageAt(int index) const {
    if (index < 0 || size_t(index) >= m_book->GetPageCount()) return Page::None;
    wxWindow* window = m_book->GetPage(size_t(index));
    for (int p = 0; p < lscore::kPageKinds; ++p)
        if (m_pages[p].window == window) return Page(p);
    return Page::None;
}

int LoudspeakerEditDialog::NotebookIndexOf(Page page) const {
    if (page == Page::None || !m_pages[int(page)].window) return wxNOT_FOUND;
    return m_book->GetPageIndex(m_pages[int(page)].window);
}

Page LoudspeakerEditDialog::ShownPage() const { return m_book ? PageAt(m_book->GetSelection()) : Page::None; }

bool LoudspeakerEditDialog::SelectPage(Page page) {
    const int index = NotebookIndexOf(page);
    if (index == wxNOT_FOUND) return false;
    m_book->SetSelection(size_t(index));
    return true;
}

void LoudspeakerEditDialog::OnPageChanging(wxAuiNotebookEvent& e) {
    m_live->Leaving(PageAt(e.GetOldSelection()));
    e.Skip();
}

void LoudspeakerEditDialog::OnPageChanged(wxAuiNotebookEvent& e) {
    const Page page = PageAt(e.GetSelection());
    m_live->Entered(page);
    if (page == Page::Global && m_pages[int(page)].plot) m_pages[int(page)].plot();
    e.Skip();
}

// ---- the base's operations

void LoudspeakerEditDialog::SetBootMode(bool boot) {
    if (!boot) return;
    for (int p = 0; p < lscore::kPageKinds; ++p)
        if (m_pages[p].window && Page(p) != Page::Setup) m_pages[p].window->Enable(false);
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
