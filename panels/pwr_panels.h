// SPDX-License-Identifier: MIT
// The loudspeakers' power protection of one channel: reduction threshold, reduction and the
// maximum counter in stepped read-only fields, and the protection's switch. Two classes that
// no window creates keep their registered names beside it.
#pragma once
#include <wx/event.h>
#include "panels/blockpanel.h"
#include "widgets/own_look.h"

class CDeviceData;
class CPwrprotect;
class zwxCheckButton;

wxDECLARE_EVENT(EVT_HUMC_CHANGED, wxCommandEvent);

class pwrcontrolpanel : public BlockPanel {
public:
    enum { ID_THRESHOLD = 20701, ID_REDUCTION, ID_COUNTER, ID_ACTIVE };

    pwrcontrolpanel() = default;
    pwrcontrolpanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, CDeviceData* data, int32_t channel,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void SetThreshold(int32_t v);
    void SetReduction(int32_t v);
    void SetMaxCounter(int32_t v);
    void SetBypass(int32_t v);
    int32_t ClampThreshold(int32_t v) const;
    int32_t ClampReduction(int32_t v) const;

    CPwrprotect* GetBlock() const { return m_block; }
    // The text field of a spin button's value.
    zwxValueField* FieldOf(int spinId) const;

private:
    // One stepped value: its parameter pair in the block, ranges, step and text.
    struct Value {
        CBaseData* pair = nullptr;  // channel 0 and 1
        panelcore::Range full, param;
        int32_t step = 0;
        wxString (*text)(int32_t) = nullptr;
        Field* field = nullptr;
    };
    void CreateControls();
    void Step(Value& v, int direction);
    void ShowValue(Value& v);
    int32_t Clamp(const Value& v, int32_t step) const;

    CPwrprotect* m_block = nullptr;
    int32_t m_channel = 0;
    Value m_values[3];
    zwxCheckButton* m_active = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pwrcontrolpanel);
};

// Registered by name only: no controls, no drawing, no events.
class HumcPanel : public OwnLook<wxPanel> {
public:
    struct Value {
        int32_t fullMin = 0, fullMax = 0, value = 0, paramMin = 0, paramMax = 0;
    };
    Value values[4] = {{0, 80, 0, 0, 80}, {0, 99, 0, 0, 99}, {0, 48, 0, 0, 48}, {0, 300, 100, 0, 300}};
    void* members[12] = {};
    int32_t number = 9;
    bool flag = false;

    HumcPanel() = default;

    wxDECLARE_DYNAMIC_CLASS(HumcPanel);
};

class HumcGraphPanel : public OwnLook<wxPanel> {
public:
    HumcGraphPanel() = default;

    wxDECLARE_DYNAMIC_CLASS(HumcGraphPanel);
};
