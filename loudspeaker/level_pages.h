// SPDX-License-Identifier: MIT
// The "In/Out" page of the loudspeaker edit dialogs: input and output levels, meters, limiters
// and delays with the crossover-frequency panel that bounds the band and the two protection
// flags. One page and one filter panel over traits; the satellite and subwoofer names are thin.
#pragma once
#include <wx/event.h>
#include <wx/panel.h>
#include "loudspeaker/page_name.h"
#include "panels/blockpanel.h"
#include "widgets/drawn_captions.h"

// Shared widget code sits in two bases, a one-frequency filter panel and the level page that holds
// one such panel beside its strips, limiters, delays and meters. Each base is told what it serves
// by a traits object and an event type given to its protected constructor, so the concrete classes
// at the end of each section add little but a name. Construction has two phases: the constructor
// leaves the widget pointers null, and Build receives the parent, node and data. Call the
// accessors for widgets only after Build.
class CDeviceNode;
class CVornDeviceData;
class CXovEq;
class COptions;
class DelayPanel;
class LimiterPanelBase;
class LevelStrip;
class wxSizer;
class wxStaticText;
class zwxVumBar;

namespace lscore {
struct FilterTraits;
struct LevelPageTraits;
}  // namespace lscore

// Declarations only: each event needs one wxDEFINE_EVENT in a source file or linking fails.
// Separate types let a listener bind to one kind of panel or page although the code behind them is
// shared.
wxDECLARE_EVENT(EVT_VORN_HPF_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_VORN_LPF_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_VORNSAT_LEVEL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_VORNSUB_LEVEL_CHANGED, wxCommandEvent);

// The frequency of one crossover cell in a field with a spin button.
class LsFilterPanel : public BlockPanel {
public:
    void UpdateParameter(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);

    int32_t GetStep() const { return m_step; }
    CXovEq* GetCell() const { return m_cell; }

protected:
    // The traits are held by reference, so the object passed in must outlive the panel; a
    // temporary would leave it dangling. The page below keeps its traits the same way.
    LsFilterPanel(const lscore::FilterTraits& traits, wxEventType event) : m_traits(traits), m_event(event) {}
    // Separate from the constructor because the named classes also have an empty constructor for
    // wx dynamic creation, which has no parent or cell to work with.
    bool Build(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);

private:
    void Apply(int32_t step);
    void Commit();
    void ShowStep();
    void PostChange();
    void OnPaint(wxPaintEvent& e);

    const lscore::FilterTraits& m_traits;
    wxEventType m_event;
    CXovEq* m_cell = nullptr;
    int m_band = 0;
    // The start value 120 lies inside the 0 to 220 that m_param starts with; keep the two in step
    // when changing either.
    int32_t m_step = 120;
    panelcore::Range m_param{0, 220};
    wxStaticText* m_caption = nullptr;
    Field* m_field = nullptr;
};

// Declares the empty and the full constructor but defines neither, so each name also needs its
// constructor bodies and a wxIMPLEMENT_DYNAMIC_CLASS in a source file. The closing brace has no
// semicolon because the line that uses the macro supplies it.
#define ZENDAL_LS_FILTER_PANEL(Name)                                                                     \
    class Name : public LsFilterPanel {                                                                  \
    public:                                                                                              \
        Name();                                                                                          \
        Name(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,           \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                 \
             long style = wxNO_BORDER);                                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                   \
    }
ZENDAL_LS_FILTER_PANEL(VornHPFilterPanel);
ZENDAL_LS_FILTER_PANEL(VornLPFilterPanel);
#undef ZENDAL_LS_FILTER_PANEL

class LsLevelPage : public DevicePage<CVornDeviceData> {
public:
    void UpdateParameter(int32_t nodeId, int32_t channel, int32_t block, int32_t reg);
    void RefreshMeters();
    void ApplyColours();

    LevelStrip* GetInputLevel() const { return m_inLevel; }
    // Here k is 0 or 1 and is not checked. An entry that was not created stays null, so test the
    // pointer when looping over both outputs.
    LevelStrip* GetOutputLevel(int k) const { return m_outLevel[k]; }
    LimiterPanelBase* GetInputLimiter() const { return m_inLimiter; }
    LimiterPanelBase* GetOutputLimiter(int k) const { return m_outLimiter[k]; }
    // This array is one longer than the output arrays, so the indexes are shifted: the output at
    // GetOutputLevel(1) has its delay at GetDelay(2).
    DelayPanel* GetDelay(int k) const { return m_delay[k]; }  // input, output 1, output 2
    wxStaticText* GetDelayCaption(int k) const { return m_delayCaption[k]; }
    LsFilterPanel* GetFilter() const { return m_filter; }
    zwxVumBar* GetInputMeter(int k) const { return m_inMeter[k]; }
    zwxVumBar* GetOutputMeter(int k) const { return m_outMeter[k]; }
    wxStaticText* GetInputMeterCaption(int k) const { return m_inMeterCaption[k]; }
    // Over-temperature (0) and RMS protection (1): label and value.
    wxStaticText* GetStatusLabel(int k) const { return m_statusLabel[k]; }
    wxStaticText* GetStatusValue(int k) const { return m_statusValue[k]; }

protected:
    LsLevelPage(const lscore::LevelPageTraits& traits, wxEventType event) : m_traits(traits), m_event(event) {}
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    wxSizer* InputSection();
    // The returned sizer has to be added to a parent sizer or set on a window, which then owns it.
    wxSizer* OutputSection(int k);
    wxStaticText* Label(const wxString& text, int points = 8);
    // A header that never changes, drawn by the page in the labels' font and colour.
    void Caption(wxSizer* sizer, const wxString& text, int flag, int border = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);
    void RefreshStatus();
    void Announce(const char* keyword);
    void OnPaint(wxPaintEvent& e);

    const lscore::LevelPageTraits& m_traits;
    wxEventType m_event;
    // Raw pointers without deletes: a wx parent window destroys its children.
    LevelStrip* m_inLevel = nullptr;
    LevelStrip* m_outLevel[2] = {};
    LimiterPanelBase* m_inLimiter = nullptr;
    LimiterPanelBase* m_outLimiter[2] = {};
    DelayPanel* m_delay[3] = {};
    wxStaticText* m_delayCaption[3] = {};
    LsFilterPanel* m_filter = nullptr;
    zwxVumBar* m_inMeter[2] = {};
    zwxVumBar* m_outMeter[2] = {};
    wxStaticText* m_inMeterCaption[2] = {};
    wxStaticText* m_statusLabel[2] = {};
    wxStaticText* m_statusValue[2] = {};
    std::vector<wxStaticText*> m_texts;  // headers and captions, for the colours
    DrawnCaptions m_headers{this};
    wxSizer* m_inputColumn = nullptr;
};

// The macro fixes CVornDeviceData as the data type, which has to agree with the
// DevicePage<CVornDeviceData> base of the page.
ZENDAL_LS_PAGE_NAME(Vornsatlevelpanel, LsLevelPage);
ZENDAL_LS_PAGE_NAME(Vornsublevelpanel, LsLevelPage);
