// SPDX-License-Identifier: MIT
#include "amplifier/eq_pages.h"

#include <algorithm>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "amplifier/channel_selection.h"
#include "amplifier/core/eqcore.h"
#include "model/families/kabdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/dyneq_panels.h"
#include "panels/edit_colours.h"
#include "panels/eq_panels.h"
#include "panels/global_plot.h"
#include "panels/graph_panels.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "widgets/fonts.h"

namespace {

constexpr long kBlockStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
// Means "all" instead of one item. As pageLow it makes the Out EQ page refresh each of its blocks,
// and as the first argument of the curve updates it names no single band. It lies one above 255,
// so no byte-sized page or register number can equal it.
constexpr int kAny = 256;

// The first number is the model's channel count, which ChannelsOf uses as its upper limit. The two
// zeros stand where the Out EQ rows hold the ids of the output strip and the delay panel, which
// the other pages don't create.
const AmpEqPageTraits kInEq2{2, 10577, 0, 0};
const AmpEqPageTraits kInEq4{4, 10569, 0, 0};
const AmpEqPageTraits kOutEq2{2, 10458, 10588, 10589};
const AmpEqPageTraits kOutEq4{4, 10543, 10544, 10571};
const AmpEqPageTraits kDynEq2{2, 10573, 0, 0};
const AmpEqPageTraits kDynEq4{4, 10543, 0, 0};
// With wxID_ANY the selector gets an id generated by wxWidgets, so code can't look it up by a
// fixed number.
const AmpEqPageTraits kGlobal2{2, wxID_ANY, 0, 0};
const AmpEqPageTraits kGlobal4{4, wxID_ANY, 0, 0};

// Takes the smaller of the model's channels and the count in the device data, but at least 1. With
// four channels in the traits and an outputCount of 2 the result is 2; with an outputCount of 0 it
// is 1, so index 0 still passes the range checks in SelectChannel.
int ChannelsOf(const CKabdspDeviceData& data, bool outputs, int traitsChannels) {
    const int used = outputs ? data.outputCount : data.inputCount;
    return std::max(1, std::min(traitsChannels, used));
}

}  // namespace

// ---- shared

template <class Page>
void AmpEqPageParts::AddSelector(Page* page, bool vertical, int gangSide, void (Page::*select)(int)) {
    // Needs m_data and the page's node set beforehand, as both go to the selector. The editing
    // pages give the same gangSide here as they later give PairCopyTarget, so that the selector
    // and the copying of edits work on the same side, inputs or outputs.
    m_selector = new Kab77x0ChannelSelection(page, page->GetNode(), m_data, m_traits.selectorId, vertical, gangSide,
                                             m_traits.channels == 2);
    // The handler asks the selector for its current choice and takes nothing from the event. As it
    // doesn't call Skip, the event ends at the page and doesn't travel on to the dialog.
    page->Bind(EVT_KAB_CHANNEL_SELECTED, [this, page, select](wxCommandEvent&) {
        (page->*select)(m_selector->GetSelection());
    });
}

// Copies the page's foreground colour at this moment, so the page must have its colours before the
// caption is made. The text is a placeholder until the page sets the one from EqCaption.
void AmpEqPageParts::AddCaption(wxWindow* page, const wxString& text) {
    m_caption = NewLabel(page, wxID_STATIC, text, ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD));
    m_caption->SetForegroundColour(page->GetForegroundColour());
}

// Starts hidden. The ApplyAccessRights of the pages that call this shows it when the preset gate
// doesn't let the section show; the In EQ page has no notice.
void AmpEqPageParts::AddNotice(wxWindow* page) {
    m_notice = NewLabel(page, wxID_STATIC, "Protected Preset: this section is not available!", ZwxFont(10, "Tahoma"),
                        wxALIGN_CENTRE_HORIZONTAL);
    m_notice->SetForegroundColour(page->GetForegroundColour());
    m_notice->Hide();
}

// ---- In EQ

