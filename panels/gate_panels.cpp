// SPDX-License-Identifier: MIT
#include "panels/gate_panels.h"

#include <cmath>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/blocks/dynblocks.h"
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxmeter.h"

// Edits the values of a noise-gate block and shows its meter. Typed text, spin steps, the fader
// and the On button each change GateCore, which writes parameters out through the callback it got
// at construction. ShowAll then redraws every control from the core, so the core and not the
// widgets decides what is displayed, and EVT_NGATE_CHANGED tells listeners. UpdateControls serves
// changes from elsewhere: it has the core reload before the same redraw.
wxDEFINE_EVENT(EVT_NGATE_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(NGatePanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(GateGraphPanel, wxPanel);

using panelcore::GateField;

namespace {

// kFields, kIds, kLabels and kPositions are all read with the same index, so a row that moves in
// one has to move in all four.
const GateField kFields[panelcore::kGateFields] = {GateField::Threshold, GateField::Attack, GateField::Release,
                                                   GateField::Range};
const wxWindowID kIds[panelcore::kGateFields][2] = {
    {kGateThreshold, kGateThresholdSpin}, {kGateAttack, kGateAttackSpin}, {kGateRelease, kGateReleaseSpin},
    {kGateRange, kGateRangeSpin}};
const char* const kLabels[panelcore::kGateFields] = {"Threshold", "Attack", "Release", "Range"};
// Block positions of the four values: threshold 2, attack 0, release 1, range 3.
const int kPositions[panelcore::kGateFields] = {2, 0, 1, 3};
constexpr int kMeterPeriodMs = 90;

}  // namespace

// The callback reads m_node when a value is written, not when the core is built, so it uses the
// node that Keep stores later in the other constructor.
NGatePanel::NGatePanel() : m_core([this](CBaseData& p, int32_t v) { panelcore::StoreAndSend(m_node, p, v); }) {}

NGatePanel::NGatePanel(wxWindow* parent, wxWindowID id, CNoise* block, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : NGatePanel() {
    Keep(node, access);
    m_core.Bind(block);
    // Without a window no control is made and the pointers stay null, so UpdateControls is only
    // for a panel whose creation succeeded.
    if (!CreatePanel(parent, id, pos, size, style)) return;

    const std::vector<wxString> scale = {"-60", "-40", "-20", "  0", "+20"};
    m_fader = AddLevelFader(kGateFader, wxSize(60, 220), false, 80.f, 0.f, scale);
    Bind(wxEVT_SLIDER, &NGatePanel::OnFader, this, kGateFader);
    m_meter = new zwxVumReduct16(this, kGateMeter, block ? &block->meter : nullptr, wxDefaultPosition,
                                 wxSize(50, 220), 0x28b210, "gate");
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    for (int i = 0; i < panelcore::kGateFields; ++i) {
        const GateField f = kFields[i];
        // The callbacks look up m_fields4[i] when they run, because the slot is filled only after
        // AddField returns. ShowAll follows even when Commit returns false, which puts the core's
        // value back in place of the typed text.
        m_fields4[i] = AddField(kIds[i][0], kIds[i][1], wxSize(80, 20), wxTE_RIGHT | wxSUNKEN_BORDER, 19,
                                {[this, f, i](bool) {
                                     if (m_core.Commit(f, m_fields4[i]->text->GetValue())) Changed();
                                     ShowAll();
                                 },
                                 [this] { ShowAll(); },
                                 [this, f](int direction) {
                                     if (m_core.Stepped(f, direction)) Changed();
                                     ShowAll();
                                 },
                                 f == GateField::Threshold});
        auto* label = new wxStaticText(this, wxID_ANY, kLabels[i]);
        label->SetForegroundColour(Fore());
        m_labels[i] = label;
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(m_fields4[i]->text, 1, wxALIGN_CENTRE_VERTICAL);
        grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(cell, 0, wxEXPAND);
    }
    m_on = AddToggle(kGateOn, "On");
    Bind(wxEVT_BUTTON, &NGatePanel::OnOn, this, kGateOn);
    // Fills the label column of the fifth row, so the On button lands in the second column under
    // the fields.
    grid->AddSpacer(0);
    grid->Add(m_on);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_fader, 0, wxRIGHT, 6);
    row->Add(m_meter, 0, wxRIGHT, 10);
    row->Add(grid, 0, wxALIGN_CENTRE_VERTICAL);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, 8);
    SetSizer(outer);
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &NGatePanel::OnPaint, this);
    // The meter polls only between the init event and the close event, about eleven times a second
    // (1000 / 90). Both handlers skip the event so that other handlers still get it.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        m_meter->StartPolling(kMeterPeriodMs);
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        m_meter->StopPolling();
        e.Skip();
    });
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), access);
}

void NGatePanel::ShowAll() {
    for (int i = 0; i < panelcore::kGateFields; ++i) ShowText(*m_fields4[i], panelcore::GateText(kFields[i], m_core.Step(kFields[i])));
    m_fader->SetValue(float(m_core.Step(GateField::Threshold)));
    m_fader->Refresh();
    ShowToggle(m_on, m_core.On(), false);
    ShowPendingWrites();
}

void NGatePanel::ShowPendingWrites() {
    CNoise* b = m_core.Block();
    if (!b) return;
    // The on switch is param[4], outside the four values that the field tables cover.
    ShowPending(m_on, b->param[4]);
    for (int i = 0; i < panelcore::kGateFields; ++i) ShowPending(m_fields4[i], m_core.ParamOf(kFields[i]));
}

void NGatePanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_core.Reload();
    ShowAll();
}

// Does nothing without a block, as the rights are read from its parameters. The fader follows the
// threshold's rights because it edits the same value.
void NGatePanel::ApplyAccessRights(const COptions&, int32_t access) {
    CNoise* b = m_core.Block();
    if (!b) return;
    m_access = access;
    for (int i = 0; i < panelcore::kGateFields; ++i) {
        const CGlobalInfo& g = b->param[kPositions[i]].global;
        if (kFields[i] == GateField::Threshold) ApplyAccess(g, {m_labels[i], m_fields4[i]->text, m_fader});
        else ApplyAccess(g, {m_labels[i], m_fields4[i]->text});
    }
    ApplyAccess(b->param[4].global, {m_on});
    Layout();
}

void NGatePanel::Changed() { SendChange(EVT_NGATE_CHANGED, 0); }

void NGatePanel::OnFader(wxCommandEvent& ev) {
    ev.Skip();  // the parent sees the fader too
    if (!m_core.Block()) return;
    // Truncation drops the fraction towards zero, so 12.7 and -12.7 go on as 12 and -12. ShowAll
    // then sets the fader to the step the core holds.
    const int32_t raw = panelcore::StepFromDouble(std::trunc(m_fader->GetValue()), panelcore::GateFullRange(GateField::Threshold));
    m_core.Set(GateField::Threshold, raw);
    ShowAll();
    Changed();
}

void NGatePanel::OnOn(wxCommandEvent&) {
    if (!m_core.Block()) return;
    // The new state is the opposite of the core's, not what the button reports; ShowAll brings the
    // button into line afterwards.
    m_core.SetOn(!m_core.On());
    ShowAll();
    Changed();
}

void NGatePanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this, 5);
}
