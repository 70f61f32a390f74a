// SPDX-License-Identifier: MIT
#include "presets/grpctrl_frame.h"
#include <map>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/families/presets.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "presets/core/grpctrl_core.h"
#include "presets/group_dialogs.h"
#include "presets/grpctrl_env.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/theme_caches.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"

namespace {

// Builds and drives the desktop window of a group controller: a frame around a notebook whose
// first page edits level, mute, name and preset and whose second assigns groups. Edits run from a
// control's event through a handler into the grpcore functions, which work on the
// GrpCtrlDeviceData shared by both pages. Changes from elsewhere come back through UpdatePanel,
// which reads that data again and applies the access rights. The group page is built late, so code
// in the panel checks its pointer before using it. Colours and group devices come from a
// replaceable environment object.
constexpr int kStaticId = 5105;

IGroupControlEnv& DefaultEnv() {
    // Created at the first call and kept for the life of the process, so GroupControlEnv() has
    // something to return before SetGroupControlEnv was called.
    static IGroupControlEnv env;
    return env;
}
IGroupControlEnv* g_env = nullptr;

void Paint(wxWindow* w) {
    w->SetBackgroundColour(GroupControlEnv().Background());
    w->SetForegroundColour(GroupControlEnv().Foreground());
}

wxFont ButtonFont() { return ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD); }

// The state of one control as the rights say: hidden, greyed, or usable.
void Apply(const grpcore::Access& a, wxWindow* w) {
    // A hidden control returns early and keeps whatever enabled state it had. That state is set
    // again by the next Apply that shows it.
    w->Show(a.shown);
    if (!a.shown) return;
    // The type picks the way to grey a control: a fader is locked and repainted, a zwxButton goes
    // through DisableButton, and the rest, such as the text field and the check boxes, use the
    // plain wx Enable. The mute key is a zwxCheckButton, which is a zwxButton too, and so takes
    // the second branch.
    if (auto* fader = dynamic_cast<zwxFader*>(w)) {
        fader->SetLocked(!a.editable);
        fader->Refresh();
    } else if (auto* button = dynamic_cast<zwxButton*>(w)) {
        if (a.editable) button->Enable(true);
        else button->DisableButton();
    } else {
        w->Enable(a.editable);
    }
}

}  // namespace

IGroupControlEnv& GroupControlEnv() { return g_env ? *g_env : DefaultEnv(); }
// The pointer is kept, not owned: the caller has to keep the object alive while it is set, and
// passing nullptr goes back to the default one.
void SetGroupControlEnv(IGroupControlEnv* env) { g_env = env; }

void RegisterGroupControlFrame() {
    // The builder takes the window id and the size from the layout but passes no position, so a
    // node without a saved position opens at (0, 0).
    RegisterDeviceFrameBuilder(FrameKind::GrpCtrl,
                               [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString&) {
                                   return new GrpCtrlFrame(area, node, layout.windowId, wxDefaultPosition,
                                                           wxSize(layout.width, layout.height));
                               });
}

// ---------------------------------------------------------------- level page

