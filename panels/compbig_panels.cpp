// SPDX-License-Identifier: MIT
#include "panels/compbig_panels.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include "model/blocks/access.h"
#include "model/blocks/dynblocks.h"
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/fonts.h"
#include "widgets/access.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxmeter.h"

// Shows one big compressor block for editing, with its transfer curve drawn beside the fields.
// Edits go into m_core, which clamps them and calls back into Write, and Write stores them in the
// block and in the inputs ganged with it. ShowField then puts the core's step back into the field,
// so a refused or clamped entry gives way to the value held. Values changed elsewhere come in
// through UpdateControls, which reloads the core before showing it. The curve window reads the
// block directly and keeps computed points, which only UpdateFromBlock renews.
wxDEFINE_EVENT(EVT_COMPBIG_CHANGED, wxCommandEvent);

// Run-time creation by class name goes through the default constructors, so both classes must keep
// one.
wxIMPLEMENT_DYNAMIC_CLASS(GraphCompBigCurve, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CompBigPanel, wxPanel);

using panelcore::CompField;

namespace {

const wxColour kGrid(90, 90, 90);

}  // namespace

GraphCompBigCurve::GraphCompBigCurve(wxWindow* parent, wxWindowID id, const CCompbig* block, CDeviceNode*,
                                     int32_t access, const wxPoint& pos, const wxSize& size, long style)
    : m_block(block) {
    // wxAutoBufferedPaintDC needs this style; it also stops the system from erasing the background
    // before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!Create(parent, id, pos, size, style, "panel")) return;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Bind(wxEVT_PAINT, &GraphCompBigCurve::OnPaint, this);
    zwxaccess::Describe(this, [] {
        native::AccessState s;
        s.role = native::AccessRole::Chart;
        s.name = "Curve";
        return s;
    });
    // These points are computed for the curve's default range. An owner that sets another range
    // has to call UpdateFromBlock again, as the panel does through UpdateControls.
    UpdateFromBlock();
    if (m_block) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), access, &m_block->global);
        Show(shown);
        // A hidden window needs no enabled state, so the access rights set it only when the curve
        // is shown.
        if (shown) Enable(editable);
    }
}

void GraphCompBigCurve::SetValueRange(double minimum, double maximum) {
    m_curve.SetValueRange(minimum, maximum);
    UpdateLayout();
    Refresh();
}

void GraphCompBigCurve::SetGridPositions(const std::vector<double>& positions) {
    m_grid = positions;
    UpdateLayout();
    Refresh();
}

void GraphCompBigCurve::SetGridLabels(const std::vector<wxString>& labels) {
    m_labels = labels;
    UpdateLayout();
    Refresh();
}

// Takes the on state and the points together, so that colour and shape belong to the same moment
// of the block. Without a block the window keeps its last state and is only repainted.
void GraphCompBigCurve::UpdateFromBlock() {
    if (m_block) {
        m_on = m_block->on.value;
        UpdateLayout();
        m_curve.ComputeCurve(*m_block);
    }
    Refresh();
}

// Measures the widest and the tallest label and hands them to the curve as margins. A label of
// blanks counts as text here; only an empty one is passed over.
void GraphCompBigCurve::UpdateLayout() {
    const wxSize client = GetClientSize();
    int width = 0, height = 0;
    bool any = false;
    for (const wxString& label : m_labels) {
        if (label.empty()) continue;
        const wxSize extent = GetTextExtent(label);
        width = std::max(width, extent.x);
        height = std::max(height, extent.y);
        any = true;
    }
    if (!any) width = height = 0;
    m_curve.UpdateLayout(client.x, client.y, width, height);
}

void GraphCompBigCurve::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The layout is worked out again at each paint, so a resized window or a changed font needs no
    // handler of its own.
    UpdateLayout();
    DrawBackground(dc);
    DrawCurve(dc);
}

