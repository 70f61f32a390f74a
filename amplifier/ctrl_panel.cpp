// SPDX-License-Identifier: MIT
#include "amplifier/ctrl_panel.h"
#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "amplifier/routing_display.h"
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "panels/ctrl_buttons.h"
#include "presets/preset_panel.h"
#include "widgets/access.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"

using kabcore::kMaxChannels;
using kabcore::kMuteControls;
using kabcore::Refresh;

namespace {

// Builds an amplifier's control panel and keeps it in step with its node. Notifications arrive as
// addresses or tags, kabcore sorts them into full, mute or LED refreshes, and the matching method
// works out a fresh PanelView and copies it into the controls. A mute key goes the other way:
// OnMute writes to the node and then reads the state back. Control slots of channels the model
// lacks stay null, so loops over all slots test for that. The recall host built here is null for a
// node without data.
std::unique_ptr<RecallHostOfPanel> RecallHostFor(CDeviceNode& node) {
    CDeviceData* data = node.GetData();
    if (!data) return nullptr;
    return std::make_unique<RecallHostOfPanel>(node, presetcore::KabTraits(), presetcore::NewKabBook(*data));
}

}  // namespace

AmplifierCtrlPanel::AmplifierCtrlPanel(wxWindow* parent, CDeviceNode& node, const kabcore::PanelTraits& traits,
                                       const wxPoint& pos, const wxSize& size, long style)
    : FamilyCtrlPanel(node, RecallHostFor(node),
                      {traits.editId, traits.setupId, traits.recallId, kabcore::kRecallWindowId}),
      m_traits(traits) {
    Build(parent, traits.panelId, pos, size, style);
    Bind(wxEVT_PAINT, &AmplifierCtrlPanel::OnPaint, this);
    // The keys must exist before their ids can be bound, so this follows Build.
    for (zwxCheckButton* m : m_mutes)
        if (m) Bind(wxEVT_BUTTON, &AmplifierCtrlPanel::OnMute, this, m->GetId());
}

