// SPDX-License-Identifier: MIT
// The "Environmental Parameter" box of a device's Setup page: the air temperature the device
// works at (the delays turn distances into time with it) and the unit it is shown in. One box
// for processors, amplifiers and loudspeakers; each family its ids, event and write rule.
#pragma once
#include "panels/blockpanel.h"
#include "panels/core/envcore.h"
#include "widgets/zwxlist.h"

class wxStaticText;

// Raised after every change, with the panel's id; the edit dialog redraws its delay pages.
wxDECLARE_EVENT(EVT_TQ_ENVIRONMENT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_ENVIRONMENT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_VORN_ENVIRONMENT_CHANGED, wxCommandEvent);

struct EnvironmentRow {
    panelcore::EnvFamily family;
    int temperatureId, spinId, unitId;
    const wxEventTypeTag<wxCommandEvent>* changed;
};
const EnvironmentRow& EnvironmentRowOf(panelcore::EnvFamily family);

class EnvironmentalPanel : public BlockPanel {
public:
    static constexpr long kTypedCharacters = 4;

    EnvironmentalPanel() = default;
    EnvironmentalPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access, panelcore::EnvFamily family,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    // Reloads the temperature and the unit from the configuration.
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void ApplyAccess();

    int32_t Value() const { return m_value; }
    int32_t Unit() const { return m_unit; }
    zwxValueField* TemperatureField() const { return m_field ? m_field->text : nullptr; }
    zwxComboBox* UnitChoice() const { return m_unitBox; }

private:
    void CreateControls();
    void Commit();
    void Step(int direction);
    void OnUnitSelected(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void NotifyChanged();
    panelcore::Range ParamRange() const { return {m_param.min, m_param.max}; }

    const EnvironmentRow* m_row = nullptr;
    panelcore::TemperatureParams m_param;
    int32_t m_value = 50;
    int32_t m_unit = 0;
    Field* m_field = nullptr;
    zwxComboBox* m_unitBox = nullptr;
    wxStaticText* m_tempLabel = nullptr;
    wxStaticText* m_unitLabel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(EnvironmentalPanel);
};

// The family names the pages use.
template <panelcore::EnvFamily F>
class FamilyEnvironmentalPanel : public EnvironmentalPanel {
public:
    FamilyEnvironmentalPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access)
        : EnvironmentalPanel(parent, id, node, access, F) {}
};
using TqEnvironmentalPanel = FamilyEnvironmentalPanel<panelcore::EnvFamily::kProcessor>;
using KabEnvironmentalPanel = FamilyEnvironmentalPanel<panelcore::EnvFamily::kAmplifier>;
using VornEnvironmentalPanel = FamilyEnvironmentalPanel<panelcore::EnvFamily::kLoudspeaker>;
