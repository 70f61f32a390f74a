// SPDX-License-Identifier: MIT
#include "loudspeaker/ctrl_panel.h"
#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "app/scheme_element.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "panels/ctrl_buttons.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"

using lscore::Refresh;

namespace {

// Least widths in pixels. FixedText widens a label whose text needs more.
constexpr int kCaptionWidth = 35;
constexpr int kGroupCaptionWidth = 25;
constexpr int kLedLabelWidth = 40;

// The result is a reference, so the fallback for a missing node or host is a static object with
// default options.
const COptions& OptionsOf(const CDeviceNode* node) {
    static const COptions none;
    return node && node->GetHost() ? node->GetHost()->Options() : none;
}

// A text one line of its font high. GTK's own height for a label follows its font only once
// the label has been put on screen anew (as bringing its frame on top does): asked earlier it
// answers for the default font, and the frame's rows would move when it was brought on top.
void OneLineHigh(wxStaticText* t, int width = -1) { t->SetMinSize(wxSize(width, t->GetCharHeight())); }

// A fixed-width text that still never cuts its own words.
wxStaticText* FixedText(wxWindow* parent, const wxString& text, int width, const wxFont& font) {
    // The font has to be set before measuring, as both the height and the text extent follow it.
    // With a least width of 40, a text 45 pixels wide gets 46 and one 20 wide gets 40.
    auto* t = new wxStaticText(parent, wxID_ANY, text);
    t->SetFont(font);
    OneLineHigh(t, std::max(width, t->GetTextExtent(text).x + 1));
    return t;
}

}  // namespace

// The node must not be null: View dereferences it while the controls are built. The traits are
// held by reference and must outlive the panel. The paint background style set here is what the
// buffered paint DC in OnPaint requires.
LoudspeakerCtrlPanel::LoudspeakerCtrlPanel(wxWindow* parent, CDeviceNode* node, const lscore::PanelTraits& traits,
                                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_traits(traits) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    // A requested size is kept unless the texts need more.
    if (size != wxDefaultSize) {
        // SetSizeHints has just made the sizer's minimum the panel's own. A request of 120 x 200
        // against a minimum of 130 x 180 gives 130 x 200.
        const wxSize least = GetMinSize();
        SetMinSize(wxSize(std::max(size.x, least.x), std::max(size.y, least.y)));
        SetSize(GetMinSize());
    }
    Bind(wxEVT_PAINT, &LoudspeakerCtrlPanel::OnPaint, this);
    Bind(wxEVT_BUTTON, &LoudspeakerCtrlPanel::OnMuteClicked, this, ID_MUTE);
    Bind(wxEVT_BUTTON, &LoudspeakerCtrlPanel::OnEditClicked, this, ID_EDIT);
}

