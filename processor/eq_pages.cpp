// SPDX-License-Identifier: MIT
#include "processor/eq_pages.h"

#include <algorithm>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "processor/core/eqpagecore.h"
#include "processor/edit_pages.h"
#include "processor/page_events.h"
#include "widgets/fonts.h"

namespace {

// Builds the equaliser pages, each of which edits one channel of the shared device data. An input
// page shows either the static or the dynamic equaliser of its input; an output page puts
// crossover, equaliser, level and delay of its output under one graph. Build keeps the channel
// number, which later serves as the index into the data and as the source for ganged copies. An
// equaliser or crossover change is copied into the ganged channels and then announced with one
// CHAINED_UPDATE per channel, carrying its index. In the other direction UpdateParameter picks the
// editors that a changed address concerns.
constexpr long kBlockStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

// PostPageCommand reads nothing but the event from a row, so the titles are left empty.
const TqPageTraits kTq51InEqEvent = {&EVT_TQ51_INEQ_CHANGED, {"", ""}, true};
const TqPageTraits kTq53InEqEvent = {&EVT_TQ53_INEQ_CHANGED, {"", ""}, false};
const TqPageTraits kTq51DynEqEvent = {&EVT_TQ51_DYNEQ_CHANGED, {"", ""}, true};
const TqPageTraits kTq53DynEqEvent = {&EVT_TQ53_DYNEQ_CHANGED, {"", ""}, false};
const TqPageTraits kTq51OutEvent = {&EVT_TQ51_OUT_CHANGED, {"", ""}, true};
const TqPageTraits kTq53OutEvent = {&EVT_TQ53_OUT_CHANGED, {"", ""}, false};

const TqEqPageTraits kTq51InEq = {kTq51InEqEvent, 0, 0};
const TqEqPageTraits kTq53InEq = {kTq53InEqEvent, 0, 0};
const TqEqPageTraits kTq51DynEq = {kTq51DynEqEvent, 0, 0};
const TqEqPageTraits kTq53DynEq = {kTq53DynEqEvent, 0, 0};
// The two numbers are the window ids that TqOutPage::Build gives to its level strip and its delay
// editor; each twin has its own pair. The input pages above create neither and pass zeros.
const TqEqPageTraits kTq51Out = {kTq51OutEvent, 10291, 10360};
const TqEqPageTraits kTq53Out = {kTq53OutEvent, 10304, 10359};

// Holds the stored count to the size of the array, so a channel below the result is a valid index.
// The same limit goes to GangedCopies.
int InputCount(const CTqDeviceData& data) { return std::clamp(int(data.inputCount), 0, int(CTqDeviceData::kInputs)); }
int OutputCount(const CTqDeviceData& data) {
    return std::clamp(int(data.outputCount), 0, int(CTqDeviceData::kOutputs));
}

}  // namespace

// ---- PEQ and DEQ

void TqInEqPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int input, wxWindowID id,
                       const wxPoint& pos, const wxSize& size, long style) {
    m_data = data;
    m_input = input;
    // Channels count from 0: with two inputs, 0 and 1 pass and 2 leaves a page without editors.
    // The check has to come before the data is indexed.
    if (!CreatePage(parent, node, id, pos, size, style) || !data || input < 0 || input >= InputCount(*data)) return;
    CTqinputch& in = data->inputs[input];
    // One of the two block pointers is null, and this decides the kind of page: the later methods
    // tell a dynamic page from a static one by m_dynPanel.
    if (m_dynamic)
        BuildEq(new TqDynEqGraphPanel(this, &in.dynEq, wxID_ANY, wxDefaultPosition, wxSize(900, 300), kBlockStyle),
                &in.dynEq, nullptr, data->GetAccessLevel(), "Tonelift Graphic", "Tonelift");
    else
        BuildEq(new TqInEqGraphPanel(this, &in.staticEq, wxID_ANY, wxDefaultPosition, wxSize(900, 300), kBlockStyle),
                nullptr, &in.staticEq, data->GetAccessLevel(), "Input Eq. Graphic", wxString());
}