void GraphCompBigCurve::DrawBackground(wxDC& dc) {
    const wxSize client = GetClientSize();
    // The parent's colour fills the whole rectangle first, because the corners outside the rounded
    // frame would otherwise show the curve's own background.
    const wxColour parentBack = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBrush(wxBrush(parentBack));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, client.x, client.y);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.DrawRoundedRectangle(0, 0, client.x, client.y, 3);

    const int x0 = m_curve.PlotX(), y0 = m_curve.PlotY(), w = m_curve.PlotWidth(), h = m_curve.PlotHeight();
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetTextForeground(kGrid);
    dc.SetFont(GetFont());
    dc.SetPen(wxPen(kGrid, 1, wxPENSTYLE_SOLID));
    for (size_t i = 0; i < m_grid.size(); ++i) {
        double x = m_grid[i], y = m_grid[i];
        // One position serves both axes, so each entry gives a vertical and a horizontal line that
        // meet on the diagonal. A position outside the range is moved to its edge.
        m_curve.ClampPoint(x, y);
        const panelcore::PixelPoint p = m_curve.ToPixels(x, y);
        // An entry with an empty or missing label gets no lines either, not just no text.
        if (i < m_labels.size() && !m_labels[i].empty()) {
            const wxSize t = dc.GetTextExtent(m_labels[i]);
            dc.DrawText(m_labels[i], p.x - t.x / 2, y0 + h + 2);
            dc.DrawText(m_labels[i], x0 - 1 - t.x, p.y - t.y / 2);
            dc.DrawLine(p.x, y0 + h - 1, p.x, y0);
            dc.DrawLine(x0, p.y, x0 + w - 1, p.y);
        }
        // The first lines (the range's minimum) are solid, the others dotted.
        dc.SetPen(wxPen(kGrid, 1, wxPENSTYLE_DOT));
    }
    // The unity diagonal takes the pen the loop left behind: dotted once there is at least one
    // grid position, solid with none.
    dc.DrawLine(x0, y0 + h - 1, x0 + w - 1, y0);
}

void GraphCompBigCurve::DrawCurve(wxDC& dc) {
    if (!m_block) return;
    // The pen is two pixels wide and would run over the frame of the plot at its edges; the
    // clipping holds it inside.
    dc.SetClippingRegion(m_curve.PlotX(), m_curve.PlotY(), m_curve.PlotWidth(), m_curve.PlotHeight());
    const RgbColour c = panelcore::CurveColour(m_on);
    dc.SetPen(wxPen(wxColour(c.red, c.green, c.blue), 2, wxPENSTYLE_SOLID));
    // Starting from point 0 makes the first segment a line of no length, so the loop needs no
    // special case.
    panelcore::PixelPoint last = m_curve.CurvePixel(0);
    for (int i = 0; i < panelcore::kCurvePoints; ++i) {
        const panelcore::PixelPoint p = m_curve.CurvePixel(i);
        dc.DrawLine(last.x, last.y, p.x, p.y);
        last = p;
    }
    dc.DestroyClippingRegion();
}

namespace {

// Where a field sits and how it is edited. The caption takes the grid cell at row and column, the
// text field the one below it. A row that is not typed gets a read-only field and changes by steps
// alone.
struct FieldRow {
    CompField field;
    const char* label;
    wxWindowID text, spin;
    int row, column, width;
    bool typed;
};
// The rows must stay in the order of CompField: the constructor fills m_fields6 and m_labels by
// row index, while ShowField and ApplyAccessRights look them up by int(field).
const FieldRow kRows[panelcore::kCompFields] = {
    {CompField::Threshold, "Thresh:", kCompThreshold, kCompThresholdSpin, 3, 2, 56, true},
    {CompField::Attack, "Atk:", kCompAttack, kCompAttackSpin, 5, 2, 56, true},
    {CompField::Release, "Rel:", kCompRelease, kCompReleaseSpin, 7, 2, 56, true},
    {CompField::Ratio, "Ratio:", kCompRatio, kCompRatioSpin, 3, 4, 58, false},
    {CompField::Knee, "Knee:", kCompKnee, kCompKneeSpin, 5, 4, 58, false},
    {CompField::Gain, "Gain:", kCompGain, kCompGainSpin, 7, 4, 58, true},
};

// Attack and release depend on each other: a change to either can force a longer release.
bool Timed(CompField f) { return f == CompField::Attack || f == CompField::Release; }

}  // namespace

// Gives the core its way out: each value it sets comes back through Write. The other constructor
// delegates here, so the core has its writer before any control exists.
CompBigPanel::CompBigPanel()
    : m_core([this](CBaseData CCompbig::*param, int32_t value) { Write(param, value); }) {}