void AmpInEqPage::Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                        const wxPoint& pos, const wxSize& size, long style) {
    m_data = data;
    // Without data the page stays a bare window. SelectChannel, UpdateParameter and
    // RefreshChannelName test m_data first, so they can still be called on it.
    if (!CreatePage(parent, node, id, pos, size, style) || !data) return;
    CStaticEq* eq = &data->inputs[0].staticEq;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddCaption(this, "Input");
    row->Add(m_caption, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 1);
    row->Add(40, 5, 0, wxALL, 5);
    AddSelector(this, false, kabcore::kInputGang, &AmpInEqPage::SelectChannel);
    row->Add(m_selector, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 1);
    BuildEq(new KabInEqGraphPanel(this, eq, wxID_ANY, wxDefaultPosition, wxSize(900, 300), kBlockStyle), nullptr, eq,
            data->GetAccessLevel(), "Input Eq. Graphic", wxString(), row);
    // Matches the first input, on whose block the editors were just built; SelectChannel renews
    // the text as index + 1.
    if (m_eqPanel) m_eqPanel->ReadAfter("Input 1");
    RefreshChannelName();
}

// Moves the page to another input. The index counts from 0, and one outside the channels in use
// leaves the current input in place, so m_channel stays usable as an array index for the other
// methods.
void AmpInEqPage::SelectChannel(int index) {
    if (!m_data || !m_graph || index < 0 || index >= ChannelsOf(*m_data, false, m_traits.channels)) return;
    m_channel = index;
    CStaticEq* eq = &m_data->inputs[index].staticEq;
    // Panel and graph must get the same block. If just one were switched, the controls would edit
    // one input while the plot drew another. The link between them is renewed before the curves
    // are redrawn.
    m_eqPanel->SetEqData(eq);
    m_graph->SetData(eq);
    LinkEditors();
    m_graph->UpdateBandCurves(kAny);
    // Read by which input the channel choice shows.
    if (m_eqPanel) m_eqPanel->ReadAfter(wxString::Format("Input %d", index + 1));
    RefreshChannelName();
}

// Refreshes meant for another node are dropped. The base gets the result of EditorRegister in the
// place of pageLow, and the register itself as the last argument. Caption and selector are renewed
// whichever register changed.
void AmpInEqPage::UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg) {
    if (!ForThisNode(nodeId) || !m_data || !m_graph) return;
    InputEqGraphPage::UpdateParameter(nodeId, pageHigh, kabcore::EditorRegister(pageLow, reg), reg);
    RefreshChannelName();
    m_selector->UpdateControls();
    // RefreshChannelName has already laid the page out, but the selector was updated after that,
    // so a second pass takes its new size into account.
    Layout();
}

// Also serves as the dialog's hook for a changed channel name, so it can run without a channel
// switch. A new text has another width, hence the new layout of the row.
void AmpInEqPage::RefreshChannelName() {
    if (!m_data || !m_caption) return;
    m_caption->SetLabel(kabcore::EqCaption(*m_data, false, m_channel));
    Layout();
}

// Carries an edit over to the other channel of a ganged pair. A negative result of PairCopyTarget
// means there is nothing to copy to. The upper check drops a partner beyond the channels in use:
// with four in the traits but an inputCount of 2, partner 3 is ignored.
void AmpInEqPage::OnBandEdited(int band, const wxString& keyword) {
    const int partner = kabcore::PairCopyTarget(*m_data, kabcore::kInputGang, m_channel, keyword);
    if (partner >= 0 && partner < ChannelsOf(*m_data, false, m_traits.channels))
        m_eqPanel->CopyParameter(m_data->inputs[partner].staticEq, band, keyword);
}

// ---- Out EQ

