// The "Environmental Parameter" box of a loudspeaker's Setup page: the air temperature the
// unit works at (the delays turn distances into time with it) and the unit it is shown in.
#pragma once
#include "loudspeaker/core/setupview.h"
#include "panels/blockpanel.h"

class CVornDeviceData;
class wxComboBox;
class wxStaticText;

// Raised after every change, with the panel's id; the edit dialog redraws its delay page.
wxDECLARE_EVENT(EVT_VORN_ENVIRONMENT_CHANGED, wxCommandEvent);

class VornEnvironmentalPanel : public BlockPanel {
public:
    enum { ID_TEMPERATURE = 20301, ID_TEMPERATURE_SPIN = 20302, ID_UNIT = 20303 };
    static constexpr long kTypedCharacters = 4;

    VornEnvironmentalPanel() = default;
    VornEnvironmentalPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, CVornDeviceData* data, int access,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    // Reloads the temperature and the unit from the configuration.
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void ApplyAccess();

    int32_t Value() const { return m_value; }
    int32_t Unit() const { return m_unit; }
    wxTextCtrl* TemperatureField() const { return m_field ? m_field->text : nullptr; }
    wxWindow* TemperatureSpin() const { return m_field ? m_field->spin : nullptr; }
    wxComboBox* UnitChoice() const { return m_unitBox; }
    wxStaticText* TemperatureLabel() const { return m_tempLabel; }
    wxStaticText* UnitLabel() const { return m_unitLabel; }

private:
    void CreateControls();
    void Commit();
    void Step(int direction);
    void OnUnitSelected(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void NotifyChanged();
    panelcore::Range ParamRange() const { return {m_param.min, m_param.max}; }

    CVornDeviceData* m_data = nullptr;
    lscore::TemperatureParams m_param;
    int32_t m_value = 50;
    int32_t m_unit = 0;
    Field* m_field = nullptr;
    wxComboBox* m_unitBox = nullptr;
    wxStaticText* m_tempLabel = nullptr;
    wxStaticText* m_unitLabel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(VornEnvironmentalPanel);
};
