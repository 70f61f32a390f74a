// SPDX-License-Identifier: MIT
#include "processor/geq_panel.h"

#include <wx/combobox.h>
#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/blocks/blockxml.h"
#include "model/blocks/composites.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/blockmenu.h"
#include "panels/core/graphcore.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/text_extents.h"
#include "widgets/zwxlist.h"

// Edits a 28-band graphic equaliser record and sends each change to the device node through Write.
// A strip handles one band: a moved fader is clamped, stored, sent and then announced with a band
// event, while type, flat and bypass go through the panel and are announced by keyword. Presets
// take the same route band by band. Panel and strips point into the caller's record, so it must
// outlive them, and a change made to it elsewhere shows only after UpdateControls.
wxDEFINE_EVENT(EVT_GEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_GEQ_BAND_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_GEQ_BAND_FOCUS, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(GeqlnCtrlPanel, zwxFader);
wxIMPLEMENT_DYNAMIC_CLASS(GeqPanel, wxPanel);

namespace {

// Passed to UpdateControls to ask for everything; the strips refresh only when the parameter
// argument has this value.
constexpr int kAny = 256;

const panelcore::BlockMenuTexts kGeqMenu{zxml::KindInfo(zxml::BlockKind::GraphicEq).clipboardFormat, "*.geq",
                                         "Load GEQ Preset", "Store GEQ Preset", "Paste GEQ Preset"};

// The value is stored first, with or without a node. Page and register come from the parameter
// itself, so the same call can write another channel's record.
void Write(CDeviceNode* node, CBaseData& param, int32_t value) {
    param.value = value;
    if (node) node->SendParameter(param.vscp.page, param.vscp.reg, value, param.vscp.size, 0, 1);
}

}  // namespace

// ---- one band

GeqlnCtrlPanel::GeqlnCtrlPanel(wxWindow* parent, int band, CGeqln* record, CDeviceNode* node, int accessLevel,
                               const wxColour& back, const wxColour& fore) {
    m_band = band;
    m_record = record;
    m_node = node;
    // These limits come from the band's own record and are used by ClampValue.
    if (record) m_range = geqcore::LimitsOf(record->gain);
    // Ticks and thumb pictures; band 0 also carries the dB scale left of its track.
    long faderStyle = wxBORDER_NONE | 0x10 | 0x100;
    if (band == 0) faderStyle |= 0x20 | 0x40 | 0x80;
    m_faderSize = band == 0 ? wxSize(58, 200) : wxSize(24, 200);
    if (!Create(parent, kGeqFader, wxDefaultPosition, m_faderSize, faderStyle, "fader",
                ZwxArt::FaderThumb(ZwxArt::Thumb::Locked), ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted),
                ZwxArt::FaderThumb(ZwxArt::Thumb::Normal)))
        return;
    SetBackgroundColour(back);
    SetForegroundColour(fore);
    SetFont(ZwxFont(7));
    m_gainFont = ZwxFont(6);
    // The fader spans the fixed hard limits, not the record's range, so equal gains stand at equal
    // heights in all strips. ClampValue applies the narrower range.
    SetRange(float(geqcore::kHardMin), float(geqcore::kHardMax));
    zwxFader::SetValue(float(geqcore::kFlatGain));
    // Eight divisions need nine labels: 24 dB from -12 to +12 over 8 steps gives 3 dB a step.
    SetDivisions(8);
    if (band == 0)
        SetScaleLabels({"-12dB", "- 9dB", "- 6dB", "- 3dB", "  0dB", "+ 3dB", "+ 6dB", "+ 9dB", "+12dB"});
    // Set here because UpdateControls returns at once when there is no record.
    m_gainText = geqcore::ValueText(geqcore::kFlatGain);
    Bind(wxEVT_SLIDER, &GeqlnCtrlPanel::OnFaderChanged, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        PostBand(EVT_GEQ_BAND_FOCUS, m_band);
        e.Skip();
    });
    // Leaving the fader reports -1 in place of a band. Skip lets the fader's own focus handling
    // run as well.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        PostBand(EVT_GEQ_BAND_FOCUS, -1);
        e.Skip();
    });
    // The texts and the fader's visibility must be settled before the measuring below, which
    // depends on both.
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), accessLevel);
    // The room the frequency, the fader and the gain take now, as a column of them would.
    const wxSize label = TextSize(m_label, GetFont());
    wxSize least = label;
    if (m_faderShown) {
        const wxSize gain = TextSize(m_gainText, m_gainFont);
        // With a label of 21 by 11, a fader of 24 by 200 and a gain of 19 by 10, the strip becomes
        // 24 wide and 221 high.
        least.x = std::max({label.x, m_faderSize.x, gain.x});
        least.y += m_faderSize.y + gain.y;
    }
    // The size is taken once; a gain text that grows wider later does not resize the strip, and
    // GainRect fits it in.
    SetMinSize(least);
    SetSize(least);
}

