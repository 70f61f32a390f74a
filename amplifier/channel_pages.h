// SPDX-License-Identifier: MIT
// The amplifier edit dialog's Input and Output pages: per channel a caption, a strip and a small
// delay panel. One class for both sides and both channel counts, told apart by a traits row; the
// four model names are thin. The page refreshes its children on the dialog's notifications and
// after any child wrote, and tells the dialog with a tag what changed.
#pragma once
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>
#include "app/page_name.h"
#include "widgets/drawn_captions.h"

class CDeviceNode;
class CKabdspDeviceData;
class KabDelaySmallPanel;
class OutputStrip;
class wxGridBagSizer;
class wxSizer;
class wxSizerItem;

wxDECLARE_EVENT(EVT_KAB7710_INPUT_PAGE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB7730_INPUT_PAGE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB7710_OUTPUT_PAGE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB7730_OUTPUT_PAGE_CHANGED, wxCommandEvent);

struct AmpChannelPageTraits {
    bool outputs;
    int channels;
    const wxEventTypeTag<wxCommandEvent>* event;
};

class AmpChannelPage : public DevicePage<CKabdspDeviceData> {
public:
    // (id, page high byte, block kind, register) of a change; 256 for any.
    void UpdateParameter(int id, int pageHigh, int kind, int reg);
    void RefreshPage();
    void RefreshMeters();
    void ApplyPairModes();
    // One channel by its page high byte, or all for 256.
    void UpdateChannelLabels(int pageHigh);

    const AmpChannelPageTraits& Traits() const { return m_traits; }
    int Channels() const { return m_traits.channels; }
    OutputStrip* Strip(int channel) const { return m_channels[size_t(channel)].strip; }
    KabDelaySmallPanel* Delay(int channel) const { return m_channels[size_t(channel)].delay; }
    // A channel's caption, drawn by the page.
    wxString CaptionOf(int channel) const;
    bool CaptionShown(int channel) const;
    // The rounded frames painted around a channel's strip and delay panel; empty when hidden.
    std::vector<wxRect> FramesOf(int channel) const;

protected:
    explicit AmpChannelPage(const AmpChannelPageTraits& traits) : m_traits(traits) {}
    bool Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    struct Channel {
        wxSizerItem* caption = nullptr;
        wxSizer* stripBox = nullptr;
        OutputStrip* strip = nullptr;
        wxSizer* delayBox = nullptr;
        KabDelaySmallPanel* delay = nullptr;
    };
    void CreateControls();
    void RefreshStrip(int channel, int id, int pageHigh, int kind, int reg);
    void NotifyParent(const wxString& tag);
    void OnPaint(wxPaintEvent& ev);
    void OnStripChanged(wxCommandEvent& ev);
    void OnDelayChanged(wxCommandEvent& ev);

    const AmpChannelPageTraits& m_traits;
    std::vector<Channel> m_channels;
    wxGridBagSizer* m_grid = nullptr;
    wxSizer* m_across = nullptr;
    DrawnCaptions m_captions{this};
};

ZENDAL_PAGE_NAME(Kab7710Levelpanel, AmpChannelPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Levelpanel, AmpChannelPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7710Limiterpanel, AmpChannelPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Limiterpanel, AmpChannelPage, CKabdspDeviceData);
