// SPDX-License-Identifier: MIT
#include "processor/edit_pages.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/ase_panels.h"
#include "panels/compbig_panels.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/edit_colours.h"
#include "panels/level_panels.h"
#include "panels/output_strips.h"
#include "processor/core/pagecore.h"
#include "processor/page_events.h"
#include "widgets/fonts.h"
#include "widgets/zwxmeter.h"

namespace {

// Builds and refreshes the pages whose editors work directly on the fields of one shared device
// data object. Build creates the window, adds the editors channel by channel and binds their
// change events, so it has to run before anything else is of use. On the input and output pages an
// editor's change refreshes the editors of its kind and then leaves the page as one command event,
// while UpdateParameter takes the opposite path and turns a changed address into the editors to
// refresh. Titles and captions there are drawn in the paint handler at the places of sizer cells,
// which is why a change of name ends in a new layout.
constexpr int kAny = CDeviceNode::kAny;
// The native border is off because the pages draw their own rounded frames; tab traversal lets the
// Tab key step through the controls inside an editor.
constexpr long kBlockStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
// Upright, labels right, caption, outline, no border: as the meters of the edit pages.
constexpr long kMeterStyle = 0x207210;


// A row holds the address of an event object, and the type is read through it when an event is
// posted, so the rows do not depend on the event objects being constructed first. The pages keep a
// reference to their row, which therefore has to live as long as they do.
const TqPageTraits kTq51Page = {&EVT_TQ51_LEVEL_CHANGED, {"Input A", "Input B"}, true};
const TqPageTraits kTq53Page = {&EVT_TQ53_LEVEL_CHANGED, {"In A", "In B"}, false};
// The titles stay empty because the limiter page makes its own "Out n" titles and takes just the
// event and the alignment from its row.
const TqPageTraits kTq51Limiter = {&EVT_TQ51_LIMITER_CHANGED, {"", ""}, true};
const TqPageTraits kTq53Limiter = {&EVT_TQ53_LIMITER_CHANGED, {"", ""}, false};
const TqPageTraits kTq51Ase = {&EVT_TQ51_ASE_CHANGED, {"", ""}, true};
const TqPageTraits kTq53Ase = {&EVT_TQ53_ASE_CHANGED, {"", ""}, false};

}  // namespace

void ApplyEditColours(wxWindow* page, const std::vector<wxStaticText*>& texts) {
    // This runs first because each text then copies the foreground the page has afterwards. An
    // empty list is allowed: the pages without text controls pass one.
    ApplyEditColours(page);
    for (wxStaticText* text : texts) text->SetForegroundColour(page->GetForegroundColour());
    page->Refresh(true);
}

// Clears the page and draws a rounded frame round each cell (grown by `margin`).
void PaintCells(wxDC& dc, wxWindow* page, const std::vector<wxSizerItem*>& cells, int margin) {
    // Clear fills with this brush. The pages that call this use the paint background style, so
    // nothing else erases the old picture.
    dc.SetBackground(wxBrush(page->GetBackgroundColour()));
    dc.Clear();
    // Without the transparent brush the frames would be filled. It stays selected in the DC, and
    // TqLevelPage::OnPaint relies on that for its two large rectangles.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(page->GetForegroundColour(), 1));
    // GetRect leaves out the sizer border, so the frame grows into it: a cell of 100 x 50 at (10,
    // 10) with margin 3 gives a frame of 106 x 56 at (7, 7).
    for (wxSizerItem* cell : cells)
        if (cell) dc.DrawRoundedRectangle(cell->GetRect().Inflate(margin), 5);
}

void PostPageCommand(wxWindow* page, const TqPageTraits& traits, const wxString& keyword, int n) {
    wxCommandEvent ev(*traits.event, page->GetId());
    // Handlers further up see the page as the sender, not the inner editor whose change led here.
    ev.SetEventObject(page);
    ev.SetString(keyword);
    ev.SetInt(n);
    // The event is handled before this returns, so data that a handler reads must be written
    // before the call. As a command event it climbs to the parent windows until a handler takes
    // it.
    page->ProcessWindowEvent(ev);
}

