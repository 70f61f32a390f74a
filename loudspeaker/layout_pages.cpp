// SPDX-License-Identifier: MIT
#include "loudspeaker/layout_pages.h"
#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include "loudspeaker/properties_page.h"
#include "loudspeaker/signal_path_art.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "widgets/fonts.h"

// Builds the setup page of the loudspeaker dialogs and the signal-chain picture inside it. Both
// classes work in two steps: Build stores the node and data, creates the window, and then has
// CreateControls add the children and do a first full refresh. Refreshes enter at the page, which
// drops those for another node and hands the rest to the picture, the properties or both. Property
// changes travel the other way: the page swaps the panel's event for its own satellite or
// subwoofer event. The macros stamp out the concrete classes, which differ in the traits or flag
// they pass to Build.
wxDEFINE_EVENT(EVT_VORNSAT_LAYOUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_VORNSUB_LAYOUT_CHANGED, wxCommandEvent);

namespace {

wxColour Colour(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

// Positions are pixels in the panel, not in the bitmap, because the labels are siblings of the
// bitmap. "Input" at (65, 50) therefore sits 5 right of and 20 below the satellite picture's
// corner at (60, 30), but 30 above the top of the subwoofer picture, which starts at y = 80.
const SignalPathTraits kSatPath{true, {60, 30}, {{"Input", {65, 50}}, {"Output High", {710, 5}}, {"Output Low", {710, 200}}}};
const SignalPathTraits kSubPath{false, {60, 80}, {{"Input", {65, 50}}, {"Output Low", {710, 50}}}};

// Asks PanelEnv for the colours at each call, so calling it again after a colour change is enough
// to pick up the new ones. Child windows are not touched.
void TakeEditColours(wxWindow* w) {
    w->SetBackgroundColour(Colour(PanelEnv().EditPanelBackground()));
    w->SetForegroundColour(Colour(PanelEnv().EditPanelForeground()));
}

// Sized by its own font: the label is placed by hand, no sizer gives it room.
void FitLabel(wxStaticText* t) {
    // GetTextExtent measures with the label's current font and text, so the fit holds only until
    // the next SetLabel and must be repeated after it. A text of 90 by 16 gives a label of 92 by
    // 18.
    const wxSize text = t->GetTextExtent(t->GetLabel());
    t->SetSize(wxSize(text.x + 2, text.y + 2));
}

}  // namespace

// ---- the picture

void VornGraphLayoutPanel::Build(const SignalPathTraits& traits, wxWindow* parent, wxWindowID id, CDeviceNode* node,
                                 CVornDeviceData* data, int access, const wxPoint& pos, const wxSize& size,
                                 long style) {
    // These are set before the window exists because CreateControls ends with UpdateParameter,
    // which reads m_node. If Create fails, m_modelName stays null and later refreshes return at
    // once.
    m_node = node;
    m_data = data;
    m_access = access;
    if (!Create(parent, id, pos, size, style, "panel")) return;
    CreateControls(traits);
    Centre(wxBOTH);
}

void VornGraphLayoutPanel::CreateControls(const SignalPathTraits& traits) {
    TakeEditColours(this);
    const wxBitmap picture = LoudspeakerArt::kSignalPathPictures.Picture(!traits.satellite);
    m_picture = new wxStaticBitmap(this, wxID_ANY, picture, traits.picturePos, picture.GetSize(), wxBORDER_NONE);
    wxRect used(m_picture->GetRect());
    auto text = [&](const wxString& label, const wxPoint& at, int points) {
        wxStaticText* t = NewLabel(this, wxID_ANY, label, ZwxFont(points, "Tahoma"), wxBORDER_NONE, at);
        t->SetForegroundColour(*wxWHITE);
        FitLabel(t);
        return t;
    };
    // A placeholder wide enough for every model name keeps the label from clipping later names.
    m_modelName = text("MODEL NAME XX", wxPoint(kModelNameX, kModelNameY), 16);
    // Measured while the placeholder is still the text. UpdateParameter later resizes the label to
    // the real name but leaves the panel's minimum size alone.
    used.Union(m_modelName->GetRect());
    for (const SignalPathTraits::Label& l : traits.labels) {
        m_labels.push_back(text(l.text, l.pos, 10));
        used.Union(m_labels.back()->GetRect());
    }
    // GetRight and GetBottom give the last pixel inside the rectangle: one starting at x = 60 with
    // width 700 ends at 759, so the panel asks for a width of 769.
    SetMinSize(wxSize(used.GetRight() + 10, used.GetBottom() + 6));
    Bind(wxEVT_PAINT, &VornGraphLayoutPanel::OnPaint, this);
    if (!traits.satellite) Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent& e) { e.Skip(); });
    UpdateParameter(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
}