// Puts the identity texts and buttons on the left and one grid per pair on the right. RefreshAll
// touches nearly all of these controls, so it has to stay the last step.
void AmplifierCtrlPanel::CreateControls() {
    ApplyScheme(m_traits.colourElement);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_left = left;
    top->Add(left, 0, wxEXPAND | wxALL, 3);

    auto label = [&](const wxString& text, const wxSize& size = wxDefaultSize, long style = 0) {
        auto* t = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, size, style, "staticText");
        t->SetForegroundColour(GetForegroundColour());
        m_texts.push_back(t);
        return t;
    };
    auto* identity = new wxGridBagSizer(0, 0);
    // Holds the addresses of the members, so the loop below can store each new value text in
    // m_name, m_preset or m_group.
    wxStaticText** values[] = {&m_name, &m_preset, &m_group};
    const char* const captions[] = {"Name:", "Preset:", "Group:"};
    // Wide enough for a preset line of a twelve-letter name (100 px cut "WEDGE MIX"); a longer
    // group label ends in an ellipsis rather than being cut unseen.
    const int valueWidth = std::max(100, GetTextExtent("99-U*-" + wxString('M', 12)).x);
    for (int r = 0; r < 3; ++r) {
        identity->Add(label(captions[r]), wxGBPosition(r, 0), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 5);
        *values[r] = label(wxString(), wxSize(valueWidth, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
        identity->Add(*values[r], wxGBPosition(r, 1), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 5);
    }
    left->Add(identity, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    if (m_traits.pairs > 1) left->Add(5, 20);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddControlButtons(buttons, wxALIGN_CENTRE_VERTICAL | wxALL, 3, false);
    left->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL);

    auto* right = new wxBoxSizer(wxVERTICAL);
    for (int p = 0; p < m_traits.pairs; ++p) right->Add(BuildPair(p), 0, wxALL, 4);
    top->Add(right, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 1);
    SetSizer(top);

    // A node without data counts as live; only a virtual device keeps its LEDs as they were built.
    const bool live = !m_node.GetData() || !m_node.GetData()->IsVirtual();
    // Runs over the channels that were built: with one pair these are 0 and 1, and the LED slots
    // above them must not be touched.
    for (int c = 0; c < 2 * m_traits.pairs; ++c) {
        if (live) m_signal[c]->SetState(1);
        if (live) m_prot[c]->SetLedType(3);
    }
    RefreshAll();
}

// Row 0 holds the headings and rows 1 and 2 the pair's two channels; the mode text and the routing
// picture span both channel rows. The controls that change later are stored by pair or by channel,
// which is how the refresh methods find them.
wxSizer* AmplifierCtrlPanel::BuildPair(int pair) {
    const wxFont small = ZwxFont(7, "Tahoma");
    auto text = [&](const wxString& s, int width = -1) {
        auto* t = new wxStaticText(this, wxID_ANY, s, wxDefaultPosition, wxSize(width, -1), wxALIGN_CENTRE_HORIZONTAL,
                                   "staticText");
        t->SetFont(small);
        // Measured once, in the small font: GTK measures a text again once on screen,
        // and the frame would change its layout at its first refresh.
        t->SetMinSize(wxSize(width > 0 ? width : t->GetBestSize().x, t->GetBestSize().y));
        t->SetForegroundColour(GetForegroundColour());
        m_texts.push_back(t);
        return t;
    };
    auto* grid = new wxGridBagSizer(0, 5);
    m_grids[pair] = grid;
    const char* const heads[] = {nullptr, "IN", nullptr, "MuteIN", "Sign/Lim", m_traits.protLabel, "Mute", "OUT"};
    // The columns without a heading, 0 and 2, are those of the mode text and the routing picture.
    // Columns 3 and 6 get a fixed width of 40 over the mute keys.
    for (int c = 0; c < 8; ++c)
        if (heads[c]) grid->Add(text(heads[c], c == 3 || c == 6 ? 40 : -1), wxGBPosition(0, c), wxDefaultSpan,
                                wxALIGN_CENTRE | wxTOP | wxBOTTOM, 2);
    m_mode[pair] = text("STE", 20);
    grid->Add(m_mode[pair], wxGBPosition(1, 0), wxGBSpan(2, 1), wxALIGN_CENTRE | wxALL, 2);
    m_routing[pair] = new Kab77x0DisplayRouting(this, m_node, wxID_ANY, wxDefaultPosition, wxSize(50, 50),
                                                wxBORDER_NONE, pair);
    m_routing[pair]->SetName(pair == 0 ? "device routing12" : "device routing34");
    grid->Add(m_routing[pair], wxGBPosition(1, 2), wxGBSpan(2, 1), wxALIGN_CENTRE);
    // The grid gives an item spanning rows no height of its own: each of the two rows holds half
    // the picture and a margin, so it stays clear of the pair's rounded frame.
    const int half = (m_routing[pair]->GetMinSize().y + 5) / 2;
    // Column 8 lies beyond the last control, so the spacers set the row height without taking a
    // used cell.
    for (int row : {1, 2}) grid->Add(0, half, wxGBPosition(row, 8));
    const wxFont muteFont = ZwxFont(7, "Tahoma", wxFONTWEIGHT_BOLD);
    auto mute = [&](int id) {
        auto* m = new zwxCheckButton(this, id, wxDefaultPosition, ZwxArt::ControlButton(wxColour(226, 64, 48)));
        m->SetButtonFont(muteFont);
        m->SetColours(wxColour(0, 0, 100), *wxBLACK);
        m->SetButtonLabel("MUTE");
        return m;
    };
    for (int k = 0; k < 2; ++k) {
        // The second pair starts at channel 2, shown as "3", but in row 1 of its own grid.
        const int channel = 2 * pair + k;
        const int row = 1 + k;
        grid->Add(text(wxString::Format("%d", channel + 1)), wxGBPosition(row, 1), wxDefaultSpan,
                  wxALIGN_CENTRE_VERTICAL | wxALIGN_LEFT | wxALL, 2);
        m_mutes[channel] = mute(m_traits.inputMuteIds[channel]);
        zwxaccess::Name(m_mutes[channel], wxString::Format("Input %d Mute", channel + 1));
        grid->Add(m_mutes[channel], wxGBPosition(row, 3), wxDefaultSpan, wxALIGN_CENTRE);
        m_signal[channel] = new zwxMultiLed(this, wxID_ANY, wxDefaultPosition);
        m_signal[channel]->SetMeaning(wxString::Format("Sign/Lim %d", channel + 1));
        grid->Add(m_signal[channel], wxGBPosition(row, 4), wxDefaultSpan, wxALIGN_CENTRE);
        m_prot[channel] = new zwxLed(this, wxID_ANY, wxDefaultPosition, 0);
        m_prot[channel]->SetMeaning(wxString::Format("%s %d", m_traits.protLabel, channel + 1));
        grid->Add(m_prot[channel], wxGBPosition(row, 5), wxDefaultSpan, wxALIGN_CENTRE);
        // Output keys follow all the input slots in m_mutes, at an offset of kMaxChannels rather
        // than the model's channel count. A slot number thus means the same key on every model,
        // here, in the view and in WriteMute.
        m_mutes[kMaxChannels + channel] = mute(m_traits.outputMuteIds[channel]);
        zwxaccess::Name(m_mutes[kMaxChannels + channel], wxString::Format("Output %d Mute", channel + 1));
        grid->Add(m_mutes[kMaxChannels + channel], wxGBPosition(row, 6), wxDefaultSpan, wxALIGN_CENTRE);
        // Kept for RefreshAll, which may relabel the first output of a pair and hides the second
        // when the pair is bridged.
        wxStaticText* out = text(wxString::Format("%d", channel + 1));
        (k == 0 ? m_firstOut : m_secondOut)[pair] = out;
        grid->Add(out, wxGBPosition(row, 7), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 2);
    }
    return grid;
}

// Worked out anew at each call, so a refresh right after a write shows the node's present state.
kabcore::PanelView AmplifierCtrlPanel::View() const { return kabcore::ViewOf(m_node, m_traits, Options()); }

void AmplifierCtrlPanel::RefreshAll() {
    const kabcore::PanelView v = View();
    RetitleFrame(v.title);
    m_name->SetLabel(v.name);
    m_preset->SetLabel(v.preset);
    m_group->SetLabel(v.group);
    const bool panelEnabled = IsThisEnabled();
    // In boot mode the routing pictures, mode texts and LEDs stay as they were; the names and keys
    // are still brought up to date.
    if (!v.boot) {
        for (int p = 0; p < m_traits.pairs; ++p) {
            m_routing[p]->pair = p;
            m_routing[p]->UpdateRouting();
            m_mode[p]->SetLabel(v.pairs[p].modeText);
            // An empty label means no change, so the number already on view remains.
            if (!v.pairs[p].firstOutLabel.empty()) m_firstOut[p]->SetLabel(v.pairs[p].firstOutLabel);
        }
        RefreshStateLeds();
    }
    // In boot mode too: a frame opened then shows the mutes the unit held.
    RefreshMuteButtons();
    ApplyButtonView(m_edit, v.edit, panelEnabled);
    ApplyButtonView(m_setup, v.setup, panelEnabled);
    ApplyButtonView(m_recall, v.recall, panelEnabled);
    for (int c = 0; c < kMuteControls; ++c)
        if (m_mutes[c]) ApplyButtonView(m_mutes[c], v.mutes[c], panelEnabled);
    for (int p = 0; p < m_traits.pairs; ++p) {
        // A bridged pair works as one channel, so the LEDs and output number of its second channel
        // are hidden: for pair 1 these are at index 3. The mute keys are not touched here, as they
        // follow their own entries in the view.
        const bool shown = !v.pairs[p].bridged;
        m_signal[2 * p + 1]->Show(shown);
        m_prot[2 * p + 1]->Show(shown);
        m_secondOut[p]->Show(shown);
        m_grids[p]->Layout();
    }
    // The grids are laid out first and the panel after them. The repaint below must come later
    // still, because OnPaint takes the frames' places from the sizers.
    Layout();
    m_node.UpdateTreeLabel(wxString());
    Refresh();
}

// Sets only the key states and leaves out ApplyButtonView, which RefreshAll applies as well.
void AmplifierCtrlPanel::RefreshMuteButtons() {
    const kabcore::PanelView v = View();
    for (int c = 0; c < kMuteControls; ++c) {
        if (!m_mutes[c]) continue;
        ShowKeyState(m_mutes[c], v.mutes[c]);
    }
}

void AmplifierCtrlPanel::RefreshStateLeds() {
    const kabcore::PanelView v = View();
    // When there are no live readings the LEDs keep what they last showed instead of being
    // cleared.
    if (!v.ledsLive) return;
    for (int c = 0; c < 2 * m_traits.pairs; ++c) {
        m_signal[c]->SetState(v.signal[c]);
        m_prot[c]->SetState(v.protection[c] ? 1 : 0);
    }
}

void AmplifierCtrlPanel::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    // In front of `::` name lookup passes over functions, so Refresh::Full finds the kabcore type,
    // while a plain Refresh() in this class calls the window's repaint.
    switch (kabcore::ForParameter(id, pageHigh, pageLow, reg)) {
    case Refresh::Full: RefreshAll(); break;
    case Refresh::Mute: RefreshMuteButtons(); break;
    default: break;
    }
}