namespace {

// A change one editor reports: every editor of that kind shows the blocks again (a ganged copy
// shows at once), and the page tells the dialog with its keyword; the editor's event ends here.
template <class Panels>
void RelayChanges(wxWindow* page, const TqPageTraits& traits, const wxEventTypeTag<wxCommandEvent>& type,
                  const Panels& panels, const char* keyword) {
    // The row and the container are captured by reference and the keyword as a bare pointer. That
    // holds because callers pass static rows, members of the page and string literals; a local
    // container would dangle once Build returns.
    page->Bind(type, [page, &traits, &panels, keyword](wxCommandEvent&) {
        for (auto* panel : panels) panel->UpdateControls(kAny, kAny, kAny, kAny);
        PostPageCommand(page, traits, keyword);
    });
}

}  // namespace

// ---- inputs

void TqLevelPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id,
                        const wxPoint& pos, const wxSize& size, long style) {
    // When creation fails or there is no data, no editor is made and the panel arrays keep their
    // null pointers.
    if (!CreateDevicePage(parent, node, data, id, pos, size, style) || !data) return;
    // wxAutoBufferedPaintDC requires this style, and with it OnPaint has to cover the whole client
    // area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyEditColours(this);
    const int32_t access = data->GetAccessLevel();
    // The page draws its titles and captions.
    m_bold.SetFont(ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD));
    m_small.SetFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_NORMAL));

    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxGridBagSizer(2, 2);
    grid->SetEmptyCellSize(wxSize(10, 20));
    for (int k = 0; k < 2; ++k) {
        CTqinputch& in = data->inputs[k];
        auto* column = new wxBoxSizer(wxVERTICAL);
        // A title that is not centred gets a horizontal box of its own and so stays at the left
        // edge of its column; the gap of 4 pixels then belongs to the box.
        if (m_traits.centred) {
            m_titles[k] = Caption(column, m_traits.inputTitles[k], true, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 4);
        } else {
            auto* box = new wxBoxSizer(wxHORIZONTAL);
            m_titles[k] = Caption(box, m_traits.inputTitles[k], true, 0, 0);
            column->Add(box, 0, wxBOTTOM, 4);
        }
        // The sizer fills row by row, so both captions have to be added before the level editor
        // and the meter to end up above them.
        auto* cells = new wxFlexGridSizer(2, 2, 4, 6);
        Caption(cells, "Level", false, wxALIGN_CENTER_HORIZONTAL, 0);
        Caption(cells, "Meter", false, wxALIGN_CENTER_HORIZONTAL, 0);
        m_levels[k] = new inputLevelCtrlPanelSmall(this, wxID_ANY, &in.level, node, access, wxDefaultPosition,
                                                   wxDefaultSize, kBlockStyle);
        m_levels[k]->ReadAfter(m_traits.inputTitles[k]);
        cells->Add(m_levels[k], 0, wxALIGN_TOP);
        m_meters[k] = new zwxInVumBar16clipped(this, wxID_ANY, &in.meter, wxDefaultPosition, wxSize(60, 230),
                                               kMeterStyle, "dBFS");
        cells->Add(m_meters[k], 0, wxALIGN_TOP);
        column->Add(cells, 0);
        // Positions are (row, column). Input k takes column k, column 2 belongs to the divider and
        // the compressors follow from column 3: for k = 1 the level block is at (0, 1), the delay
        // at (1, 1) and the compressor at (0, 4), with the last two in m_framed[1] and
        // m_framed[3].
        grid->Add(column, wxGBPosition(0, k), wxDefaultSpan, wxALL, 5);

        m_delays[k] = new DelaySmallPanel(this, wxID_ANY, &in.delay, node, access, wxDefaultPosition, wxDefaultSize,
                                          kBlockStyle);
        m_framed[k] = grid->Add(m_delays[k], wxGBPosition(1, k), wxDefaultSpan, wxALL, 5);

        auto* comp = new wxBoxSizer(wxVERTICAL);
        const wxString title = k == 0 ? "Compressor A" : "Compressor B";
        Caption(comp, title, true, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 4);
        m_comps[k] = new CompBigPanel(this, wxID_ANY, &in.comp, node, access, wxDefaultPosition, wxDefaultSize,
                                      kBlockStyle);
        m_comps[k]->ReadAfter(title);
        comp->Add(m_comps[k], 0);
        m_framed[2 + k] = grid->Add(comp, wxGBPosition(0, 3 + k), wxDefaultSpan, wxALL, 5);
    }
    // An empty cell of one pixel, kept because OnPaint reads from its position where the input
    // half ends and the compressor half begins.
    m_divider = grid->Add(1, 1, wxGBPosition(0, 2), wxDefaultSpan, wxALL, 5);
    grid->Add(1, 1, wxGBPosition(1, 2), wxDefaultSpan, wxALL, 5);
    across->Add(grid, 0, wxALL, 5);
    page->Add(across, 0);
    SetSizer(page);

    Bind(wxEVT_PAINT, &TqLevelPage::OnPaint, this);
    RelayChanges(this, m_traits, EVT_INPUT_LEVEL_SMALL_CHANGED, m_levels, "LEVEL");
    RelayChanges(this, m_traits, EVT_COMPBIG_CHANGED, m_comps, "COMPBIG");
    RelayChanges(this, m_traits, EVT_DELAY_SMALL_CHANGED, m_delays, "DELAY");
    // Values and names go in before SetSizeHints, so that a change of size caused by them is part
    // of the minimum size it takes from the sizer.
    UpdateParameter(kAny, kAny, kAny, kAny);
    GetSizer()->SetSizeHints(this);
}

