// SPDX-License-Identifier: MIT
#include "panels/limiter_panels.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "model/blocks/dynblocks.h"
#include "panels/core/panel_env.h"
#include "widgets/drawn_captions.h"
#include "widgets/zwxmeter.h"

using panelcore::LimField;

// What separates the output limiter from the input limiter; LimiterPanelBase does the rest for
// both. The panel owns the controls, while m_core holds the steps and the block: edits go into the
// core, the core writes through the callback given in the constructor, and the Show methods read
// the result back. Panels keep a reference, so the records must outlive them.
struct LimiterTraits {
    wxWindowID meter, first;  // the eleven controls follow `first` in order
    panelcore::LimiterStart start;
    bool focusBeforeRatioStep;  // an edited field loses the focus before the ratio moves
    bool stopMeterOnClose;
};

namespace {

// With first at 20413 the four fields and their spin buttons take 20413 to 20420, the limiter box
// 20421, and the ratio 20422 and 20423. The input limiter's run is 20432 to 20442.
const LimiterTraits kOut{20403, 20413, {200, 14, true}, false, true};
const LimiterTraits kIn{20431, 20432, {220, 0, false}, true, false};
// Indexed by LimField, so the order must match the enumeration.
const char* const kLabels[panelcore::kLimFields] = {"Threshold:", "Threshold Trim:", "Attack Time:", "Release Time:"};
// Offsets from the first id. They continue after the four pairs at 0 to 7, and a further field
// would have to move them.
enum { kLimiterBox = 8, kRatioField = 9, kRatioSpin = 10 };

}  // namespace

// The callback reads m_node when a write happens, not now, so it uses the node that Build stores
// later.
LimiterPanelBase::LimiterPanelBase(const LimiterTraits& traits)
    : m_traits(traits),
      m_core([this](CBaseData& p, int32_t v) { panelcore::StoreAndSend(m_node, p, v); }, traits.start) {}

wxWindowID LimiterPanelBase::IdOf(int index) const { return m_traits.first + index; }
wxWindowID LimiterPanelBase::MeterId() const { return m_traits.meter; }

// Binds the core before any control exists, since the field callbacks and the accessibility
// readers work through it. A null block is allowed and leaves the meter without a source.
// UpdateControls is not called here, so the owner has to call it to load the block's values into
// the controls.
bool LimiterPanelBase::Build(wxWindow* parent, wxWindowID id, CComp* block, CDeviceNode* node, int32_t access,
                             const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_core.Bind(block);
    if (!CreatePanel(parent, id, pos, size, style)) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_meter = new zwxVumReduct16(this, m_traits.meter, block ? &block->meter : nullptr, wxDefaultPosition,
                                 wxSize(60, 230), 0x28b210, "dB");
    column->Add(m_meter, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);
    // Each field's caption is drawn by the panel, shown while its field is.
    auto addRow = [&](const char* caption, Field* f) {
        // Remembers each caption with its field, so that ApplyAccessRights can later hide both
        // together.
        m_captionCells.push_back({Captions().Add(column, caption, Fore(), wxALIGN_CENTRE_HORIZONTAL | wxTOP, 3, 0, true), f});
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(f->text, 1, wxALIGN_CENTRE_VERTICAL);
        column->Add(cell, 0, wxALIGN_CENTRE_HORIZONTAL);
    };
    for (int i = 0; i < panelcore::kLimFields; ++i) {
        const LimField f = LimField(i);
        // Attack and release left without Enter keep their value; the threshold takes the edit.
        const bool commitsOnLeave = f == LimField::Threshold || f == LimField::Trim;
        const bool timed = f == LimField::Attack || f == LimField::Release;
        // The pair for index i uses offsets 2i and 2i + 1, so the release at index 3 gets 6 and 7.
        m_fields4[i] = AddField(IdOf(2 * i), IdOf(2 * i + 1), wxSize(68, 20), wxTE_RIGHT, 18,
                                {[this, f, commitsOnLeave, timed](bool fromEnter) {
                                     // When nothing is committed, the ShowField below overwrites
                                     // the typed text with the stored value, which is how an
                                     // abandoned attack or release edit is undone.
                                     if (fromEnter || commitsOnLeave) m_core.Commit(f, m_fields4[int(f)]->text->GetValue());
                                     if (fromEnter && timed) m_core.EnforceMinimumRelease();
                                     ShowField(f);
                                     // EnforceMinimumRelease may have changed the release while
                                     // the attack was edited, so its field is redrawn too.
                                     ShowField(LimField::Release);
                                 },
                                 [this, f] { ShowField(f); },
                                 [this, f, timed](int direction) {
                                     m_core.Stepped(f, direction);
                                     // Unlike typing, where only Enter counts, every spin step of
                                     // attack or release checks the minimum release at once.
                                     if (timed) m_core.EnforceMinimumRelease();
                                     ShowField(f);
                                     ShowField(LimField::Release);
                                 }});
        addRow(kLabels[i], m_fields4[i]);
        // The range and text are asked for at the time of reading, so they follow the core instead
        // of being fixed at build.
        ReadAs(m_fields4[i], kLabels[i], [this, f] { return m_core.ParamRange(f); },
               [this, f](int32_t step) { return m_core.Text(f, step); });
    }
    m_limiter = new wxCheckBox(this, IdOf(kLimiterBox), "Limiter");
    m_limiter->SetForegroundColour(Fore());
    // A starting state only; UpdateControls replaces it with the core's. Setting a check box from
    // code raises no event, so nothing is written.
    m_limiter->SetValue(true);
    Bind(wxEVT_CHECKBOX, &LimiterPanelBase::OnLimiter, this, IdOf(kLimiterBox));
    column->Add(m_limiter, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 4);
    // The ratio cannot be typed. Its commit callback only restores the text, and changes come
    // through the spin button alone.
    m_ratio = AddField(IdOf(kRatioField), IdOf(kRatioSpin), wxSize(68, 20), wxTE_RIGHT | wxTE_READONLY, 18,
                       {[this](bool) { ShowRatio(); }, [this] { ShowRatio(); },
                        [this](int direction) {
                            if (m_traits.focusBeforeRatioStep) SetFocus();
                            // Redraws only if the core reports that the step was taken.
                            if (m_core.StepRatio(direction)) ShowRatio();
                        }});
    addRow("Ratio:", m_ratio);
    ReadAs(m_ratio, "Ratio:", [] { return panelcore::kRatioRange; },
           [](int32_t step) { return panelcore::RatioText(step, false); });
    Captions().PaintWithOwner();
    if (m_traits.stopMeterOnClose)
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            m_meter->StopPolling();
            // Lets the close event travel on to its normal handling after polling has stopped.
            e.Skip();
        });
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 0, wxALL, 4);
    SetSizer(outer);
    // Measured before the access rights hide anything, so rows hidden afterwards, the trim among
    // them, are still counted in the panel's minimum size.
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    ApplyAccessRights(PanelEnv().Options(), access);
    return true;
}

