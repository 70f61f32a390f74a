// SPDX-License-Identifier: MIT
// The application's side of the block panels' environment: settings, options, online flag,
// file dialogs and the block clipboard of the running program.
#pragma once
#include "panels/core/panel_env.h"

class CElement_colour;
class ZendalApp;

class WxPanelEnv : public IPanelEnv {
public:
    explicit WxPanelEnv(ZendalApp& app) : m_app(app) {}
    RgbColour EditPanelForeground() const override;
    RgbColour EditPanelBackground() const override;
    int FilterShapeMode() const override;
    bool FrequencyDrag() const override;
    bool GainDrag() const override;
    const COptions& Options() const override;
    bool IsOnline() const override;
    RgbColour GraphColour(int index) const override;
    int GraphMagnitudeRange() const override;
    int GraphPhasePlot() const override;
    wxString AskOpenFile(const wxString& message, const wxString& wildcard, const wxString& folder) override;
    wxString AskSaveFile(const wxString& message, const wxString& wildcard, const wxString& folder) override;
    wxString AskFolder(const wxString& message, const wxString& folder) override;
    bool PutBlock(const wxString& format, const wxString& text) override;
    bool GetBlock(const wxString& format, wxString& text) override;

private:
    const CElement_colour* EditPanel() const;
    ZendalApp& m_app;
};
