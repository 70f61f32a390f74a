// SPDX-License-Identifier: MIT
// The 28-band graphic equaliser of a processor input: type, "Flat" and "On" beside one fader
// strip per band. Every change is stored and written at once and told to the page, which redraws
// the graph and copies the change to the ganged input through the four copy operations.
#pragma once
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "widgets/zwxfader.h"
#include "processor/core/geqcore.h"
#include "widgets/zwxlist.h"

class CGeq28;
class CGeqln;
class COptions;
class zwxButton;
class zwxCheckButton;

// "TYPE", "BYPASS" or "FLAT" in the string.
wxDECLARE_EVENT(EVT_GEQ_CHANGED, wxCommandEvent);
// The band index in the int.
wxDECLARE_EVENT(EVT_GEQ_BAND_CHANGED, wxCommandEvent);
// The band whose fader took the focus, -1 when it left it.
wxDECLARE_EVENT(EVT_GEQ_BAND_FOCUS, wxCommandEvent);

enum GeqId { kGeqType = 10136, kGeqFlat = 10137, kGeqOn = 10138, kGeqFader = 20801 };

// One band: its frequency over its fader and its gain under it, all drawn by the one window
// (a window each cost the page more than their pictures). The window is the band's fader: it
// takes the focus, the keys, the pointer and the wheel, and tells assistive technology its
// slider, named by the frequency.
class GeqlnCtrlPanel : public zwxFader {
public:
    GeqlnCtrlPanel() = default;
    GeqlnCtrlPanel(wxWindow* parent, int band, CGeqln* record, CDeviceNode* node, int accessLevel,
                   const wxColour& back, const wxColour& fore);

    void UpdateControls();
    using zwxFader::SetValue;
    // Model and display only.
    void SetValue(int v);
    void SetType(int t);
    // The source's gain clamped, stored and written, then the band event.
    void ApplyBand(const CGeqln& source);
    void CopyGainTo(CGeqln& other);
    void ApplyAccessRights(const COptions& options, int accessLevel);
    int ClampValue(int v) const { return geqcore::ClampGain(v, m_range); }

    zwxFader* GetFader() { return this; }
    // Whether the rights show the fader and its gain (the frequency is always drawn).
    bool IsFaderShown() const { return m_faderShown; }
    // The band's frequency as it is drawn over the fader.
    wxString GetBandLabel() const { return m_label; }
    // The gain as it is drawn under the fader.
    wxString GetValueText() const { return m_gainText; }
    // Where the frequency, the fader and the gain are drawn in the window.
    wxRect LabelRect() const;
    wxRect GainRect() const;
    wxRect FaderRect() const override;

    bool AcceptsFocus() const override { return m_faderShown && zwxFader::AcceptsFocus(); }

protected:
    void OnPaint(wxPaintEvent& ev) override;
    wxString AccessName() const override { return m_label; }

private:
    wxSize TextSize(const wxString& text, const wxFont& font) const;
    void ShowGain(int v);
    void SetBandGain(int v);
    void PostBand(wxEventType type, int n);
    void OnFaderChanged(wxCommandEvent& e);

    int m_band = 0;
    CGeqln* m_record = nullptr;
    CDeviceNode* m_node = nullptr;
    geqcore::Range m_range;
    wxSize m_faderSize;
    bool m_faderShown = true;
    wxString m_label, m_gainText;
    wxFont m_gainFont;  // smaller than the frequency's

    wxDECLARE_DYNAMIC_CLASS(GeqlnCtrlPanel);
};

class GeqPanel : public BlockPanel {
public:
    static constexpr int kBands = 28;

    GeqPanel() = default;
    GeqPanel(wxWindow* parent, wxWindowID id, CGeq28* block, CDeviceNode* node, int accessLevel,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // The strips refresh for a refresh of everything (256) of any node or of this one.
    void UpdateControls(int nodeId, int, int parameter, int);
    void CopyTypeToChannel(CGeq28* other);
    void CopyBypassToChannel(CGeq28* other);
    void CopyFlatToChannel(CGeq28* other);
    void CopyBandGainToChannel(CGeq28* other, int band);
    void ApplyPreset(const CGeq28& source);
    bool LoadPreset();
    bool StorePreset();
    void RunMenuCommand(int id);
    void ApplyAccessRights(const COptions& options, int accessLevel);

    // The user's actions, as the controls call them.
    void OnTypeSelected(wxCommandEvent& e);
    void OnFlat(wxCommandEvent& e);
    void OnOnButton(wxCommandEvent& e);

    CGeq28* GetBlock() const { return m_block; }
    GeqlnCtrlPanel* GetStrip(int band) const { return m_strips[band]; }
    zwxComboBox* GetTypeChoice() const { return m_type; }
    zwxButton* GetFlatButton() const { return m_flat; }
    zwxCheckButton* GetOnButton() const { return m_on; }

private:
    geqcore::Send Sender();
    void ApplyType();
    void PostGeqEvent(const wxString& keyword);

    CGeq28* m_block = nullptr;
    int m_currentType = 0;
    int m_bypass = 1;
    geqcore::Range m_typeLimits{0, 2}, m_bypassLimits{0, 1};
    zwxComboBox* m_type = nullptr;
    zwxButton* m_flat = nullptr;
    zwxCheckButton* m_on = nullptr;
    GeqlnCtrlPanel* m_strips[kBands] = {};

    wxDECLARE_DYNAMIC_CLASS(GeqPanel);
};
