// SPDX-License-Identifier: MIT
// The front-panel display of a processor, imitated: four labelled lines, white on a blue
// rounded panel, grey while the device runs its firmware loader. Its owner pushes the model,
// the state and the lines; what they look like is zwxcore::LcdLogic's.
#pragma once
#include <wx/panel.h>
#include "widgets/core/lcd_logic.h"
#include "widgets/own_look.h"

class wxStaticText;

class zwxLcdScreenPanel : public ShownOnlyLook<wxPanel> {
public:
    zwxLcdScreenPanel() = default;
    zwxLcdScreenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);
    zwxLcdScreenPanel(wxWindow* parent, int model, int state, const wxString& name, const wxString& preset,
                      const wxString& group, const wxString& splm, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    void SetContent(int model, int state, const wxString& name, const wxString& preset, const wxString& group,
                    const wxString& splm);
    void SetState(int state);

    const zwxcore::LcdLogic& Logic() const { return m_logic; }
    wxStaticText* Value(int row) const { return m_texts[row][2]; }
    wxStaticText* Text(int row, int column) const { return m_texts[row][column]; }
    // Paints the panel as it looks now (the paint handler draws through this).
    void Render(wxDC& dc);

private:
    void Build(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void UpdateDisplay();
    void OnPaint(wxPaintEvent& event);

    zwxcore::LcdLogic m_logic;
    wxStaticText* m_texts[zwxcore::LcdLogic::kRows][3] = {};

    wxDECLARE_DYNAMIC_CLASS(zwxLcdScreenPanel);
};
