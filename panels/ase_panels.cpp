// SPDX-License-Identifier: MIT
#include "panels/ase_panels.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/gbsizer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/odcombo.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include "model/blocks/access.h"
#include "model/blocks/scene.h"
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "panels/blockmenu.h"
#include "panels/core/panel_env.h"
#include "panels/row_table.h"
#include "panels/rowlook.h"
#include "widgets/access.h"
#include "widgets/drawn_captions.h"
#include "widgets/drawn_faces.h"
#include "widgets/fonts.h"
#include "widgets/name_field.h"
#include "widgets/wheel_step.h"
#include "widgets/zwxbutton.h"
#include "widgets/own_look.h"
#include "widgets/zwxlist.h"
#include "widgets/zwxvaluefield.h"

// Command events climb to the parents until one handles them. A row reports with
// EVT_SINGLE_SCENE_CHANGED, a program with EVT_SCENE_CHANGED; AsePanel catches the latter,
// refreshes itself and reports EVT_ASE_CHANGED in its place.
wxDEFINE_EVENT(EVT_ASE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_SCENE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_SINGLE_SCENE_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(SingleScenePanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ScenePanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(AsePanel, wxPanel);

using panelcore::SceneRow;

namespace {

// Shared by the made controls and the painted rows, so that a row looks the same before and after
// the editor lands on it.
const wxColour kInk(0, 0, 140);
const wxColour kGreyInk(200, 200, 200);
const wxColour kPaper(211, 240, 254);

// The change event with its keyword, processed at once so that it climbs to the parents.
void SendKeyword(wxWindow* from, wxEventType type, const wxString& keyword, int number) {
    // The string says what changed and the int carries the entry's row, or 0 from the program and
    // manager panels. The event can live on the stack because the call returns only after the
    // handlers have run.
    wxCommandEvent ev(type, from->GetId());
    ev.SetEventObject(from);
    ev.SetString(keyword);
    ev.SetInt(number);
    from->ProcessWindowEvent(ev);
}

// Made at a size of their own (the sizer gives them theirs): a list made at the default size
// measures itself at once, and again once its font is set; a generic list measures itself
// with a native one made for it.
template <class List>
List* MakeList(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items);
template <>
zwxComboBox* MakeList<zwxComboBox>(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items) {
    return new zwxComboBox(parent, id, wxDefaultPosition, size, items);
}
// The entry rows' lists: drawn by wx's generic code, their item list made only when
// opened; a native list per entry made a page of many rows slow to show and heavy to keep.
template <>
wxOwnerDrawnComboBox* MakeList<wxOwnerDrawnComboBox>(wxWindow* parent, wxWindowID id, const wxSize& size,
                                                     const wxArrayString& items) {
    return new wxOwnerDrawnComboBox(parent, id, wxString(), wxDefaultPosition, size, items, wxCB_READONLY);
}

// A read-only list in the field colours, at least `width` wide and never narrower than the
// longest of `items` needs.
template <class List = zwxComboBox>
List* ListBox(wxWindow* parent, wxWindowID id, int width, const wxArrayString& items) {
    List* c = MakeList<List>(parent, id, wxSize(width, 20), items);
    c->SetFont(PanelFieldFont());
    c->SetForegroundColour(kInk);
    c->SetBackgroundColour(kPaper);
    // Measured after the font is set, since the best size depends on it; -1 leaves the height
    // open.
    c->SetMinSize(wxSize(std::max(width, c->GetBestSize().x), -1));
    return c;
}

// Shown and editable of one access record, as the panels decide it.
std::pair<bool, bool> Access(const CGlobalInfo& info, int32_t level) {
    // PanelEnv supplies the options, so level counts only while advanced mode is off.
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, PanelEnv().Options(), level, &info);
    return {shown, editable};
}

void ShowEnable(wxWindow* w, const CGlobalInfo& info, int32_t level) {
    const auto [shown, editable] = Access(info, level);
    w->Show(shown);
    // A hidden control keeps its old enabled state.
    if (shown) w->Enable(editable);
}

// A position outside the items clears the selection: with four items, 4 and -1 both show nothing.
void Select(wxItemContainerImmutable* c, int position) {
    c->SetSelection(position >= 0 && position < int(c->GetCount()) ? position : wxNOT_FOUND);
}

// The column titles over a program's rows: one window that draws them and scrolls with the rows.
class Heads : public ShownOnly {
public:
    // Takes its parent's colour once, here, so the parent must be coloured first. ScenePanel gives
    // each title a sizer cell once the columns are known.
    explicit Heads(wxWindow* parent) : ShownOnly(parent, wxID_ANY) {
        SetBackgroundColour(parent->GetBackgroundColour());
        titles.PaintWithOwner();
    }
    DrawnCaptions titles{this};
};

}  // namespace

// ================================================================ one entry

SingleScenePanel::SingleScenePanel(wxWindow* parent, wxWindowID id, CSingleScene* entry, CDeviceNode* node,
                                   int32_t access, int32_t program, int32_t row, int32_t outputs, const wxPoint& pos,
                                   const wxSize& size, long style)
    : m_program(program), m_index(row) {
    // Node, access and row must be in place before CreateControls, which reads the outputs from
    // m_row. A null node gives type -1. Edits go through the row into the entry itself, so the
    // entry must outlive its use here.
    Keep(node, access);
    m_row = std::make_unique<SceneRow>(*entry, node ? node->GetType() : -1, outputs);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    CreateControls();
}

// Moves this one set of controls to another entry. Pending text is committed first, because Commit
// and SendEntry work on whatever m_row and m_index name at that moment; after the switch it would
// land in the wrong entry.
void SingleScenePanel::ShowEntry(CSingleScene* entry, int32_t row) {
    // What the user typed belongs to the entry shown as it was typed.
    for (auto [f, id] : {std::pair{m_hour, int(ID_HOUR)}, {m_minute, int(ID_MINUTE)}, {m_value, int(ID_VALUE)}})
        if (f->state.FocusLost() == panelcore::ValueField::Action::Commit) Commit(id);
    m_index = row;
    // The new row is complete before the old one is freed, so the outputs can still be read from
    // it.
    m_row = std::make_unique<SceneRow>(*entry, m_node ? m_node->GetType() : -1, m_row->Outputs());
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

// Acts on the press that brought the editor to a row, so one click both reaches a control and uses
// it. The press goes by position to the visible child under it; on the number label, a disabled
// control or a gap it does nothing.
RowTable::Held SingleScenePanel::StartingClick(wxMouseEvent& e) {
    wxWindow* target = nullptr;
    for (wxWindow* c : GetChildren())
        if (c->IsShown() && c->GetRect().Contains(e.GetPosition())) target = c;
    if (!target || !target->IsEnabled() || target == m_label) return {};
    if (target == m_enable) {
        m_enable->SetFocus();
        // SetValue sends no checkbox event, so SetEnable is called by hand to store and send the
        // change.
        m_enable->SetValue(!m_enable->GetValue());
        SetEnable(m_enable->GetValue());
        return {};
    }
    for (wxOwnerDrawnComboBox* list : {m_day, m_channel, m_parameter})
        if (target == list) {
            RowTable::Open(list);
            return {};
        }
    // A value field (the program's own drawn control): the press as if it had gone to it.
    return RowTable::Pass(e, target);
}

// What every drawn row of a list shares, kept by the row that lays them out: the picture of its
// frames, boxes and buttons in each look, and the size of each text drawn. GTK's
// buttons and text measures cost far more than copying a picture.
struct SingleScenePanel::Look {
    wxColour back;
    // One picture for each key that DrawEntry builds from three bits, hence eight places.
    wxBitmap frames[8];
    // Index 0 holds sizes in the number label's font, index 1 those in the fields' font.
    std::map<wxString, wxSize> extents[2];
};

// Defined here, where Look is a complete type, as the unique_ptr to it requires.
SingleScenePanel::~SingleScenePanel() = default;

// Paints any entry's row at the places where this panel's own controls lie, without touching the
// entry this panel edits. The frame picture goes down first and the texts over it. The dc's origin
// must be the row's top left corner. live is false when the entry may not be edited or its table
// is disabled.
void SingleScenePanel::DrawEntry(wxDC& dc, wxWindow& on, const SceneRow& row, int index, bool live) const {
    const SingleScenePanel& m = *this;
    const bool checked = row.enable == 1;
    const bool choice = live && row.ParameterChoiceEnabled();
    // A switched-off entry's texts are grey; its fields still take its edits, so they are drawn
    // as the fields they are.
    const wxColour ink = live && checked ? kInk : kGreyInk;

    if (!m.m_look) m.m_look = std::make_unique<Look>();
    Look& look = *m.m_look;
    // A new background makes the cached pictures wrong, so everything is dropped. The first call
    // comes through here as well, since a new Look has no valid colour yet.
    if (look.back != on.GetBackgroundColour()) {
        look = Look();
        look.back = on.GetBackgroundColour();
    }
    // Checked and live without a parameter choice gives 1 + 2 = 3. A choice needs live, so 4 and 5
    // do not occur.
    const int key = (checked ? 1 : 0) | (live ? 2 : 0) | (choice ? 4 : 0);
    wxBitmap& frames = look.frames[key];
    if (!frames.IsOk()) {
        frames.Create(m.GetSize());
        // A bitmap must not be drawn while it is selected into a memory dc; the end of this block
        // releases it before DrawBitmap.
        wxMemoryDC mdc(frames);
        mdc.SetBackground(wxBrush(look.back));
        mdc.Clear();
        DrawFrames(mdc, on, live, checked, choice);
    }
    dc.DrawBitmap(frames, 0, 0);

    // A text as GTK's label would place it in `area`.
    auto label = [&dc, &look](int font, const wxString& text, const wxRect& area, int align) {
        if (text.empty()) return;
        // The size is measured in the dc's current font, so the index passed in must match the
        // font set before the call.
        auto known = look.extents[font].find(text);
        if (known == look.extents[font].end()) known = look.extents[font].emplace(text, dc.GetTextExtent(text)).first;
        const wxSize size = known->second;
        // GetRight is the last pixel inside: an area from 0 to 14 and a text 6 wide give x = 8.
        const int x = align & wxALIGN_RIGHT ? area.GetRight() - size.x : area.x;
        // Centred in height: top 0, bottom 19 and a text 14 high give (0 + 19 + 1 - 14) / 2 = 3.
        dc.DrawText(text, x, (area.GetTop() + area.GetBottom() + 1 - size.y) / 2);
    };
    dc.SetFont(m.m_label->GetFont());
    dc.SetTextForeground(on.GetForegroundColour());
    label(0, wxString::Format("%d", index + 1), m.m_label->GetRect(), wxALIGN_RIGHT);

    dc.SetFont(m.m_day->GetFont());
    // The field's text ends where GTK's padding inside a field (8 pixels, the GTK 3
    // default) begins.
    const int margin = 8;
    auto cell = [&](const Field* f, const wxString& text) {
        dc.SetTextForeground(ink);
        label(1, text, rowlook::TextRect(f->text).Deflate(margin, 1), wxALIGN_RIGHT);
    };
    auto list = [&](wxOwnerDrawnComboBox* model, const wxString& text, bool enabled) {
        wxRect area = model->GetTextRect();
        // GetTextRect counts from the list's own corner; the offset brings it into the row.
        area.Offset(model->GetPosition());
        // A margin of -1 means unknown and must not pull the text to the left.
        area.x += std::max(0, model->GetMargins().x);
        dc.SetTextForeground(enabled ? ink : kGreyInk);
        label(1, text, area, wxALIGN_LEFT);
    };
    const int position = row.ChannelPosition();
    // A value outside its table is drawn as empty text, matching the made list, where Select
    // clears the selection.
    list(m.m_day, row.day >= 0 && row.day < 8 ? panelcore::SceneDayItem(row.day) : wxString(), live);
    cell(m.m_hour, wxString::Format("%2d", int(row.hour)));
    cell(m.m_minute, wxString::Format("%2d", int(row.minute)));
    list(m.m_channel,
         position >= 0 && position < panelcore::SceneChannelCount(row.Outputs())
             ? panelcore::SceneChannelItem(row.Outputs(), position) : wxString(),
         live);
    list(m.m_parameter,
         row.parameter >= 0 && row.parameter < panelcore::SceneParameterCount(row.channel)
             ? panelcore::SceneParameterItem(row.parameter) : wxString(),
         choice);
    cell(m.m_value, row.ValueText());
}

// Draws what rows of the same look have in common, so that the result can be kept in Look.
// Numbers, day names and values are left to DrawEntry. The places come from this panel's own
// controls, which must have been laid out.
void SingleScenePanel::DrawFrames(wxDC& dc, wxWindow& on, bool live, bool checked, bool choice) const {
    const SingleScenePanel& m = *this;
    auto rect = [&m](int id) { return m.FindWindow(id)->GetRect(); };
    wxWindow* self = &on;
    zwxfaces::PaintCheckBox(on, dc, rect(ID_ENABLE), on.GetBackgroundColour(),
                            (checked ? int(wxCONTROL_CHECKED) : 0) | (live ? 0 : int(wxCONTROL_DISABLED)));

    const wxColour edge = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // A field or a list as the made row shows it: paper and an edge; a list its button.
    auto cell = [&](const Field* f) {
        zwxValueField::Draw(dc, rowlook::TextRect(f->text), wxString(), kPaper, kPaper, true, 0, wxALIGN_RIGHT);
    };
    auto list = [&](wxOwnerDrawnComboBox* model, bool enabled) {
        const wxRect r = model->GetRect();
        dc.SetPen(wxPen(edge));
        dc.SetBrush(wxBrush(kPaper));
        dc.DrawRectangle(r);
        const wxSize button = model->GetButtonSize();
        // Set against the right edge and centred in height: a list from 100 to 169 with a button
        // 20 wide puts it at 170 - 20 = 150.
        wxRendererNative::Get().DrawComboBoxDropButton(
            self, dc, wxRect(r.GetRight() + 1 - button.x, r.y + (r.height - button.y) / 2, button.x, button.y),
            enabled ? 0 : int(wxCONTROL_DISABLED));
    };
    auto arrows = [&](const Field* f) { zwxValueField::DrawArrows(dc, rowlook::ArrowsRect(f->text), kPaper, live); };
    list(m.m_day, live);
    cell(m.m_hour);
    arrows(m.m_hour);
    cell(m.m_minute);
    arrows(m.m_minute);
    list(m.m_channel, live);
    list(m.m_parameter, choice);
    cell(m.m_value);
    arrows(m.m_value);
}

// Makes the controls, sizes them, lays them in one line and only then binds and fills them. The
// order at the end matters: SetSizeHints fits the row to its controls, and ScenePanel takes that
// size for the painted rows; UpdateControls needs all the controls to exist.
void SingleScenePanel::CreateControls() {
    m_label = new wxStaticText(this, wxID_ANY, "1", wxDefaultPosition, wxSize(15, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    m_label->SetBackgroundColour(Back());
    m_label->SetForegroundColour(Fore());
    m_enable = new wxCheckBox(this, ID_ENABLE, wxString());
    // Label and check box together hold the column title "enable".
    const int titleWidth = m_label->GetTextExtent("enable").x + 6;
    // With a titleWidth of 46, a check box 20 wide leaves 46 - 20 - 3 = 23, which wins over 15 and
    // over a narrower number.
    m_label->SetMinSize(wxSize(std::max({15, m_label->GetTextExtent("16").x + 2, titleWidth - m_enable->GetBestSize().x - 3}), -1));
    wxArrayString days, channels, parameters;
    for (int d = 0; d < 8; ++d) days.Add(panelcore::SceneDayItem(d));
    const int outputs = m_row->Outputs();
    for (int i = 0; i < panelcore::SceneChannelCount(outputs); ++i) channels.Add(panelcore::SceneChannelItem(outputs, i));
    // Four names go in so that ListBox measures the widest; FillParameters then brings the list to
    // the channel's own count.
    for (int i = 0; i < 4; ++i) parameters.Add(panelcore::SceneParameterItem(i));
    m_day = ListBox<wxOwnerDrawnComboBox>(this, ID_DAY, 50, days);

    auto field = [this](int id, int spinId, int width) {
        // Three calls serve the field: Commit stores typed text, ShowField puts back the row's
        // value, and Step moves it by a signed amount.
        Field* f = AddField(id, spinId, wxSize(width, 20), wxSUNKEN_BORDER | wxTE_RIGHT, 19,
                            {[this, id](bool) { Commit(id); }, [this, id] { ShowField(id); },
                             [this, id](int d) { Step(id, d); }});
        return f;
    };
    m_hour = field(ID_HOUR, ID_HOUR_SPIN, 30);
    m_minute = field(ID_MINUTE, ID_MINUTE_SPIN, 30);
    // Two digits need far less room than a level.
    for (Field* f : {m_hour, m_minute})
        f->text->SetTextMinSize(wxSize(std::max(30, f->text->GetTextExtent("88").x + 20), f->text->GetTextMinSize().y));
    m_channel = ListBox<wxOwnerDrawnComboBox>(this, ID_CHANNEL, 70, channels);
    m_parameter = ListBox<wxOwnerDrawnComboBox>(this, ID_PARAMETER, 70, parameters);
    m_value = field(ID_VALUE, ID_VALUE_SPIN, 58);
    // Read in what they show; a value shown by words (a mute's Off and On) in its steps.
    const std::pair<Field*, panelcore::Range panelcore::SceneRow::*> clock[] = {
        {m_hour, &panelcore::SceneRow::hourLimits}, {m_minute, &panelcore::SceneRow::minuteLimits}};
    // The limits are looked up through a member pointer at each reading, because ShowEntry
    // replaces m_row and a stored range would go stale.
    for (const auto& [f, limits] : clock)
        zwxaccess::Value(f->text, [this, text = f->text, limits = limits] {
            native::AccessValue v;
            v.text = text->GetValue();
            v.value = zwxaccess::ShownNumber(v.text);
            v.minimum = (*m_row.*limits).min;
            v.maximum = (*m_row.*limits).max;
            return v;
        });
    zwxaccess::Value(m_value->text, [this] {
        native::AccessValue v;
        v.text = m_value->text->GetValue();
        const panelcore::Range r = m_row->ValueRange();
        // The texts of the lowest and highest value give the range as the user sees it, not in the
        // row's internal steps.
        std::tie(v.minimum, v.maximum) =
            zwxaccess::ShownRange(panelcore::SceneValueText(r.min, m_row->parameter, m_row->channel),
                                  panelcore::SceneValueText(r.max, m_row->parameter, m_row->channel));
        v.value = zwxaccess::ShownNumber(v.text);
        // Words give no rising pair of numbers; value and range then fall back to the row's own
        // steps.
        if (v.minimum < v.maximum) return v;
        v.value = m_row->value;
        v.minimum = r.min;
        v.maximum = r.max;
        return v;
    });
    // The widest value text of the tables, with the field's own margins.
    m_value->text->SetTextMinSize(wxSize(m_value->text->GetTextExtent("+15.0 dB").x + 18, m_value->text->GetTextMinSize().y));
    // The lists as high as the fields: GTK would give them a native list's height.
    // Space and Enter open them, as they open a native list.
    for (wxOwnerDrawnComboBox* l : {m_day, m_channel, m_parameter}) {
        l->SetMinSize(wxSize(l->GetMinSize().x, m_hour->text->GetMinSize().y));
        l->Bind(wxEVT_KEY_DOWN, [l](wxKeyEvent& e) {
            const int k = e.GetKeyCode();
            // With the popup open or a modifier held, the key goes on to the list's normal
            // handling.
            if (!l->IsPopupShown() && e.GetModifiers() == wxMOD_NONE &&
                (k == WXK_SPACE || k == WXK_RETURN || k == WXK_NUMPAD_ENTER))
                l->Popup();
            else
                e.Skip();
        });
    }

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int gap = 2;
    row->Add(m_label, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    row->Add(m_enable, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    row->Add(m_day, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    for (Field* f : {m_hour, m_minute}) row->Add(f->text, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    row->Add(m_channel, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    row->Add(m_parameter, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    row->Add(m_value->text, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxTOP | wxBOTTOM, 1);
    SetSizer(outer);

    m_enable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { SetEnable(e.IsChecked()); });
    m_day->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { SetDay(m_day->GetSelection()); });
    m_channel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { SetChannel(m_channel->GetSelection()); });
    m_parameter->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { SetParameter(m_parameter->GetSelection()); });
    // Each list reads its entry and tells a reader of another chosen.
    for (wxOwnerDrawnComboBox* l : {m_day, m_channel, m_parameter}) {
        zwxaccess::DescribeList(l);
        l->Bind(wxEVT_COMBOBOX, [l](wxCommandEvent& e) {
            // Handlers bound later run first, so without Skip the choice would never reach SetDay,
            // SetChannel or SetParameter.
            e.Skip();
            native::AccessChanged(l);
        });
    }

    GetSizer()->SetSizeHints(this);
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

// An item's text depends only on its index, so an equal count means an equal list and no refill.
// The selection is set either way, since Clear loses it and the entry may have changed.
void SingleScenePanel::FillParameters() {
    const int count = panelcore::SceneParameterCount(m_row->channel);
    if (int(m_parameter->GetCount()) != count) {
        m_parameter->Clear();
        for (int i = 0; i < count; ++i) m_parameter->Append(panelcore::SceneParameterItem(i));
    }
    Select(m_parameter, m_row->parameter);
}

// Only 1 counts as enabled, as in DrawEntry; m_inked remembers the ink applied last.
void SingleScenePanel::Inked() {
    // Restyling a native control is slow: only when the look changes.
    const int look = m_row->enable == 1 ? 1 : 0;
    if (look == m_inked) return;
    m_inked = look;
    const wxColour ink = look ? kInk : kGreyInk;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_day, m_channel, m_parameter, m_hour->text, m_minute->text,
                                                        m_value->text})
        w->SetForegroundColour(ink);
}

// Any id other than hour or minute means the value field. The formats match those in DrawEntry, so
// 7 reads " 7" both painted and edited.
void SingleScenePanel::ShowField(int id) {
    if (id == ID_HOUR) ShowText(*m_hour, wxString::Format("%2d", int(m_row->hour)));
    else if (id == ID_MINUTE) ShowText(*m_minute, wxString::Format("%2d", int(m_row->minute)));
    else ShowText(*m_value, m_row->ValueText());
}

// Brings the controls in line with the entry. The row is refreshed first, as all that follows
// reads from it. SetValue on the check box and SetSelection on the lists raise no events, so
// showing an entry does not count as changing it.
void SingleScenePanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_row->Refresh();
    Inked();
    m_label->SetLabel(wxString::Format("%d", int(m_index) + 1));
    // Read by its program, the entry's number and its column's title: each program's table shows
    // an entry's controls.
    const wxString entry = wxString::Format("SPLM Program %d Entry %d ", int(m_program) + 1, int(m_index) + 1);
    auto text = [](Field* f) -> wxWindow* { return f ? f->text : nullptr; };
    const std::pair<wxWindow*, const char*> named[] = {
        {m_enable, "enable"}, {m_day, "day"}, {text(m_hour), "hour"}, {text(m_minute), "min"},
        {m_channel, "channel"}, {m_parameter, "param"}, {text(m_value), "value"}};
    // Yields names such as "SPLM Program 1 Entry 3 hour".
    for (const auto& [control, title] : named)
        if (control) zwxaccess::Name(control, entry + title);
    m_enable->SetValue(m_row->enable == 1);
    Select(m_day, m_row->day);
    ShowField(ID_HOUR);
    ShowField(ID_MINUTE);
    Select(m_channel, m_row->ChannelPosition());
    FillParameters();
    ShowField(ID_VALUE);
    for (wxWindow* l : std::initializer_list<wxWindow*>{m_day, m_channel, m_parameter}) native::AccessChanged(l);
    Refresh();
}

// A row decides just about its parameter list; whether the entry as a whole is shown or editable
// is up to ScenePanel. It runs again after a channel or scene number is chosen, as the answer
// comes from the row's present values.
void SingleScenePanel::ApplyAccessRights(const COptions&, int32_t) {
    m_parameter->Enable(m_row->ParameterChoiceEnabled());
}

// The entry is addressed by program and row, so m_row must already hold the new value and m_index
// must still belong to it.
void SingleScenePanel::SendEntry() { panelcore::SendSceneEntry(m_node, m_program, m_index); }

void SingleScenePanel::SendChange(const wxString& keyword) {
    SendKeyword(this, EVT_SINGLE_SCENE_CHANGED, keyword, m_index);
}

// The common end of a change: the setters write to m_row first, then this sends the entry to the
// device and informs the parents.
void SingleScenePanel::EntryChanged(const wxString& keyword) {
    SendEntry();
    SendChange(keyword);
}

void SingleScenePanel::SetEnable(bool on) {
    m_row->SetEnable(on);
    EntryChanged("ENABLE");
    // Enabling changes the ink of all the fields, hence the full update.
    UpdateControls();
}

void SingleScenePanel::SetDay(int32_t v) {
    m_row->SetDay(v);
    EntryChanged("DAY");
}

// Commit and Step clamp v before they come here.
void SingleScenePanel::SetHour(int32_t v) {
    m_row->SetHour(v);
    EntryChanged("HOUR");
}

void SingleScenePanel::SetMinute(int32_t v) {
    m_row->SetMinute(v);
    EntryChanged("MIN");
}

void SingleScenePanel::SetEntryValue(int32_t v) {
    m_row->SetValue(v);
    EntryChanged("VAL");
    UpdateControls();
}

// position is the place in the list; ChannelPosition maps back from the stored channel. Another
// channel can bring other parameters, another reading of the value and another answer on whether
// the parameter may be chosen, so these are redone before the event goes out. A position of -1
// redoes none of them.
void SingleScenePanel::SetChannel(int position) {
    m_row->SetChannel(position);
    if (position >= 0) {
        FillParameters();
        ShowField(ID_VALUE);
        ApplyAccessRights(PanelEnv().Options(), m_access);
    }
    EntryChanged("CHAN");
}

void SingleScenePanel::SetParameter(int position) {
    m_row->SetParameter(position);
    // The value's text depends on the parameter, so the field is rewritten once the new parameter
    // is stored.
    if (position >= panelcore::kSceneMute && position <= panelcore::kSceneNumber) {
        ShowField(ID_VALUE);
        if (position == panelcore::kSceneNumber) ApplyAccessRights(PanelEnv().Options(), m_access);
    }
    EntryChanged("PAR");
}

// Copies the source into the edited entry and sends it, without a keyword event or a redraw.
void SingleScenePanel::SetEntry(const CSingleScene& src) {
    m_row->CopyFrom(src);
    SendEntry();
}

// Takes typed text into the entry. Text that does not parse changes nothing. Either way ShowField
// rewrites the field at the end: rejected text gives way to the stored value, and an hour accepted
// as "7" becomes " 7".
void SingleScenePanel::Commit(int id) {
    int32_t v = 0;
    const Field& f = id == ID_HOUR ? *m_hour : id == ID_MINUTE ? *m_minute : *m_value;
    const wxString text = f.text->GetValue();
    if (id == ID_VALUE) {
        // What a text means depends on the parameter and the channel, so both go into the parse.
        if (panelcore::ParseSceneValue(text, m_row->parameter, m_row->channel, v)) SetEntryValue(m_row->ClampValue(v));
    } else if (panelcore::ParseSceneTime(text, v)) {
        if (id == ID_HOUR) SetHour(m_row->ClampHour(v));
        else SetMinute(m_row->ClampMinute(v));
    }
    ShowField(id);
}

// Adds the signed step and clamps the sum, so a step past a limit stays on the limit.
void SingleScenePanel::Step(int id, int direction) {
    if (id == ID_HOUR) SetHour(m_row->ClampHour(m_row->hour + direction));
    else if (id == ID_MINUTE) SetMinute(m_row->ClampMinute(m_row->minute + direction));
    else SetEntryValue(m_row->ClampValue(m_row->value + direction));
    ShowField(id);
}

// ================================================================ one program

ScenePanel::ScenePanel(wxWindow* parent, wxWindowID id, CScene* scene, CDeviceNode* node, int32_t access,
                       int32_t outputs, const wxPoint& pos, const wxSize& size, long style,
                       const SingleScenePanel* model)
    : m_scene(scene), m_outputs(outputs) {
    // Without a model this program makes its own first editor and lays out its rows by it. A model
    // from another program is only read, but it must live as long as this panel paints.
    Keep(node, access);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    CreateControls(model);
}

// Builds the name field over a scrolled list. The list has no controls per entry: m_drawn holds a
// SceneRow for each, RowTable calls paint to draw them through m_layout, and one SingleScenePanel
// moves to the row being edited. The titles follow the table, since their widths are read from a
// laid-out row.
void ScenePanel::CreateControls(const SingleScenePanel* model) {
    m_heading.SetFont(ZwxFont(9, wxString(), wxFONTWEIGHT_BOLD));
    m_name = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxSUNKEN_BORDER | wxTE_PROCESS_ENTER);
    m_name->SetMaxLength(CBaseName::kChars);
    KeepDeviceCharacters(m_name);
    m_name->SetFont(PanelFieldFont());
    m_name->SetForegroundColour(kInk);
    m_name->SetBackgroundColour(kPaper);

    m_entries = new wxScrolledWindow(this, ID_ENTRIES, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER | wxALWAYS_SHOW_SB);
    // Scroll units of one pixel; ScrollByLinesOnWheel below gives the wheel the height of a row.
    m_entries->SetScrollRate(1, 1);
    m_entries->SetMinSize(wxSize(430, 190));
    // Coloured before Heads is made, which copies the background.
    m_entries->SetBackgroundColour(Back());
    m_entries->SetForegroundColour(Fore());
    auto* list = new wxBoxSizer(wxVERTICAL);
    auto* header = new Heads(m_entries);
    list->Add(header, 0, wxTOP, 2);
    // m_drawn and m_editable are filled before the table exists, because its calls index them by
    // row.
    for (CSingleScene& entry : m_scene->entries)
        m_drawn.push_back(std::make_unique<SceneRow>(entry, m_node ? m_node->GetType() : -1, m_outputs));
    m_editable.assign(CScene::kEntries, true);
    // Without a model the table's editor is made at once, over the first row: it gives the titles
    // their columns and every table's rows their size and the places they draw their controls at.
    auto make = [this](RowTable* table, int row) -> wxWindow* {
        auto* editor = new SingleScenePanel(table, wxID_ANY, &m_scene->entries[row], m_node, m_access,
                                            m_scene->program.value, row, m_outputs);
        // Laid out at once, because the title columns and DrawEntry read the children's positions.
        editor->GetSizer()->Layout();
        editor->Enable(m_editable[size_t(row)]);
        return editor;
    };
    // Still null for a program without a model; it is set below from the first editor, before
    // painting needs it.
    m_layout = model;
    RowTable::Calls calls;
    calls.paint = [this](wxDC& dc, int row) {
        SceneRow& values = *m_drawn[size_t(row)];
        // The editor changes the entry through a SceneRow of its own, so this one is reread before
        // each painting.
        values.Refresh();
        // IsEnabled also asks the parents, so disabling the whole panel turns its painted rows
        // grey.
        m_layout->DrawEntry(dc, *m_table, values, row, m_editable[size_t(row)] && m_table->IsEnabled());
    };
    calls.make = make;
    calls.show = [this](int row) {
        auto* editor = static_cast<SingleScenePanel*>(m_table->Editor());
        // ShowEntry comes first, since it may still commit text to the row being left; the
        // editor's enabled state then follows the new row.
        editor->ShowEntry(&m_scene->entries[row], row);
        editor->Enable(m_editable[size_t(row)]);
    };
    calls.start = [this](wxMouseEvent& e) { return static_cast<SingleScenePanel*>(m_table->Editor())->StartingClick(e); };
    // A model already has the size of a row; without one the size stays open until the first
    // editor exists.
    m_table = new RowTable(m_entries, wxID_ANY, CScene::kEntries, model ? model->GetSize() : wxSize(), calls);
    m_table->SetBackgroundColour(Back());
    m_table->SetForegroundColour(Fore());
    // EditRow makes the editor over row 0. From then on it serves as the layout even while it
    // stands over another row, because DrawEntry takes places and fonts from it and no values.
    if (!model) model = m_layout = static_cast<SingleScenePanel*>(m_table->EditRow(0));
    list->Add(m_table, 0);
    // Each title over its column of the rows, whatever width GTK gave the controls.
    const SingleScenePanel* first = model;
    const int starts[] = {SingleScenePanel::ID_DAY, SingleScenePanel::ID_HOUR, SingleScenePanel::ID_MINUTE,
                          SingleScenePanel::ID_CHANNEL, SingleScenePanel::ID_PARAMETER, SingleScenePanel::ID_VALUE};
    const char* titles[] = {"enable", "day", "hour", "min", "channel", "param", "value"};
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // Each column runs from the end of the last one to the start of the next control, and the
    // final one to the row's right edge. With day at 50 and hour at 110, "enable" gets 50 and
    // "day" gets 60.
    int from = 0;
    for (size_t c = 0; c < std::size(titles); ++c) {
        int to = first->GetSize().x;
        if (c < 6) to = first->FindWindow(starts[c])->GetPosition().x;
        // The cell is an empty spacer; Track has the title drawn in it.
        wxSizerItem* cell = columns->Add(to - from, header->titles.Extent(titles[c]).y);
        header->titles.Track(cell, titles[c], Fore(), true);
        from = to;
    }
    header->SetSizer(columns);
    header->SetMinSize(columns->GetMinSize());
    m_entries->SetSizer(list);
    m_entries->FitInside();
    m_entries->Layout();
    ScrollByLinesOnWheel(m_entries, model->GetSize().y);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(m_name, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
    Captions().Add(nameRow, "Program Name", Fore(), wxALIGN_CENTRE_VERTICAL);
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The item is kept because UpdateControls changes its text.
    m_title = m_heading.Add(main, "SPLM program", Fore(), wxLEFT | wxRIGHT | wxTOP, 6);
    main->Add(nameRow, 0, wxALL, 6);
    main->Add(m_entries, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    SetSizer(main);

    // Set by typing: UpdateControls and CommitName use ChangeValue, which sends no text event.
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_nameEdited = true; });
    m_name->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CommitName(); });
    m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // The text control must see the focus event itself as well.
        e.Skip();
        // Enter has already cleared the flag, so a name committed that way is not sent again on
        // leaving.
        if (m_nameEdited) CommitName();
    });
    // wxAutoBufferedPaintDC requires this style; OnPaint then clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ScenePanel::OnPaint, this);
    GetSizer()->SetSizeHints(this);
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

