// SPDX-License-Identifier: MIT
#include "amplifier/edit_dialog.h"

#include <string>
#include <utility>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/sizer.h>
#include "amplifier/channel_pages.h"
#include "amplifier/core/ctrlview.h"
#include "amplifier/core/eqcore.h"
#include "amplifier/eq_pages.h"
#include "amplifier/setup_page.h"
#include "app/edit_hooks.h"
#include "app/lazy_pages.h"
#include "app/sizing_key.h"
#include "app/window_placement.h"
#include "model/families/kabdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/edit_colours.h"
#include "panels/environment_panel.h"
#include "panels/level_panels.h"
#include "presets/preset_panel.h"

wxDEFINE_EVENT(EVT_KAB7710_LAYOUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB7730_LAYOUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_CHANNEL_NAME_CHANGED, wxCommandEvent);

using editcore::Act;
using kabcore::EditEvent;
using kabcore::EditPage;

wxIMPLEMENT_DYNAMIC_CLASS(AmpEditDialog, EditDialogBase);

namespace {

constexpr long kPageStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

using Hosted = EditDialogBase::Hosted;
using Maker = Hosted (*)(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data);

template <class T, long style = kPageStyle>
Hosted MakePage(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data) {
    return edithooks::HooksOf(new T(parent, node, data, wxID_ANY, wxDefaultPosition, wxDefaultSize, style));
}

// A page whose operation under another name answers one of the dialog's hooks.
template <class T, auto op, auto hook>
Hosted MakePageWith(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data) {
    Hosted h = MakePage<T>(parent, node, data);
    T* page = static_cast<T*>(h.window);
    h.*hook = [page] { (page->*op)(); };
    return h;
}
// The channel pages take the settings' colours in their RefreshPage.
template <class T>
constexpr Maker kChannelPage = &MakePageWith<T, &T::RefreshPage, &Hosted::colours>;
// The EQ pages with a channel caption redraw it when a name changes.
template <class T>
constexpr Maker kNamedPage = &MakePageWith<T, &T::RefreshChannelName, &Hosted::names>;
// The Global page reloads as a whole when shown or refreshed.
template <class T>
constexpr Maker kGlobalPage = &MakePageWith<T, &T::UpdateControls, &Hosted::refreshAll>;

// The page classes of each model by page kind; the pages still to come hold their tab empty.
struct PageMaker {
    Maker two, four;
};
PageMaker MakerOf(EditPage page) {
    switch (page) {
        case EditPage::Input: return {kChannelPage<Kab7710Levelpanel>, kChannelPage<Kab7730Levelpanel>};
        case EditPage::Output: return {kChannelPage<Kab7710Limiterpanel>, kChannelPage<Kab7730Limiterpanel>};
        case EditPage::InEq: return {kNamedPage<Kab7710Ineqpanel>, kNamedPage<Kab7730Ineqpanel>};
        case EditPage::OutEq: return {kNamedPage<Kab7710Outpanel>, kNamedPage<Kab7730Outpanel>};
        case EditPage::OutDeq: return {&MakePage<Kab7710Dyneqpanel>, &MakePage<Kab7730Dyneqpanel>};
        case EditPage::Global: return {kGlobalPage<Kab7710Globalpanel>, kGlobalPage<Kab7730Globalpanel>};
        case EditPage::Setup: return {&MakePage<Kab7710Layoutpanel>, &MakePage<Kab7730Layoutpanel>};
        case EditPage::Development:
            return {&MakePage<Kab7710Developmentpanel, wxNO_BORDER>, &MakePage<Kab7730Developmentpanel, wxNO_BORDER>};
        default: return {&MakePage<KabPendingPage>, &MakePage<KabPendingPage>};
    }
}

// The pages' change events the dialog answers; read at run time, after the event types exist.
std::vector<std::pair<wxEventType, EditEvent>> PageEvents() {
    return {
        {EVT_KAB7710_INPUT_PAGE_CHANGED, EditEvent::InputPage},
        {EVT_KAB7730_INPUT_PAGE_CHANGED, EditEvent::InputPage},
        {EVT_KAB7710_OUTPUT_PAGE_CHANGED, EditEvent::OutputPage},
        {EVT_KAB7730_OUTPUT_PAGE_CHANGED, EditEvent::OutputPage},
        {EVT_KAB7710_LAYOUT_CHANGED, EditEvent::Layout},
        {EVT_KAB7730_LAYOUT_CHANGED, EditEvent::Layout},
        {EVT_KAB_ENVIRONMENT_CHANGED, EditEvent::Environment},
        {EVT_KAB_PRESET_CHANGED, EditEvent::Preset},
        {EVT_KAB_LITTLE_OUTPUT_CHANGED, EditEvent::LittleOutput},
        {EVT_KAB_DELAY_SMALL_CHANGED, EditEvent::Delay},
        {EVT_KAB_CHANNEL_NAME_CHANGED, EditEvent::ChannelName},
    };
}


// The pages that decide the dialog's size besides the Input page it opens on (the tallest and
// the widest an amplifier shows), built as it opens unless their room is known; every other
// page fits in what they need. In EQ never decides (Out EQ's rows with fewer bands), and
// building it made a first opening pay a quarter more. A protected preset leaves the output
// pages a notice: the Setup page is then the widest.
std::vector<EditPage> SizingPages(bool outputsShow) {
    if (outputsShow) return {EditPage::OutEq, EditPage::OutDeq};
    return {EditPage::Setup};
}

// Everything the sizing pages' layout follows, besides GTK's fonts: the model and its
// pages, the user's mode and rights, the preset's protection, the pairs (the channel selection's
// texts) and the first channels as the pages show them, names and blocks.
std::string SizingKeyOf(const kabcore::EditTraits& traits, int kept, const COptions& options,
                        const CKabdspDeviceData& data) {
    SizingKey key;
    key.Add({traits.dialogId, kept, options.advanced, options.advancedLevel, data.GetAccessLevel(),
              data.GetPresetType(), data.inputCount, data.outputCount});
    for (const CBaseData& p : data.pair) key.Add(p.value);
    const CKabdspinputch& in = data.inputs[0];
    const CKabdspoutputch& out = data.outputs[0];
    key.Add(in.name.GetName()).Add(out.name.GetName());
    key.Shape(in.staticEq).Shape(out.xover).Shape(out.staticEq).Shape(out.dynEq).Shape(out.level).Shape(out.delay);
    return key.Bytes();
}

}  // namespace