CompBigPanel::CompBigPanel(wxWindow* parent, wxWindowID id, CCompbig* block, CDeviceNode* node, int32_t access,
                           const wxPoint& pos, const wxSize& size, long style)
    : CompBigPanel() {
    Keep(node, access);
    m_block = block;
    m_core.Bind(block);
    if (!CreatePanel(parent, id, pos, size, style)) return;

    auto* grid = new wxGridBagSizer(2, 4);
    grid->SetEmptyCellSize(wxSize(10, 10));
    // The captions are drawn by the panel; a field's goes and comes with it.
    const wxSize reduct = Captions().Extent("Reduct.");
    Captions().Track(grid->Add(reduct.x, reduct.y, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTRE_HORIZONTAL),
                     "Reduct.", Fore());
    m_meter = new zwxVumReduct16(this, wxID_ANY, block ? &block->meter : nullptr, wxDefaultPosition, wxSize(40, 230),
                                 0x28b210, "dB");
    grid->Add(m_meter, wxGBPosition(1, 0), wxGBSpan(9, 1), wxALIGN_CENTRE_HORIZONTAL | wxRIGHT, 6);

    m_curve = new GraphCompBigCurve(this, kCompCurve, block, node, access, wxDefaultPosition, wxSize(150, 150),
                                    wxNO_BORDER);
    m_curve->SetBackgroundColour(wxColour(0, 0, 0));
    m_curve->SetForegroundColour(Fore());
    m_curve->SetFont(ZwxFont(6, "Tahoma"));
    m_curve->SetMinSize(wxSize(150, 150));
    m_curve->SetValueRange(-20, 20);
    // Positions and labels pair up by index, so both lists need the same length and order.
    m_curve->SetGridPositions({-20, -15, -10, -5, 0, 5, 10, 15, 20});
    // The labels of two blanks are not empty, so -15, -5, 5 and 15 get their grid lines without a
    // number beside them.
    m_curve->SetGridLabels({"-20", "  ", "-10", "  ", "  0", "  ", "+10", "  ", "+20"});
    grid->Add(m_curve, wxGBPosition(1, 2), wxGBSpan(1, 3), wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);

    m_limit = new wxCheckBox(this, kCompLimit, "Limit");
    m_limit->SetForegroundColour(Fore());
    m_limit->SetValue(true);
    Bind(wxEVT_CHECKBOX, &CompBigPanel::OnLimit, this, kCompLimit);
    grid->Add(m_limit, wxGBPosition(2, 4), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);

    for (int i = 0; i < panelcore::kCompFields; ++i) {
        const FieldRow& r = kRows[i];
        const CompField f = r.field;
        m_fields6[i] = AddField(
            r.text, r.spin, wxSize(r.width, 20), wxTE_RIGHT | (r.typed ? 0 : wxTE_READONLY), 18,
            {[this, f, i, typed = r.typed](bool fromEnter) {
                 // While limiting, Enter in the gain field leaves the typed text as it is.
                 if (m_core.Locked(f) && fromEnter) return;
                 // The field pointer is read when the callback runs, because AddField has not yet
                 // returned it when the lambda is built. Text that does not parse changes nothing,
                 // and ShowField below writes the held value over it.
                 if (typed) m_core.Commit(f, m_fields6[i]->text->GetValue());
                 // Must follow the commit, since it compares the new attack and release steps.
                 if (Timed(f)) m_core.EnforceMinimumRelease();
                 ShowField(f);
                 // Release is shown as well, because an edit of the attack may just have raised
                 // it.
                 ShowField(CompField::Release);
             },
             [this, f] { ShowField(f); },
             [this, f](int direction) {
                 // A step on a field the limiter holds is refused by the core; the two ShowField
                 // calls then only repeat what is there.
                 m_core.Stepped(f, direction);
                 if (Timed(f)) m_core.EnforceMinimumRelease();
                 ShowField(f);
                 ShowField(CompField::Release);
             }});
        const wxSize label = Captions().Extent(r.label);
        m_labels[i] = grid->Add(label.x, label.y, wxGBPosition(r.row, r.column), wxGBSpan(1, 2),
                                (r.column == 2 ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT) | wxTOP, 2);
        Captions().Track(m_labels[i], r.label, Fore());
        ReadAs(m_fields6[i], r.label, [this, f] { return m_core.SpinRange(f); },
               [f](int32_t step) { return panelcore::CompText(f, step); });
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(m_fields6[i]->text, 1, wxALIGN_CENTRE_VERTICAL);
        grid->Add(cell, wxGBPosition(r.row + 1, r.column), wxGBSpan(1, 2), wxEXPAND);
    }
    m_on = AddToggle(kCompOn, "On");
    Bind(wxEVT_BUTTON, &CompBigPanel::OnOn, this, kCompOn);
    grid->Add(m_on, wxGBPosition(10, 2), wxGBSpan(1, 2), wxALIGN_LEFT);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid, 0, wxALL, 8);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0);
    SetSizer(outer);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CompBigPanel::OnPaint, this);
    // Fits the window to its sizer before it is centred; the other way round it would be centred
    // by its old size.
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    // Fills the controls from the block and computes the curve for the range set above. It needs
    // all the controls, so it stays behind the loop and the toggle.
    UpdateControls(1, 1, 1, 1);
    ApplyAccessRights(PanelEnv().Options(), access);
}