// The text is translated here, so callers pass it untranslated. Names set later through SetText do
// not come this way.
wxSizerItem* TqLevelPage::Caption(wxSizer* sizer, const wxString& text, bool bold, int flag, int border) {
    return (bold ? m_bold : m_small).Add(sizer, wxGetTranslation(text), GetForegroundColour(), flag, border);
}

// The first parameter, the node id, is not looked at: the two page numbers alone decide what is
// refreshed.
void TqLevelPage::UpdateParameter(int, int pageHigh, int pageLow, int reg) {
    if (!m_data) return;
    const tqcore::InRefresh r = tqcore::InPageRefresh(pageHigh, pageLow);
    for (int k = 0; k < 2; ++k) {
        if (r.levels) m_levels[k]->UpdateControls();
        if (r.compressors) m_comps[k]->UpdateControls(kAny, pageHigh, pageLow, reg);
        if (r.delays) m_delays[k]->UpdateControls(kAny, pageHigh, pageLow, reg);
    }
    // Zero means that no name changed, which is why inputs are counted from 1 here.
    if (r.names) RefreshChannelNames(r.names);
}

// `which` is kAny or an input counted from 1: 2 matches k = 1 and renames the second input alone.
// The layout runs again because the new text may need another width.
void TqLevelPage::RefreshChannelNames(int which) {
    if (!m_data) return;
    for (int k = 0; k < 2; ++k)
        if (which == kAny || which == k + 1)
            m_bold.SetText(m_titles[k], tqcore::InputLabel(k, m_data->inputs[k].name.GetName()));
    Layout();
}

void TqLevelPage::RefreshMeters() {
    // A virtual device is not metered; its meters stay as they are.
    if (!m_data || m_data->IsVirtual()) return;
    for (int k = 0; k < 2; ++k) {
        m_meters[k]->UpdateFromSource();
        m_comps[k]->RefreshReductionMeter();
    }
}

void TqLevelPage::ApplyColours() {
    ApplyEditColours(this);
    // Drawn captions are not child windows and were given their colour when added, so they are
    // recoloured here, after the page has its new foreground.
    for (DrawnCaptions* c : {&m_bold, &m_small}) c->Recolour(GetForegroundColour());
    Refresh(true);
}

void TqLevelPage::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Side by side, cells are at least 5 + 2 + 5 = 12 pixels apart through borders and grid gap,
    // so frames grown by 3 leave 6 pixels between them.
    PaintCells(dc, this, std::vector<wxSizerItem*>(std::begin(m_framed), std::end(m_framed)), 3);
    // Captions come after PaintCells, whose Clear would wipe them out.
    m_bold.Paint(dc);
    m_small.Paint(dc);
    if (!m_divider) return;
    const wxSize area = GetClientSize();
    const int x = m_divider->GetRect().x;
    dc.SetPen(wxPen(ShadeColour(GetBackgroundColour()), 2));
    // With the divider at x = 400 in an area 800 wide, the left rectangle runs from 2 to 401 and
    // the right one from 403 to 799.
    dc.DrawRoundedRectangle(2, 2, x - 1, area.y - 3, 3);
    dc.DrawRoundedRectangle(x + 3, 2, area.x - x - 4, area.y - 3, 3);
}