void AmplifierCtrlPanel::OnEditCommand(const wxString& tag) {
    // A tag that is not about mutes leads to a full refresh, so an unknown one costs time but
    // leaves nothing stale.
    if (kabcore::ForEditTag(tag) == Refresh::Mute) RefreshMuteButtons();
    else RefreshAll();
}

void AmplifierCtrlPanel::OnDeviceCommand(const wxString& tag) {
    // Here the default is the opposite: a tag that does not concern the LEDs is ignored.
    if (kabcore::ForDeviceTag(tag) == Refresh::Leds) RefreshStateLeds();
}

void AmplifierCtrlPanel::ApplyColours() {
    ApplyScheme(m_traits.colourElement);
    // The routing pictures take their colours separately; the slot of a pair the model lacks is
    // null.
    for (Kab77x0DisplayRouting* r : m_routing)
        if (r) r->ApplyColours();
    Refresh();
}

void AmplifierCtrlPanel::OnMute(wxCommandEvent& event) {
    for (int c = 0; c < kMuteControls; ++c) {
        // The position in m_mutes is needed, not just the id, because WriteMute tells inputs from
        // outputs by it.
        if (!m_mutes[c] || m_mutes[c]->GetId() != event.GetId()) continue;
        kabcore::WriteMute(m_node, m_traits, c, m_mutes[c]->GetValue());
        // Also when the change was refused: the key must not show what the unit was not sent.
        RefreshMuteButtons();
        return;
    }
}