// Ganging may report several channels for one value; the flag turns them into a single event. A
// block outside any ganging is stored without a report and raises no event here.
void CompBigPanel::Write(CBaseData CCompbig::*param, int32_t value) {
    if (!m_block) return;
    bool ganged = false;
    panelcore::WriteGangedCompbig(m_node, *m_block, param, value, [&](int) { ganged = true; });
    if (ganged) SendChange(EVT_COMPBIG_CHANGED, 0);
}

void CompBigPanel::ShowField(CompField f) {
    const int i = int(f);
    wxString text = panelcore::CompText(f, m_core.Step(f));
    // The limiter is a switch of its own and not a ratio, so its name replaces whatever the ratio
    // step would read.
    if (f == CompField::Ratio && m_core.Limiter()) text = "limiter";
    ShowText(*m_fields6[i], text);
    m_fields6[i]->text->SetLocked(m_core.Locked(f));
}

void CompBigPanel::ShowAll() {
    // A value the limiter holds takes no typing: a typed text would stay unsent beside it.
    m_fields6[int(CompField::Gain)]->text->SetEditable(!m_core.Locked(CompField::Gain));
    for (int i = 0; i < panelcore::kCompFields; ++i) ShowField(CompField(i));
    // SetValue on a wxCheckBox raises no event, so showing the state does not run OnLimit and
    // write to the device again.
    m_limit->SetValue(m_core.Limiter());
    // The parameter is inverted: 0 means the compressor is on, which lights the button.
    ShowToggle(m_on, m_core.On() == 0, false);
    ShowPendingWrites();
}

void CompBigPanel::ShowPendingWrites() {
    // ParamOf dereferences the core's block, which is null when the panel was made without one.
    if (!m_block) return;
    ShowPending(m_on, m_block->on);
    for (int i = 0; i < panelcore::kCompFields; ++i) ShowPending(m_fields6[i], m_core.ParamOf(CompField(i)));
}

// The arguments are ignored and everything is refreshed. Reload comes first because ShowAll reads
// the core's steps, not the block.
void CompBigPanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_core.Reload();
    ShowAll();
    m_curve->UpdateFromBlock();
    Refresh();
}

void CompBigPanel::ApplyAccessRights(const COptions&, int32_t access) {
    if (!m_block) return;
    m_access = access;
    auto row = [this](const CGlobalInfo& g, CompField f) {
        const int i = int(f);
        ApplyAccess(g, {m_fields6[i]->text});
        // The caption is drawn by the panel and is no window, so its cell is hidden here along
        // with the field; Layout below then closes the gap.
        m_labels[i]->Show(m_fields6[i]->text->IsShown());
    };
    CCompbig& b = *m_block;
    row(b.threshold.global, CompField::Threshold);
    row(b.attack.global, CompField::Attack);
    row(b.release.global, CompField::Release);
    row(b.ratio.global, CompField::Ratio);
    ApplyAccess(b.limit.global, {m_limit});
    row(b.knee.global, CompField::Knee);
    row(b.gain.global, CompField::Gain);
    ApplyAccess(b.on.global, {m_on});
    Layout();
    Refresh();
}

void CompBigPanel::RefreshReductionMeter() {
    if (!m_node || !m_node->GetData() || m_node->GetData()->IsVirtual()) return;
    m_meter->UpdateFromSource();
}

void CompBigPanel::OnLimit(wxCommandEvent&) {
    m_core.SetLimiter(m_limit->GetValue());
    // One click sets ratio, knee and gain as well and changes which fields are locked, so all of
    // them are shown again.
    ShowAll();
}

void CompBigPanel::OnOn(wxCommandEvent&) {
    // The core checks for a block too; this test also keeps the event from going out when nothing
    // was toggled.
    if (!m_block) return;
    m_core.ToggleOn();
    ShowToggle(m_on, m_core.On() == 0, false);
    SendChange(EVT_COMPBIG_CHANGED, 0);
}

void CompBigPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this, 5);
    // The captions come last, on top of what PaintRow has drawn.
    Captions().Paint(dc);
}
