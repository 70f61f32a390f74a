// SPDX-License-Identifier: MIT
// The channel strip of one output: level on a fader and in a field, trim, mute, polarity, the
// output and gain-reduction meters, the source, and the limiter of its compressor block. Every
// edit goes to the output's blocks and, with output ganging on, to every ganged output; one
// change event follows a ganged write, and every mute. One implementation over a traits row,
// which also makes the amplifiers' input and output strips.
#pragma once
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "panels/core/limitercore.h"

class CComp;
class CLevel;
class COptions;
class CRouting;
class CVum;
class zwxCheckBox;
class wxSizerItem;
class wxStaticText;
class zwxVumBar;

wxDECLARE_EVENT(EVT_TQ_OUTPUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_OUTPUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_INPUT_CHANGED, wxCommandEvent);

struct OutputStripTraits;

class OutputStrip : public BlockPanel {
public:
    // (id, page high byte, block kind, register) of the change; 256 for any. Only an input
    // strip tells them apart: a gain of its level block refreshes the analog gain alone.
    void UpdateControls(int32_t = 256, int32_t = 256, int32_t kind = 256, int32_t reg = 256);
    void ShowPendingWrites() override;
    void UpdateMeters();
    void ApplyAccessRights(const COptions& options, int32_t access);

    int32_t LevelStep() const { return m_level; }
    // The analog gain and the pair mode, drawn by the strip.
    wxString AnalogGainText() { return DrawnText(m_analogGain); }
    bool AnalogGainShown() const { return m_analogGain && m_analogGain->IsShown(); }
    const panelcore::LimiterCore& Limiter() const { return m_core; }
    wxStaticText* SourceLabel() const { return m_source; }
    wxString ModeText() { return DrawnText(m_mode); }
    zwxVumBar* OutputMeter() const { return m_outMeter; }
    zwxFader* Fader() const { return m_fader; }
    // The captions the strip draws.
    const DrawnCaptions& FixedCaptions() { return Captions(); }

protected:
    explicit OutputStrip(const OutputStripTraits& traits);
    bool Build(wxWindow* parent, wxWindowID id, CLevel* level, CComp* comp, CRouting* routing, CVum* meter,
               CDeviceNode* node, int32_t access, const wxPoint& pos, const wxSize& size, long style);

private:
    enum class Level { Gain, Trim };
    wxStaticText* Caption(const wxString& text, long style = 0);
    void ShowLevel(Level which);
    void ShowLim(panelcore::LimField f);
    void ShowRatio();
    // A changing caption's text; the grid is laid out again when it changed.
    void SetCaption(wxStaticText* caption, const wxString& text);
    void SetCaption(wxSizerItem* cell, const wxString& text);
    wxString DrawnText(const wxSizerItem* cell);
    void StoreLevel(Level which, int32_t step);
    void CommitLevel(Level which);
    void CommitLim(panelcore::LimField f);
    void StepLim(panelcore::LimField f, int direction);
    void ReleaseFollowsAttack();
    // Marks the event due after a write: every write on an amplifier output, a written pair elsewhere.
    void Wrote(bool pairWritten);
    void OnFader(wxCommandEvent& ev);
    void OnToggle(wxCommandEvent& ev);
    void OnLimiter(wxCommandEvent& ev);
    void SendComp(CBaseData& param, int32_t value);
    void WriteLevel(CBaseData CLevel::*param, int32_t value);
    // One event after the action's ganged writes.
    void Finish();
    int OwnOutput() const;

    const OutputStripTraits& m_traits;
    CLevel* m_block = nullptr;
    CComp* m_comp = nullptr;
    CRouting* m_routing = nullptr;
    CVum* m_meter = nullptr;
    panelcore::LimiterCore m_core;
    int32_t m_level = 150, m_trim = 30;
    panelcore::Range m_levelParam{0, 225}, m_trimParam{0, 60};
    bool m_mute = false, m_polarity = false;
    bool m_wroteGanged = false;
    bool m_relayout = false;  // a cell's size or shown state changed since the last layout
    bool m_fitted = false;
    Field* m_levelField = nullptr;
    Field* m_trimField = nullptr;
    Field* m_limFields[panelcore::kLimFields] = {};
    Field* m_ratio = nullptr;
    zwxFader* m_fader = nullptr;
    zwxCheckButton* m_muteButton = nullptr;
    zwxCheckButton* m_polButton = nullptr;
    zwxCheckBox* m_limiter = nullptr;
    zwxVumBar* m_outMeter = nullptr;
    zwxVumBar* m_reductMeter = nullptr;
    wxStaticText* m_source = nullptr;
    wxSizerItem* m_mode = nullptr;
    wxSizerItem* m_analogGain = nullptr;
    // Drawn captions' cells.
    wxSizerItem* m_fromCaption = nullptr;
    wxSizerItem* m_levelCaption = nullptr;
    wxSizerItem* m_faderCaption = nullptr;
    wxSizerItem* m_trimCaption = nullptr;
    wxSizerItem* m_limCaptions[panelcore::kLimFields] = {};
    wxSizerItem* m_ratioCaption = nullptr;
    std::vector<wxStaticText*> m_texts;
};

#define ZENDAL_OUTPUT_STRIP(Name)                                                                              \
    class Name : public OutputStrip {                                                                          \
    public:                                                                                                    \
        Name();                                                                                                \
        Name(wxWindow* parent, wxWindowID id, CLevel* level, CComp* comp, CRouting* routing, CVum* meter,      \
             CDeviceNode* node, int32_t access, const wxPoint& pos = wxDefaultPosition,                        \
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);                                \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                         \
    }

// An amplifier output's strip on the Output page: the pair rule, the threshold against its top.
ZENDAL_OUTPUT_STRIP(KabOutputControlPanel);
// An amplifier input's strip on the Input page: the level on the fader, the analog gain shown,
// the whole strip following the pair rule, an event only when the pair was written (and every mute).
ZENDAL_OUTPUT_STRIP(KabInputControlPanel);
// The processors' output strip on the output limiter page.
ZENDAL_OUTPUT_STRIP(TqOutputControlPanel);
