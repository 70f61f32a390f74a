// SPDX-License-Identifier: MIT
#include "processor/ctrl_panel.h"
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/node/devicenode.h"
#include "panels/ctrl_buttons.h"
#include "presets/preset_panel.h"
#include "processor/core/editcore.h"
#include "processor/page_events.h"
#include "processor/routing_display.h"
#include "widgets/access.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlcd.h"
#include "widgets/zwxled.h"

using tqcore::kInputs;
using tqcore::Refresh;

namespace {

// Shows a processor node on its control panel and sends the user's mute clicks back to it. The
// controls are built once from the traits row; after that each refresh computes a new PanelView
// from the node and copies it into the widgets. Notifications enter through UpdateParameter,
// OnEditCommand and OnDeviceCommand, which pick between a full refresh and one for the keys, the
// LEDs or the routing picture. A click runs the other way: OnMute writes to the node, then sets
// the keys from a fresh view. A node without device data gets no recall host.
std::unique_ptr<RecallHostOfPanel> RecallHostFor(CDeviceNode& node) {
    CDeviceData* data = node.GetData();
    if (!data) return nullptr;
    return std::make_unique<RecallHostOfPanel>(node, presetcore::TqTraits(), presetcore::NewTqBook(*data));
}

}  // namespace

// The traits row is kept by reference and read at every refresh, so it must outlive the panel.
ProcessorCtrlPanel::ProcessorCtrlPanel(wxWindow* parent, CDeviceNode& node, const tqcore::PanelTraits& traits,
                                       const wxPoint& pos, const wxSize& size, long style)
    : FamilyCtrlPanel(node, RecallHostFor(node),
                      {traits.editId, traits.setupId, traits.recallId, tqcore::kRecallWindowId}),
      m_traits(traits) {
    // Called from this constructor's body, when m_traits is set and a virtual call already reaches
    // this class's overrides.
    Build(parent, traits.panelId, pos, size, style);
    Bind(wxEVT_PAINT, &ProcessorCtrlPanel::OnPaint, this);
    // One handler serves all MUTE keys. The ids stand in channel order, inputs first and outputs
    // from kInputs on, and OnMute relies on the same order to find the channel again.
    for (int c = 0; c < kInputs + traits.outputs; ++c)
        Bind(wxEVT_BUTTON, &ProcessorCtrlPanel::OnMute, this, traits.muteIds[c]);
    // Sent by nobody so far; carries the edit dialog's id.
    if (const tqcore::EditTraits* edit = tqcore::EditTraitsOf(traits.kind))
        Bind(traits.kind == FrameKind::Tq53 ? EVT_TQ53_CTRL_REFRESH : EVT_TQ51_CTRL_REFRESH,
             [this](wxCommandEvent&) { RefreshAll(); }, edit->dialogId);
}

