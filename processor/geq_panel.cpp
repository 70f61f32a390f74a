#include "processor/geq_panel.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/blocks/blockxml.h"
#include "model/blocks/composites.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/blockmenu.h"
#include "panels/core/graphcore.h"
#include "panels/core/panel_env.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxlist.h"

wxDEFINE_EVENT(EVT_GEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_GEQ_BAND_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_GEQ_BAND_FOCUS, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(GeqlnCtrlPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(GeqPanel, wxPanel);

namespace {

constexpr int kAny = 256;

const panelcore::BlockMenuTexts kGeqMenu{zxml::KindInfo(zxml::BlockKind::GraphicEq).clipboardFormat, "*.geq",
                                         "Load GEQ Preset", "Store GEQ Preset", "Paste GEQ Preset"};

void Send(CDeviceNode* node, CBaseData& param, int32_t value) {
    param.value = value;
    if (node) node->SendParameter(param.vscp.page, param.vscp.reg, value, param.vscp.size, 0, 1);
}

}  // namespace

// ---- one band

GeqlnCtrlPanel::GeqlnCtrlPanel(wxWindow* parent, wxWindowID id, int band, CGeqln* record, CDeviceNode* node,
                               int accessLevel, const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, accessLevel);
    m_band = band;
    m_record = record;
    if (record) m_range = geqcore::LimitsOf(record->gain);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The band's frequency, drawn by the strip: a label each cost the page more than its text.
    Captions().SetFont(ZwxFont(7));
    const wxSize none = Captions().Extent(wxString());
    m_label = column->Add(none.x, none.y, 0, band == 0 ? wxALIGN_RIGHT : wxALIGN_CENTRE_HORIZONTAL);
    Captions().Track(m_label, wxString(), Fore());
    // Ticks and thumb pictures; band 0 also carries the dB scale left of its track.
    long faderStyle = wxBORDER_NONE | 0x10 | 0x100;
    if (band == 0) faderStyle |= 0x20 | 0x40 | 0x80;
    m_fader = new zwxFader(this, kGeqFader, wxDefaultPosition, band == 0 ? wxSize(58, 200) : wxSize(24, 200),
                           faderStyle, "fader", ZwxArt::FaderThumb(ZwxArt::Thumb::Locked),
                           ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted), ZwxArt::FaderThumb(ZwxArt::Thumb::Normal));
    m_fader->SetBackgroundColour(Back());
    m_fader->SetForegroundColour(Fore());
    m_fader->SetFont(ZwxFont(7));
    m_fader->SetRange(float(geqcore::kHardMin), float(geqcore::kHardMax));
    m_fader->SetValue(float(geqcore::kFlatGain));
    m_fader->SetDivisions(8);
    if (band == 0)
        m_fader->SetScaleLabels({"-12dB", "- 9dB", "- 6dB", "- 3dB", "  0dB", "+ 3dB", "+ 6dB", "+ 9dB", "+12dB"});
    column->Add(m_fader, 0, wxALIGN_CENTRE_HORIZONTAL);
    m_gain.SetFont(ZwxFont(6));
    m_text = m_gain.Add(column, geqcore::ValueText(geqcore::kFlatGain), Fore(), wxALIGN_CENTRE_HORIZONTAL);
    SetSizer(column);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        Captions().Paint(dc);
        m_gain.Paint(dc);
    });
    Bind(wxEVT_SLIDER, &GeqlnCtrlPanel::OnFaderChanged, this);
    m_fader->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        PostBand(EVT_GEQ_BAND_FOCUS, m_band);
        e.Skip();
    });
    m_fader->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        PostBand(EVT_GEQ_BAND_FOCUS, -1);
        e.Skip();
    });
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), accessLevel);
    GetSizer()->SetSizeHints(this);
}

wxString GeqlnCtrlPanel::GetBandLabel() const {
    for (const DrawnCaptions::Caption& c : const_cast<GeqlnCtrlPanel*>(this)->Captions().Captions())
        if (c.cell == m_label) return c.text;
    return wxString();
}

wxString GeqlnCtrlPanel::GetValueText() const {
    for (const DrawnCaptions::Caption& c : m_gain.Captions())
        if (c.cell == m_text) return c.text;
    return wxString();
}

void GeqlnCtrlPanel::PostBand(wxEventType type, int n) { SendChange(type, n); }

void GeqlnCtrlPanel::UpdateControls() {
    if (!m_record) return;
    Captions().SetText(m_label, geqcore::BandLabel(m_record->frequency.value));
    m_value = m_record->gain.value;
    m_fader->SetValue(float(m_value));
    m_gain.SetText(m_text, geqcore::ValueText(m_value));
    Layout();
}

void GeqlnCtrlPanel::SetBandGain(int v) {
    if (!m_record) return;
    Send(m_node, m_record->gain, v);
}

void GeqlnCtrlPanel::OnFaderChanged(wxCommandEvent&) {
    const int v = ClampValue(int(m_fader->GetValue()));
    m_value = v;
    m_fader->SetValue(float(v));
    SetBandGain(v);
    m_fader->Refresh();
    m_gain.SetText(m_text, geqcore::ValueText(v));
    Layout();
    PostBand(EVT_GEQ_BAND_CHANGED, m_band);
}

void GeqlnCtrlPanel::SetValue(int v) {
    v = ClampValue(v);
    m_value = v;
    if (m_record) m_record->gain.value = v;
    m_gain.SetText(m_text, geqcore::ValueText(v));
    Layout();
    m_fader->SetValue(float(v));
}