void TqInEqPage::RefreshMeters() {
    // A static page has no dynamic panel and so does nothing here; neither does a page of a
    // virtual device.
    if (m_data && m_dynPanel && !m_data->IsVirtual()) m_dynPanel->RefreshMeters();
}

void TqInEqPage::OnBandEdited(int band, const wxString& keyword) {
    // Moving the focus to a band changes no value, so there is nothing to copy.
    if (!m_data || keyword == "SETFOCUS") return;
    for (int i : tqcore::GangedCopies(m_data->inputGanging, InputCount(*m_data), m_input)) {
        // A static band's keyword that names nothing still asks for the other page's refresh.
        const bool copied = m_dynPanel ? m_dynPanel->CopyParameter(m_data->inputs[i].dynEq, band, keyword)
                                       : (m_eqPanel->CopyParameter(m_data->inputs[i].staticEq, band, keyword), true);
        // On a dynamic page a keyword that copied nothing posts nothing. The event carries the
        // index of the channel written to, not the one this page shows.
        if (copied) PostPageCommand(this, m_traits.page, "CHAINED_UPDATE", i);
    }
}

// ---- Out n

void TqOutPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int output, wxWindowID id,
                      const wxPoint& pos, const wxSize& size, long style) {
    m_data = data;
    m_output = output;
    // Leaving here means m_graph is never created, and UpdateParameter and ApplyAccessRights
    // return early without it.
    if (!CreatePage(parent, node, id, pos, size, style) || !data || output < 0 || output >= OutputCount(*data))
        return;
    const int32_t access = data->GetAccessLevel();
    CTqoutputch& out = data->outputs[output];

    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* graphArea = new wxBoxSizer(wxVERTICAL);
    // The page draws its notice and title; the notice shows only under a closed preset.
    m_titleText.SetFont(ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD));
    m_noticeText.SetFont(ZwxFont(10, "Tahoma"));
    DrawOnPage(&m_titleText);
    DrawOnPage(&m_noticeText);
    m_notice = m_noticeText.Add(graphArea, "Protected Preset: this section is not available!", GetForegroundColour(),
                                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Hidden until ApplyAccessRights, near the end of Build, decides whether it is needed.
    m_notice->Show(false);
    m_graph = new TqOutEqGraphPanel(this, &out.staticEq, &out.xover, output, wxID_ANY, wxDefaultPosition,
                                    wxSize(900, 300), kBlockStyle);
    graphArea->Add(m_graph, 0, wxEXPAND);
    // Room the dialog gives beyond the page's own size goes below the editors, not into the plot's
    // black margin.
    main->Add(graphArea, 0, wxEXPAND | wxALL, 4);
    // "Out" merely holds the place; RefreshTitle puts in the real title before the page is sized.
    m_title = m_titleText.Add(main, "Out", GetForegroundColour(), wxALIGN_CENTER_HORIZONTAL | wxALL, 4);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxSizer* left = BuildOutputColumns(
        new Xover2Panel(this, wxID_ANY, &out.xover, node, access, wxDefaultPosition, wxDefaultSize, kBlockStyle),
        &out.staticEq, access, wxString());
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_strip = new TqLittleOutputControlPanel(this, m_traits.stripId, &out.level, node, access, wxDefaultPosition,
                                             wxDefaultSize, kBlockStyle);
    right->Add(m_strip, 0, wxALL, 8);
    m_delay = new DelaySmallPanel(this, m_traits.delayId, &out.delay, node, access, wxDefaultPosition,
                                  wxDefaultSize, kBlockStyle);
    right->Add(m_delay, 0, wxALL, 8);
    row->Add(left, 0, wxRIGHT, 8);
    row->Add(right, 0, wxALIGN_TOP);
    main->Add(row, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 6);
    m_framed.push_back(right);
    SetSizer(main);

    LinkEditors();
    Bind(EVT_PAREQ_CHANGED, &TqOutPage::OnEqChanged, this);
    Bind(EVT_XOVEQ2_CHANGED, &TqOutPage::OnXoverChanged, this);
    Bind(EVT_TQ_LITTLE_OUTPUT_CHANGED, [this](wxCommandEvent& e) { OnPassedOn(e, "OUTLEVEL"); });
    Bind(EVT_DELAY_SMALL_CHANGED, [this](wxCommandEvent& e) { OnPassedOn(e, "DELAY"); });
    RefreshTitle();
    // Runs before SetSizeHints because it shows or hides the notice, and a hidden sizer item takes
    // no room in the minimum size.
    ApplyAccessRights(PanelEnv().Options(), access);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// The cast is unchecked and is right because Build hands an Xover2Panel to BuildOutputColumns.
// Another kind of crossover editor there would break it.
Xover2Panel* TqOutPage::GetXoverPanel() const { return static_cast<Xover2Panel*>(m_xoverPanel); }

void TqOutPage::OnEqChanged(wxCommandEvent& e) {
    // Band and keyword are taken out before ShowBandChange receives the event by reference, so the
    // copying below does not depend on what it leaves in there.
    const int band = e.GetInt();
    const wxString keyword = e.GetString();
    ShowBandChange(e);
    if (keyword == "SETFOCUS") return;
    for (int i : tqcore::GangedCopies(m_data->outputGanging, OutputCount(*m_data), m_output)) {
        m_eqPanel->CopyParameter(m_data->outputs[i].staticEq, band, keyword);
        // Posted after the copy because the event is handled at once: a refresh it sets off finds
        // the new value already in outputs[i]. For outputs 1 and 3 as targets, two events go out,
        // with 1 and 3.
        PostPageCommand(this, m_traits.page, "CHAINED_UPDATE", i);
    }
}

// A focus change too asks for the ganged pages' refresh; its copy changes nothing.
void TqOutPage::OnXoverChanged(wxCommandEvent& e) {
    const int filter = e.GetInt();
    const wxString keyword = e.GetString();
    ShowXoverChange(e);
    for (int i : tqcore::GangedCopies(m_data->outputGanging, OutputCount(*m_data), m_output)) {
        // The source is what the crossover panel holds, so ShowXoverChange comes before this loop.
        GetXoverPanel()->CopyParameter(m_data->outputs[i].xover, filter, keyword);
        PostPageCommand(this, m_traits.page, "CHAINED_UPDATE", i);
    }
}

// The strip and the delay report each output they wrote; the dialog refreshes that output's
// column of the limiter page and, through the chained update, its output page.
void TqOutPage::OnPassedOn(wxCommandEvent& e, const char* keyword) {
    const int written = e.GetInt();
    e.SetString(keyword);
    // Skip lets the renamed event travel on to the parents, but only after this handler returns.
    // The chained update below is handled inside the handler and so arrives first.
    e.Skip();
    PostPageCommand(this, m_traits.page, "CHAINED_UPDATE", written);
}

void TqOutPage::UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg) {
    if (!m_data || !m_graph) return;
    using tqcore::OutPart;
    // Node id and pageLow choose the part; pageHigh and reg are merely passed on to the equaliser
    // and crossover panels. A page without a node compares as -1.
    switch (tqcore::OutPageRefreshOf(nodeId, m_node ? m_node->GetId() : -1, pageLow)) {
        case OutPart::Eq: m_eqPanel->UpdateParameter(nodeId, pageHigh, pageLow, reg); break;
        case OutPart::Xover: m_xoverPanel->UpdateParameter(nodeId, pageHigh, pageLow, reg); break;
        case OutPart::Level: m_strip->UpdateControls(); break;
        case OutPart::Delay: m_delay->UpdateControls(); break;
        // The editors and the title take the new data first, then the curves are updated. The
        // access rights are worked out again because they depend on the preset type, which may
        // have changed too.
        case OutPart::All:
            m_strip->UpdateControls();
            m_delay->UpdateControls();
            m_xoverPanel->UpdateParameter(nodeId, pageHigh, pageLow, reg);
            m_eqPanel->UpdateParameter(nodeId, pageHigh, pageLow, reg);
            RefreshTitle();
            m_graph->UpdateCurves(graphcore::kAny, EqGraphPanel::kXover);
            ApplyAccessRights(PanelEnv().Options(), m_data->GetAccessLevel());
            Refresh(true);
            break;
        case OutPart::Nothing: break;
    }
}