// Display, buttons and routing picture form the top row, with the input and the output section
// below. The first RefreshAll has to come last, because it writes to the display, the routing
// picture and the mute keys without testing for null.
void ProcessorCtrlPanel::CreateControls() {
    // Comes before the sections, whose labels copy the panel's foreground colour as they are made.
    ApplyScheme(m_traits.colourElement);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxSize displaySize(m_traits.displayWidth, m_traits.displayHeight);
    if (m_traits.model == 2)
        m_display = new zwxLcdScreenPanel(this, 2, 0, wxString(), wxString(), wxString(), wxString(),
                                          m_traits.displayId, wxDefaultPosition, displaySize, 0);
    else
        m_display = new zwxLcdScreenPanel(this, m_traits.displayId, wxDefaultPosition, displaySize, wxBORDER_NONE);
    top->Add(m_display, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    zwxaccess::Name(m_display, "Unit");

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    AddControlButtons(buttons, wxALIGN_CENTRE_HORIZONTAL, 0, true);
    top->Add(buttons, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    const wxSize pictureSize(m_traits.pictureWidth, m_traits.pictureHeight);
    m_routing = new ProcessorRoutingDisplay(this, m_node, m_traits, wxID_ANY, wxDefaultPosition, pictureSize);
    m_routing->SetName("device routing");
    zwxaccess::Name(m_routing, "Routing");
    top->Add(m_routing, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    column->Add(top, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);

    m_sections[0] = BuildSection(false);
    m_sections[1] = BuildSection(true);
    column->Add(m_sections[0], 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 8);
    // Expanded, unlike the input section, so that the growable column of the output grid gets the
    // spare width. It has no top border, as the 8 pixels below the input section already part the
    // two.
    column->Add(m_sections[1], 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(column);

    // The LED colour types are set once here; RefreshStateLeds later changes only on and off.
    // Entries left null belong to bytes this model has no LED for.
    const tqcore::PanelView v = View();
    for (int byte = 0; byte < 16; ++byte)
        if (m_leds[byte]) m_leds[byte]->SetLedType(v.leds[byte].colourType);
    RefreshAll();
}

// Builds the five-row grid of one section. Inputs take three columns: A in 0, the row labels in 1,
// B in 2. Outputs have the labels in column 0 and output k (from 0) in column 2k + 1, so six
// outputs fill columns 1, 3, 5, 7, 9 and 11 of twelve, with empty columns between them.
wxBoxSizer* ProcessorCtrlPanel::BuildSection(bool outputs) {
    const wxFont small = ZwxFont(7, "Tahoma");
    auto text = [&](const wxString& label) {
        auto* t = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        t->SetFont(small);
        // Measured once, in the small font: GTK measures a text again once on screen,
        // and the frame would change its layout at its first refresh.
        t->SetMinSize(t->GetBestSize());
        t->SetForegroundColour(GetForegroundColour());
        m_texts.push_back(t);
        return t;
    };
    const int channels = outputs ? m_traits.outputs : kInputs;
    const int first = outputs ? kInputs : 0;
    const int columns = outputs ? 2 * channels : 3;
    auto* grid = new wxFlexGridSizer(5, columns, 0, 0);
    // Cells by (row, column); the empty ones keep 3 x 5.
    std::vector<std::vector<wxWindow*>> cells(5, std::vector<wxWindow*>(size_t(columns), nullptr));
    // The null entry leaves row 2 without label or control, as a gap between the LEDs and the
    // keys.
    const char* const inLabels[] = {"Clip/Lim", "Signal", nullptr, "Mute", "Input"};
    const char* const outLabels[] = {"Limit", "Signal", nullptr, "Mute", "Output"};
    for (int r = 0; r < 5; ++r) {
        const char* label = outputs ? outLabels[r] : inLabels[r];
        if (label) cells[r][outputs ? 0 : 1] = text(label);
    }
    for (int k = 0; k < channels; ++k) {
        // Channels are numbered across both sections: with two inputs, output 1 is channel 2. The
        // mute ids, the keys and the LED bytes are all looked up by this number.
        const int channel = first + k;
        const int col = outputs ? 2 * k + 1 : 2 * k;
        const wxString side = outputs ? wxString::Format("Output %d ", k + 1) : wxString(k == 0 ? "Input A " : "Input B ");
        auto* clip = new zwxLed(this, wxID_ANY, wxDefaultPosition, 0);
        auto* signal = new zwxLed(this, wxID_ANY, wxDefaultPosition, 0);
        // Filed by state-record byte and not by channel, so that a refresh can walk the record's
        // 16 bytes directly.
        m_leds[tqcore::ClipByte(channel)] = clip;
        m_leds[tqcore::SignalByte(channel)] = signal;
        clip->SetMeaning(side + (outputs ? outLabels[0] : inLabels[0]));
        signal->SetMeaning(side + (outputs ? outLabels[1] : inLabels[1]));
        auto* mute = new zwxCheckButton(this, m_traits.muteIds[channel], wxDefaultPosition,
                                        ZwxArt::ControlButton(wxColour(226, 64, 48)));
        mute->SetButtonFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
        mute->SetColours(wxColour(0, 0, 100), *wxBLACK);
        mute->SetButtonLabel("MUTE");
        zwxaccess::Name(mute, side + "Mute");
        m_mutes[channel] = mute;
        cells[0][col] = clip;
        cells[1][col] = signal;
        cells[3][col] = mute;
        cells[4][col] = text(outputs ? wxString::Format("%d", k + 1) : wxString(k == 0 ? "A" : "B"));
    }
    // A wxFlexGridSizer fills its cells row by row in the order of adding. The controls were made
    // channel by channel, so they are added only now, with a spacer for each empty cell to keep
    // the later ones in their columns.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < columns; ++c) {
            if (cells[r][c]) grid->Add(cells[r][c], 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT, 2);
            else grid->Add(3, 5);
        }
    // The Tq53's gap between outputs 4 and 5 takes any width to spare.
    if (outputs && channels > 4) grid->AddGrowableCol(8);
    auto* section = new wxBoxSizer(wxVERTICAL);
    // Room above the grid, inside the frame that OnPaint draws; the grid's own border leaves out
    // the top.
    section->Add(5, 10);
    section->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    return section;
}

tqcore::PanelView ProcessorCtrlPanel::View() const { return tqcore::ViewOf(m_node, m_traits, Options()); }

// In boot mode only the display changes to its update state, while the routing picture and the
// LEDs stay as they were. The title, buttons and mute keys are refreshed in both cases.
void ProcessorCtrlPanel::RefreshAll() {
    const tqcore::PanelView v = View();
    RetitleFrame(v.title);
    if (v.boot) {
        m_display->SetState(zwxcore::LcdLogic::kStateUpdate);
    } else {
        m_display->SetContent(m_traits.model, zwxcore::LcdLogic::kStateNormal, v.lines.name, v.lines.preset,
                              v.lines.group, v.lines.splm);
        m_routing->UpdateRouting();
        RefreshStateLeds();
    }
    // In boot mode too: a frame opened then shows the mutes the unit held.
    RefreshMuteButtons();
    // Asks for the panel's own flag. IsEnabled would also be false while a parent window is
    // disabled, and the buttons would take that over.
    const bool panelEnabled = IsThisEnabled();
    ApplyButtonView(m_edit, v.edit, panelEnabled);
    ApplyButtonView(m_setup, v.setup, panelEnabled);
    // With recallKept only the label is taken over and the rest of the button's state is left
    // alone.
    if (v.recallKept) m_recall->SetButtonLabel(v.recall.label);
    else ApplyButtonView(m_recall, v.recall, panelEnabled);
    for (int c = 0; c < kInputs + m_traits.outputs; ++c) ApplyButtonView(m_mutes[c], v.mutes[c], panelEnabled);
    // New labels can change the buttons' sizes, so the sizers run first; the repaint below then
    // draws the section frames at their new places.
    Layout();
    m_node.UpdateTreeLabel(wxString());
    Refresh();
}

void ProcessorCtrlPanel::RefreshMuteButtons() {
    const tqcore::PanelView v = View();
    for (int c = 0; c < kInputs + m_traits.outputs; ++c) {
        ShowKeyState(m_mutes[c], v.mutes[c]);
    }
}

void ProcessorCtrlPanel::RefreshStateLeds() {
    const tqcore::PanelView v = View();
    // Without live data the LEDs keep their last state; they are not switched off.
    if (!v.ledsLive) return;
    for (int byte = 0; byte < 16; ++byte)
        if (m_leds[byte]) m_leds[byte]->SetState(v.leds[byte].on ? 1 : 0);
}

// ForParameter decides from the register's address how much has to be redrawn; an address it maps
// to none of these cases changes nothing here.
void ProcessorCtrlPanel::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    switch (tqcore::ForParameter(m_traits, id, pageHigh, pageLow, reg)) {
    case Refresh::Full: RefreshAll(); break;
    case Refresh::Mute: RefreshMuteButtons(); break;
    case Refresh::Routing: m_routing->UpdateRouting(); break;
    default: break;
    }
}

// A tag that does not stand for a mute change leads to a full refresh. OnDeviceCommand does the
// opposite and ignores what it does not know.
void ProcessorCtrlPanel::OnEditCommand(const wxString& tag) {
    if (tqcore::ForEditTag(tag) == Refresh::Mute) RefreshMuteButtons();
    else RefreshAll();
}

void ProcessorCtrlPanel::OnDeviceCommand(const wxString& tag) {
    if (tqcore::ForDeviceTag(tag) == Refresh::Leds) RefreshStateLeds();
}

// The routing picture is told separately, and the repaint is needed for the section frames, which
// are drawn in the foreground colour.
void ProcessorCtrlPanel::ApplyColours() {
    ApplyScheme(m_traits.colourElement);
    m_routing->ApplyColours();
    Refresh();
}

// Finds the channel by the key's id: with two inputs, a click on muteIds[3] writes channel 3,
// which is output 2. An id outside the row writes nothing.
void ProcessorCtrlPanel::OnMute(wxCommandEvent& event) {
    for (int c = 0; c < kInputs + m_traits.outputs; ++c) {
        if (m_traits.muteIds[c] != event.GetId()) continue;
        tqcore::WriteMute(m_node, m_traits, c, m_mutes[c]->GetValue());
        // Also when the change was refused: the key must not show what the unit was not sent.
        RefreshMuteButtons();
        return;
    }
}

void ProcessorCtrlPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The sections are sizers, not windows, and cannot paint themselves, so the panel draws their
    // frames from the position and size of the last layout.
    for (wxBoxSizer* section : m_sections) {
        if (!section) continue;
        const wxRect r(section->GetPosition(), section->GetSize());
        // The 5 pixel grey line goes first and the 1 pixel line over its middle, which leaves 2
        // pixels of grey on either side. In the other order the grey would cover the thin line.
        dc.SetPen(wxPen(wxTheColourDatabase->Find("DARK GREY"), 5));
        dc.DrawRoundedRectangle(r, 7);
        dc.SetPen(wxPen(GetForegroundColour(), 1));
        dc.DrawRoundedRectangle(r, 7);
    }
}

// Both named panels dereference the result of TraitsOf, so a row for their kind must exist.
Tq51CtrlPanel::Tq51CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : ProcessorCtrlPanel(parent, node, *tqcore::TraitsOf(FrameKind::Tq51)) {}
Tq53CtrlPanel::Tq53CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : ProcessorCtrlPanel(parent, node, *tqcore::TraitsOf(FrameKind::Tq53)) {}