wxSize GeqlnCtrlPanel::TextSize(const wxString& text, const wxFont& font) const {
    // As a label's: an empty text keeps a line's height; one pixel wider, never to wrap.
    const wxSize extent = zwxtext::Extent(*this, text.empty() ? wxString(" ") : text, font);
    return wxSize((text.empty() ? 0 : extent.x) + 1, extent.y);
}

wxRect GeqlnCtrlPanel::LabelRect() const {
    // For a label 20 wide, band 0 in a window of 58 starts at 38, while another band in a window
    // of 24 starts at 2.
    const wxSize size = TextSize(m_label, GetFont());
    const int width = GetClientSize().x;
    // Band 0's frequency ends over its track, right of the scale.
    return wxRect(wxPoint(m_band == 0 ? width - size.x : (width - size.x) / 2, 0), size);
}

wxRect GeqlnCtrlPanel::FaderRect() const {
    // The fader starts directly under the frequency, so its top moves with the label's height.
    return wxRect(wxPoint((GetClientSize().x - m_faderSize.x) / 2, TextSize(m_label, GetFont()).y), m_faderSize);
}

wxRect GeqlnCtrlPanel::GainRect() const {
    const wxSize size = TextSize(m_gainText, m_gainFont);
    // Under the thumb, which band 0's scale puts right of the window's middle.
    const wxRect fader = FaderRect();
    const int middle = fader.x + Logic().ThumbX() + Logic().ThumbWidth() / 2;
    // Text wider than the window starts at 0: with middle 12, text 30 and window 24, 12 - 15 = -3
    // is raised to 0. The max keeps the upper bound from falling below the lower one, which
    // std::clamp forbids.
    const int x = std::clamp(middle - size.x / 2, 0, std::max(0, GetClientSize().x - size.x));
    // GetBottom is the last row inside the fader, so the text starts one row below it.
    return wxRect(wxPoint(x, fader.GetBottom() + 1), size);
}

void GeqlnCtrlPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetForegroundColour());
    if (!m_label.empty()) {
        dc.SetFont(GetFont());
        dc.DrawText(m_label, LabelRect().GetPosition());
    }
    // With the fader hidden, only the frequency is drawn.
    if (!m_faderShown) return;
    dc.SetFont(m_gainFont);
    dc.DrawText(m_gainText, GainRect().GetPosition());
    RenderShown(dc);
}

void GeqlnCtrlPanel::PostBand(wxEventType type, int n) {
    wxCommandEvent ev(type, GetId());
    ev.SetEventObject(this);
    ev.SetInt(n);
    // Nothing here handles it: processed at once, it climbs to the page.
    ProcessWindowEvent(ev);
}

void GeqlnCtrlPanel::ShowGain(int v) {
    const wxString text = geqcore::ValueText(v);
    // An unchanged text needs no repaint.
    if (text == m_gainText) return;
    m_gainText = text;
    Refresh();
}

void GeqlnCtrlPanel::UpdateControls() {
    if (!m_record) return;
    const wxString label = geqcore::BandLabel(m_record->frequency.value);
    if (label != m_label) {
        m_label = label;
        Refresh();
    }
    // The qualified call moves only the fader; this class's own SetValue(int) would also write the
    // record.
    zwxFader::SetValue(float(m_record->gain.value));
    ShowGain(m_record->gain.value);
}