// Puts the table's single editor over row i, so the panel returned stands for that row only until
// another is edited.
SingleScenePanel* ScenePanel::Row(int i) const { return static_cast<SingleScenePanel*>(m_table->EditRow(i)); }

int ScenePanel::EditedRow() const { return m_table->EditedRow(); }

// The editor may be missing, as a table given a model makes none before a row is edited. Painted
// rows need just a Refresh, since paint rereads their values.
void ScenePanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    const wxString title = wxString::Format("SPLM Program %d", int(m_scene->program.value) + 1);
    m_heading.SetText(m_title, title);
    zwxaccess::Name(m_name, title + " Name");
    m_name->ChangeValue(GetSceneName());
    m_nameEdited = false;
    if (auto* editor = static_cast<SingleScenePanel*>(m_table->Editor())) editor->UpdateControls();
    m_table->Refresh();
}

// Works out the rights of each entry and keeps them in m_editable, which paint and the editor
// consult. Hidden rows change the length of the list, hence FitInside at the end.
void ScenePanel::ApplyAccessRights(const COptions&, int32_t) {
    ShowEnable(m_name, m_scene->name.global, m_access);
    for (int i = 0; i < CScene::kEntries; ++i) {
        const auto [shown, editable] = Access(m_scene->entries[i].global, m_access);
        m_editable[size_t(i)] = editable;
        m_table->ShowRow(i, shown);
    }
    // The editor is tested first: without one there is no edited row to index with.
    if (wxWindow* editor = m_table->Editor()) editor->Enable(m_editable[size_t(m_table->EditedRow())]);
    m_table->Refresh();
    m_entries->FitInside();
    Layout();
}

