// SPDX-License-Identifier: MIT
// The processor edit dialog's response pages: "PEQ" and "DEQ" of each input (a band graph over
// the input's static or dynamic EQ) and "Out n" of each output (crossover, static EQ, compact
// level strip and delay under the output's graph). Over the shared graph pages they copy each
// change to the ganged channels and ask the dialog to refresh those channels' pages. The twins
// differ by a traits row.
#pragma once
#include <cstdint>
#include "panels/eq_graph_page.h"
#include "widgets/drawn_captions.h"

class CTqDeviceData;
class COptions;
class DelaySmallPanel;
class LevelStrip;
class Xover2Panel;
struct TqPageTraits;

struct TqEqPageTraits {
    const TqPageTraits& page;  // the page command event
    int stripId, delayId;      // output pages
};

// "PEQ" (static) or "DEQ" (dynamic) of one input.
class TqInEqPage : public InputEqGraphPage {
public:
    // Nothing for a unit offline: its meters keep what they show.
    void RefreshMeters();
    int Input() const { return m_input; }

protected:
    TqInEqPage(const TqEqPageTraits& traits, bool dynamic)
        : InputEqGraphPage(2, true), m_traits(traits), m_dynamic(dynamic) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int input, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);

private:
    void OnBandEdited(int band, const wxString& keyword) override;

    const TqEqPageTraits& m_traits;
    bool m_dynamic;
    CTqDeviceData* m_data = nullptr;
    int m_input = 0;
};

// "Out n": one output in depth.
class TqOutPage : public EqGraphPage {
public:
    void UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg);
    void RefreshTitle();
    void ApplyAccessRights(const COptions& options, int32_t access);

    int Output() const { return m_output; }
    // Editors may be shown: the preset is not protected, or advanced access opens it.
    bool IsOpen() const { return m_open; }
    Xover2Panel* GetXoverPanel() const;
    StaticEqPanel* GetEqPanel() const { return m_eqPanel; }
    LevelStrip* GetStrip() const { return m_strip; }
    DelaySmallPanel* GetDelay() const { return m_delay; }
    // The drawn title's and notice's cells, and the texts they show.
    wxSizerItem* GetTitle() const { return m_title; }
    wxSizerItem* GetNotice() const { return m_notice; }
    wxString TitleText() const { return m_titleText.TextOf(m_title); }
    wxString NoticeText() const { return m_noticeText.TextOf(m_notice); }

protected:
    explicit TqOutPage(const TqEqPageTraits& traits) : EqGraphPage(2, true), m_traits(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int output, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);

private:
    void OnEqChanged(wxCommandEvent& e);
    void OnXoverChanged(wxCommandEvent& e);
    void OnPassedOn(wxCommandEvent& e, const char* keyword);

    const TqEqPageTraits& m_traits;
    CTqDeviceData* m_data = nullptr;
    int m_output = 0;
    bool m_open = true;
    LevelStrip* m_strip = nullptr;
    DelaySmallPanel* m_delay = nullptr;
    DrawnCaptions m_titleText{this}, m_noticeText{this};
    wxSizerItem* m_title = nullptr;
    wxSizerItem* m_notice = nullptr;
};

// The named pages; `channel` is the input (0 A, 1 B) or the output (from 0).
#define ZENDAL_TQ_CHANNEL_PAGE(Name, Base)                                                                 \
    class Name : public Base {                                                                             \
    public:                                                                                                \
        Name();                                                                                            \
        Name(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int channel, wxWindowID id = wxID_ANY, \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                   \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                     \
    }
ZENDAL_TQ_CHANNEL_PAGE(Tq51Ineqpanel, TqInEqPage);
ZENDAL_TQ_CHANNEL_PAGE(Tq53Ineqpanel, TqInEqPage);
ZENDAL_TQ_CHANNEL_PAGE(Tq51Dyneqpanel, TqInEqPage);
ZENDAL_TQ_CHANNEL_PAGE(Tq53Dyneqpanel, TqInEqPage);
ZENDAL_TQ_CHANNEL_PAGE(Tq51Outpanel, TqOutPage);
ZENDAL_TQ_CHANNEL_PAGE(Tq53Outpanel, TqOutPage);
#undef ZENDAL_TQ_CHANNEL_PAGE