void AmpOutEqPage::Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    m_data = data;
    if (!CreatePage(parent, node, id, pos, size, style) || !data) return;
    const int32_t access = data->GetAccessLevel();
    // The editors are built on the first output's blocks; SelectChannel later points the same
    // panels at another output instead of building new ones.
    CKabdspoutputch& out = data->outputs[0];

    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxVERTICAL);
    AddNotice(this);
    upper->Add(m_notice, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTRE_HORIZONTAL, 5);
    m_graph = new KabOutEqGraphPanel(this, &out.staticEq, &out.xover, 0, wxID_ANY, wxDefaultPosition,
                                     wxSize(900, 300), kBlockStyle);
    upper->Add(m_graph, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddCaption(this, "Out");
    row->Add(m_caption, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 1);
    row->Add(40, 5, 0, wxALL, 5);
    AddSelector(this, false, kabcore::kOutputGang, &AmpOutEqPage::SelectChannel);
    row->Add(m_selector, 0, wxALIGN_CENTRE_VERTICAL);
    upper->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    main->Add(upper, 0, wxEXPAND);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    wxSizer* left = BuildOutputColumns(
        new Xover2Panel(this, wxID_ANY, &out.xover, node, access, wxDefaultPosition, wxDefaultSize, kBlockStyle),
        &out.staticEq, access, wxString());
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_strip = new KabLittleOutputControlPanel(this, m_traits.stripId, &out.level, node, access, wxDefaultPosition,
                                              wxDefaultSize, kBlockStyle);
    right->Add(m_strip, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 8);
    m_delay = new KabDelaySmallPanel(this, m_traits.delayId, &out.delay, node, access, wxDefaultPosition,
                                     wxDefaultSize, kBlockStyle);
    right->Add(m_delay, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 8);
    // Adds the right column to the framed ones, whose frames ApplyAccessRights switches through
    // m_framesShown.
    m_framed.push_back(right);
    lower->Add(left, 0, wxRIGHT, 8);
    lower->Add(right, 0, wxALIGN_TOP);
    main->Add(lower, 1, wxALIGN_CENTRE_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizer(main);

    LinkEditors();
    Bind(EVT_PAREQ_CHANGED, &AmpOutEqPage::OnBandChanged, this);
    Bind(EVT_XOVEQ2_CHANGED, &AmpOutEqPage::OnFilterChanged, this);
    // The dialog refreshes the Output page and the control frame for these.
    Bind(EVT_KAB_LITTLE_OUTPUT_CHANGED, [](wxCommandEvent& e) {
        // The text tells the dialog's RouteEvent which edit this was. Skip then lets the event go
        // on up to the dialog; without it the event would end here and the other views would keep
        // the old level.
        e.SetString("OUTLEVEL");
        e.Skip();
    });
    Bind(EVT_KAB_DELAY_SMALL_CHANGED, [](wxCommandEvent& e) {
        // Works like the level event above: the dialog receives it as EditEvent::Delay together
        // with this text.
        e.SetString("DELAY");
        e.Skip();
    });
    ReadChannel();
    RefreshChannelName();
    // Comes before the size hints because a sizer leaves hidden windows out of its minimum size,
    // and this call decides whether the notice or the selector and caption are visible.
    ApplyAccessRights(PanelEnv().Options(), access);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// Turns the index counted from 0 into the number a user reads: channel 2 becomes "Output 3". It
// runs after building and after each accepted channel switch, since the text depends on m_channel.
void AmpOutEqPage::ReadChannel() { ReadOutputAs(wxString::Format("Output %d", m_channel + 1), {m_strip, m_delay}); }

// The cast relies on Build handing an Xover2Panel to BuildOutputColumns. A page built with another
// crossover panel type would make it invalid.
Xover2Panel* AmpOutEqPage::GetXoverPanel() const { return static_cast<Xover2Panel*>(m_xoverPanel); }

// Crossover, static EQ, level, delay and graph all have to move to the same output, or an edit
// would land in a channel other than the one named in the caption. An index out of range changes
// nothing.
void AmpOutEqPage::SelectChannel(int index) {
    if (!m_data || !m_graph || index < 0 || index >= ChannelsOf(*m_data, true, m_traits.channels)) return;
    m_channel = index;
    CKabdspoutputch& out = m_data->outputs[index];
    m_eqPanel->SetEqData(&out.staticEq);
    GetXoverPanel()->SetXoverData(&out.xover);
    m_strip->SetLevelBlock(&out.level);
    m_delay->SetDelayBlock(&out.delay);
    m_graph->SetData(&out.staticEq, &out.xover);
    // Done after the panels and the graph have their new blocks and before the redraw, which
    // covers all bands and the crossover.
    LinkEditors();
    m_graph->UpdateCurves(kAny, EqGraphPanel::kXover);
    ReadChannel();
    RefreshChannelName();
}

// Updates the plot first, then repeats the edit for the ganged output. The event's number and text
// say what was edited and pass unchanged to the copy. The partner isn't the output on show, so its
// curves need no redraw here.
void AmpOutEqPage::OnBandChanged(wxCommandEvent& e) {
    ShowBandChange(e);
    const int partner = kabcore::PairCopyTarget(*m_data, kabcore::kOutputGang, m_channel, e.GetString());
    if (partner >= 0 && partner < ChannelsOf(*m_data, true, m_traits.channels))
        m_eqPanel->CopyParameter(m_data->outputs[partner].staticEq, e.GetInt(), e.GetString());
}

// Same path as a band edit, but the copy goes through the crossover panel into the partner's xover
// block.
void AmpOutEqPage::OnFilterChanged(wxCommandEvent& e) {
    ShowXoverChange(e);
    const int partner = kabcore::PairCopyTarget(*m_data, kabcore::kOutputGang, m_channel, e.GetString());
    if (partner >= 0 && partner < ChannelsOf(*m_data, true, m_traits.channels))
        GetXoverPanel()->CopyParameter(m_data->outputs[partner].xover, e.GetInt(), e.GetString());
}

// Here pageLow picks the block: 8 the static EQ, 7 the crossover, 0 the level strip, 2 the delay,
// and kAny all of them with caption and selector. Another value refreshes no block, yet the access
// rights and the repaint below still run.
void AmpOutEqPage::UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg) {
    if (!ForThisNode(nodeId) || !m_data || !m_graph) return;
    switch (pageLow) {
        case 8:
            // The editor gets the register in the place of pageLow too, as the switch has already
            // settled which block is meant.
            m_eqPanel->UpdateParameter(nodeId, pageHigh, reg, reg);
            m_graph->UpdateCurves(kAny, EqGraphPanel::kXover);
            break;
        case 7:
            m_xoverPanel->UpdateParameter(nodeId, pageHigh, reg, reg);
            m_graph->UpdateCurves(kAny, EqGraphPanel::kXover);
            break;
        case 0: m_strip->UpdateControls(); break;
        case 2: m_delay->UpdateControls(); break;
        case kAny:
            m_strip->UpdateControls();
            m_delay->UpdateControls();
            m_xoverPanel->UpdateParameter(nodeId, pageHigh, kAny, kAny);
            m_eqPanel->UpdateParameter(nodeId, pageHigh, kAny, kAny);
            RefreshChannelName();
            m_graph->UpdateCurves(kAny, EqGraphPanel::kXover);
            m_selector->UpdateControls();
            break;
        default: break;
    }
    // The preset type and access level are read anew on each refresh, so a change in the preset's
    // protection shows without reopening the page.
    ApplyAccessRights(PanelEnv().Options(), m_data->GetAccessLevel());
    Refresh(true);
}

void AmpOutEqPage::RefreshChannelName() {
    if (!m_data || !m_caption) return;
    m_caption->SetLabel(kabcore::EqCaption(*m_data, true, m_channel));
    Layout();
}

void AmpOutEqPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_data || !m_graph) return;
    // Each group's rights come from the global entry of its own block in the selected output,
    // while the gate depends on the options and the preset type and is the same for all four
    // groups.
    const CKabdspoutputch& out = m_data->outputs[m_channel];
    const kabcore::PresetGate gate = kabcore::GateOf(options, m_data->GetPresetType());
    // The plot ends as the static EQ leaves it.
    ApplyGroupRights(out.xover.global, {m_xoverPanel}, true, options, access, gate.open, gate.expert);
    ApplyGroupRights(out.staticEq.global, {m_eqPanel}, true, options, access, gate.open, gate.expert);
    ApplyGroupRights(out.level.global, {m_strip}, false, options, access, gate.open, gate.expert);
    ApplyGroupRights(out.delay.global, {m_delay}, false, options, access, gate.open, gate.expert);
    m_framesShown = gate.Shows();
    // The notice is the exact opposite of selector and caption, so one or the other is visible.
    // The layout afterwards closes the room left by what was hidden.
    m_notice->Show(!gate.Shows());
    m_selector->Show(gate.Shows());
    m_caption->Show(gate.Shows());
    Layout();
}