// ---- outputs

void TqLimiterPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id,
                          const wxPoint& pos, const wxSize& size, long style) {
    if (!CreateDevicePage(parent, node, data, id, pos, size, style) || !data) return;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyEditColours(this);
    const int32_t access = data->GetAccessLevel();
    // The stored count is held to the size of the outputs array: a negative one gives no columns,
    // one that is too large gives kOutputs.
    const int outputs = std::clamp(int(data->outputCount), 0, int(CTqDeviceData::kOutputs));
    // The page draws the column titles.
    m_titleText.SetFont(ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD));
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    // Columns closer than 20 pixels, so that six of them fit a screen 1280 wide.
    auto* grid = new wxGridBagSizer(0, 8);
    grid->SetEmptyCellSize(wxSize(10, 20));
    // Delay cells are collected apart and appended after the loop, so with six outputs m_framed
    // holds the strips at 0 to 5 and the delays at 6 to 11.
    std::vector<wxSizerItem*> delayCells;
    for (int j = 0; j < outputs; ++j) {
        CTqoutputch& out = data->outputs[j];
        const wxString title = wxString::Format("Out %d", j + 1);
        // The title's cell is reserved at the size of the text, so the font must be set before
        // this. The cell is added by hand because it needs a grid position, and Track then ties
        // the text to it.
        const wxSize extent = m_titleText.Extent(title);
        m_titles.push_back(grid->Add(extent.x, extent.y, wxGBPosition(0, j), wxDefaultSpan,
                                     (m_traits.centred ? wxALIGN_CENTRE_HORIZONTAL : 0) | wxTOP | wxBOTTOM, 4));
        m_titleText.Track(m_titles.back(), title, GetForegroundColour());
        auto* stripBox = new wxBoxSizer(wxVERTICAL);
        auto* strip = new TqOutputControlPanel(this, wxID_ANY, &out.level, &out.comp, &out.routing, &out.meter, node,
                                               access, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        strip->ReadAfter(title);
        m_strips.push_back(strip);
        // The border lies inside the framed box, so OnPaint can draw the frame with margin 0 and
        // still stay 3 pixels clear of the strip.
        stripBox->Add(strip, 0, wxALL, 3);
        m_framed.push_back(grid->Add(stripBox, wxGBPosition(1, j)));
        auto* delayBox = new wxBoxSizer(wxVERTICAL);
        auto* delay = new DelaySmallPanel(this, wxID_ANY, &out.delay, node, access, wxDefaultPosition, wxDefaultSize,
                                          kBlockStyle);
        m_delays.push_back(delay);
        delayBox->Add(delay, 0, wxALL, 3);
        delayCells.push_back(grid->Add(delayBox, wxGBPosition(2, j), wxDefaultSpan, wxTOP, 8));
    }
    m_framed.insert(m_framed.end(), delayCells.begin(), delayCells.end());
    across->Add(grid, 0, wxALL, 8);
    page->Add(across, 0);
    SetSizer(page);

    Bind(wxEVT_PAINT, &TqLimiterPage::OnPaint, this);
    RelayChanges(this, m_traits, EVT_TQ_OUTPUT_CHANGED, m_strips, "OUTLEVEL");
    RelayChanges(this, m_traits, EVT_DELAY_SMALL_CHANGED, m_delays, "DELAY");
    UpdateParameter(kAny, kAny, kAny, kAny);
    GetSizer()->SetSizeHints(this);
}

