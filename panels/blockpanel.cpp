// SPDX-License-Identifier: MIT
#include "panels/blockpanel.h"

#include <algorithm>
#include <tuple>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/text_extents.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxvaluefield.h"

namespace {

// Builds and styles the controls that block panels share and turns their raw events into a few
// callbacks. A value field's events pass through its state object, which decides whether leaving
// the field commits or restores; texts the panel sets go through ShowText, which tells that state
// they are not the user's. Access rights and pending writes are pushed onto the controls by
// separate calls, so a panel has to repeat them when either changes. Changes leave through
// SendChange, which returns after the parents have handled them.
const wxColour kFieldInk(0, 0, 140);
const wxColour kFieldPaper(211, 240, 254);

wxColour Colour(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

}  // namespace

wxFont PanelFieldFont() { return ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD); }

bool BlockPanel::CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    if (!wxPanel::Create(parent, id, pos, size, style, "panel")) return false;
    ApplyPanelColours();
    return true;
}

void BlockPanel::ApplyPanelColours() {
    SetBackgroundColour(Back());
    SetForegroundColour(Fore());
}

wxColour BlockPanel::Fore() const { return Colour(PanelEnv().EditPanelForeground()); }
wxColour BlockPanel::Back() const { return Colour(PanelEnv().EditPanelBackground()); }

BlockPanel::Field* BlockPanel::AddField(wxWindowID textId, wxWindowID spinId, const wxSize& size, long textStyle,
                                        int spinHeight, FieldHandlers h, int spinWidth, int spinGap) {
    auto owned = std::make_unique<Field>();
    Field* f = owned.get();
    // The vector holds pointers, so the Field stays at its address when the vector grows; the
    // handlers below capture that address.
    m_fields.push_back(std::move(owned));
    f->text = new zwxValueField(this, textId, wxString(), wxDefaultPosition, wxDefaultSize,
                                textStyle | wxTE_PROCESS_ENTER);
    f->text->SetFont(PanelFieldFont());
    f->text->SetForegroundColour(kFieldInk);
    f->text->SetBackgroundColour(kFieldPaper);
    // Never below what GTK needs to show the longest value text ("+" is wider than "-").
    const wxSize best = f->text->GetBestSize();
    const int textWidth = f->text->GetSizeFromTextSize(zwxtext::Extent(*f->text, "+30.0 dB").x).x;
    f->text->SetTextMinSize(wxSize(std::max(size.x, textWidth), std::max(size.y, best.y)));
    // The arrows also get at least the best height: asked for 19 where the field needs 24, they
    // become 24 high.
    f->text->SetArrows(spinId, wxSize(spinWidth, std::max(spinHeight, best.y)), spinGap);

    f->text->Bind(wxEVT_TEXT, [f](wxCommandEvent&) { f->state.TextEdited(); });
    f->text->Bind(wxEVT_TEXT_ENTER, [f, h](wxCommandEvent&) {
        // The state hears of Enter before the handler runs, because a commit may rewrite the text
        // through ShowText, which touches the same state.
        f->state.Enter();
        h.commit(true);
    });
    f->text->Bind(wxEVT_KILL_FOCUS, [f, h](wxFocusEvent& e) {
        // Skipped so that wx still does its own focus handling; a control whose focus events are
        // swallowed can misbehave.
        e.Skip();
        if (f->state.FocusLost() == panelcore::ValueField::Action::Commit) h.commit(false);
        else h.restore();
    });
    // Up and down are consumed as steps. Other keys must be skipped, or wx would not turn them
    // into characters and typing would stop working.
    f->text->Bind(wxEVT_KEY_DOWN, [h](wxKeyEvent& e) {
        const int k = e.GetKeyCode();
        switch (panelcore::ValueField::Key(k == WXK_UP || k == WXK_NUMPAD_UP, k == WXK_DOWN || k == WXK_NUMPAD_DOWN)) {
            case panelcore::ValueField::Action::Up: h.step(+1); break;
            case panelcore::ValueField::Action::Down: h.step(-1); break;
            default: e.Skip();
        }
    });
    // Makes one handler per direction. Spin events climb to the parents by themselves when
    // skipped, so a row sees a click only if `spinToParent` asks for it, and otherwise the step is
    // handled here alone.
    auto spin = [h](int direction) {
        return [h, direction](wxSpinEvent& e) {
            if (h.spinToParent) e.Skip();
            h.step(direction);
        };
    };
    f->text->Bind(wxEVT_SPIN_UP, spin(+1));
    f->text->Bind(wxEVT_SPIN_DOWN, spin(-1));
    return f;
}