void TqOutPage::RefreshTitle() {
    if (!m_data || !m_title) return;
    // The title depends on the ganging as well as on this output's name. Names are fetched by
    // index through the callback, so those of other outputs can be used too.
    m_titleText.SetText(m_title, tqcore::OutPageTitle(m_data->outputGanging, OutputCount(*m_data), m_output,
                                                      [this](int i) { return m_data->outputs[i].name.GetName(); }));
    Layout();
}

void TqOutPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_data || !m_graph) return;
    const CTqoutputch& out = m_data->outputs[m_output];
    const bool open = IsEditablePresetKind(m_data->GetPresetType());
    const bool expert = tqcore::OutPageExpert(options);
    // The graph ends as the static EQ leaves it.
    ApplyGroupRights(out.xover.global, {m_xoverPanel}, true, options, access, open, expert);
    ApplyGroupRights(out.staticEq.global, {m_eqPanel}, true, options, access, open, expert);
    ApplyGroupRights(out.level.global, {m_strip}, false, options, access, open, expert);
    ApplyGroupRights(out.delay.global, {m_delay}, false, options, access, open, expert);
    // Either an editable preset or expert options open the page. A closed preset with expert true
    // gives m_open = true and no notice; with expert false the notice appears and the frames go.
    m_open = open || expert;
    m_framesShown = m_open;
    m_notice->Show(!m_open);
    // Showing or hiding the notice changes the room left for everything below it, so the sizer has
    // to run again.
    Layout();
    Refresh();
}