void TqLimiterPage::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (!m_data) return;
    const tqcore::OutRefresh r = tqcore::OutPageRefresh(Outputs(), m_node->GetId(), id, pageHigh, pageLow);
    // Strips, delays and titles are added in the same loop of Build, so one index serves all
    // three.
    for (int j = 0; j < Outputs(); ++j) {
        if (r.strip == kAny || r.strip == j) m_strips[size_t(j)]->UpdateControls(id, pageHigh, pageLow, reg);
        if (r.delay == kAny || r.delay == j) m_delays[size_t(j)]->UpdateControls(id, pageHigh, pageLow, reg);
    }
    // RefreshChannelNames counts outputs from 17, so index 2 goes in as 19 and matches j = 2
    // there. A negative value other than kAny renames nothing.
    if (r.names == kAny) RefreshChannelNames(kAny);
    else if (r.names >= 0) RefreshChannelNames(17 + r.names);
    if (r.relayout) RelayoutColumns();
}

// Needs no test of m_data: before Build has added strips, Outputs() is 0 and the loop does not
// run.
void TqLimiterPage::RefreshChannelNames(int which) {
    for (int j = 0; j < Outputs(); ++j)
        if (which == kAny || which == 17 + j)
            m_titleText.SetText(m_titles[size_t(j)], tqcore::OutputLabel(j, m_data->outputs[j].name.GetName()));
    Layout();
}

void TqLimiterPage::RelayoutColumns() {
    for (OutputStrip* strip : m_strips) strip->Layout();
    Layout();
}

void TqLimiterPage::RefreshMeters() {
    if (!m_data || m_data->IsVirtual()) return;
    for (OutputStrip* strip : m_strips) strip->UpdateMeters();
}

void TqLimiterPage::ApplyColours() {
    ApplyEditColours(this);
    m_titleText.Recolour(GetForegroundColour());
    Refresh(true);
}

void TqLimiterPage::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PaintCells(dc, this, m_framed, 0);
    m_titleText.Paint(dc);
}

// ---- the scene manager

void TqAsePage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
                      const wxSize& size, long style) {
    // Set before the window is created, so m_data alone does not show that the page was built;
    // RefreshClock tests m_ase as well.
    m_data = data;
    if (!Create(parent, id, pos, size, style, "panel") || !data) return;
    ApplyEditColours(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_ase = new AsePanel(this, wxID_ANY, &data->utility.schedule, node, data->GetAccessLevel(), data->outputCount,
                         wxPoint(0, 0), wxSize(900, 600), wxNO_BORDER);
    sizer->Add(m_ase, 0, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    // Every change, whatever its keyword, is the page's change.
    Bind(EVT_ASE_CHANGED, [this](wxCommandEvent&) { PostPageCommand(this, m_traits, wxString()); });
    GetSizer()->SetSizeHints(this);
}

void TqAsePage::RefreshClock() {
    if (m_data && m_ase && !m_data->IsVirtual()) m_ase->UpdateDeviceClock();
}

void TqAsePage::ApplyColours() { ApplyEditColours(this, {}); }

// ---- blank pages

void TqBlankPage::Build(wxWindow* parent, CDeviceNode*, CTqDeviceData*, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style) {
    // Unlike the other pages this one uses neither node nor data, so a null data pointer still
    // gives a coloured page.
    if (!Create(parent, id, pos, size, style, "panel")) return;
    ApplyEditColours(this);
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void TqBlankPage::ApplyColours() { ApplyEditColours(this, {}); }

// ---- names

#define ZENDAL_TQ_PAGE_NAME_IMPL(Name, Base, ...) ZENDAL_PAGE_NAME_IMPL(Name, Base, CTqDeviceData, __VA_ARGS__)
// Twin names share a base and differ by their row. The blank pages pass none, as TqBlankPage has
// just a default constructor.
ZENDAL_TQ_PAGE_NAME_IMPL(Tq51Levelpanel, TqLevelPage, kTq51Page)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq53Levelpanel, TqLevelPage, kTq53Page)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq51Limiterpanel, TqLimiterPage, kTq51Limiter)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq53Limiterpanel, TqLimiterPage, kTq53Limiter)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq51Asepanel, TqAsePage, kTq51Ase)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq53Asepanel, TqAsePage, kTq53Ase)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq51Developmentpanel, TqBlankPage)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq53Developmentpanel, TqBlankPage)
#undef ZENDAL_TQ_PAGE_NAME_IMPL