void BlockPanel::ReadAs(Field* f, const wxString& caption, std::function<panelcore::Range()> range,
                        std::function<wxString(int32_t)> text) {
    zwxaccess::Name(f->text, caption);
    // Text, number and range are worked out at each query, so nothing has to be pushed here when a
    // value changes. The callbacks are moved into the closure because it outlives this call.
    zwxaccess::Value(f->text, [field = f->text, range = std::move(range), text = std::move(text)] {
        native::AccessValue v;
        v.text = field->GetValue();
        v.value = zwxaccess::ShownNumber(v.text);
        const panelcore::Range r = range();
        std::tie(v.minimum, v.maximum) = zwxaccess::ShownRange(text(r.min), text(r.max));
        return v;
    });
}

void BlockPanel::ShowText(Field& f, const wxString& text) {
    // An unchanged text is left alone: nothing to draw again.
    if (f.text->GetValue() != text) f.text->ChangeValue(text);
    // Needed even when the text was equal: a user may type exactly what the panel would show, and
    // the edit must still count as settled, or the next focus loss could commit it again.
    f.state.TextSet();
}

void BlockPanel::ReadAfter(const wxString& title) {
    // The bare names are gathered on the first call only, before a title is put in front. With
    // "Mute" kept, the titles "Input A" and then "Input B" give "Input A Mute" and "Input B Mute";
    // gathering again would stack the titles. Controls added after the first call are not covered,
    // and the ones kept must outlive later calls.
    if (!m_ownNamesKept)
        for (wxWindow* c : GetChildren()) {
            wxString name = native::AccessNameOf(c);
            // A check box without a name of its own is read by its visible label; other nameless
            // controls are left out.
            if (auto* box = dynamic_cast<wxCheckBox*>(c); box && name.empty()) name = box->GetLabel();
            if (!name.empty()) m_ownNames.emplace_back(c, name);
        }
    m_ownNamesKept = true;
    m_readTitle = title;
    for (const auto& [c, name] : m_ownNames) zwxaccess::Name(c, ReadPrefix() + name);
}

zwxCheckButton* BlockPanel::AddToggle(wxWindowID id, const wxString& label) {
    auto* b = new zwxCheckButton(this, id, wxDefaultPosition, ZwxArt::ToggleButton(ZwxArt::WideButton()));
    b->SetButtonFont(PanelFieldFont());
    b->SetColours(wxColour(0, 0, 100), wxColour(0, 0, 0));
    b->SetButtonLabel(label);
    return b;
}

zwxCheckButton* BlockPanel::AddMuteToggle(wxWindowID id) {
    zwxCheckButton* b = AddToggle(id, "MUTE");
    zwxaccess::Name(b, "Mute");
    return b;
}

zwxCheckButton* BlockPanel::AddPolarityToggle(wxWindowID id) {
    zwxCheckButton* b = AddToggle(id, wxString::FromUTF8("0°"));
    // The label switches between "0°" and "180°" with the state, so the fixed name says what the
    // key is for.
    zwxaccess::Name(b, "Polarity");
    return b;
}

zwxFader* BlockPanel::AddLevelFader(wxWindowID id, const wxSize& size, bool throttled, float max, float value,
                                    const std::vector<wxString>& scale) {
    // The fader's own style bits: ticks, label list, texts, texts left, thumb pictures, outline.
    const long style = wxBORDER_NONE | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x400;
    auto* f = new zwxFader(this, id, wxDefaultPosition, size, style, "fader", ZwxArt::FaderThumb(ZwxArt::Thumb::Locked),
                           ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted), ZwxArt::FaderThumb(ZwxArt::Thumb::Normal),
                           throttled);
    f->SetBackgroundColour(Back());
    f->SetForegroundColour(Fore());
    f->SetFont(ZwxFont(7));
    f->SetRange(0, max);
    f->SetValue(value);
    // The labels mark the ends of the divisions, so seven labels make six divisions; `scale` needs
    // at least two entries to make one.
    f->SetDivisions(int(scale.size()) - 1);
    f->SetScaleLabels(scale);
    return f;
}

