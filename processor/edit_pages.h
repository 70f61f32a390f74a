// SPDX-License-Identifier: MIT
// Pages of the processor edit dialogs: inputs ("In"), outputs ("Out"), the scene manager
// ("SPLM") and the development page ("R&D"). One class per page kind; the twins differ by a
// traits row.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "app/page_name.h"
#include "widgets/drawn_captions.h"
#include "widgets/own_look.h"

class AsePanel;
class CDeviceNode;
class CTqDeviceData;
class CompBigPanel;
class DelaySmallPanel;
class LevelStrip;
class OutputStrip;
class wxStaticText;
class zwxVumBar;

// The Edit Panel colours of the scheme on a page and its texts, then repainted.
void ApplyEditColours(wxWindow* page, const std::vector<wxStaticText*>& texts);

struct TqPageTraits {
    const wxEventTypeTag<wxCommandEvent>* event;
    const char* inputTitles[2];  // until the channel names replace them
    bool centred;                // column titles
};

// Sends the page's own command event with a keyword through its parent, at once.
void PostPageCommand(wxWindow* page, const TqPageTraits& traits, const wxString& keyword, int n = 0);

class TqLevelPage : public DevicePage<CTqDeviceData> {
public:
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void RefreshMeters();
    void RefreshChannelNames(int which);
    void ApplyColours();

    LevelStrip* GetLevel(int input) const { return m_levels[input]; }
    CompBigPanel* GetCompressor(int input) const { return m_comps[input]; }
    DelaySmallPanel* GetDelay(int input) const { return m_delays[input]; }
    zwxVumBar* GetMeter(int input) const { return m_meters[input]; }
    // The text an input's drawn title shows.
    wxString TitleText(int input) const { return m_bold.TextOf(m_titles[input]); }

protected:
    explicit TqLevelPage(const TqPageTraits& traits) : m_traits(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    // A drawn caption's cell, added to `sizer`: a bold title, or a small caption.
    wxSizerItem* Caption(wxSizer* sizer, const wxString& text, bool bold, int flag, int border);
    void OnPaint(wxPaintEvent& e);

    const TqPageTraits& m_traits;
    LevelStrip* m_levels[2] = {};
    zwxVumBar* m_meters[2] = {};
    DelaySmallPanel* m_delays[2] = {};
    CompBigPanel* m_comps[2] = {};
    DrawnCaptions m_bold{this}, m_small{this};
    wxSizerItem* m_titles[2] = {};
    wxSizerItem* m_divider = nullptr;
    wxSizerItem* m_framed[4] = {};  // the delay and compressor cells
};

class TqLimiterPage : public DevicePage<CTqDeviceData> {
public:
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void RefreshMeters();
    void RefreshChannelNames(int which);
    void RelayoutColumns();
    void ApplyColours();

    int Outputs() const { return int(m_strips.size()); }
    OutputStrip* GetStrip(int output) const { return m_strips[size_t(output)]; }
    DelaySmallPanel* GetDelay(int output) const { return m_delays[size_t(output)]; }
    // The text an output's drawn title shows.
    wxString TitleText(int output) const { return m_titleText.TextOf(m_titles[size_t(output)]); }

protected:
    explicit TqLimiterPage(const TqPageTraits& traits) : m_traits(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnPaint(wxPaintEvent& e);

    const TqPageTraits& m_traits;
    std::vector<OutputStrip*> m_strips;
    std::vector<DelaySmallPanel*> m_delays;
    DrawnCaptions m_titleText{this};
    std::vector<wxSizerItem*> m_titles;
    std::vector<wxSizerItem*> m_framed;  // the strip cells, then the delay cells
};

class TqAsePage : public OwnLook<wxPanel> {
public:
    void RefreshClock();
    void ApplyColours();
    AsePanel* GetAsePanel() const { return m_ase; }

protected:
    explicit TqAsePage(const TqPageTraits& traits) : m_traits(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    const TqPageTraits& m_traits;
    CTqDeviceData* m_data = nullptr;
    AsePanel* m_ase = nullptr;
};

// An empty area in the pages' colours: the "R&D" page. Nothing there takes a key.
class TqBlankPage : public ShownOnlyLook<wxPanel> {
public:
    void ApplyColours();

protected:
    TqBlankPage() = default;
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);
};

#define ZENDAL_TQ_PAGE_NAME(Name, Base) ZENDAL_PAGE_NAME(Name, Base, CTqDeviceData)
ZENDAL_TQ_PAGE_NAME(Tq51Levelpanel, TqLevelPage);
ZENDAL_TQ_PAGE_NAME(Tq53Levelpanel, TqLevelPage);
ZENDAL_TQ_PAGE_NAME(Tq51Limiterpanel, TqLimiterPage);
ZENDAL_TQ_PAGE_NAME(Tq53Limiterpanel, TqLimiterPage);
ZENDAL_TQ_PAGE_NAME(Tq51Asepanel, TqAsePage);
ZENDAL_TQ_PAGE_NAME(Tq53Asepanel, TqAsePage);
ZENDAL_TQ_PAGE_NAME(Tq51Developmentpanel, TqBlankPage);
ZENDAL_TQ_PAGE_NAME(Tq53Developmentpanel, TqBlankPage);
