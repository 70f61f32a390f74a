// SPDX-License-Identifier: MIT
// The delay panels: a delay in a value field with a spin button and a list of six units.
// DelaySmallPanel (processor channels) writes every ganged channel, KabDelaySmallPanel (amplifier
// channels) both channels of a ganged or bridged pair; DelayPanel (loudspeakers) its own block.
#pragma once
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "panels/core/delaycore.h"
#include "widgets/zwxlist.h"

class CDelay;
class wxSizerItem;

wxDECLARE_EVENT(EVT_DELAY_SMALL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_DELAY_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_DELAY_SMALL_CHANGED, wxCommandEvent);

struct DelayPanelTraits;

class DelayPanelBase : public BlockPanel {
public:
    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ShowPendingWrites() override;
    void ApplyAccessRights(const COptions& options, int32_t access);
    // Binds another channel's delay with its limits and shows it; null is ignored.
    void SetDelayBlock(CDelay* block);

    CDelay* GetBlock() const { return m_block; }
    int32_t GetStep() const { return m_step; }
    double GetSampleRate() const { return m_math.sampleRate; }
    wxString LabelText() const;
    // Its field and unit list read by `caption` ("In 1 Delay", "In 1 Delay Unit"), where the
    // caption shown does not tell its channel.
    void ReadBy(const wxString& caption);

protected:
    explicit DelayPanelBase(const DelayPanelTraits& traits);
    bool Build(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);

private:
    panelcore::DelayMath Math() const;
    void Commit(bool fromEnter);
    void Step(int direction);
    void OnUnit(wxCommandEvent& ev);
    void Write(CBaseData CDelay::*param, int32_t value);
    void Changed();
    void ShowDelay();
    void OnPaint(wxPaintEvent& ev);

    const DelayPanelTraits& m_traits;
    CDelay* m_block = nullptr;
    panelcore::DelayMath m_math;
    panelcore::Range m_param{panelcore::kDelayFullRange};
    panelcore::Range m_unitParam{panelcore::kUnitFullRange};
    panelcore::UnitList m_units;
    int32_t m_step = 0;
    int32_t m_unit = 0;
    Field* m_field = nullptr;
    wxSizerItem* m_label = nullptr;      // drawn captions
    wxSizerItem* m_unitLabel = nullptr;
    zwxComboBox* m_unitList = nullptr;
};

class DelaySmallPanel : public DelayPanelBase {
public:
    DelaySmallPanel();
    DelaySmallPanel(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(DelaySmallPanel);
};

class KabDelaySmallPanel : public DelayPanelBase {
public:
    KabDelaySmallPanel();
    KabDelaySmallPanel(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(KabDelaySmallPanel);
};

class DelayPanel : public DelayPanelBase {
public:
    DelayPanel();
    DelayPanel(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(DelayPanel);
};