wxString ScenePanel::GetSceneName() const { return m_scene->GetName(); }

void ScenePanel::SetSceneName(const wxString& text) { panelcore::SetSceneName(*m_scene, m_node, text); }

// Copies name and entries into this panel's own scene; the program number stays its own, and the
// entries are sent under it. The short-lived SceneRow writes through to the entry, so each one is
// copied before it is sent.
void ScenePanel::SetScene(const CScene& src) {
    SetSceneName(panelcore::SceneNameText(src.GetName()));
    for (int i = 0; i < CScene::kEntries; ++i) {
        SceneRow row(m_scene->entries[i], m_node ? m_node->GetType() : -1, m_outputs);
        row.CopyFrom(src.entries[i]);
        panelcore::SendSceneEntry(m_node, m_scene->program.value, i);
    }
    m_table->Refresh();
}

void ScenePanel::CommitName() {
    SetSceneName(m_name->GetValue());
    // Shows the name as the scene now holds it, which need not be the text as typed.
    m_name->ChangeValue(GetSceneName());
    m_nameEdited = false;
    // AsePanel answers this event by rebuilding its program list, which carries the names.
    SendChange("NAME");
}

void ScenePanel::SendChange(const wxString& keyword) { SendKeyword(this, EVT_SCENE_CHANGED, keyword, 0); }

