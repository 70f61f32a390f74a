// SPDX-License-Identifier: MIT
#include "panels/graph_panels.h"

#include <algorithm>
#include <utility>

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/blocks/composites.h"
#include "panels/core/panel_env.h"
#include "curves/curvecalc.h"
#include "widgets/access.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxradiobutton.h"

using namespace graphcore;

// Draws the frequency response of one equaliser block and keeps it in step with the model.
// EqGraphPanel keeps one set of biquad sections per slot, bands first and crossover filters after
// them, sums them into totals and hands curves and drag handles to its ResponsePlotPanel, which
// owns the option radios and the plot widget. Control also runs the other way: drags, selections
// and option changes reach the graph panel as events and are queued on to the registered editors.
// The model blocks are held by pointer and read again at each recomputation, so they must outlive
// the panel or be replaced through SetData. TqGeqGraphPanel is a simpler variant without handles
// or editors.
wxDEFINE_EVENT(EVT_GRAPHIC_PLOT_CHANGED, wxCommandEvent);

// Creating these classes by name goes through the default constructor, which makes no window and
// no controls; only the constructors that take a parent do.
wxIMPLEMENT_DYNAMIC_CLASS(ResponsePlotPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VornGraphicPlot, ResponsePlotPanel);
wxIMPLEMENT_DYNAMIC_CLASS(TqGraphicPlot, ResponsePlotPanel);
wxIMPLEMENT_DYNAMIC_CLASS(KabGraphicPlot, ResponsePlotPanel);

namespace {
wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

// The family's named plot, so that a graph carries the plot class of its family.
ResponsePlotPanel* NewPlot(wxWindow* parent, const PlotTraits& t) {
    const wxSize size(900, 300);
    // Families are told apart by the address of their traits object, not by its contents, so a
    // copy of kProcessorPlot would end in the generic panel at the bottom.
    if (&t == &kProcessorPlot) return new TqGraphicPlot(parent, wxID_ANY, wxDefaultPosition, size, 0);
    if (&t == &kAmplifierPlot) return new KabGraphicPlot(parent, wxID_ANY, wxDefaultPosition, size, 0);
    if (&t == &kSpeakerPlot) return new VornGraphicPlot(parent, wxID_ANY, wxDefaultPosition, size, 0);
    return new ResponsePlotPanel(parent, t, wxID_ANY, wxDefaultPosition, size, 0);
}
}  // namespace

// ---- the plot with its option row