// Stores and sends without clamping, so callers pass a value that ClampValue has already limited.
void GeqlnCtrlPanel::SetBandGain(int v) {
    if (!m_record) return;
    Write(m_node, m_record->gain, v);
}

void GeqlnCtrlPanel::OnFaderChanged(wxCommandEvent&) {
    // The conversion drops the fraction towards zero, 3.7 to 3 and -3.7 to -3, before the limits
    // are applied.
    const int v = ClampValue(int(GetValue()));
    // Puts the thumb on the whole, clamped value, so that it shows what is stored.
    zwxFader::SetValue(float(v));
    SetBandGain(v);
    Refresh();
    ShowGain(v);
    // The event goes last: the page handles it at once, and its copy to ganged inputs reads the
    // gain from the record.
    PostBand(EVT_GEQ_BAND_CHANGED, m_band);
}

// Sends nothing and posts no event, so it suits a gain that has already been sent by other means,
// as in OnFlat.
void GeqlnCtrlPanel::SetValue(int v) {
    v = ClampValue(v);
    if (m_record) m_record->gain.value = v;
    ShowGain(v);
    zwxFader::SetValue(float(v));
}

void GeqlnCtrlPanel::SetType(int t) {
    if (m_record) m_record->type.value = t;
}

// Leaves the fader and gain text as they are; the preset path refreshes them with UpdateControls
// afterwards.
void GeqlnCtrlPanel::ApplyBand(const CGeqln& source) {
    SetBandGain(ClampValue(source.gain.value));
    PostBand(EVT_GEQ_BAND_CHANGED, m_band);
}

// Takes the gain from this strip's record but the address from the other one, so the write reaches
// the other channel.
void GeqlnCtrlPanel::CopyGainTo(CGeqln& other) {
    if (m_record) Write(m_node, other.gain, m_record->gain.value);
}

void GeqlnCtrlPanel::ApplyAccessRights(const COptions& options, int accessLevel) {
    if (!m_record) return;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, accessLevel, &m_record->gain.global);
    // The gain goes and comes with its fader; a locked one reads as a label of the page's colour.
    // A hidden fader takes no input: it is locked until shown again.
    m_faderShown = shown;
    SetLocked(!shown || !editable);
    // Runs after m_faderShown is cleared, when AcceptsFocus already refuses, so the keyboard focus
    // moves on from a fader no longer drawn.
    if (!shown && HasFocus()) Navigate();
    Refresh();
}

// ---- the equaliser