// Lays out one group as a grid of three columns: the caption and two LED cells. The LEDs land in
// m_leds at their index in the traits, not in the order they are built, so CreateControls must
// size the vectors first.
wxFlexGridSizer* LoudspeakerCtrlPanel::BuildGroup(int group, const wxString& caption) {
    auto* grid = new wxFlexGridSizer(3, 10, 4);
    const wxFont bold = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    const wxFont small = ZwxFont(7, "Tahoma");
    int rows = 0;
    // The highest row in use decides the count: LEDs in rows 0 and 2 make three rows, the middle
    // one without LEDs. A group without LEDs gives an empty grid.
    for (int i = 0; i < m_traits.ledCount; ++i)
        if (m_traits.leds[i].group == group) rows = std::max(rows, m_traits.leds[i].row + 1);
    for (int row = 0; row < rows; ++row) {
        wxStaticText* head = FixedText(this, row == 0 ? caption : wxString(), kGroupCaptionWidth, bold);
        m_captions.push_back(head);
        grid->Add(head, 0, wxALIGN_CENTRE_VERTICAL);
        for (int column = 0; column < 2; ++column) {
            const lscore::LedRow* led = nullptr;
            int index = -1;
            // Each traits entry needs a cell of its own, in group 0 or 1 and column 0 or 1. An
            // entry that gets no cell would leave its slot in m_leds null, and the later loops use
            // every slot unchecked.
            for (int i = 0; i < m_traits.ledCount; ++i) {
                const lscore::LedRow& s = m_traits.leds[i];
                if (s.group == group && s.row == row && s.column == column) {
                    led = &s;
                    index = i;
                }
            }
            if (!led) {
                // The grid fills its cells in the order of adding, so an empty cell needs a
                // spacer. Without it the next items would move one column to the left.
                grid->AddSpacer(1);
                continue;
            }
            auto* pair = new wxBoxSizer(wxHORIZONTAL);
            m_leds[index] = new zwxLed(this, ID_LED + index, wxDefaultPosition, 0);
            m_leds[index]->SetMeaning(led->label);
            m_ledLabels[index] = FixedText(this, led->label, kLedLabelWidth, small);
            pair->Add(m_leds[index], 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
            pair->Add(m_ledLabels[index], 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(pair, 0, wxALIGN_CENTRE_VERTICAL);
        }
    }
    return grid;
}

void LoudspeakerCtrlPanel::CreateControls() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    // BuildGroup writes into these by index, so they get their full length before it runs.
    m_leds.assign(m_traits.ledCount, nullptr);
    m_ledLabels.assign(m_traits.ledCount, nullptr);

    auto* column = new wxBoxSizer(wxVERTICAL);
    const wxFont text = ZwxFont(8, "Tahoma");
    auto* captions = new wxFlexGridSizer(2, 10, 10);
    captions->AddGrowableCol(1);
    // The addresses of the members, so that one loop can create the three value texts and store
    // them.
    wxStaticText** values[] = {&m_name, &m_group, &m_preset};
    const char* const heads[] = {"Name:", "Group:", "Preset:"};
    const char* const starts[] = {"name", "group", "preset"};
    for (int i = 0; i < 3; ++i) {
        wxStaticText* head = FixedText(this, heads[i], kCaptionWidth, text);
        m_captions.push_back(head);
        *values[i] = new wxStaticText(this, wxID_ANY, starts[i], wxDefaultPosition, wxDefaultSize,
                                      wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
        (*values[i])->SetFont(text);
        // No width is asked for here: the growable column gives the text its room, and a longer
        // name ends in an ellipsis instead of widening the panel.
        OneLineHigh(*values[i]);
        captions->Add(head, 0, wxALIGN_CENTRE_VERTICAL);
        captions->Add(*values[i], 1, wxEXPAND | wxALIGN_CENTRE_VERTICAL);
    }
    column->Add(captions, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    // A tall satellite panel spreads its rows; the short subwoofer one has no room to spare.
    column->AddSpacer(8);
    // Spare height is shared 1 : 1 : 2. Of 80 spare pixels, 20 go above IN, 20 between the groups
    // and 40 below OUT.
    column->AddStretchSpacer(1);
    m_groups[0] = BuildGroup(0, "IN");
    m_groups[1] = BuildGroup(1, "OUT");
    column->Add(m_groups[0], 0, wxEXPAND | wxALL, 7);
    column->AddStretchSpacer(1);
    column->Add(m_groups[1], 0, wxEXPAND | wxALL, 7);
    column->AddStretchSpacer(2);

    const wxFont buttonFont = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    m_mute = new zwxCheckButton(this, ID_MUTE, wxDefaultPosition, ZwxArt::ControlButton(wxColour(226, 64, 48)));
    m_mute->SetButtonFont(buttonFont);
    m_mute->SetColours(wxColour(0, 0, 100), *wxBLACK);
    m_edit = new zwxButton(this, ID_EDIT, wxDefaultPosition, ZwxArt::ControlButton(wxColour(40, 70, 150)));
    m_edit->SetButtonFont(buttonFont);
    m_edit->SetColours(wxColour(0, 0, 100), *wxWHITE);
    m_edit->SetButtonLabel("Edit");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_mute, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    buttons->Add(30, 5);
    buttons->Add(m_edit, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    column->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 4);
    SetSizer(column);

    const lscore::PanelView v = View();
    // The LED types are set only here. Later updates change just the state and the visibility.
    for (size_t i = 0; i < m_leds.size(); ++i) m_leds[i]->SetLedType(v.leds[i].colourType);
    // A virtual device's MUTE stays as built.
    m_mute->SetButtonLabel(v.mute.label);
    // The update methods skip a MUTE that is not live, so its label and its disabled look have to
    // be set here.
    if (!v.muteLive) m_mute->DisableButton();
    UpdateControls();
}

// Each call computes a new view from the node. The update methods take their own, so each can be
// called alone.
lscore::PanelView LoudspeakerCtrlPanel::View() const {
    return lscore::ViewOf(*m_node, m_traits, OptionsOf(m_node));
}

// Brings everything shown in line with the node. ApplyMuteAccess comes after the new texts because
// it ends with the layout, and the node's label in the tree is renewed last.
void LoudspeakerCtrlPanel::UpdateControls() {
    const lscore::PanelView v = View();
    m_name->SetLabel(v.name);
    m_group->SetLabel(v.group);
    m_preset->SetLabel(v.preset);
    UpdateMuteButton();
    UpdateStateLeds();
    ApplyButtonView(m_edit, v.edit, IsThisEnabled());
    ApplyMuteAccess();
    m_node->UpdateTreeLabel(wxString());
}

// Also stores the shown state in m_shownMuted, from which the next click starts. Without a live
// MUTE both the key and that value stay as they are.
void LoudspeakerCtrlPanel::UpdateMuteButton() {
    const lscore::PanelView v = View();
    if (!v.muteLive) return;
    m_shownMuted = v.shownMuted;
    ShowKeyState(m_mute, v.mute);
}

void LoudspeakerCtrlPanel::UpdateStateLeds() {
    const lscore::PanelView v = View();
    // LEDs that are not live keep their last state.
    if (!v.ledsLive) return;
    for (size_t i = 0; i < m_leds.size(); ++i) m_leds[i]->SetState(v.leds[i].on ? 1 : 0);
}

void LoudspeakerCtrlPanel::ApplyMuteAccess() {
    const lscore::PanelView v = View();
    if (v.muteLive) ApplyButtonView(m_mute, v.mute, IsThisEnabled());
    bool relayout = false;
    for (size_t i = 0; i < m_leds.size(); ++i) {
        // The old visibility has to be compared before Show changes it. A change asks for a
        // repaint, since the outlines drawn by OnPaint follow the size of the groups.
        relayout |= m_leds[i]->IsShown() != v.leds[i].shown;
        m_leds[i]->Show(v.leds[i].shown);
        m_ledLabels[i]->Show(v.leds[i].shown);
    }
    if (relayout) Refresh();
    Layout();
}

void LoudspeakerCtrlPanel::UpdateParameter(int, int pageHigh, int pageLow, int reg) {
    // Before "::" the name Refresh means lscore's type, while a plain Refresh() in this class is
    // the window's repaint: the lookup before "::" ignores functions.
    switch (lscore::ForParameter(m_traits, pageHigh, pageLow, reg)) {
    case Refresh::Full: UpdateControls(); break;
    case Refresh::Mute: UpdateMuteButton(); break;
    default: break;
    }
}

void LoudspeakerCtrlPanel::OnEditCommand(const wxString& tag) {
    // Any tag that does not mean MUTE alone updates everything, whereas OnDeviceCommand ignores
    // the tags it does not need.
    if (lscore::ForEditTag(m_traits, tag) == Refresh::Mute) UpdateMuteButton();
    else UpdateControls();
}

void LoudspeakerCtrlPanel::OnDeviceCommand(const wxString& tag) {
    if (lscore::ForDeviceTag(tag) == Refresh::Leds) UpdateStateLeds();
}

bool LoudspeakerCtrlPanel::Enable(bool enable) {
    // The base call comes first because UpdateControls reads IsThisEnabled to set the keys.
    const bool changed = wxPanel::Enable(enable);
    UpdateControls();
    // The virtual device's MUTE never changes, except that a disabled panel greys it too.
    if (!enable) m_mute->DisableButton();
    return changed;
}

void LoudspeakerCtrlPanel::ApplyColours() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    std::vector<wxWindow*> texts(m_captions.begin(), m_captions.end());
    texts.insert(texts.end(), {m_name, m_group, m_preset});
    texts.insert(texts.end(), m_ledLabels.begin(), m_ledLabels.end());
    for (wxWindow* t : texts) {
        t->SetForegroundColour(scheme.foreground);
        t->SetBackgroundColour(scheme.background);
        t->Refresh();
    }
    std::vector<wxWindow*> drawn(m_leds.begin(), m_leds.end());
    drawn.insert(drawn.end(), {m_mute, m_edit});
    for (wxWindow* w : drawn) {
        w->SetBackgroundColour(scheme.background);
        w->Refresh();
    }
    Refresh();
}

void LoudspeakerCtrlPanel::OnMuteClicked(wxCommandEvent&) {
    // ClickMute works from the state the user saw, not from a new reading. With a live MUTE, the
    // update that follows replaces the result with what the view reports.
    m_shownMuted = lscore::ClickMute(*m_node, m_traits, m_shownMuted);
    UpdateControls();
}

// The panel opens no dialog itself. It sends a request under its own id, and ProcessEvent returns
// only after the handlers have run.
void LoudspeakerCtrlPanel::OnEditClicked(wxCommandEvent&) {
    wxCommandEvent request(EVT_DEVICE_EDIT_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

void LoudspeakerCtrlPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (wxFlexGridSizer* group : m_groups) {
        if (!group) continue;
        // The outline lies outside the group's cells: a group at (7, 60) of 130 x 40 is framed
        // from (2, 56) at 140 x 48. The sizer border of 7 around each group leaves room for it.
        const wxRect r(group->GetPosition(), group->GetSize());
        dc.DrawRoundedRectangle(r.Inflate(5, 4), 3);
    }
}

// The named panels pass no size, so they take the minimum of their sizer.
VornSatCtrlPanel::VornSatCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : LoudspeakerCtrlPanel(parent, node, *lscore::TraitsOf(FrameKind::VornSat), id) {}
VornSubCtrlPanel::VornSubCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : LoudspeakerCtrlPanel(parent, node, *lscore::TraitsOf(FrameKind::VornSub), id) {}
MerixSatCtrlPanel::MerixSatCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : LoudspeakerCtrlPanel(parent, node, *lscore::TraitsOf(FrameKind::MerixSat), id) {}
MerixSubCtrlPanel::MerixSubCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : LoudspeakerCtrlPanel(parent, node, *lscore::TraitsOf(FrameKind::MerixSub), id) {}