// ---- Out DEQ

void AmpDynEqPage::Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    m_data = data;
    if (!CreatePage(parent, node, id, pos, size, style) || !data) return;
    const int32_t access = data->GetAccessLevel();
    CDynamicEq* dyn = &data->outputs[0].dynEq;

    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxVERTICAL);
    AddNotice(this);
    upper->Add(m_notice, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    m_graph = new KabDynEqGraphPanel(this, dyn, wxID_ANY, wxDefaultPosition, wxSize(900, 300), kBlockStyle);
    upper->Add(m_graph, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 5);
    main->Add(upper, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The file controls stay hidden on this page.
    m_dynPanel = new DynamicEqPanel(this, wxID_ANY, dyn, node, access, wxDefaultPosition, wxDefaultSize, kBlockStyle,
                                    false);
    row->Add(m_dynPanel, 0, wxALIGN_CENTRE_VERTICAL);
    // The selector stands upright beside the panel here. This page has no channel caption, so a
    // switch has no text to renew.
    AddSelector(this, true, kabcore::kOutputGang, &AmpDynEqPage::SelectChannel);
    row->Add(m_selector, 0, wxALIGN_CENTRE_VERTICAL);
    main->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL | wxFIXED_MINSIZE);
    SetSizer(main);

    LinkEditors();
    Bind(EVT_DYNEQ_CHANGED, &AmpDynEqPage::OnBandChanged, this);
    ApplyAccessRights(PanelEnv().Options(), access);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// Gives panel and graph the same dynamic EQ block, then links them again before redrawing. An
// index beyond the channels in use is ignored.
void AmpDynEqPage::SelectChannel(int index) {
    if (!m_data || !m_graph || index < 0 || index >= ChannelsOf(*m_data, true, m_traits.channels)) return;
    m_channel = index;
    CDynamicEq* dyn = &m_data->outputs[index].dynEq;
    m_dynPanel->SetData(dyn);
    m_graph->SetData(dyn);
    LinkEditors();
    m_graph->UpdateBandCurves(kAny);
}

// Shows the edit, then writes it to the ganged output's dynEq block if PairCopyTarget names a
// partner in use.
void AmpDynEqPage::OnBandChanged(wxCommandEvent& e) {
    ShowBandChange(e);
    const int partner = kabcore::PairCopyTarget(*m_data, kabcore::kOutputGang, m_channel, e.GetString());
    if (partner >= 0 && partner < ChannelsOf(*m_data, true, m_traits.channels))
        m_dynPanel->CopyParameter(m_data->outputs[partner].dynEq, e.GetInt(), e.GetString());
}

void AmpDynEqPage::UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg) {
    if (!ForThisNode(nodeId) || !m_data || !m_graph) return;
    // The editor's third argument comes from EditorRegister, as on the In EQ page; the curves are
    // then redrawn in full, whichever register changed.
    m_dynPanel->UpdateParameter(nodeId, pageHigh, kabcore::EditorRegister(pageLow, reg), reg);
    m_graph->UpdateBandCurves(kAny);
    m_selector->UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_data->GetAccessLevel());
    Refresh(true);
}