// The address arguments are ignored: each call reads the type name again from the node, and a null
// node gives an empty label. The check covers a panel whose controls were not created.
void VornGraphLayoutPanel::UpdateParameter(int, int, int, int) {
    if (!m_modelName) return;
    m_modelName->SetLabel(m_node ? DeviceTypeTable::GetName(m_node->GetType()) : wxString());
    FitLabel(m_modelName);
}

// The paint DC has to be constructed even though nothing is drawn with it, since on Windows that
// is what validates the damaged region. The bitmap and labels are child windows and paint
// themselves.
void VornGraphLayoutPanel::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    event.Skip();
}

// The class info names wxPanel as the base because VornGraphLayoutPanel declares none of its own.
// The default constructor from the header creates no window; only this longer one runs Build.
#define ZENDAL_LS_PICTURE_PANEL_IMPL(Name, traits)                                                            \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                 \
    Name::Name(wxWindow* parent, wxWindowID id, CDeviceNode* node, CVornDeviceData* data, int access,         \
               const wxPoint& pos, const wxSize& size, long style) {                                          \
        Build(traits, parent, id, node, data, access, pos, size, style);                                      \
    }
ZENDAL_LS_PICTURE_PANEL_IMPL(VornsatGraphLayoutPanel, kSatPath)
ZENDAL_LS_PICTURE_PANEL_IMPL(VornsubGraphLayoutPanel, kSubPath)
#undef ZENDAL_LS_PICTURE_PANEL_IMPL

// ---- the page

void LsLayoutPage::Build(bool satellite, wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    // Node and data must be in place before CreateControls, which passes them to both child
    // panels. The event type chosen here is the one OnPropertiesChanged raises later.
    m_node = node;
    m_data = data;
    m_changed = satellite ? EVT_VORNSAT_LAYOUT_CHANGED : EVT_VORNSUB_LAYOUT_CHANGED;
    if (!Create(parent, id, pos, size, style, "panel")) return;
    // wxAutoBufferedPaintDC requires this style. In return the system no longer erases the
    // background, so OnPaint has to clear the whole page itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls(satellite);
    Centre();
}