AmpEditDialog::AmpEditDialog(wxWindow* parent, CDeviceNode& node, CKabdspDeviceData& data,
                             const kabcore::EditTraits& traits, const wxPoint& pos, const wxSize& size, long style)
    : FamilyEditDialog(node), m_data(&data), m_traits(&traits) {
    m_live = std::make_unique<kabcore::EditLiveData>(node);
    if (!CreateDialog(parent, traits.dialogId, traits.caption, pos, size, style)) return;
    CreateControls();
    CentreOnOwner(this);
}

void AmpEditDialog::CreateControls() {
    Services().BeginBusy();
    BuildArea(m_traits->areaId, m_traits->notebookId);
    m_book->SetBackgroundColour(*wxBLACK);
    static const COptions kNone;
    m_kept = kabcore::PagesByAccess(m_node->GetHost() ? m_node->GetHost()->Options() : kNone);
    const bool four = m_traits->channels == 4;
    for (int i = 0; i < kabcore::kEditPages; ++i) {
        const EditPage page = kabcore::PageAt(i);
        const PageMaker maker = MakerOf(page);
        const Maker make = four ? maker.four : maker.two;
        // The "R&D" page the options leave out stays outside the notebook, built only when asked for.
        Pages().Add(
            kabcore::TabTitle(i),
            [this, page, make](wxWindow* holder) {
                m_pages[int(page)] = make(holder, m_node, m_data);
                return m_pages[int(page)].window;
            },
            i < m_kept);
    }
    FinishArea(edithooks::HooksOf(new KabPresetPanel(m_area, wxID_ANY, *m_node, *m_data)));
    std::vector<int> sizing;
    const bool outputsShow = kabcore::GateOf(PanelEnv().Options(), m_data->GetPresetType()).Shows();
    for (EditPage page : SizingPages(outputsShow))
        if (int(page) < m_kept) sizing.push_back(int(page));
    SizeByPages(std::move(sizing), SizingKeyOf(*m_traits, m_kept, PanelEnv().Options(), *m_data));

    RefreshAll();
    SetBootMode(m_node->IsBootMode());
    Bind(wxEVT_INIT_DIALOG, &AmpEditDialog::OnInitDialog, this);
    BindPageEvents(PageEvents());
    // The Output page shown and then the Input page again, as opening selects them.
    m_live->Leaving(EditPage::Input);
    m_live->Entered(EditPage::Output);
    m_live->Leaving(EditPage::Output);
    m_live->Entered(EditPage::Input);
    Listen();
    Services().EndBusy();
}

// ---- pages

AmpEditDialog::Hosted* AmpEditDialog::StepTarget(const Step& step) {
    return step.page != EditPage::None && int(step.page) < m_kept ? Record(step.page) : nullptr;
}

void AmpEditDialog::OnSlotBuilt(int slot) {
    if (!m_opened) return;
    Apply(kabcore::FirstRefresh(kabcore::PageAt(slot)));
}

void AmpEditDialog::OnSlotLeaving(int slot) {
    if (slot >= 0) m_live->Leaving(kabcore::PageAt(slot));
}

