// SPDX-License-Identifier: MIT
// The amplifier edit dialog's equaliser pages: "In EQ" (an input's static EQ), "Out EQ" (an
// output's crossover and static EQ with its compact strip and delay) and "Out DEQ" (an output's
// dynamic EQ with its meters). Each shows one channel picked with the channel selection, copies
// an edit to the pair's other channel when that side's ganging or a bridge ties them, and (on
// the output pages) gives way to a notice under a protected preset. One class per page; the
// twins differ by a traits row.
#pragma once
#include <cstdint>
#include "app/page_name.h"
#include "panels/eq_graph_page.h"
#include "widgets/own_look.h"

class CKabdspDeviceData;
class COptions;
class Kab77x0ChannelSelection;
class KabDelaySmallPanel;
class LevelStrip;
class Xover2Panel;
class wxStaticText;

struct AmpEqPageTraits {
    int channels;
    int selectorId;
    int stripId, delayId;  // Out EQ
};

// What the three pages share: the data, the channel shown and its selection.
class AmpEqPageParts {
public:
    int Channel() const { return m_channel; }
    Kab77x0ChannelSelection* GetSelector() const { return m_selector; }
    wxStaticText* GetCaption() const { return m_caption; }
    wxStaticText* GetNotice() const { return m_notice; }

protected:
    explicit AmpEqPageParts(const AmpEqPageTraits& traits) : m_traits(traits) {}
    // The selector of `page`; its choice calls `select`.
    template <class Page>
    void AddSelector(Page* page, bool vertical, int gangSide, void (Page::*select)(int));
    // The caption with the page's font, and the hidden notice of a protected preset.
    void AddCaption(wxWindow* page, const wxString& text);
    void AddNotice(wxWindow* page);

    const AmpEqPageTraits& m_traits;
    CKabdspDeviceData* m_data = nullptr;
    int m_channel = 0;
    Kab77x0ChannelSelection* m_selector = nullptr;
    wxStaticText* m_caption = nullptr;
    wxStaticText* m_notice = nullptr;
};

class AmpInEqPage : public InputEqGraphPage, public AmpEqPageParts {
public:
    void SelectChannel(int index);
    void UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg);
    void RefreshChannelName();

protected:
    explicit AmpInEqPage(const AmpEqPageTraits& traits) : InputEqGraphPage(2, true), AmpEqPageParts(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnBandEdited(int band, const wxString& keyword) override;
};

class AmpOutEqPage : public EqGraphPage, public AmpEqPageParts {
public:
    void SelectChannel(int index);
    void UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg);
    void RefreshChannelName();
    void ApplyAccessRights(const COptions& options, int32_t access);

    Xover2Panel* GetXoverPanel() const;
    StaticEqPanel* GetEqPanel() const { return m_eqPanel; }
    LevelStrip* GetStrip() const { return m_strip; }
    KabDelaySmallPanel* GetDelay() const { return m_delay; }

protected:
    explicit AmpOutEqPage(const AmpEqPageTraits& traits) : EqGraphPage(2, true), AmpEqPageParts(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnBandChanged(wxCommandEvent& e);
    void OnFilterChanged(wxCommandEvent& e);
    // The editors read which output the channel choice shows.
    void ReadChannel();

    LevelStrip* m_strip = nullptr;
    KabDelaySmallPanel* m_delay = nullptr;
};

class AmpDynEqPage : public EqGraphPage, public AmpEqPageParts {
public:
    void SelectChannel(int index);
    void UpdateParameter(int32_t nodeId, int32_t pageHigh, int32_t pageLow, int32_t reg);
    // Nothing for a virtual unit.
    void RefreshMeters();
    void ApplyAccessRights(const COptions& options, int32_t access);

    DynamicEqPanel* GetDynPanel() const { return m_dynPanel; }

protected:
    explicit AmpDynEqPage(const AmpEqPageTraits& traits) : EqGraphPage(2, true), AmpEqPageParts(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnBandChanged(wxCommandEvent& e);
};

ZENDAL_PAGE_NAME(Kab7710Ineqpanel, AmpInEqPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Ineqpanel, AmpInEqPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7710Outpanel, AmpOutEqPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Outpanel, AmpOutEqPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7710Dyneqpanel, AmpDynEqPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Dyneqpanel, AmpDynEqPage, CKabdspDeviceData);

// "Global": the summed response of one output, or the notice under a protected preset.
class KabGlobalGraphicPlot;

class AmpGlobalPage : public OwnLook<wxPanel>, public AmpEqPageParts {
public:
    // A full refresh: curves, caption, selection and rights; run each time the page is shown.
    void UpdateControls();
    void SelectChannel(int index);
    void ApplyAccessRights();
    CDeviceNode* GetNode() const { return m_node; }
    KabGlobalGraphicPlot* GetPlot() const { return m_plot; }

protected:
    explicit AmpGlobalPage(const AmpEqPageTraits& traits) : AmpEqPageParts(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    CDeviceNode* m_node = nullptr;
    KabGlobalGraphicPlot* m_plot = nullptr;
};

ZENDAL_PAGE_NAME(Kab7710Globalpanel, AmpGlobalPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Globalpanel, AmpGlobalPage, CKabdspDeviceData);
