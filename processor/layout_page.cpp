// SPDX-License-Identifier: MIT
#include "processor/layout_page.h"
#include <wx/sizer.h>
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/edit_colours.h"
#include "processor/core/layoutcore.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "processor/general_properties.h"
#include "processor/page_events.h"
#include "processor/setup_panels.h"

namespace {

template <class T>
TqSignalPath* MakePicture(wxWindow* parent, CDeviceNode* node) {
    return new T(parent, node);
}
template <class T>
TqRoutingPanel* MakeRouting(wxWindow* parent, CDeviceNode* node) {
    return new T(parent, node);
}

const TqLayoutTraits kTq51Layout{64, &MakePicture<TQ51LayoutWithRouting>, &MakeRouting<Tq51RoutingPanel>,
                                 &EVT_TQ51_ROUTING_CHANGED, &EVT_TQ51_LAYOUT_CHANGED};
const TqLayoutTraits kTq53Layout{65, &MakePicture<TQ53LayoutWithRouting>, &MakeRouting<Tq53RoutingPanel>,
                                 &EVT_TQ53_ROUTING_CHANGED, &EVT_TQ53_LAYOUT_CHANGED};

constexpr int kAny = CDeviceNode::kAny;

}  // namespace

void TqLayoutPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    if (!CreateDevicePage(parent, node, data, id, pos, size, style)) return;
    CreateControls();
    Centre(wxBOTH);
}

void TqLayoutPage::CreateControls() {
    ApplyEditColours(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* pathArea = new wxBoxSizer(wxVERTICAL);
    // The sections are named, never captioned: the picture and the boxes carry their own frames.
    m_sectionNames.push_back(_("DSP Signal Processing Path"));
    m_picture = m_traits.picture(this, m_node);
    pathArea->Add(m_picture, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    page->Add(pathArea, 0, wxEXPAND | wxALL, 5);

    auto* propertiesArea = new wxBoxSizer(wxVERTICAL);
    m_sectionNames.push_back(_("Device Properties"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int access = m_data ? m_data->GetAccessLevel() : 0;
    m_properties = new TqGeneralPropertiesPanel(this, wxID_ANY, m_node, access);
    row->Add(m_properties, 0, wxALIGN_TOP | wxALL, 5);
    m_routing = m_traits.routing(this, m_node);
    row->Add(m_routing, 0, wxALIGN_TOP | wxALL, 5);
    m_names = new TqChannelName(this, m_node, access);
    row->Add(m_names, 0, wxALIGN_TOP | wxALL, 5);
    propertiesArea->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    page->Add(propertiesArea, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(page);
    page->SetSizeHints(this);

    Bind(EVT_TQ_GENERAL_PROPERTIES_CHANGED, &TqLayoutPage::OnChildChanged, this);
    Bind(*m_traits.routingChanged, &TqLayoutPage::OnChildChanged, this);
    // The program sends idle events only to windows that ask for them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    Bind(wxEVT_IDLE, &TqLayoutPage::OnIdle, this);
    UpdateParameter(kAny, kAny, kAny, kAny);
    // The routing is the one thing the boot loader cannot take; decided once, as the page is built.
    m_routing->Enable(!(m_node && m_node->IsBootMode()));
}

void TqLayoutPage::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (!m_node) return;
    const tqcore::LayoutRefresh r = tqcore::LayoutPageRefresh(m_node->GetId(), id, pageHigh, pageLow, reg);
    if (r.all) {
        m_properties->UpdateParameter(id, kAny, kAny, kAny);
        m_picture->UpdateRouting();
        m_routing->UpdateControls();
        m_names->UpdateControls(kAny, kAny, kAny, kAny);
    }
    if (r.general) m_properties->UpdateParameter(id, pageHigh, 1, reg);
}

void TqLayoutPage::OnFirmwareProgress() { m_properties->OnFirmwareProgress(); }

void TqLayoutPage::OnFirmwareResult(int result) { m_properties->OnFirmwareResult(result); }

void TqLayoutPage::ApplyColours() {
    ApplyEditColours(this);
}

// Text fields and selectors take their theme's height only once they are on the screen, and
// not all in the same pass: while the page is shown, a box whose rows grew gets their room, and
// the page, the notebook and the dialog follow.
void TqLayoutPage::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (!IsShownOnScreen()) return;
    bool grown = false;
    for (wxWindow* part : {static_cast<wxWindow*>(m_properties), static_cast<wxWindow*>(m_routing),
                           static_cast<wxWindow*>(m_names)}) {
        const wxSize rows = part->GetSizer()->GetMinSize();
        if (rows == part->GetMinSize()) continue;
        part->SetMinSize(rows);
        grown = true;
    }
    if (!grown) return;
    GetSizer()->SetSizeHints(this);
    if (auto* dialog = dynamic_cast<ProcessorEditDialog*>(wxGetTopLevelParent(this)))
        dialog->FitGrownPage(this);
    else
        GetParent()->Layout();
}

// A name, group or routing change: the picture follows, and the dialog hears one event of the page.
void TqLayoutPage::OnChildChanged(wxCommandEvent&) {
    m_picture->UpdateRouting();
    wxCommandEvent ev(*m_traits.changed, GetId());
    ev.SetEventObject(this);
    GetEventHandler()->ProcessEvent(ev);
}

ZENDAL_PAGE_NAME_IMPL(Tq51Layoutpanel, TqLayoutPage, CTqDeviceData, kTq51Layout)
ZENDAL_PAGE_NAME_IMPL(Tq53Layoutpanel, TqLayoutPage, CTqDeviceData, kTq53Layout)