void AmpEditDialog::OnSlotShown(int slot) {
    if (slot < 0) return;
    const EditPage page = kabcore::PageAt(slot);
    m_live->Entered(page);
    // GTK sizes some fields only once they are on screen: the page follows in its tab.
    CallAfter([this, slot] { FollowGrownPage(slot); });
    if (page == EditPage::Global && m_pages[int(page)].refreshAll) m_pages[int(page)].refreshAll();
}

// ---- the base's operations

void AmpEditDialog::SetBootMode(bool boot) {
    if (boot) DisableForBootMode(int(EditPage::Setup));
}

void AmpEditDialog::RefreshPage(const wxString& tag) {
    if (tag != "MAIN" && tag != "OUT" && tag != "DYNEQ") return;
    PostLive(tag.ToStdString());
}

void AmpEditDialog::RefreshLive(const std::string& tag) {
    for (EditPage page : kabcore::MeterPages(ShownPage(), tag))
        if (m_pages[int(page)].meters) m_pages[int(page)].meters();
}

EditDialogBase::Hosted* AmpEditDialog::FirmwarePage() { return &m_pages[int(EditPage::Setup)]; }

void AmpEditDialog::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (!m_traits || !m_book) return;
    Apply(kabcore::RouteRefresh(m_kept, m_node->GetId(), id, pageHigh, pageLow, reg));
}

std::vector<AmpEditDialog::Step> AmpEditDialog::RouteEvent(EditEvent event, const wxCommandEvent& e) const {
    return kabcore::RouteEvent(*m_traits, event, e.GetString(), e.GetInt());
}

// ---- closing

void AmpEditDialog::CloseSubWindows(bool liveDataOff) {
    if (liveDataOff) m_live->AllOff();
    auto page = [this](EditPage p) { return m_pages[int(p)].window; };
    RequestClose({m_bar.window, page(EditPage::Input), page(EditPage::Output), page(EditPage::OutDeq)});
}

void AmpEditDialog::OnInitDialog(wxInitDialogEvent& e) {
    auto page = [this](EditPage p) { return m_pages[int(p)].window; };
    SendInit({page(EditPage::Input), page(EditPage::Output), page(EditPage::OutDeq)});
    e.Skip();
}

// ---- blank pages

void AmpBlankPage::Build(wxWindow* parent, CDeviceNode*, CKabdspDeviceData*, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style) {
    if (!Create(parent, id, pos, size, style, "panel")) return;
    ApplyColours();
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void AmpBlankPage::ApplyColours() {
    ApplyEditColours(this);
    Refresh();
}

ZENDAL_PAGE_NAME_IMPL(Kab7710Developmentpanel, AmpDevelopmentPage, CKabdspDeviceData)
ZENDAL_PAGE_NAME_IMPL(Kab7730Developmentpanel, AmpDevelopmentPage, CKabdspDeviceData)
ZENDAL_PAGE_NAME_IMPL(KabPendingPage, AmpBlankPage, CKabdspDeviceData)

// ---- names and registration

namespace {
// Types 71 and 72 differ only by their caption.
const kabcore::EditTraits& FourChannelTraits(int type) {
    const kabcore::EditTraits* traits = kabcore::EditTraitsForType(type);
    return traits && traits->channels == 4 ? *traits : *kabcore::EditTraitsForType(71);
}
}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(Kab7710EditDialog, AmpEditDialog);
Kab7710EditDialog::Kab7710EditDialog(wxWindow* parent, CDeviceNode& node, CKabdspDeviceData& data)
    : AmpEditDialog(parent, node, data, *kabcore::EditTraitsForType(70)) {}
wxIMPLEMENT_DYNAMIC_CLASS(Kab7730EditDialog, AmpEditDialog);
Kab7730EditDialog::Kab7730EditDialog(wxWindow* parent, CDeviceNode& node, CKabdspDeviceData& data)
    : AmpEditDialog(parent, node, data, FourChannelTraits(node.GetType())) {}

DeviceEditDialog* BuildAmplifierEditDialog(wxWindow* parent, CDeviceNode& node) {
    const kabcore::EditTraits* traits = kabcore::EditTraitsForType(node.GetType());
    CKabdspDeviceData* data = kabcore::AmplifierData(node);
    if (!traits || !data) return nullptr;
    if (traits->kind == FrameKind::Kab7730) return new Kab7730EditDialog(parent, node, *data);
    return new Kab7710EditDialog(parent, node, *data);
}

void RegisterAmplifierEditDialogs() {
    for (FrameKind kind : {FrameKind::Kab7710, FrameKind::Kab7730})
        RegisterEditDialogBuilder(kind, &BuildAmplifierEditDialog);
}