void BlockPanel::ShowToggle(zwxCheckButton* b, bool on, bool polarity) {
    if (on) b->Press();
    else b->Release();
    if (polarity) b->SetButtonLabel(on ? wxString::FromUTF8("180°") : wxString::FromUTF8("0°"));
}

// A write is looked up by the parameter's register page and number. Without a node nothing is
// pending, so the controls show as confirmed.
bool BlockPanel::IsPending(const CBaseData& param) const {
    return m_node && m_node->IsWritePending(param.vscp.page, param.vscp.reg);
}

void BlockPanel::ShowPending(zwxCheckButton* key, const CBaseData& param) const {
    if (key) key->SetUnconfirmed(IsPending(param));
}

void BlockPanel::ShowPending(Field* field, const CBaseData& param) const {
    if (field && field->text) field->text->SetUnconfirmed(IsPending(param));
}

void BlockPanel::ApplyAccess(const CGlobalInfo& info, std::initializer_list<wxWindow*> controls, bool allowed) {
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
    // `allowed` can only narrow the rule: it disables an editable control but neither hides it nor
    // opens a read-only one.
    ShowAccess(shown, editable && allowed, controls);
}

void BlockPanel::FollowFocus(std::initializer_list<wxWindow*> controls, const std::function<void()>& gained,
                             const std::function<void()>& left) {
    for (wxWindow* w : controls) {
        if (!w) continue;
        // wx runs the handler bound last first. Without Skip, a focus handler added here would
        // keep a value field's own commit or restore from running.
        w->Bind(wxEVT_SET_FOCUS, [gained](wxFocusEvent& e) {
            e.Skip();
            gained();
        });
        if (!left) continue;
        w->Bind(wxEVT_KILL_FOCUS, [left](wxFocusEvent& e) {
            e.Skip();
            left();
        });
    }
}

void BlockPanel::ShowRowByAccess(wxWindow* row, const CGlobalInfo& info, const COptions& options, int32_t access) {
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, access, &info);
    row->Show(shown);
    // Enabling a parent window governs its children too, so one call covers the whole row. A
    // hidden row keeps its enabled state.
    if (shown) row->Enable(editable);
}

void BlockPanel::ShowAccess(bool shown, bool editable, std::initializer_list<wxWindow*> controls) {
    for (wxWindow* w : controls) {
        if (!w) continue;
        w->Show(shown);
        if (!shown) continue;  // a hidden control keeps its enabled state
        // The panel's own widgets refuse input in their own way: a fader is locked and a button
        // goes through DisableButton. The plain wx Enable is left for everything else, so these
        // casts have to be tried first.
        if (auto* fader = dynamic_cast<zwxFader*>(w)) {
            fader->SetLocked(!editable);
            fader->Refresh();
        } else if (auto* button = dynamic_cast<zwxButton*>(w)) {
            if (editable) button->Enable(true);
            else button->DisableButton();
        } else {
            w->Enable(editable);
        }
    }
}

// Whatever a receiver may read has to be stored before this call, since its handlers run inside it
// and may already update this panel. The event carries the panel's window id, so a parent can bind
// by id.
void BlockPanel::SendChange(wxEventType type, int channel, const wxString& keyword) {
    wxCommandEvent ev(type, GetId());
    ev.SetEventObject(this);
    ev.SetInt(channel);
    ev.SetString(keyword);
    // The panel does not handle it: processed at once, it climbs to the parents.
    ProcessWindowEvent(ev);
}

DrawnCaptions& BlockPanel::Captions() {
    if (!m_captions) m_captions = std::make_unique<DrawnCaptions>(this);
    return *m_captions;
}