// Frame, heading and captions are drawn on the panel and are not windows of their own; the frame
// follows the area of the main sizer.
void ScenePanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(wxRect(GetSizer()->GetPosition(), GetSizer()->GetSize()).Deflate(1), 3);
    m_heading.Paint(dc);
    Captions().Paint(dc);
}

// ================================================================ the manager

namespace {

// Serves the buttons, the context menu and the clipboard commands alike; the load and store
// messages also name the two buttons for screen readers.
const panelcore::BlockMenuTexts kScheduleMenu{"processor splm", "*.spm", "Load SPLM Preset", "Store SPLM Preset",
                                              "Paste SPLM Preset"};

}  // namespace

AsePanel::AsePanel(wxWindow* parent, wxWindowID id, CAse* block, CDeviceNode* node, int32_t access, int32_t outputs,
                   const wxPoint& pos, const wxSize& size, long style)
    : m_block(block), m_outputs(outputs) {
    Keep(node, access);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    CreateControls();
}

// Builds a first line with clock, warning, switch, program list and file buttons, and below it a
// grid with one ScenePanel per program. The handlers are bound after that, and the last calls fill
// in the clock, the values and the access state.
void AsePanel::CreateControls() {
    const wxColour fore = Fore(), back = Back();
    auto text = [&](const wxString& label, const wxSize& size, long style) {
        auto* t = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, size, style);
        t->SetForegroundColour(fore);
        t->SetBackgroundColour(back);
        return t;
    };
    m_clock = text(wxString(), wxSize(160, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    // Wide enough for a sample date, so the box keeps its width as the text changes.
    m_clock->SetMinSize(wxSize(std::max(160, m_clock->GetTextExtent("Wed, 30-09-2026   23:59").x + 8), -1));
    m_warning = text("WARNING! If you disconnect the remote device from PC without locking the system, the SPL "
                     "Manager will be deactivated.",
                     wxSize(255, 50), 0);
    m_warning->SetFont(ZwxFont(9, "Arial"));
    // Wrapped before it is measured, as the height depends on the line breaks.
    m_warning->Wrap(250);
    m_warning->SetMinSize(wxSize(255, std::max(50, m_warning->GetBestSize().y)));

    auto* active = new zwxCheckButton(this, ID_ACTIVE, wxDefaultPosition, ZwxArt::ToggleButton(ZwxArt::WideButton()));
    active->SetButtonFont(PanelFieldFont());
    active->SetColours(wxColour(0, 0, 100), wxColour(0, 0, 0));
    active->SetButtonLabel("ON");
    // Read by what it switches, the caption beside it.
    zwxaccess::Name(active, "SPL Manager");
    m_activeButton = active;
    wxArrayString programs;
    // Names of full length in a wide letter let ListBox size the list; UpdateControls then fills
    // in the real ones.
    for (int p = 0; p < CAse::kScenes; ++p) programs.Add(wxString::Format("%d - ", p + 1) + wxString('W', CBaseName::kChars));
    m_programs = ListBox(this, ID_PROGRAM, 150, programs);
    zwxaccess::Name(m_programs, "SPLM Program");
    const ZwxArt::ButtonLooks tall = ZwxArt::ToggleButton(ZwxArt::TallButton());
    m_load = new zwxButton(this, ID_LOAD, wxDefaultPosition, tall);
    m_store = new zwxButton(this, ID_STORE, wxDefaultPosition, tall);
    for (zwxButton* b : {m_load, m_store}) {
        b->SetButtonFont(PanelFieldFont());
        b->SetColours(wxColour(0, 0, 100), wxColour(0, 0, 0));
    }
    m_load->SetButtonLabel("...");
    m_store->SetButtonLabel("...");
    // Read by what each does, as the file dialog it opens is titled.
    zwxaccess::Name(m_load, kScheduleMenu.loadMessage);
    zwxaccess::Name(m_store, kScheduleMenu.storeMessage);

    auto* grid = new wxGridBagSizer(4, 12);
    // A column whose one item is hidden takes this size, so the items to its right stay in place
    // when the warning disappears.
    grid->SetEmptyCellSize(wxSize(255, 50));
    m_clockBox = new wxBoxSizer(wxVERTICAL);
    Captions().Add(m_clockBox, "Current Device Date/Time:", fore, wxALIGN_CENTRE_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5,
                   150, true);
    m_clockBox->Add(m_clock, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    grid->Add(m_clockBox, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    grid->Add(m_warning, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    auto* manager = new wxBoxSizer(wxHORIZONTAL);
    manager->Add(m_activeButton, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
    m_managerLabel = Captions().Add(manager, "SPL Manager", fore, wxALIGN_CENTRE_VERTICAL);
    grid->Add(manager, wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    grid->Add(m_programs, wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    auto* files = new wxGridBagSizer(2, 6);
    files->SetEmptyCellSize(wxSize(10, 20));
    files->Add(m_load, wxGBPosition(0, 0));
    const wxSize load = Captions().Extent("Load"), store = Captions().Extent("Store");
    // Each caption gets a spacer of its own text size, in which Captions draws it.
    Captions().Track(files->Add(load.x, load.y, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL), "Load", fore);
    files->Add(m_store, wxGBPosition(1, 0));
    Captions().Track(files->Add(store.x, store.y, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL), "Store",
                     fore);
    grid->Add(files, wxGBPosition(0, 4), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    m_firstRow = new wxBoxSizer(wxHORIZONTAL);
    m_firstRow->Add(grid, 0, wxALL, 6);

    auto* editors = new wxGridSizer(2, 2, 4, 4);
    // One row made in all: the first program's first row lays out every other row.
    for (int p = 0; p < CAse::kScenes; ++p) {
        // Program 0 must come first: it makes its own editor, and Row(0) returns that one as the
        // model for the others.
        m_editors[p] = new ScenePanel(this, wxID_ANY, &m_block->scenes[p], m_node, m_access, m_outputs,
                                      wxDefaultPosition, wxSize(400, 200), wxNO_BORDER,
                                      p == 0 ? nullptr : m_editors[0]->Row(0));
        editors->Add(m_editors[p], 1, wxEXPAND);
    }
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(m_firstRow, 0);
    main->Add(editors, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    SetSizer(main);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Any value but 1 counts as off and toggles to 1. SetActive passes the new state to the
        // block and the device, and the line is laid out again because the warning comes or goes.
        m_active = m_active == 1 ? 0 : 1;
        m_activeButton->SetValue(m_active == 1);
        m_warning->Show(m_active == 1);
        SetActive(m_active);
        m_firstRow->Layout();
        SendChange("ACTIVE");
    }, ID_ACTIVE);
    m_programs->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        SelectProgram(m_programs->GetSelection());
        SendChange("SCENECHOOSE");
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadFromFile(); }, ID_LOAD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StoreToFile(); }, ID_STORE);
    // Not skipped, so outer windows see EVT_ASE_CHANGED with SCENEMODIF in place of the program's
    // event. The program list repeats the names, so it has to be refreshed as well.
    Bind(EVT_SCENE_CHANGED, [this](wxCommandEvent&) {
        UpdateControls();
        SendChange("SCENEMODIF");
    });
    Bind(wxEVT_CONTEXT_MENU, &AsePanel::OnContextMenu, this);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &AsePanel::OnPaint, this);

    GetSizer()->SetSizeHints(this);
    UpdateDeviceClock();
    UpdateControls();
    // Runs after UpdateControls, which shows the warning by the switch's state alone; here a
    // hidden switch hides the warning again.
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

// Takes switch and program from the block, rebuilds the list because its items are made from the
// scenes, and passes the update on to the program panels. A selected program outside the list
// leaves nothing chosen.
void AsePanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_active = m_block->on.value;
    m_activeButton->SetValue(m_active == 1);
    m_warning->Show(m_active == 1);
    m_current = m_block->selectedScene.value;
    m_programs->Clear();
    for (int p = 0; p < CAse::kScenes; ++p) m_programs->Append(panelcore::ProgramItem(p, m_block->scenes[p]));
    Select(m_programs, m_current);
    for (ScenePanel* e : m_editors) e->UpdateControls();
    Layout();
}

void AsePanel::UpdateDeviceClock() {
    const CDeviceData* data = m_node ? m_node->GetData() : nullptr;
    // A missing node or missing data counts as not real, as does a virtual device or working
    // offline.
    const bool real = data && !data->IsVirtual() && PanelEnv().IsOnline();
    m_clock->SetLabel(panelcore::DeviceClock(*m_block, real).Text());
    m_clockBox->Layout();
}

wxString AsePanel::ClockText() const { return m_clock->GetLabel(); }
bool AsePanel::WarningShown() const { return m_warning->IsShown(); }

void AsePanel::ApplyAccessRights(const COptions&, int32_t) {
    // The bitmap buttons too follow the window's own enable here.
    const auto [onShown, onEditable] = Access(m_block->on.global, m_access);
    if (onShown) {
        m_activeButton->Show();
        for (zwxButton* b : {m_activeButton, m_load, m_store}) b->Enable(onEditable);
    } else {
        m_activeButton->Hide();
        m_warning->Hide();
    }
    ShowEnable(m_programs, m_block->selectedScene.global, m_access);
    // The caption is drawn and has no window, so it is shown or hidden by hand along with the
    // list.
    m_managerLabel->Show(m_programs->IsShown());
    for (int p = 0; p < CAse::kScenes; ++p) ShowEnable(m_editors[p], m_block->scenes[p].global, m_access);
    Layout();
    Refresh();  // the drawn captions shown or hidden
}

void AsePanel::SetActive(int32_t v) { panelcore::SetActive(*m_block, m_node, v); }
void AsePanel::SetProgram(int32_t v) { panelcore::SetProgram(*m_block, m_node, v); }
// Hands over the program selected so far, kept in m_current, together with the new choice.
void AsePanel::SelectProgram(int32_t choice) { panelcore::SelectProgram(*m_block, m_node, m_current, choice); }

void AsePanel::ApplySchedule(const CAse& src) {
    panelcore::ApplySchedule(*m_block, src, m_node, m_active, m_current);
}

// Gives the menu code three steps: write the block, read a document into a copy, and apply that
// copy. File and clipboard commands share them.
panelcore::BlockMenuCalls AsePanel::MenuCalls() {
    // Held by two of the calls, which outlive this method; each MenuCalls result has a copy of its
    // own.
    auto copy = std::make_shared<CAse>();
    panelcore::BlockMenuCalls calls;
    calls.write = [this](wxXmlDocument& doc) { return m_block->WriteXml(doc); };
    // Reading starts from the block's present state and works on the copy, so a failed read leaves
    // the block untouched.
    calls.readIntoCopy = [this, copy](const wxXmlDocument& doc) {
        *copy = *m_block;
        return copy->ReadXml(doc);
    };
    calls.apply = [this, copy] {
        ApplySchedule(*copy);
        UpdateControls();
        // LoadFromFile reads this to learn whether a schedule was applied.
        m_applied = true;
    };
    return calls;
}

void AsePanel::RunMenuCommand(int id) { panelcore::RunBlockMenuCommand(id, kScheduleMenu, MenuCalls()); }

// Clears the flag before the command and returns true only if the apply step ran.
bool AsePanel::LoadFromFile() {
    m_applied = false;
    RunMenuCommand(panelcore::kMenuLoadFile);
    return m_applied;
}

void AsePanel::StoreToFile() { RunMenuCommand(panelcore::kMenuSaveFile); }
void AsePanel::CopyToClipboard() { RunMenuCommand(panelcore::kMenuCopy); }
void AsePanel::PasteFromClipboard() { RunMenuCommand(panelcore::kMenuPaste); }

void AsePanel::OnContextMenu(wxContextMenuEvent&) { PopupBlockMenu(this, kScheduleMenu, MenuCalls()); }

void AsePanel::SendChange(const wxString& keyword) { SendKeyword(this, EVT_ASE_CHANGED, keyword, 0); }

void AsePanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The frame around the clock follows the place its sizer got in the last layout.
    dc.DrawRoundedRectangle(wxRect(m_clockBox->GetPosition(), m_clockBox->GetSize()), 3);
    Captions().Paint(dc);
}