GeqPanel::GeqPanel(wxWindow* parent, wxWindowID id, CGeq28* block, CDeviceNode* node, int accessLevel,
                   const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, accessLevel);
    m_block = block;
    // Without a block no window is created and the strips stay null.
    if (!block || !CreatePanel(parent, id, pos, size, style)) return;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxFlexGridSizer(1, 0, 0);
    m_type = new zwxComboBox(this, kGeqType, wxDefaultPosition, wxSize(70, -1));
    // Items are added in type order, so the list index is the type value; OnTypeSelected relies on
    // this.
    for (int t = 0; t < geqcore::kTypes; ++t) m_type->Append(LabelAt(GeqCurveTypeLabels, t));
    m_type->SetSelection(0);
    zwxaccess::Name(m_type, "GEQ Type");
    m_type->SetFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
    m_type->SetForegroundColour(wxColour(0, 0, 140));
    m_type->SetBackgroundColour(wxColour(211, 240, 254));
    wxSize least = m_type->GetBestSize();
    least.IncTo(wxSize(70, 19));
    m_type->SetMinSize(least);
    // The wheel over the type choice would change the curve of a running show: swallowed.
    m_type->Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
    auto button = [](zwxButton* b, const char* label) {
        b->SetButtonFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
        b->SetColours(wxColour(0, 0, 0), wxColour(0, 0, 100));
        b->SetButtonLabel(label);
        return b;
    };
    m_flat = button(new zwxButton(this, kGeqFlat, wxDefaultPosition, ZwxArt::ToggleButton(ZwxArt::WideButton())),
                    "Flat");
    // The helper returns the base pointer; the cast is valid because the object was made as a
    // zwxCheckButton.
    m_on = static_cast<zwxCheckButton*>(
        button(new zwxCheckButton(this, kGeqOn, wxDefaultPosition, ZwxArt::ToggleButton(ZwxArt::WideButton())), "On"));
    column->Add(m_type, 0, wxALIGN_CENTRE);
    column->Add(5, 5);
    column->Add(m_flat, 0, wxALIGN_CENTRE);
    column->Add(5, 5);
    column->Add(m_on, 0, wxALIGN_CENTRE);
    row->Add(column, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    auto* strips = new wxFlexGridSizer(1, kBands, 0, 0);
    for (int n = 0; n < kBands; ++n) {
        m_strips[n] = new GeqlnCtrlPanel(this, n, &block->bands[n], node, accessLevel, Back(), Fore());
        strips->Add(m_strips[n], 0, wxALIGN_CENTRE | wxALL, 1);
    }
    row->Add(strips, 0, wxALIGN_CENTRE_VERTICAL);
    main->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    SetSizer(main);
    Bind(wxEVT_COMBOBOX, &GeqPanel::OnTypeSelected, this, kGeqType);
    Bind(wxEVT_BUTTON, &GeqPanel::OnFlat, this, kGeqFlat);
    Bind(wxEVT_BUTTON, &GeqPanel::OnOnButton, this, kGeqOn);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        const int chosen = PopupBlockMenuChoice(this);
        if (chosen != wxID_NONE) RunMenuCommand(chosen);
    });
    UpdateControls(kAny, kAny, kAny, kAny);
    // Rights come before the size hints, so that the panel is fitted to the controls that are
    // shown.
    ApplyAccessRights(PanelEnv().Options(), accessLevel);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    m_typeLimits = geqcore::LimitsOf(block->type);
    m_bypassLimits = geqcore::LimitsOf(block->bypass);
}

// The function captures the panel and reads m_node at each call, so it must not be used after the
// panel is gone.
geqcore::Send GeqPanel::Sender() {
    return [this](CBaseData& p, int32_t v) { Write(m_node, p, v); };
}

void GeqPanel::UpdateControls(int nodeId, int, int parameter, int) {
    if (!m_block) return;
    if (parameter == kAny && graphcore::ForThisNode(nodeId, m_node ? m_node->GetId() : -1))
        for (GeqlnCtrlPanel* s : m_strips) s->UpdateControls();
    // Type and bypass are read again on every call, whatever node or parameter was named.
    m_currentType = m_block->type.value;
    // A type outside the list shows no item and stays as it is until the user chooses one.
    m_type->SetSelection(geqcore::TypeSelection(m_currentType));
    m_bypass = m_block->bypass.value;
    // The button means "On" and is the inverse of bypass: a bypass of 0 shows it pressed.
    m_on->SetValue(m_bypass == 0);
}

void GeqPanel::PostGeqEvent(const wxString& keyword) { SendChange(EVT_GEQ_CHANGED, 0, keyword); }

void GeqPanel::ApplyType() {
    geqcore::ApplyType(*m_block, m_currentType, Sender());
}

void GeqPanel::OnTypeSelected(wxCommandEvent& e) {
    e.Skip();
    const int chosen = m_type->GetSelection();
    // A selection of -1 means that no item is chosen, and the stored type is left alone.
    if (!m_block || chosen < 0) return;
    m_currentType = chosen;
    ApplyType();
    PostGeqEvent("TYPE");
}

void GeqPanel::OnFlat(wxCommandEvent&) {
    // Any answer but yes leaves the bands untouched.
    if (!m_block || !Services().AskYesNo("Would you really flat all GEQ bands?", "Confirm", IServices::IconWarning)) return;
    geqcore::Flat(*m_block, Sender());
    // The strips only follow what Flat has done. Their SetValue posts no band events, so the page
    // gets a single FLAT event instead of 28.
    for (GeqlnCtrlPanel* s : m_strips) s->SetValue(geqcore::kFlatGain);
    PostGeqEvent("FLAT");
}