// A negative number stands for the left area. The frame runs 2 pixels outside the sizer on every
// side: 100 by 50 at (3, 3) becomes 104 by 54 at (1, 1).
wxRect AmplifierCtrlPanel::FrameOfArea(int pair) const {
    const wxSizer* s = pair < 0 ? m_left : m_grids[pair];
    return wxRect(s->GetPosition(), s->GetSize()).Inflate(2);
}

void AmplifierCtrlPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    // The buffer has to be filled with the background first, since the frames below cover only
    // their outlines.
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Starts at -1 to take in the left area before the pairs.
    for (int area = -1; area < m_traits.pairs; ++area) {
        const wxRect r = FrameOfArea(area);
        // The wide grey outline goes first and the thin one in the text colour on top of it; in
        // reverse order the grey would cover the thin line.
        dc.SetPen(wxPen(wxTheColourDatabase->Find("DARK GREY"), 5));
        dc.DrawRoundedRectangle(r, 7);
        dc.SetPen(wxPen(GetForegroundColour(), 1));
        dc.DrawRoundedRectangle(r, 7);
    }
}

// The two named panels only choose the traits. The result of TraitsOf is dereferenced directly, so
// each kind used here must have its traits.
Kab7710CtrlPanel::Kab7710CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : AmplifierCtrlPanel(parent, node, *kabcore::TraitsOf(FrameKind::Kab7710)) {}
Kab7730CtrlPanel::Kab7730CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : AmplifierCtrlPanel(parent, node, *kabcore::TraitsOf(FrameKind::Kab7730)) {}
