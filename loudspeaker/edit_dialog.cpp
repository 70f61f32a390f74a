// SPDX-License-Identifier: MIT
#include "loudspeaker/edit_dialog.h"

#include <utility>
#include <vector>
#include "app/edit_hooks.h"
#include "app/lazy_pages.h"
#include "app/sizing_key.h"
#include "app/window_placement.h"
#include "loudspeaker/core/ctrlview.h"
#include "loudspeaker/development_pages.h"
#include "loudspeaker/global_pages.h"
#include "loudspeaker/graph_pages.h"
#include "loudspeaker/layout_pages.h"
#include "loudspeaker/level_pages.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "panels/environment_panel.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "presets/preset_panel.h"

using lscore::Act;
using lscore::Page;
using lscore::PageEvent;

wxIMPLEMENT_DYNAMIC_CLASS(LoudspeakerEditDialog, EditDialogBase);

namespace {

constexpr int kNotebookId = 10470;
constexpr long kPageStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

using edithooks::HooksOf;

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

// The pages that decide the dialog's size besides the In/Out page it opens on (the widest and,
// in the advanced modes, the tallest a loudspeaker shows), built as it opens unless their room
// is known; every other page fits in what they need. A satellite's In/Out page is wider than
// its PEQ page, whose plot has a width of its own: building PEQ made a first opening pay a
// quarter more for nothing.
std::vector<Page> SizingPages(bool satellite) {
    if (satellite) return {Page::Deq, Page::OutLow};
    return {Page::Peq, Page::Deq, Page::OutLow};
}

// Everything the sizing pages' layout follows, besides GTK's fonts: the model and its
// pages, the user's mode and rights, the preset's protection and the EQ blocks.
std::string SizingKeyOf(const lscore::EditTraits& traits, int kept, const COptions& options,
                        const CVornDeviceData& data) {
    SizingKey key;
    key.Add({int32_t(traits.kind), int32_t(kept),
              int32_t(options.advanced), int32_t(options.advancedLevel),
              int32_t(data.GetAccessLevel()), int32_t(data.GetPresetType())});
    const CVorninputch& in = data.inputs[0];
    key.Shape(in.staticEq).Shape(in.dynEq);
    for (int c = 0; c < data.outputCount && c < CVornDeviceData::kOutputSlots; ++c)
        key.Shape(data.outputs[c].xover).Shape(data.outputs[c].staticEq);
    return key.Bytes();
}

}  // namespace

LoudspeakerEditDialog::LoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data,
                                             const lscore::EditTraits& traits, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : FamilyEditDialog(node), m_data(&data), m_traits(&traits) {
    m_live = std::make_unique<lscore::LiveData>(node, traits);
    if (!CreateDialog(parent, id, traits.caption, pos, size, style)) return;
    CreateControls();
    CentreOnOwner(this);
}

void LoudspeakerEditDialog::CreateControls() {
    Services().BeginBusy();
    BuildArea(wxID_ANY, kNotebookId);
    static const COptions kNone;
    const int kept = lscore::PagesByAccess(*m_traits, m_node->GetHost() ? m_node->GetHost()->Options() : kNone);
    for (int i = 0; i < m_traits->pageCount; ++i) {
        const Page page = m_traits->pages[i];
        const PageMaker& maker = MakerOf(page);
        const Maker make = m_traits->satellite ? maker.satellite : maker.subwoofer;
        if (!make) continue;
        // Pages the options leave out stay outside the notebook, built only when asked for.
        AddPage(lscore::PageTitle(page), page, [this, make](wxWindow* holder) { return make(holder, m_node, m_data); },
                i < kept);
    }
    FinishArea(kPresetBar(m_area, m_node, m_data));
    std::vector<int> sizing;
    for (Page page : SizingPages(m_traits->satellite))
        if (const int slot = SlotOf(page); Pages().IndexOf(slot) != wxNOT_FOUND) sizing.push_back(slot);
    SizeByPages(std::move(sizing), SizingKeyOf(*m_traits, kept, PanelEnv().Options(), *m_data));

    RefreshAll();
    SetBootMode(m_node->IsBootMode());
    Bind(wxEVT_INIT_DIALOG, &LoudspeakerEditDialog::OnInitDialog, this);
    BindPageEvents(PageEvents());
    // The first page's streams off and on again, as a round through another page would switch them.
    const Page first = ShownPage();
    m_live->Leaving(first);
    m_live->Entered(first);
    Listen();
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

// The plot is the Global page's whatever page the step names.
LoudspeakerEditDialog::Hosted* LoudspeakerEditDialog::StepTarget(const Step& step) {
    return Record(step.act == Act::Plot ? Page::Global : step.page);
}

void LoudspeakerEditDialog::OnSlotBuilt(int slot) {
    if (!m_opened) return;
    Apply(lscore::FirstRefresh(*m_traits, PageOfSlot(slot)));
}

void LoudspeakerEditDialog::OnSlotLeaving(int slot) { m_live->Leaving(PageOfSlot(slot)); }

void LoudspeakerEditDialog::OnSlotShown(int slot) {
    const Page page = PageOfSlot(slot);
    m_live->Entered(page);
    if (page == Page::Global && m_pages[int(page)].plot) m_pages[int(page)].plot();
}

// ---- the base's operations

void LoudspeakerEditDialog::SetBootMode(bool boot) {
    if (boot) DisableForBootMode(SlotOf(Page::Setup));
}

void LoudspeakerEditDialog::RefreshPage(const wxString& tag) {
    if (tag != "MAIN" && tag != "DYNEQ") return;
    PostLive(tag.ToStdString());
}

void LoudspeakerEditDialog::RefreshLive(const std::string& tag) {
    Page page;
    if (tag == "MAIN")
        page = Page::InOut;
    else if (tag == "DYNEQ")
        page = Page::Deq;
    else
        return;
    if (ShownPage() == page && m_pages[int(page)].meters) m_pages[int(page)].meters();
}

EditDialogBase::Hosted* LoudspeakerEditDialog::FirmwarePage() { return &m_pages[int(Page::Setup)]; }

void LoudspeakerEditDialog::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (!m_traits) return;
    Apply(lscore::RouteRefresh(*m_traits, m_node->GetId(), ShownPage(), id, pageHigh, pageLow, reg));
}

std::vector<LoudspeakerEditDialog::Step> LoudspeakerEditDialog::RouteEvent(PageEvent event,
                                                                           const wxCommandEvent& e) const {
    return lscore::RouteEvent(*m_traits, event, e.GetString());
}

// ---- closing

void LoudspeakerEditDialog::CloseSubWindows(bool liveDataOff) {
    if (liveDataOff) m_live->AllOff();
    RequestClose({m_bar.window, m_pages[int(Page::InOut)].window, m_pages[int(Page::Deq)].window});
}

void LoudspeakerEditDialog::OnInitDialog(wxInitDialogEvent& e) {
    SendInit({m_pages[int(Page::InOut)].window, m_pages[int(Page::Deq)].window});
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