void GeqPanel::OnOnButton(wxCommandEvent&) {
    if (!m_block) return;
    // Any value other than 0 counts as bypassed: 0 becomes 1, while 1 or any other value becomes
    // 0.
    m_bypass = m_bypass == 0 ? 1 : 0;
    m_on->SetValue(m_bypass == 0);
    Write(m_node, m_block->bypass, m_bypass);
    PostGeqEvent("BYPASS");
}

void GeqPanel::ApplyPreset(const CGeq28& source) {
    // On a ganged input, a preset causes 30 copies for each partner: one for each of the 28 band
    // events, then one each for BYPASS and TYPE.
    geqcore::Send send = Sender();
    // The strips write their own gains, so that each band's event leaves from its strip.
    for (int n = 0; n < kBands; ++n) m_strips[n]->ApplyBand(source.bands[n]);
    // A preset may carry values this block does not allow, so they are clamped to its own limits:
    // with 0 to 2, a type of 7 becomes 2.
    m_currentType = geqcore::ClampTo(source.type.value, m_typeLimits);
    ApplyType();
    send(m_block->bypass, geqcore::ClampTo(source.bypass.value, m_bypassLimits));
    // Both events follow the writes, so the page copies finished values. m_bypass and the controls
    // catch up in the UpdateControls call that GeqCalls makes next.
    PostGeqEvent("BYPASS");
    PostGeqEvent("TYPE");
}

// Values come from this panel's block and go out under the other block's addresses.
void GeqPanel::CopyTypeToChannel(CGeq28* other) {
    if (m_block && other) geqcore::CopyType(*m_block, *other, Sender());
}
void GeqPanel::CopyBypassToChannel(CGeq28* other) {
    if (m_block && other) geqcore::CopyBypass(*m_block, *other, Sender());
}
void GeqPanel::CopyFlatToChannel(CGeq28* other) {
    if (m_block && other) geqcore::CopyFlat(*m_block, *other, Sender());
}
void GeqPanel::CopyBandGainToChannel(CGeq28* other, int band) {
    // Indexes outside 0 to 27, such as the -1 of a lost focus, are ignored and never reach the
    // array.
    if (other && band >= 0 && band < kBands) m_strips[band]->CopyGainTo(other->bands[band]);
}

namespace {
// The callback refreshes the controls after applying, because ApplyPreset alone leaves faders and
// buttons at their old positions. It holds the panel's pointer, so the calls must not outlive the
// panel.
panelcore::BlockMenuCalls GeqCalls(GeqPanel* panel) {
    return BlockCopyCalls<CGeq28>(panel->GetBlock(), [panel](const CGeq28& copy) {
        panel->ApplyPreset(copy);
        panel->UpdateControls(kAny, kAny, kAny, kAny);
    });
}
}  // namespace

// Returns false without trying to load when there is no block.
bool GeqPanel::LoadPreset() { return m_block && panelcore::LoadBlockFile(kGeqMenu, GeqCalls(this)); }

bool GeqPanel::StorePreset() { return m_block && panelcore::StoreBlockFile(kGeqMenu, GeqCalls(this)); }

void GeqPanel::RunMenuCommand(int id) {
    if (m_block) panelcore::RunBlockMenuCommand(id, kGeqMenu, GeqCalls(this));
}

void GeqPanel::ApplyAccessRights(const COptions& options, int accessLevel) {
    m_access = accessLevel;
    if (!m_block) return;
    auto rule = [&](const CGlobalInfo& info, std::initializer_list<wxWindow*> controls) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, options, accessLevel, &info);
        ShowAccess(shown, editable, controls);
    };
    // Each band is judged by its own gain's rights, so single strips can differ from their
    // neighbours.
    for (int n = 0; n < kBands; ++n) rule(m_block->bands[n].global, {m_strips[n]});
    rule(m_block->type.global, {m_type});
    // Flat is governed by the bypass rights, together with On.
    rule(m_block->bypass.global, {m_flat, m_on});
    // Lays the panel out again, since controls may have appeared or gone.
    Layout();
}