void LimiterPanelBase::ShowField(LimField f) { ShowText(*m_fields4[int(f)], panelcore::LimText(f, m_core.Step(f))); }

// The limiter state decides both the wording and the lock, so call this after either the ratio or
// the limiter has changed. While the limiter is on, the ratio field is locked.
void LimiterPanelBase::ShowRatio() {
    ShowText(*m_ratio, panelcore::RatioText(m_core.Ratio(), m_core.Limiter()));
    m_ratio->text->SetLocked(m_core.Limiter());
}

// Reload has to come first, because the Show methods and the check box take their values from the
// core and not from the block.
void LimiterPanelBase::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    if (!m_core.Block()) return;
    m_core.Reload();
    for (int i = 0; i < panelcore::kLimFields; ++i) ShowField(LimField(i));
    m_limiter->SetValue(m_core.Limiter());
    ShowRatio();
    ShowPendingWrites();
}

// The limiter box has no pending display here; the four fields and the ratio do.
void LimiterPanelBase::ShowPendingWrites() {
    CComp* b = m_core.Block();
    if (!b) return;
    for (int i = 0; i < panelcore::kLimFields; ++i) ShowPending(m_fields4[i], m_core.ParamOf(LimField(i)));
    ShowPending(m_ratio, b->ratio);
}

// Stores the new access level before applying it, then treats the parameters one by one. The
// threshold field follows the right of maxThreshold.
void LimiterPanelBase::ApplyAccessRights(const COptions&, int32_t access) {
    CComp* b = m_core.Block();
    if (!b) return;
    m_access = access;
    const int trim = int(LimField::Trim);
    ApplyAccess(b->maxThreshold.global, {m_fields4[0]->text});
    // The trim is never shown, whatever its parameter allows.
    m_fields4[trim]->text->Hide();
    ApplyAccess(b->attack.global, {m_fields4[2]->text});
    ApplyAccess(b->release.global, {m_fields4[3]->text});
    ApplyAccess(b->ratio.global, {m_ratio->text});
    ApplyAccess(b->limiter.global, {m_limiter});
    // Runs after the fields have been settled, since each caption copies the state of its field.
    // The trim's caption disappears this way as well.
    for (const auto& [cell, field] : m_captionCells) cell->Show(field->text->IsShown());
    Layout();
}

void LimiterPanelBase::RefreshMeter() { m_meter->UpdateFromSource(); }

// Switching the limiter changes how the ratio is shown and whether it is locked, so the ratio is
// redrawn although its own step was not touched here.
void LimiterPanelBase::OnLimiter(wxCommandEvent&) {
    m_core.SetLimiter(m_limiter->GetValue());
    ShowRatio();
}

wxIMPLEMENT_DYNAMIC_CLASS(outLimiter, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(inLimiter, wxPanel);

// Leaves the panel unbuilt, for wxWidgets' dynamic creation. No controls exist yet, so
// RefreshMeter must not be called on such a panel.
outLimiter::outLimiter() : LimiterPanelBase(kOut) {}
outLimiter::outLimiter(wxWindow* parent, wxWindowID id, CComp* block, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : LimiterPanelBase(kOut) {
    Build(parent, id, block, node, access, pos, size, style);
}

inLimiter::inLimiter() : LimiterPanelBase(kIn) {}
inLimiter::inLimiter(wxWindow* parent, wxWindowID id, CComp* block, CDeviceNode* node, int32_t access,
                     const wxPoint& pos, const wxSize& size, long style)
    : LimiterPanelBase(kIn) {
    // Build is called from the constructor body, once the base class with its core and write
    // callback is complete.
    Build(parent, id, block, node, access, pos, size, style);
}