void LsLayoutPage::CreateControls(bool satellite) {
    TakeEditColours(this);
    const int access = m_data ? m_data->GetAccessLevel() : 0;
    const long childStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
    auto header = [&](const wxString& text) {
        return NewLabel(this, wxID_ANY, text, ZwxFont(10, "Tahoma"));
    };
    auto* page = new wxBoxSizer(wxVERTICAL);
    // Kept as a member because OnPaint takes the rectangle of the outline from this sizer after
    // layout.
    m_pathArea = new wxBoxSizer(wxVERTICAL);
    m_pathArea->Add(header(_("DSP Signal Processing Path")), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 6);
    if (satellite)
        m_picture = new VornsatGraphLayoutPanel(this, wxID_ANY, m_node, m_data, access, wxDefaultPosition,
                                                wxDefaultSize, childStyle);
    else
        m_picture = new VornsubGraphLayoutPanel(this, wxID_ANY, m_node, m_data, access, wxDefaultPosition,
                                                wxDefaultSize, childStyle);
    m_pathArea->Add(m_picture, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 6);
    page->Add(m_pathArea, 0, wxEXPAND | wxALL, 8);

    auto* propertiesArea = new wxBoxSizer(wxVERTICAL);
    propertiesArea->Add(header(_("Device Properties")), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 4);
    m_properties = new Vorngeneralpropertiespanel(this, wxID_ANY, m_node, m_data, access, wxDefaultPosition,
                                                  wxDefaultSize, childStyle);
    propertiesArea->Add(m_properties, 0, wxEXPAND | wxALL, 6);
    page->Add(propertiesArea, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(page);
    GetSizer()->SetSizeHints(this);

    Bind(wxEVT_PAINT, &LsLayoutPage::OnPaint, this);
    Bind(EVT_VORN_GENERAL_PROPERTIES_CHANGED, &LsLayoutPage::OnPropertiesChanged, this);
    UpdateParameter(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
}

// Routes a refresh by its address. With all three parts kAny, picture and properties both reload.
// Otherwise only pageLow 1 matters and goes to the properties with its full address, so pageLow 2
// changes nothing here, and neither does pageLow 3 with reg kAny. An id of kAny matches this node
// too.
void LsLayoutPage::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    const int any = CDeviceNode::kAny;
    if (!m_node || (id != any && id != m_node->GetId())) return;
    if (pageHigh == any && pageLow == any && reg == any) {
        m_picture->UpdateParameter(id, any, any, any);
        m_properties->UpdateParameter(id, any, any, any);
    } else if (pageLow == 1) {
        m_properties->UpdateParameter(id, pageHigh, pageLow, reg);
    }
}

// Firmware reports go straight to the properties panel without a null check, so the page must have
// been built first.
void LsLayoutPage::OnFirmwareProgress() { m_properties->OnFirmwareProgress(); }

void LsLayoutPage::OnFirmwareResult(int result) { m_properties->OnFirmwareResult(result); }

// The repaint is needed because OnPaint derives both the backdrop and the shade of the outline
// from the page's background colour.
void LsLayoutPage::ApplyColours() {
    TakeEditColours(this);
    Refresh();
}

void LsLayoutPage::OnPropertiesChanged(wxCommandEvent&) {
    // Handled here; the dialog hears the page's own event.
    wxCommandEvent ev(m_changed, GetId());
    ev.SetEventObject(this);
    // Command events propagate up through the parents, and ProcessEvent returns only after the
    // handlers have run, so the dialog has reacted by the time this method ends.
    GetEventHandler()->ProcessEvent(ev);
}

void LsLayoutPage::OnPaint(wxPaintEvent& event) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    if (m_pathArea) {
        // A pen 4 wide is centred on the edge and reaches about 2 pixels beyond the area, which
        // fits in the 8-pixel border the page sizer leaves around it.
        dc.SetPen(wxPen(ShadeColour(back), 4));
        dc.SetBrush(wxBrush(back));
        dc.DrawRoundedRectangle(wxRect(m_pathArea->GetPosition(), m_pathArea->GetSize()), 3);
    }
    event.Skip();
}

// Node and data come before the window id here, whereas the picture panels take the id second.
#define ZENDAL_LS_LAYOUT_PAGE_IMPL(Name, satellite)                                                           \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                 \
    Name::Name(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos, \
               const wxSize& size, long style) {                                                              \
        Build(satellite, parent, node, data, id, pos, size, style);                                           \
    }
ZENDAL_LS_LAYOUT_PAGE_IMPL(Vornsatlayoutpanel, true)
ZENDAL_LS_LAYOUT_PAGE_IMPL(Vornsublayoutpanel, false)
#undef ZENDAL_LS_LAYOUT_PAGE_IMPL