void GeqlnCtrlPanel::SetType(int t) {
    if (m_record) m_record->type.value = t;
}

void GeqlnCtrlPanel::ApplyBand(const CGeqln& source) {
    SetBandGain(ClampValue(source.gain.value));
    PostBand(EVT_GEQ_BAND_CHANGED, m_band);
}

void GeqlnCtrlPanel::CopyGainTo(CGeqln& other) {
    if (m_record) Send(m_node, other.gain, m_record->gain.value);
}

void GeqlnCtrlPanel::ApplyAccessRights(const COptions& options, int accessLevel) {
    m_access = accessLevel;
    if (!m_record) return;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, accessLevel, &m_record->gain.global);
    m_fader->Show(shown);
    // The gain goes and comes with its fader; a locked one reads as a label of the page's colour.
    m_text->Show(shown);
    if (shown) {
        m_fader->SetLocked(!editable);
        m_fader->Refresh();
    }
    Layout();
    Refresh();
}

// ---- the equaliser

GeqPanel::GeqPanel(wxWindow* parent, wxWindowID id, CGeq28* block, CDeviceNode* node, int accessLevel,
                   const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, accessLevel);
    m_block = block;
    if (!block || !CreatePanel(parent, id, pos, size, style)) return;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxFlexGridSizer(1, 0, 0);
    m_type = new zwxComboBox(this, kGeqType, wxString(), wxDefaultPosition, wxSize(70, -1), 0, nullptr, wxCB_READONLY);
    for (int t = 0; t < geqcore::kTypes; ++t) m_type->Append(LabelAt(GeqCurveTypeLabels, t));
    m_type->SetSelection(0);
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
        m_strips[n] = new GeqlnCtrlPanel(this, wxID_ANY, n, &block->bands[n], node, accessLevel);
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
    ApplyAccessRights(PanelEnv().Options(), accessLevel);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    m_typeLimits = geqcore::LimitsOf(block->type);
    m_bypassLimits = geqcore::LimitsOf(block->bypass);
}

geqcore::Send GeqPanel::Sender() {
    return [this](CBaseData& p, int32_t v) { Send(m_node, p, v); };
}

void GeqPanel::UpdateControls(int nodeId, int, int parameter, int) {
    if (!m_block) return;
    if (parameter == kAny && graphcore::ForThisNode(nodeId, m_node ? m_node->GetId() : -1))
        for (GeqlnCtrlPanel* s : m_strips) s->UpdateControls();
    m_currentType = m_block->type.value;
    // A type outside the list shows no item and stays as it is until the user chooses one.
    m_type->SetSelection(geqcore::TypeSelection(m_currentType));
    m_bypass = m_block->bypass.value;
    m_on->SetValue(m_bypass == 0);
}

void GeqPanel::PostGeqEvent(const wxString& keyword) { SendChange(EVT_GEQ_CHANGED, 0, keyword); }

void GeqPanel::ApplyType() {
    geqcore::ApplyType(*m_block, m_currentType, Sender());
}

void GeqPanel::OnTypeSelected(wxCommandEvent& e) {
    e.Skip();
    const int chosen = m_type->GetSelection();
    if (!m_block || chosen < 0) return;
    m_currentType = chosen;
    ApplyType();
    PostGeqEvent("TYPE");
}

void GeqPanel::OnFlat(wxCommandEvent&) {
    if (!m_block || !Services().AskYesNo("Would you really flat all GEQ bands?", "Confirm", IServices::IconWarning)) return;
    geqcore::Flat(*m_block, Sender());
    for (GeqlnCtrlPanel* s : m_strips) s->SetValue(geqcore::kFlatGain);
    PostGeqEvent("FLAT");
}

void GeqPanel::OnOnButton(wxCommandEvent&) {
    if (!m_block) return;
    m_bypass = m_bypass == 0 ? 1 : 0;
    m_on->SetValue(m_bypass == 0);
    Send(m_node, m_block->bypass, m_bypass);
    PostGeqEvent("BYPASS");
}

void GeqPanel::ApplyPreset(const CGeq28& source) {
    geqcore::Send send = Sender();
    // The strips write their own gains, so that each band's event leaves from its strip.
    for (int n = 0; n < kBands; ++n) m_strips[n]->ApplyBand(source.bands[n]);
    m_currentType = geqcore::ClampTo(source.type.value, m_typeLimits);
    ApplyType();
    send(m_block->bypass, geqcore::ClampTo(source.bypass.value, m_bypassLimits));
    PostGeqEvent("BYPASS");
    PostGeqEvent("TYPE");
}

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
    if (other && band >= 0 && band < kBands) m_strips[band]->CopyGainTo(other->bands[band]);
}

namespace {
panelcore::BlockMenuCalls GeqCalls(GeqPanel* panel) {
    return BlockCopyCalls<CGeq28>(panel->GetBlock(), [panel](const CGeq28& copy) {
        panel->ApplyPreset(copy);
        panel->UpdateControls(kAny, kAny, kAny, kAny);
    });
}
}  // namespace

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
    for (int n = 0; n < kBands; ++n) rule(m_block->bands[n].global, {m_strips[n]});
    rule(m_block->type.global, {m_type});
    rule(m_block->bypass.global, {m_flat, m_on});
    Layout();
}