// ---- names

#define ZENDAL_TQ_CHANNEL_PAGE_IMPL(Name, Base, ...)                                                        \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                \
    Name::Name() : Base(__VA_ARGS__) {}                                                                      \
    Name::Name(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int channel, wxWindowID id,         \
               const wxPoint& pos, const wxSize& size, long style)                                           \
        : Base(__VA_ARGS__) {                                                                                \
        Build(parent, node, data, channel, id, pos, size, style);                                            \
    }
// The default constructor is there for wxWidgets' dynamic creation and makes no window; the long
// one calls Build at once. For the input pages the last argument picks the equaliser: false for
// static, true for dynamic.
ZENDAL_TQ_CHANNEL_PAGE_IMPL(Tq51Ineqpanel, TqInEqPage, kTq51InEq, false)
ZENDAL_TQ_CHANNEL_PAGE_IMPL(Tq53Ineqpanel, TqInEqPage, kTq53InEq, false)
ZENDAL_TQ_CHANNEL_PAGE_IMPL(Tq51Dyneqpanel, TqInEqPage, kTq51DynEq, true)
ZENDAL_TQ_CHANNEL_PAGE_IMPL(Tq53Dyneqpanel, TqInEqPage, kTq53DynEq, true)
ZENDAL_TQ_CHANNEL_PAGE_IMPL(Tq51Outpanel, TqOutPage, kTq51Out)
ZENDAL_TQ_CHANNEL_PAGE_IMPL(Tq53Outpanel, TqOutPage, kTq53Out)
#undef ZENDAL_TQ_CHANNEL_PAGE_IMPL