ResponsePlotPanel::ResponsePlotPanel(wxWindow* parent, const PlotTraits& traits, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_traits(&traits) {
    m_wide = PanelEnv().GraphMagnitudeRange() != 0;
    m_phase = PanelEnv().GraphPhasePlot();
    // The value indexes the three phase radios in ApplyOptions, so a stored setting outside 0 to 2
    // must be replaced before the controls are made.
    if (m_phase < 0 || m_phase > 2) m_phase = 0;
    // The window must exist before CreateControls, which makes children of it and sets its
    // colours.
    Create(parent, id, pos, size, style, "panel");
    CreateControls();
}

void ResponsePlotPanel::CreateControls() {
    SetBackgroundColour(Wx(PanelEnv().GraphColour(0)));
    SetForegroundColour(Wx(PanelEnv().GraphColour(1)));
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The captions are drawn by the panel.
    auto caption = [&](wxSizer* sizer, const wxString& t, int flag, int border) {
        m_captions.Add(sizer, t, GetForegroundColour(), flag, border);
    };
    // A group of radios with their captions: straight in the row, 6 pixels after each, or as in
    // grid-bag cells with 3 pixels around each.
    // Each radio reads by its group's caption.
    auto group = [&](int first, const wxString& title, std::initializer_list<const char*> captions) {
        std::vector<zwxRadioButton*> radios;
        int r = first;
        for (const char* text : captions) {
            // Only the first radio carries wxRB_GROUP. The later ones join it until the next radio
            // with that flag, which keeps the range and phase choices independent. The ids count
            // up from the first in caption order, and OnRadio relies on that to turn an id back
            // into a choice.
            auto* radio = new zwxRadioButton(this, RadioId(r++), text, radios.empty() ? wxRB_GROUP : 0);
            zwxaccess::NameInGroup(radio, title, text);
            row->Add(radio, 0, wxALIGN_CENTER_VERTICAL | (m_traits->gridCells ? wxALL : wxRIGHT),
                     m_traits->gridCells ? 3 : 6);
            radios.push_back(radio);
        }
        return radios;
    };
    const int label = m_traits->gridCells ? wxLEFT | wxRIGHT : wxRIGHT;
    // Grid-cell families get 5 pixels on both sides of a caption, the others 6 on its right only.
    const int border = m_traits->gridCells ? 5 : 6;
    caption(row, "Magnitude Range:", wxALIGN_CENTER_VERTICAL | label, border);
    // The order of the captions is the meaning of the index: ApplyOptions takes 0 as narrow and 1
    // as wide, and for the phase plot 0, 1 and 2 as none, selected and all.
    m_range = group(kRangeNarrow, "Magnitude Range", {"+20dB/-20dB", "+20dB/-60dB"});
    // A fixed gap of 80 pixels sets the two groups apart.
    row->Add(80, 5);
    caption(row, "Phase Plot:", wxALIGN_CENTER_VERTICAL | label, border);
    m_phases = group(kPhaseNone, "Phase Plot", {"None", "Selected Cell", "All Cells"});
    main->Add(row, 0, m_traits->gridCells ? wxALIGN_CENTER_HORIZONTAL : wxLEFT | wxTOP, m_traits->gridCells ? 0 : 4);
    m_plot = new zwxGraphicPlot(this, wxID_ANY, wxDefaultPosition, wxSize(880, 280), wxNO_BORDER);
    zwxaccess::Describe(m_plot, [] {
        native::AccessState s;
        s.role = native::AccessRole::Chart;
        s.name = "Frequency response";
        return s;
    });
    // With proportion 1 the plot takes all the height the option row leaves.
    main->Add(m_plot, 1, wxEXPAND | wxALL, 2);
    SetSizer(main);
    m_captions.PaintWithOwner();
    // One handler serves the whole id range, ends included, so the range and phase ids must stay
    // consecutive.
    Bind(wxEVT_RADIOBUTTON, &ResponsePlotPanel::OnRadio, this, RadioId(kRangeNarrow), RadioId(kPhaseAll));
    ApplyOptions();
    SetupAxes();
}

// Carries m_wide and m_phase over to the radios; the axes follow only with SetupAxes, so the
// callers run both.
void ResponsePlotPanel::ApplyOptions() {
    m_range[m_wide ? 1 : 0]->SetValue(true);
    m_phases[size_t(m_phase)]->SetValue(true);
    m_plot->ClearAll();
}

// Reads the colours from the environment anew at each call. Entry 0 is the background and entry 1
// the foreground; EqGraphPanel draws phase curves in the last entry.
void ResponsePlotPanel::SetupAxes() {
    RgbColour colours[kGraphColours];
    for (int i = 0; i < kGraphColours; ++i) colours[i] = PanelEnv().GraphColour(i);
    SetupPlot(m_plot->Core(), *m_traits, m_wide, m_phase, colours);
    m_plot->SetBackgroundColour(Wx(colours[0]));
    m_plot->SetForegroundColour(Wx(colours[1]));
    m_plot->SetLabelFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_plot->ClearAll();
}

void ResponsePlotPanel::NotifyChanged() {
    wxCommandEvent ev(EVT_GRAPHIC_PLOT_CHANGED, GetId());
    ev.SetEventObject(this);
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(ev);
}

// Works out the choice from the distance to the family's first id: the third phase radio has the
// id of kPhaseNone plus 2, so m_phase becomes 2. The event is not skipped, so it ends here and the
// owner learns of the change through NotifyChanged. That comes last, so that the owner already
// finds the new options and axes in place.
void ResponsePlotPanel::OnRadio(wxCommandEvent& e) {
    const int r = e.GetId() - m_traits->firstRadioId;
    if (r == kRangeNarrow || r == kRangeWide)
        m_wide = r == kRangeWide;
    else
        m_phase = r - kPhaseNone;
    ApplyOptions();
    SetupAxes();
    NotifyChanged();
}

void ResponsePlotPanel::SetPlotDragControls(const std::vector<zwxFilterDragControl>& handles) {
    m_plot->SetDragControls(handles);
}
void ResponsePlotPanel::SetFilterDragControl(int index, const zwxFilterDragControl& handle) {
    m_plot->SetDragControl(index, handle);
}
void ResponsePlotPanel::SetTotalMagnitudeCurve(zwxPointList curve) { m_plot->SetMagnitudeSum(std::move(curve)); }
void ResponsePlotPanel::SetTotalPhaseCurve(zwxPointList curve) { m_plot->SetPhaseSum(std::move(curve)); }
// The reference points into the plot's own data, so it holds only while the plot lives and its
// content changes with the next total.
const zwxPointList& ResponsePlotPanel::TotalMagnitudeCurve() const { return m_plot->Core().sumMagnitude; }
void ResponsePlotPanel::ClearMagnitudeCurves() { m_plot->ClearMagnitudeCurves(); }
void ResponsePlotPanel::ClearPhaseCurves() { m_plot->ClearPhaseCurves(); }
void ResponsePlotPanel::AddMagnitudeCurve(const zwxPointList& curve, RgbColour colour, int width, int style) {
    m_plot->AddMagnitudeCurve(curve, colour, width, style);
}
void ResponsePlotPanel::AddPhaseCurve(const zwxPointList& curve, RgbColour colour, int width, int style) {
    m_plot->AddPhaseCurve(curve, colour, width, style);
}

// ---- the EQ graph

bool EqGraphPanel::Build(wxWindow* parent, CDynamicEq* dyn, CStaticEq* eq, CXover* xover, int output,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    // Refusing before Create leaves the panel without a window and m_graph null. The constructors
    // of the named graphs do not report this.
    if (!dyn && !eq) return false;
    if (m_traits.xoverFilters > 0 && !xover) return false;
    m_dyn = dyn;
    m_eq = eq;
    m_xover = xover;
    m_output = output;
    // Both vectors need their full size before the handles and curves are made, since slots index
    // them directly.
    m_editors.assign(m_traits.Editors(), nullptr);
    m_sections.assign(size_t(m_traits.Editors()), zwxSections());
    if (!Create(parent, id, pos, size, style, "panel")) return false;
    SetBackgroundColour(Wx(PanelEnv().GraphColour(0)));
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_graph = NewPlot(this, m_plotTraits);
    main->Add(m_graph, 1, wxEXPAND);
    SetSizer(main);
    // The plot is a grandchild of this panel; its events pass through the response panel before
    // they arrive here.
    Bind(zwxEVT_PLOT_DRAG, &EqGraphPanel::OnPlotDrag, this);
    Bind(zwxEVT_PLOT_SELECT, &EqGraphPanel::OnPlotSelect, this);
    Bind(EVT_GRAPHIC_PLOT_CHANGED, &EqGraphPanel::OnPlotChanged, this);
    // The full list of handles goes in first, because UpdateCurves then replaces single handles by
    // index.
    BuildHandles();
    UpdateCurves(kAny, kBand);
    return true;
}

void EqGraphPanel::Rebind(CDynamicEq* dyn, CStaticEq* eq, CXover* xover) {
    // A graph keeps its kind: a dynamic graph takes no static block and the reverse.
    if ((m_dyn != nullptr) != (dyn != nullptr) || (m_traits.xoverFilters > 0 && !xover) || !m_graph) return;
    // Editors and the output index stay as they were; only the blocks change. A request that does
    // not fit is dropped without notice: SetData with a static block alone does nothing on a graph
    // that has crossover filters.
    m_dyn = dyn;
    m_eq = eq;
    m_xover = xover;
    BuildHandles();
    UpdateCurves(kAny, kBand);
}

void EqGraphPanel::SetData(CDynamicEq* block) { Rebind(block, nullptr, nullptr); }
void EqGraphPanel::SetData(CStaticEq* block) { Rebind(nullptr, block, nullptr); }
void EqGraphPanel::SetData(CStaticEq* eq, CXover* xover) { Rebind(nullptr, eq, xover); }

// A slot out of range is ignored, which includes every slot before Build has sized the list. A
// null editor detaches the slot, as Forward passes over it.
void EqGraphPanel::SetEditor(int slot, wxWindow* editor) {
    if (slot >= 0 && slot < int(m_editors.size())) m_editors[slot] = editor;
}

// Fills the sections from the live band. With force set, a band that is off or bypassed still
// yields its curve. The result tells UpdateCurves whether to draw the edited band as active; the
// unforced call there drops it.
bool EqGraphPanel::ComputeBand(int band, bool force, zwxSections& sections) const {
    const int32_t fs = m_plotTraits.sampleRate;
    if (m_dyn) {
        zwxGraphicDynEq calc;
        calc.block = &m_dyn->bands[band];
        return calc.Sections(sections, fs, force) == 1;
    }
    zwxGraphicEq calc;
    calc.block = &m_eq->bands[band];
    return calc.Sections(sections, fs, force) != 1;
}

void EqGraphPanel::ComputeXover(int filter) {
    zwxGraphicXover calc;
    calc.block = &m_xover->cells[filter];
    // Crossover slots follow the bands: with 8 bands, filter 1 is stored in slot 9.
    calc.Sections(m_sections[size_t(m_traits.bands + filter)], m_plotTraits.sampleRate);
}

// Evaluates the stored biquads afresh and discards the phase. The slot is not checked, so it must
// lie below Editors().
zwxPointList EqGraphPanel::SlotMagnitude(int slot) const {
    zwxPointList magnitude, phase;
    EvaluateSections(m_sections[size_t(slot)], m_plotTraits.sampleRate, magnitude, phase);
    return magnitude;
}

const zwxPointList& EqGraphPanel::TotalMagnitude() const { return m_graph->TotalMagnitudeCurve(); }

zwxFilterDragControl EqGraphPanel::HandleOf(int slot) const {
    // The handle keeps the overall slot number while the cell is counted from the first filter:
    // with 8 bands, slot 9 reads cells[1].
    if (slot >= m_traits.bands) return XoverHandle(slot, m_xover->cells[slot - m_traits.bands], m_output);
    if (m_dyn) return DynEqHandle(slot, m_dyn->bands[slot]);
    return StaticEqHandle(slot, m_eq->bands[slot]);
}

void EqGraphPanel::BuildHandles() {
    std::vector<zwxFilterDragControl> handles;
    // Handles are added in slot order, so a handle's index in the plot is its slot number.
    for (int slot = 0; slot < m_traits.Editors(); ++slot) handles.push_back(HandleOf(slot));
    m_graph->SetPlotDragControls(handles);
}

// Works in three steps: recompute the slots concerned, sum all slots into new totals, then replace
// the single edited curve. With kAny every slot is recomputed and no single curve is drawn. An
// index out of range recomputes no slot, but the totals are still summed and the old edited curve
// is removed.
void EqGraphPanel::UpdateCurves(int index, int kind) {
    const bool all = index == kAny;
    // Any kind other than kXover counts as a band.
    const bool oneBand = !all && kind != kXover && index >= 0 && index < m_traits.bands;
    const bool oneFilter = !all && kind == kXover && index >= 0 && index < m_traits.xoverFilters;
    for (int b = 0; b < m_traits.bands; ++b) {
        if (!all && !(oneBand && b == index)) continue;
        ComputeBand(b, false, m_sections[size_t(b)]);
        m_graph->SetFilterDragControl(b, HandleOf(b));
    }
    for (int x = 0; x < m_traits.xoverFilters; ++x) {
        if (!all && !(oneFilter && x == index)) continue;
        ComputeXover(x);
        m_graph->SetFilterDragControl(m_traits.bands + x, HandleOf(m_traits.bands + x));
    }
    // The totals from every slot's curve, evaluated again: well under a millisecond for a graph.
    const int32_t fs = m_plotTraits.sampleRate;
    zwxPointList totalMagnitude = FlatCurve(fs), totalPhase = FlatCurve(fs);  // 0 dB is also 0 degrees
    zwxPointList magnitude, phase;
    for (const zwxSections& slot : m_sections) {
        // Filters in series add in decibels and in degrees: slots of +6 dB and -2 dB at one
        // frequency give a total of +4 dB.
        EvaluateSections(slot, fs, magnitude, phase);
        AddMagnitudeCurves(magnitude, totalMagnitude);
        AddPhaseCurves(phase, totalPhase);
    }
    m_graph->SetTotalMagnitudeCurve(std::move(totalMagnitude));
    m_graph->SetTotalPhaseCurve(std::move(totalPhase));
    // Both lists are emptied first, so that at most one edited curve is shown.
    m_graph->ClearMagnitudeCurves();
    m_graph->ClearPhaseCurves();
    const RgbColour phaseColour = PanelEnv().GraphColour(kGraphColours - 1);
    if (oneBand) {
        // The edited band stays visible, dimmed, while it is off or bypassed.
        zwxSections edited;
        // The forced sections go into a local and not into m_sections; otherwise a bypassed band
        // would count in the next total.
        const bool active = ComputeBand(index, true, edited);
        EvaluateSections(edited, fs, magnitude, phase);
        m_graph->AddMagnitudeCurve(magnitude, BandColour(index, active), 1, 1);
        m_graph->AddPhaseCurve(phase, active ? phaseColour : kInactivePhaseColour, 1, 1);
    } else if (oneFilter) {
        // The stored sections were recomputed above, so they can be drawn as they are.
        EvaluateSections(m_sections[size_t(m_traits.bands + index)], fs, magnitude, phase);
        m_graph->AddMagnitudeCurve(magnitude, XoverColour(m_output, index), 1, 1);
        m_graph->AddPhaseCurve(phase, phaseColour, 1, 1);
    }
}

void EqGraphPanel::Forward(const wxCommandEvent& e, const std::vector<graphcore::Forward>& targets) {
    // Queued: an editor never runs inside this handler. A table of rows is the editor of each
    // of its rows and takes each index once: it tells its rows by it.
    std::vector<std::pair<wxWindow*, int>> sent;
    for (const graphcore::Forward& t : targets) {
        wxWindow* editor = m_editors[t.editor];
        if (!editor) continue;
        // If slots 0 and 1 share one table, two targets with index 0 send it one event, while
        // indexes 0 and 1 send it two.
        if (std::find(sent.begin(), sent.end(), std::make_pair(editor, t.index)) != sent.end()) continue;
        sent.emplace_back(editor, t.index);
        // QueueEvent takes ownership and deletes the event later, so it needs its own heap copy;
        // the copy also lets each target carry a different index.
        auto* copy = static_cast<wxCommandEvent*>(e.Clone());
        copy->SetInt(t.index);
        editor->GetEventHandler()->QueueEvent(copy);
    }
}

void EqGraphPanel::OnPlotDrag(wxCommandEvent& e) { Forward(e, DragTargets(m_traits, e.GetInt())); }

void EqGraphPanel::OnPlotSelect(wxCommandEvent& e) { Forward(e, SelectTargets(m_traits, e.GetInt())); }

// Presents an option change to the editors as a selection. The event carries no index of its own,
// as Forward sets one for each target.
void EqGraphPanel::OnPlotChanged(wxCommandEvent&) {
    wxCommandEvent select(zwxEVT_PLOT_SELECT, wxID_ANY);
    Forward(select, OptionChangeTargets(m_traits));
}

// The last two macro arguments are pasted into the Build call, where the word block means the
// constructor's parameter. One of them is block and the other nullptr, which settles whether the
// graph is dynamic or static; there is no crossover and the output is 0.
#define ZENDAL_BAND_GRAPH(Name, Block, Kind, Plot, dynArg, eqArg)                                       \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                             \
    Name::Name() : EqGraphPanel(Kind, Plot) {}                                                            \
    Name::Name(wxWindow* parent, Block* block, wxWindowID id, const wxPoint& pos, const wxSize& size,     \
               long style)                                                                                \
        : EqGraphPanel(Kind, Plot) {                                                                      \
        Build(parent, dynArg, eqArg, nullptr, 0, id, pos, size, style);                                  \
    }
ZENDAL_BAND_GRAPH(VornDynEqGraphPanel, CDynamicEq, kDynEqGraph, kSpeakerPlot, block, nullptr)
ZENDAL_BAND_GRAPH(VornInEqGraphPanel, CStaticEq, kInEqGraph, kSpeakerPlot, nullptr, block)
ZENDAL_BAND_GRAPH(TqDynEqGraphPanel, CDynamicEq, kDynEqGraph, kProcessorPlot, block, nullptr)
ZENDAL_BAND_GRAPH(TqInEqGraphPanel, CStaticEq, kInEqGraph, kProcessorPlot, nullptr, block)
ZENDAL_BAND_GRAPH(KabDynEqGraphPanel, CDynamicEq, kDynEqGraph, kAmplifierPlot, block, nullptr)
ZENDAL_BAND_GRAPH(KabInEqGraphPanel, CStaticEq, kInEqGraph, kAmplifierPlot, nullptr, block)
#undef ZENDAL_BAND_GRAPH

#define ZENDAL_OUT_GRAPH(Name, Plot)                                                                      \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                             \
    Name::Name() : EqGraphPanel(kOutEqGraph, Plot) {}                                                     \
    Name::Name(wxWindow* parent, CStaticEq* eq, CXover* xover, int output, wxWindowID id, const wxPoint& pos, \
               const wxSize& size, long style)                                                            \
        : EqGraphPanel(kOutEqGraph, Plot) {                                                               \
        Build(parent, nullptr, eq, xover, output, id, pos, size, style);                                  \
    }
ZENDAL_OUT_GRAPH(VornOutEqGraphPanel, kSpeakerPlot)
ZENDAL_OUT_GRAPH(TqOutEqGraphPanel, kProcessorPlot)
ZENDAL_OUT_GRAPH(KabOutEqGraphPanel, kAmplifierPlot)
#undef ZENDAL_OUT_GRAPH

// ---- the graphic EQ graph

wxIMPLEMENT_DYNAMIC_CLASS(TqGeqGraphPanel, wxPanel);

TqGeqGraphPanel::TqGeqGraphPanel(wxWindow* parent, CGeq28* block, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : m_block(block) {
    // On failure m_graph stays null, which UpdateCurves and SelectBand check before they do
    // anything.
    if (!Create(parent, id, pos, size, style, "panel")) return;
    SetBackgroundColour(Wx(PanelEnv().GraphColour(0)));
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_graph = NewPlot(this, kProcessorPlot);
    main->Add(m_graph, 1, wxEXPAND);
    SetSizer(main);
    UpdateCurves(-1);
}

// Recomputes the total and then ends in SelectBand, so the band curve is also redrawn from the
// current values.
void TqGeqGraphPanel::UpdateCurves(int band) {
    if (!m_graph) return;
    zwxGraphicGeq28 calc;
    calc.block = m_block;
    zwxPointList magnitude, phase;
    calc.Compute(magnitude, phase, kProcessorPlot.axisEnd, kLowerFrequency, kProcessorPlot.sampleRate, true);
    m_graph->SetTotalMagnitudeCurve(std::move(magnitude));
    m_graph->SetTotalPhaseCurve(std::move(phase));
    SelectBand(band);
}

void TqGeqGraphPanel::SelectBand(int band) {
    if (!m_graph) return;
    // The band is remembered even when no curve follows, so SelectedBand gives -1 once the mark is
    // removed.
    m_band = band;
    m_graph->ClearMagnitudeCurves();
    m_graph->ClearPhaseCurves();
    // Leaving after the clearing is what removes the old band curve for a negative band. There is
    // no upper check, so the caller must pass a band the block has.
    if (band < 0 || !m_block) return;
    zwxGraphicGeq28 calc;
    calc.block = m_block;
    zwxPointList magnitude, phase;
    calc.ComputeBand(band, magnitude, phase, kProcessorPlot.axisEnd, kLowerFrequency, kProcessorPlot.sampleRate, true);
    m_graph->AddMagnitudeCurve(magnitude, kInactivePhaseColour, 1, 1);
    m_graph->AddPhaseCurve(phase, kInactivePhaseColour, 1, 1);
}