// Does nothing for a virtual device, or when the page was built without data and so has no panel.
void AmpDynEqPage::RefreshMeters() {
    if (m_data && m_dynPanel && !m_data->IsVirtual()) m_dynPanel->RefreshMeters();
}

void AmpDynEqPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_data || !m_graph) return;
    const kabcore::PresetGate gate = kabcore::GateOf(options, m_data->GetPresetType());
    ApplyGroupRights(m_data->outputs[m_channel].dynEq.global, {m_dynPanel}, true, options, access, gate.open,
                     gate.expert);
    m_notice->Show(!gate.Shows());
    m_selector->Show(gate.Shows());
    Layout();
}

// ---- Global

void AmpGlobalPage::Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                          const wxPoint& pos, const wxSize& size, long style) {
    // This page calls Create directly, so it stores the node itself, before AddSelector asks the
    // page for it.
    m_node = node;
    m_data = data;
    if (!Create(parent, id, pos, size, style, "panel") || !data) return;
    // Must precede AddNotice and AddCaption, which copy the page's foreground colour into their
    // labels.
    ApplyEditColours(this);
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_plot = new KabGlobalGraphicPlot(this, node, data, wxID_ANY, wxDefaultPosition, wxSize(900, 570), wxNO_BORDER);
    main->Add(m_plot, 0, wxEXPAND);
    AddNotice(this);
    main->Add(m_notice, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddCaption(this, wxGetTranslation("Out"));
    row->Add(m_caption, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 1);
    row->Add(40, 5, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 5);
    AddSelector(this, false, kabcore::kOutputGang, &AmpGlobalPage::SelectChannel);
    row->Add(m_selector, 0, wxALIGN_CENTRE_VERTICAL);
    main->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    SetSizer(main);
    // Fills in the caption and settles what is visible before the size hints are worked out from
    // it.
    UpdateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void AmpGlobalPage::SelectChannel(int index) {
    if (!m_data || !m_plot || index < 0 || index >= ChannelsOf(*m_data, true, m_traits.channels)) return;
    m_channel = index;
    m_plot->SelectChannel(index);
    UpdateControls();
}

// Reloads the whole page. The dialog also calls it each time the page is shown, which picks up
// edits made on the other pages. Options come first, then the single curves, then their sum, since
// each step builds on the one before.
void AmpGlobalPage::UpdateControls() {
    if (!m_data || !m_plot) return;
    m_plot->ApplyOptions();
    m_plot->ComputeAllCurves();
    m_plot->SumAndPlotCurves();
    m_caption->SetLabel(kabcore::EqCaption(*m_data, true, m_channel));
    m_selector->UpdateControls();
    ApplyAccessRights();
}

// Shows or hides the page's content as a whole. Unlike the editing pages it applies no group
// rights, just the preset gate.
void AmpGlobalPage::ApplyAccessRights() {
    if (!m_data || !m_plot) return;
    const bool shown = kabcore::GateOf(PanelEnv().Options(), m_data->GetPresetType()).Shows();
    // The list type is spelled out because the three pointers have different classes, from which
    // the compiler can't deduce a common element type.
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_plot, m_caption, m_selector}) w->Show(shown);
    m_notice->Show(!shown);
    Layout();
}

// ---- names

ZENDAL_PAGE_NAME_IMPL(Kab7710Ineqpanel, AmpInEqPage, CKabdspDeviceData, kInEq2)
ZENDAL_PAGE_NAME_IMPL(Kab7730Ineqpanel, AmpInEqPage, CKabdspDeviceData, kInEq4)
ZENDAL_PAGE_NAME_IMPL(Kab7710Outpanel, AmpOutEqPage, CKabdspDeviceData, kOutEq2)
ZENDAL_PAGE_NAME_IMPL(Kab7730Outpanel, AmpOutEqPage, CKabdspDeviceData, kOutEq4)
ZENDAL_PAGE_NAME_IMPL(Kab7710Dyneqpanel, AmpDynEqPage, CKabdspDeviceData, kDynEq2)
ZENDAL_PAGE_NAME_IMPL(Kab7730Dyneqpanel, AmpDynEqPage, CKabdspDeviceData, kDynEq4)
ZENDAL_PAGE_NAME_IMPL(Kab7710Globalpanel, AmpGlobalPage, CKabdspDeviceData, kGlobal2)
ZENDAL_PAGE_NAME_IMPL(Kab7730Globalpanel, AmpGlobalPage, CKabdspDeviceData, kGlobal4)
