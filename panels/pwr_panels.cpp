// SPDX-License-Identifier: MIT
#include "panels/pwr_panels.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/blocks/dynblocks.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/core/pwrcore.h"
#include "widgets/access.h"
#include "widgets/zwxbutton.h"

// Shows three stepped values and an on/off switch for one channel of a loudspeaker's data block.
// The constructor ties each entry of m_values to its parameter pair, builds the controls, and then
// takes the allowed ranges from the block. A user's step runs through Step, which clamps, sends
// and redraws; UpdateControls goes the other way and reads the stored values back. Without a
// block, or with a channel other than 0 or 1, the panel still appears but neither sends nor reads.
wxDEFINE_EVENT(EVT_HUMC_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(pwrcontrolpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(HumcPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(HumcGraphPanel, wxPanel);

namespace {

wxString LevelText(int32_t s) { return panelcore::PwrLevelText(s); }
wxString CounterText(int32_t s) { return panelcore::PwrCounterText(s); }

}  // namespace

pwrcontrolpanel::pwrcontrolpanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, CDeviceData* data,
                                 int32_t channel, const wxPoint& pos, const wxSize& size, long style)
    : m_channel(channel) {
    Keep(node, data ? data->GetAccessLevel() : 0);
    // The cast gives null for missing data and for data of another kind; the pairs below are then
    // null as well.
    auto* speaker = dynamic_cast<CVornDeviceData*>(data);
    m_block = speaker ? &speaker->pwrProtect : nullptr;
    // Both ranges start as the full one; param is replaced at the end of the constructor when
    // block and channel allow it.
    m_values[0] = {m_block ? m_block->reductThresh : nullptr, panelcore::kPwrLevelFull, panelcore::kPwrLevelFull, 150, &LevelText};
    m_values[1] = {m_block ? m_block->reduction : nullptr, panelcore::kPwrLevelFull, panelcore::kPwrLevelFull, 150, &LevelText};
    m_values[2] = {m_block ? m_block->maxCounter : nullptr, panelcore::kPwrCounterFull, panelcore::kPwrCounterFull, 10,
                   &CounterText};
    if (!CreatePanel(parent, id, pos, size, style)) return;
    CreateControls();
    // May run after the fields are built, because their callbacks read param at the time of the
    // call.
    if (m_block && m_channel >= 0 && m_channel <= 1)
        for (Value& v : m_values) v.param = {v.pair[m_channel].global.min, v.pair[m_channel].global.max};
}

// The callbacks hold references to the elements of m_values, so those must stay in place as long
// as the fields exist.
void pwrcontrolpanel::CreateControls() {
    // In the order of m_values, as one index serves both.
    const char* labels[] = {"Out Limit Reduction Threshold", "Level Reduction", "Max Counter (Fs rate)"};
    auto* grid = new wxGridBagSizer(4, 10);
    grid->SetEmptyCellSize(wxSize(10, 20));
    for (int i = 0; i < 3; ++i) {
        Value& v = m_values[i];
        v.field = AddField(wxID_ANY, ID_THRESHOLD + i, wxSize(60, 20), wxTE_RIGHT | wxTE_READONLY, 18,
                           {[this, &v](bool) { ShowValue(v); }, [this, &v] { ShowValue(v); }, [this, &v](int d) { Step(v, d); }});
        auto* label = new wxStaticText(this, wxID_ANY, labels[i]);
        ReadAs(v.field, labels[i], [&v] { return v.param; }, [&v](int32_t step) { return v.text(step); });
        label->SetForegroundColour(Fore());
        auto* value = new wxBoxSizer(wxHORIZONTAL);
        value->Add(v.field->text, 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(label, wxGBPosition(i, 0), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
        grid->Add(value, wxGBPosition(i, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    }
    m_active = new zwxCheckButton(this, ID_ACTIVE, wxDefaultPosition, ZwxArt::ToggleButton(ZwxArt::SmallButton()));
    m_active->SetButtonFont(PanelFieldFont());
    m_active->SetColours(wxColour(0, 0, 100), wxColour(255, 255, 255));
    m_active->SetButtonLabel("ON");
    auto* activeLabel = new wxStaticText(this, wxID_ANY, "Power Control Active");
    zwxaccess::Name(m_active, activeLabel->GetLabel());  // read by what it switches, not its face
    activeLabel->SetForegroundColour(Fore());
    grid->Add(activeLabel, wxGBPosition(3, 0), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    grid->Add(m_active, wxGBPosition(3, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid, 0, wxALL, 8);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(row, 0);
    SetSizer(main);
    // The stored value is a bypass, so the switch state is converted here and converted back by
    // PwrActive in UpdateControls.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetBypass(panelcore::PwrBypassOf(m_active->GetValue())); }, ID_ACTIVE);
    GetSizer()->SetSizeHints(this);
    if (GetParent()) CentreOnParent();
    UpdateControls();
}

// Undoes the numbering used in CreateControls: ID_THRESHOLD + 2 gives the third field, + 3 gives
// null.
zwxValueField* pwrcontrolpanel::FieldOf(int spinId) const {
    const int i = spinId - ID_THRESHOLD;
    return i >= 0 && i < 3 ? m_values[i].field->text : nullptr;
}

// Passes on both the full range and the parameter's own, together with the current options.
int32_t pwrcontrolpanel::Clamp(const Value& v, int32_t step) const {
    return panelcore::ClampTwice(step, v.full, v.param, PanelEnv().Options());
}
int32_t pwrcontrolpanel::ClampThreshold(int32_t v) const { return Clamp(m_values[0], v); }
int32_t pwrcontrolpanel::ClampReduction(int32_t v) const { return Clamp(m_values[1], v); }

namespace {

// Stores and sends the channel's parameter of a pair (kind 0, linked).
void Send(CDeviceNode* node, CBaseData* pair, int32_t channel, int32_t v) {
    // A pair has just the elements 0 and 1, so any other channel is dropped before indexing.
    if (!pair || channel < 0 || channel > 1) return;
    panelcore::StoreAndSend(node, pair[channel], v);
}

}  // namespace

// The setters send the value as given: they neither clamp it nor change the step on show. Clamp
// beforehand, and call UpdateControls to redraw.
void pwrcontrolpanel::SetThreshold(int32_t v) { Send(m_node, m_values[0].pair, m_channel, v); }
void pwrcontrolpanel::SetReduction(int32_t v) { Send(m_node, m_values[1].pair, m_channel, v); }
void pwrcontrolpanel::SetMaxCounter(int32_t v) { Send(m_node, m_values[2].pair, m_channel, v); }
void pwrcontrolpanel::SetBypass(int32_t v) { Send(m_node, m_block ? m_block->bypass : nullptr, m_channel, v); }

// Shows the step held by the panel, not the stored parameter, so it also undoes unfinished typing.
void pwrcontrolpanel::ShowValue(Value& v) { ShowText(*v.field, v.text(v.step)); }

// Clamps before sending: at a limit, a further step sends the limit again. A direction of -1 takes
// 40 to 39 if the ranges allow it.
void pwrcontrolpanel::Step(Value& v, int direction) {
    v.step = Clamp(v, v.step + direction);
    Send(m_node, v.pair, m_channel, v.step);
    ShowValue(v);
}

// The address is ignored, so every call refreshes all the values and the switch.
void pwrcontrolpanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    if (!m_block || m_channel < 0 || m_channel > 1) return;
    for (Value& v : m_values) {
        // Taken as stored, without clamping, so the next step starts from the device data's value.
        v.step = v.pair[m_channel].value;
        ShowValue(v);
    }
    m_active->SetValue(panelcore::PwrActive(m_block->bypass[m_channel].value));
}