GrpCtrlLevelPanel::GrpCtrlLevelPanel(wxWindow* parent, CDeviceNode* node, GrpCtrlDeviceData* data, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_data(data) {
    CreatePanel(parent, id, pos, size, style);
    Paint(this);
    // Without data the panel is kept at access level 0.
    Keep(node, data ? data->GetAccessLevel() : 0);
    // m_control exists exactly when there is data, so handlers that test m_control may use m_data
    // as well. The group link and the options are handed over as functions, not as values, so that
    // LevelControl sees their state at the time it asks.
    if (m_data)
        m_control = std::make_unique<grpcore::LevelControl>(
            *m_data, GroupControlEnv().Devices(), [] { return GroupControlEnv().IsGroupLinkOn(); },
            []() -> const COptions& { return PanelEnv().Options(); });
    CreateControls();
    Bind(wxEVT_PAINT, &GrpCtrlLevelPanel::OnPaint, this);
}

// Defined here and not in the header, because the header only forward-declares LevelControl and
// unique_ptr needs the complete type to delete it.
GrpCtrlLevelPanel::~GrpCtrlLevelPanel() = default;

void GrpCtrlLevelPanel::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_title = new wxStaticText(this, kStaticId, "Controller", wxDefaultPosition, wxSize(110, -1));
    m_title->SetFont(ZwxFont(9, "Tahoma", wxFONTWEIGHT_BOLD));
    m_title->SetForegroundColour(GroupControlEnv().Foreground());
    // At least 110 px wide, more when the font is large: a sample text of 120 px gives 120 / 2 +
    // 40 = 100, so 110 stays, while one of 180 px gives 130.
    m_title->SetMinSize(wxSize(std::max(110, m_title->GetTextExtent("WWWWWWWWWWWW").x / 2 + 40), -1));
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(m_title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    top->Add(titleRow, 0, wxTOP | wxLEFT | wxRIGHT, 3);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    top->Add(body, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto label = [this](const wxString& text) {
        auto* t = new wxStaticText(this, kStaticId, text, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
        t->SetForegroundColour(GroupControlEnv().Foreground());
        return t;
    };
    // Builds both kinds of key. Nothing is bound here: the clicks are caught by id at the end of
    // CreateControls.
    auto button = [this](wxWindowID id, const wxString& text, bool toggle) -> zwxButton* {
        // Wide enough for the longest label ("RECALL") with a margin on either side.
        wxSize size = ZwxArt::WideButton();
        const wxFont font = ButtonFont();
        int w = 0, h = 0;
        GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        // The art's width is the lower limit. With art 60 px wide, a text of 55 px makes the key
        // 67 px wide, and one of 40 px leaves it at 60.
        size.x = std::max(size.x, w + 12);
        const ZwxArt::ButtonLooks looks = ZwxArt::ToggleButton(size);
        zwxButton* b = toggle ? new zwxCheckButton(this, id, wxDefaultPosition, looks)
                              : new zwxButton(this, id, wxDefaultPosition, looks);
        b->SetButtonFont(ButtonFont());
        b->SetColours(wxColour(0, 0, 100), *wxBLACK);
        b->SetButtonLabel(text);
        return b;
    };

    // Left: input level.
    auto* left = new wxBoxSizer(wxVERTICAL);
    // Kept for OnPaint, which outlines the area each column got from the layout.
    m_columns[0] = left;
    body->Add(left, 0, wxEXPAND | wxALL, 2);
    auto* levelGroup = new wxBoxSizer(wxVERTICAL);
    left->Add(levelGroup, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    levelGroup->Add(label("Input Level"), 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 2);
    // Thirteen marks, 3 dB apart from -30 to +6.
    const std::vector<wxString> scale = {"-30", "-27", "-24", "-21", "-18", "-15", "-12",
                                         "- 9", "- 6", "- 3", "  0", "+ 3", "+ 6"};
    m_fader = AddLevelFader(ID_FADER, wxSize(52, 180), false, float(grpcore::kUserMax), 150.0f, scale);
    m_fader->SetBackgroundColour(GroupControlEnv().Background());
    m_fader->SetForegroundColour(GroupControlEnv().Foreground());
    levelGroup->Add(m_fader, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
    // The three functions are the field's ways back into the panel: take over the typed text, put
    // back the last valid value, and step by a signed amount.
    m_field = AddField(ID_LEVEL, ID_SPIN, wxSize(58, 20), wxTE_RIGHT, 18,
                       {[this](bool) { Commit(); }, [this] { ShowValue(m_value); }, [this](int d) { OnStep(d); }},
                       12);
    ReadAs(m_field, "Input Level", [] { return panelcore::Range{grpcore::kUserMin, grpcore::kUserMax}; },
           grpcore::FormatLevel);
    zwxaccess::Name(m_fader, "Input Level Fader");  // apart from the field, which sets the same level
    // Read in the dB its field shows, not in steps.
    zwxaccess::Value(m_fader, [this] {
        // The number is taken from the same text that is shown, as are both limits, so the value
        // read out cannot differ from the one in the field.
        native::AccessValue a;
        a.text = grpcore::FormatLevel(int32_t(m_fader->GetValue()));
        a.value = zwxaccess::ShownNumber(a.text);
        a.minimum = zwxaccess::ShownNumber(grpcore::FormatLevel(grpcore::kUserMin));
        a.maximum = zwxaccess::ShownNumber(grpcore::FormatLevel(grpcore::kUserMax));
        return a;
    });
    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    fieldRow->Add(m_field->text, 0, wxALIGN_CENTER_VERTICAL);
    levelGroup->Add(fieldRow, 0, wxALIGN_CENTER_HORIZONTAL);
    // The cast holds because the last argument is true, which makes the helper create a
    // zwxCheckButton.
    m_mute = static_cast<zwxCheckButton*>(button(ID_MUTE, "MUTE", true));
    levelGroup->Add(m_mute, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
    m_sync = button(ID_SYNC, "SYNC", false);
    levelGroup->Add(m_sync, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    // Right: name and preset.
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_columns[1] = right;
    body->Add(right, 0, wxEXPAND | wxALL, 2);
    auto* nameGroup = new wxBoxSizer(wxVERTICAL);
    right->Add(nameGroup, 0, wxALIGN_CENTER_HORIZONTAL);
    nameGroup->Add(label("Edit Panel\nName"), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 5);
    m_name = button(ID_NAME, "NAME", false);
    nameGroup->Add(m_name, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
    nameGroup->Add(5, 35);
    nameGroup->Add(label("Preset N."), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 5);
    // Stands until UpdatePanel puts in the device's own text; without data it remains.
    m_preset = label("1");
    nameGroup->Add(m_preset, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    m_recall = button(ID_RECALL, "RECALL", false);
    nameGroup->Add(m_recall, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);

    m_fader->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { OnFader(e.GetInt()); });
    // Button clicks travel up from the key to this panel as command events, so they can be bound
    // here by id. The fader's event is bound on the fader itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMute(); }, ID_MUTE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSync(); }, ID_SYNC);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnName(); }, ID_NAME);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRecall(); }, ID_RECALL);
    // Has to come last, since it writes to the title, fader, field, keys and preset text made
    // above.
    UpdatePanel();
}

void GrpCtrlLevelPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // A transparent brush makes the rounded rectangles outlines. A filled one would cover the
    // background just cleared.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    for (wxSizer* column : m_columns) {
        // A paint that came before CreateControls had stored the sizers would find null here.
        if (!column) continue;
        const wxRect r(column->GetPosition(), column->GetSize());
        dc.DrawRoundedRectangle(r, 3);
    }
}

// Display only: neither m_value nor the device data changes. UpdatePanel and the paths that reject
// an entry depend on that, as they must not cause a new level change.
void GrpCtrlLevelPanel::ShowValue(int32_t v) {
    m_fader->SetValue(float(v));
    ShowText(*m_field, grpcore::FormatLevel(v));
}

void GrpCtrlLevelPanel::SetLevel(int32_t v) {
    // The way in for a level set by the user from fader, field or spin button. The callers pass a
    // value already limited by ClampLevel or accepted by Typed, as no range is checked here.
    m_value = v;
    if (m_control) m_control->SetLevel(v);
    ShowValue(v);
}

void GrpCtrlLevelPanel::OnFader(int value) {
    if (!m_data) return;
    // The limits come from the level parameter and the current options, so they are worked out at
    // each move and not stored with the fader.
    SetLevel(grpcore::ClampLevel(value, m_data->level.level, PanelEnv().Options()));
}

void GrpCtrlLevelPanel::Commit() {
    // Left unset on purpose: v is read only after Typed has returned true. A rejected text, or a
    // panel without data, puts the last value back in the field.
    int32_t v;
    if (!m_control || !m_control->Typed(m_field->text->GetValue(), v)) {
        ShowValue(m_value);
        return;
    }
    SetLevel(v);
}

void GrpCtrlLevelPanel::OnTextEnter() { Commit(); }

void GrpCtrlLevelPanel::OnKillFocus() {
    // The field's state decides whether leaving it counts as an entry. If not, the text goes back
    // to m_value, so a half-typed number does not stay in view.
    if (m_field->state.FocusLost() == panelcore::ValueField::Action::Commit) Commit();
    else ShowValue(m_value);
}

void GrpCtrlLevelPanel::OnStep(int direction) {
    if (!m_control) return;
    // Steps from m_value, not from the text in the field. At a limit the clamp returns the limit
    // and the value stays there.
    SetLevel(grpcore::ClampLevel(m_value + direction, m_data->level.level, PanelEnv().Options()));
}

void GrpCtrlLevelPanel::OnMute() {
    if (!m_control) return;
    // The key flipped itself at the click.
    if (!m_control->AssignsAnyGroup()) {
        ShowToggle(m_mute, m_shownMuted == 1, false);
        return;
    }
    // m_shownMuted, not the key's own look, is the state that gets toggled. It changes first, then
    // goes to the control, then to the key, so all three agree.
    m_shownMuted = m_shownMuted == 1 ? 0 : 1;
    m_control->SetMute(m_shownMuted == 1);
    ShowToggle(m_mute, m_shownMuted == 1, false);
}

void GrpCtrlLevelPanel::OnSync() {
    if (m_control) m_control->Sync();
}

void GrpCtrlLevelPanel::OnName() {
    if (!m_data) return;
    int answer;
    wxString entered;
    {
        InsertNamePanel dlg(this, InsertNamePanel::ID_DIALOG, "Insert Name");
        dlg.SetEnteredName(m_data->GetDeviceName());
        answer = dlg.ShowModal();
        entered = dlg.GetEnteredName();
    }
    if (answer != wxID_OK) return;
    m_data->name.SetName(entered);
    UpdatePanel();
    // The tree entry is renewed too, as the device's name has just changed.
    if (GetNode()) GetNode()->UpdateTreeLabel(wxString());
}

void GrpCtrlLevelPanel::OnRecall() {
    if (!m_control) return;
    int answer, number;
    {
        GrpRecallPreset dlg(this, grpcore::RecallStartNumber(m_data->recalledPreset));
        answer = dlg.ShowModal();
        number = dlg.GetPresetNumber();
    }
    if (answer != wxID_OK) return;
    // The dialog counts presets from 1 and the control from 0: choosing 5 recalls index 4. The
    // callback is given true at the start and false at the end, and the busy state has to be left
    // as often as it is entered.
    m_control->SetPreset(number - 1, [](bool begin) {
        if (begin) Services().BeginBusy();
        else Services().EndBusy();
    });
    UpdatePanel();
}

void GrpCtrlLevelPanel::UpdatePanel() {
    // Without data the controls keep what they were created with, and no rights are applied.
    if (!m_data) return;
    m_title->SetLabel(m_data->GetDeviceName());
    m_preset->SetLabel(m_data->GetRecalledPresetText());
    m_value = m_data->level.level.value;
    // Goes to ShowValue and not to SetLevel: the value comes from the device data, and sending it
    // through m_control would turn a refresh into a new level change.
    ShowValue(m_value);
    // Exactly 1 counts as muted; any other stored value shows as not muted.
    m_shownMuted = m_data->level.mute.value == 1 ? 1 : 0;
    ShowToggle(m_mute, m_shownMuted == 1, false);
    m_setAfterRecall = m_data->flag;
    ApplyAccess(PanelEnv().Options(), m_data->GetAccessLevel());
    // The rights may just have shown or hidden controls, so the columns are laid out anew. The
    // repaint then draws their outlines at the new places.
    Layout();
    Refresh();
}

// Which parameter changed is not looked at: the whole page is read again from the data.
void GrpCtrlLevelPanel::UpdateParameter(int, int, int, int) { UpdatePanel(); }

void GrpCtrlLevelPanel::ApplyAccess(const COptions& options, int accessLevel) {
    if (!m_data) return;
    m_access = accessLevel;
    const grpcore::Rights r = grpcore::RightsOf(*m_data, accessLevel, options);
    // Fader and text field set the same level, so they share one right and are never usable one
    // without the other.
    for (wxWindow* w : {static_cast<wxWindow*>(m_fader), static_cast<wxWindow*>(m_field->text)})
        Apply(r.level, w);
    Apply(r.mute, m_mute);
    Apply(r.name, m_name);
    Apply(r.recall, m_recall);
    // Sync does not depend on the rights: it stays shown and enabled at any access level.
    m_sync->Show(true);
    m_sync->Enable(true);
}

// ---------------------------------------------------------------- group page

GrpCtrlGroupPanel::GrpCtrlGroupPanel(wxWindow* parent, CDeviceNode*, GrpCtrlDeviceData* data, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_data(data) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    Paint(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* caption = new wxStaticText(this, kStaticId, "Control assigned to groups:");
    caption->SetForegroundColour(GroupControlEnv().Foreground());
    top->Add(caption, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    wxBoxSizer* columns[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
    row->Add(columns[0], 0, wxALL, 2);
    row->Add(5, 5);
    row->Add(columns[1], 0, wxALL, 2);
    // Box k stands for group k + 1 and has the id ID_FIRST_BOX + k. Boxes 0 to 15 go into the left
    // column and 16 to 31 into the right one, so "Group 17" (k = 16) heads the second column.
    for (int k = 0; k < kGroups; ++k) {
        m_boxes[k] = new wxCheckBox(this, ID_FIRST_BOX + k, wxString::Format("Group %d", k + 1));
        m_boxes[k]->SetForegroundColour(GroupControlEnv().Foreground());
        columns[k / 16]->Add(m_boxes[k], 0, wxALL, 2);
        m_boxes[k]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCheck(); });
    }
    UpdatePanel();
}

void GrpCtrlGroupPanel::UpdatePanel() {
    if (!m_data) return;
    // Exactly 1 ticks a box; any other stored value leaves it empty.
    for (int k = 0; k < kGroups; ++k) m_boxes[k]->SetValue(m_data->members[k] == 1);
    ApplyAccess(PanelEnv().Options(), m_data->GetAccessLevel());
    Refresh();
}

void GrpCtrlGroupPanel::UpdateParameter(int, int, int, int) { UpdatePanel(); }

void GrpCtrlGroupPanel::OnCheck() {
    if (!m_data) return;
    // All 32 boxes are read, not just the clicked one, because SetAssignments takes the complete
    // set.
    bool ticked[kGroups];
    for (int k = 0; k < kGroups; ++k) ticked[k] = m_boxes[k]->GetValue();
    grpcore::SetAssignments(*m_data, ticked);
}

void GrpCtrlGroupPanel::ApplyAccess(const COptions& options, int accessLevel) {
    if (!m_data) return;
    // One right covers the whole page, so the boxes are hidden or greyed together.
    const grpcore::Access a = grpcore::RightsOf(*m_data, accessLevel, options).groups;
    for (wxCheckBox* b : m_boxes) Apply(a, b);
}

// ---------------------------------------------------------------- panel

namespace {

// The group page's best size, measured where it was first made in the process, by whether its
// boxes are shown: its 32 native boxes are most of what a window's opening costs, so a later
// window takes its room from here and makes the page only as it is first shown. A change of
// theme forgets them.
std::map<bool, wxSize>& MeasuredGroupPages() {
    static std::map<bool, wxSize> sizes;
    // The comma expression registers the handler and yields true. As the initialiser of a static
    // it runs once, at the first call, however often sizes are asked for.
    static const bool watched = (zwxtheme::OnChange([] { sizes.clear(); }), true);
    (void)watched;
    return sizes;
}

}  // namespace

GrpCtrlPanel::GrpCtrlPanel(wxWindow* parent, CDeviceNode* node, GrpCtrlDeviceData* data, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_data(data) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    Paint(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Plain tabs: no close buttons, nothing to move or split.
    m_book = new wxAuiNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxSize(180, 350), wxAUI_NB_TOP);
    m_level = new GrpCtrlLevelPanel(m_book, node, data);
    m_book->AddPage(m_level, "Control");
    m_groupHolder = new wxPanel(m_book, wxID_ANY);
    Paint(m_groupHolder);
    m_groupHolder->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_book->AddPage(m_groupHolder, "Group Assign");
    // Without data the boxes count as shown, since the group page then applies no rights and hides
    // none of them.
    const bool boxesShown =
        !m_data || grpcore::RightsOf(*m_data, m_data->GetAccessLevel(), PanelEnv().Options()).groups.shown;
    // At most two sizes are kept, for boxes shown and hidden. The first window of either kind has
    // to build its page at once to be measured; later ones find the size here and leave m_groups
    // null for now.
    auto measured = MeasuredGroupPages().find(boxesShown);
    if (measured == MeasuredGroupPages().end()) {
        MakeGroupPage();
        measured = MeasuredGroupPages().emplace(boxesShown, m_groups->GetBestSize()).first;
    }
    m_book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
        // Skipping lets other handlers of the page change run as well.
        e.Skip();
        // The tab's page is the holder, not the group page, so the comparison also works while
        // m_groups is still null.
        if (m_book->GetCurrentPage() == m_groupHolder) MakeGroupPage();
    });
    // Made while the program waits once the window is on screen, not in its opening: a click on
    // the tab then only shows it.
    if (!m_groups) {
        m_level->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            // Without Skip the level page's own paint handler, bound earlier, would not run and
            // the page would stay undrawn.
            e.Skip();
            if (m_groupAfterPaint) return;
            // Paints come many times, but the page is asked for once. CallAfter moves the work out
            // of the paint handler into the event loop, where creating windows is allowed.
            m_groupAfterPaint = true;
            CallAfter([this] { MakeGroupPage(); });
        });
    }
    // Wide and tall enough for either page inside the book's tabs and border. The border is measured
    // (AddPage sized the pages to the book): a page even 2 px narrower than its best hands GTK check
    // boxes below their minimum width.
    const wxSize best = m_level->GetBestSize();
    const wxSize best2 = measured->second;
    const wxSize page = m_level->GetSize();
    // What the book needs around a page. A book of 180 x 350 with a page of 172 x 318 gives 8 x
    // 32, so a best page width of 190 asks for a book 198 wide. If the page has no size yet, only
    // the tab strip's height is counted.
    const wxSize around = page.x > 0 && page.y > 0 ? m_book->GetSize() - page : wxSize(0, m_book->GetTabCtrlHeight());
    m_book->SetMinSize(wxSize(std::max(180, std::max(best.x, best2.x) + around.x),
                              std::max(best.y, best2.y) + std::max(around.y, m_book->GetTabCtrlHeight() + 4)));
    top->Add(m_book, 1, wxEXPAND);
    zwxaccess::DescribeTabs(m_book);
    if (m_data) ApplyAccess(PanelEnv().Options(), m_data->GetAccessLevel());
}

void GrpCtrlPanel::MakeGroupPage() {
    // May be called repeatedly: from the constructor, the tab change, the delayed call and
    // GetGroupPage, whichever is first. The new page reads the current data as it is made, so
    // changes that came before it existed are not lost.
    if (m_groups) return;
    m_groups = new GrpCtrlGroupPanel(m_groupHolder, m_node, m_data);
    m_groupHolder->GetSizer()->Add(m_groups, 1, wxEXPAND);
    m_groupHolder->Layout();
}

GrpCtrlGroupPanel* GrpCtrlPanel::GetGroupPage() {
    MakeGroupPage();
    return m_groups;
}

void GrpCtrlPanel::UpdatePanel() {
    m_level->UpdatePanel();
    // A page not yet made needs no update, as it reads the data when it is created.
    if (m_groups) m_groups->UpdatePanel();
    if (m_data) ApplyAccess(PanelEnv().Options(), m_data->GetAccessLevel());
    if (m_node) m_node->UpdateTreeLabel(wxString());
}

void GrpCtrlPanel::UpdateParameter(int id, int a, int b, int c) {
    m_level->UpdateParameter(id, a, b, c);
    if (m_groups) m_groups->UpdateParameter(id, a, b, c);
    if (m_node) m_node->UpdateTreeLabel(wxString());
}

void GrpCtrlPanel::ApplyAccess(const COptions& options, int accessLevel) {
    m_level->ApplyAccess(options, accessLevel);
    if (m_groups) m_groups->ApplyAccess(options, accessLevel);
}

// ---------------------------------------------------------------- frame

GrpCtrlFrame::GrpCtrlFrame(DesktopArea* area, CDeviceNode& node, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : m_node(&node) {
    node.MarkFrameOpen(true);
    // Without a saved position the frame opens at the given place, else at the desktop's top
    // left corner, and keeps that as its position.
    if (node.GetPanelX() == -1 && node.GetPanelY() == -1) {
        // Having no position is recognised by both coordinates being -1; one of them alone still
        // counts as a saved place. The position is stored before CreateForNode, which is given the
        // node and not the point.
        const wxPoint at = pos == wxDefaultPosition ? wxPoint(0, 0) : pos;
        node.SetPanelPosition(at.x, at.y);
    }
    const FrameLayout layout{FrameKind::GrpCtrl, id, size.x, size.y, false};
    CreateForNode(area, node, layout, node.GetIdText() + ":" + node.GetTypeName());
    ApplyColours();
    wxPanel* content = GetContent();
    Paint(content);
    auto* top = new wxBoxSizer(wxVERTICAL);
    content->SetSizer(top);
    // Null when the node has no data or data of another type. The pages accept that and show
    // controls without a device behind them.
    m_panel = new GrpCtrlPanel(content, &node, dynamic_cast<GrpCtrlDeviceData*>(node.GetData()));
    m_panel->InitDialog();
    top->Add(m_panel, 0, wxEXPAND | wxALL, 2);
    // The content gets the layout's minimum size, which includes the minimum the panel set for its
    // notebook, so either page fits.
    SetContentSize(top->GetMinSize());
    OnMoved();
}

void GrpCtrlFrame::DoMoveWindow(int x, int y, int width, int height) {
    DeviceChildFrame::DoMoveWindow(x, y, width, height);
    // Moves made while the frame is still being built find m_panel null and are not recorded. The
    // constructor calls OnMoved itself once everything has its size.
    if (m_panel) OnMoved();
}

GrpCtrlFrame::~GrpCtrlFrame() { ReleaseDeviceFrame(m_node); }

void GrpCtrlFrame::ApplyColours() {
    Paint(this);
    Refresh();
}

void GrpCtrlFrame::RefreshPanel() { m_panel->UpdatePanel(); }

void GrpCtrlFrame::UpdateParameter(int id, int a, int b, int c) { m_panel->UpdateParameter(id, a, b, c); }

void GrpCtrlFrame::OnCloseWindow(wxCloseEvent& event) {
    // The position is recorded before the base class handles the closing, while the frame is
    // certainly still there.
    OnMoved();
    DeviceChildFrame::OnCloseWindow(event);
}
