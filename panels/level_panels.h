// SPDX-License-Identifier: MIT
// The level strips: input levels (processor inputs, loudspeaker input) and output levels
// (loudspeaker outputs, with or without fader). One implementation over a traits record.
#pragma once
#include <wx/event.h>
#include "panels/blockpanel.h"

class CLevel;
class COptions;

wxDECLARE_EVENT(EVT_INPUT_LEVEL_SMALL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_INPUT_LEVEL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_OUTPUT_LEVEL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_OUTPUT_LEVEL_LITTLE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ_LITTLE_OUTPUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_LITTLE_OUTPUT_CHANGED, wxCommandEvent);

struct LevelStripTraits;

class LevelStrip : public BlockPanel {
public:
    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ShowPendingWrites() override;
    void ApplyAccessRights(const COptions& options, int32_t access);
    // Binds another channel's level block with its limits, shows it and applies the rights;
    // null is ignored.
    void SetLevelBlock(CLevel* block);

    CLevel* GetBlock() const { return m_block; }
    // The current step of the strip's first or second value (inputs: the level; outputs: trim, level).
    int32_t GetStep(int value) const { return m_values[value].step; }
    bool IsInverted() const { return m_polarity != 0; }
    // The captions and the gain's reading, drawn by the strip.
    const DrawnCaptions& DrawnTexts() { return Captions(); }

protected:
    explicit LevelStrip(const LevelStripTraits& traits);
    bool Build(wxWindow* parent, wxWindowID id, CLevel* block, CDeviceNode* node, int32_t access, int32_t flags,
               const wxPoint& pos, const wxSize& size, long style);

private:
    struct Value {
        Field* field = nullptr;
        wxSizerItem* label = nullptr;  // drawn
        panelcore::Range param;
        int32_t step = 0;
    };
    void ShowValue(int v);
    void Commit(int v, bool fromEnter);
    void Step(int v, int direction);
    void Store(int v, int32_t step);
    void OnFader(wxCommandEvent& ev);
    void OnToggle(wxCommandEvent& ev);
    void Write(CBaseData CLevel::*param, int32_t value);
    void AfterChange();
    // The block's channel: an input's index, or an output's from 0.
    int OwnChannel() const;

    const LevelStripTraits& m_traits;
    CLevel* m_block = nullptr;
    int32_t m_flags = 3;
    Value m_values[2];
    uint8_t m_mute = 0, m_polarity = 0;
    zwxFader* m_fader = nullptr;
    zwxCheckButton* m_muteButton = nullptr;
    zwxCheckButton* m_polButton = nullptr;
    wxSizerItem* m_gainLabel = nullptr;  // drawn, as the gain's reading
    wxSizerItem* m_gainValue = nullptr;
};

#define ZENDAL_LEVEL_STRIP(Name)                                                                           \
    class Name : public LevelStrip {                                                                       \
    public:                                                                                                \
        Name();                                                                                            \
        Name(wxWindow* parent, wxWindowID id, CLevel* block, CDeviceNode* node, int32_t access,            \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                   \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                     \
    }

ZENDAL_LEVEL_STRIP(inputLevelCtrlPanelSmall);
ZENDAL_LEVEL_STRIP(inputLevelCtrlPanel);
ZENDAL_LEVEL_STRIP(outputLevelCtrlPanel);
// A processor output page's level and trim.
ZENDAL_LEVEL_STRIP(TqLittleOutputControlPanel);
// An amplifier's compact output strip (the Out EQ page): level over trim, both outputs of a
// ganged or bridged pair.
ZENDAL_LEVEL_STRIP(KabLittleOutputControlPanel);
#undef ZENDAL_LEVEL_STRIP

// Section flags: bit 0 shows the trim, bit 1 the level.
class outputLevelLittleCtrlPanel : public LevelStrip {
public:
    outputLevelLittleCtrlPanel();
    outputLevelLittleCtrlPanel(wxWindow* parent, wxWindowID id, CLevel* block, CDeviceNode* node, int32_t access,
                               int32_t flags, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(outputLevelLittleCtrlPanel);
};
