// SPDX-License-Identifier: MIT
#include "panels/core/panel_env.h"

#include <wx/filename.h>
#include "model/files/options.h"

namespace {
// Holds the application's installed environment, with a silent default behind it. PanelEnv picks
// between them at each call, so a reference kept from before SetPanelEnv still points to the old
// one.
IPanelEnv g_silent;
IPanelEnv* g_env = nullptr;
}  // namespace

const COptions& IPanelEnv::Options() const {
    static const COptions fresh;
    return fresh;
}

RgbColour IPanelEnv::GraphColour(int index) const {
    const RgbColour* table[10] = {&PlotBackgroundColour, &PlotGridColour,   &CurveBlueColour, &CurveTealColour,
                                  &CurveBlueColour,      &CurveTealColour,  &PhaseCurveColour, &PhaseCurveColour,
                                  &MagnitudeCurveColour, &PhaseCurveColour};
    // An index outside 0..9 falls back to the grid colour instead of reading past the table.
    return index >= 0 && index < 10 ? *table[index] : PlotGridColour;
}

IPanelEnv& PanelEnv() { return g_env ? *g_env : g_silent; }

void SetPanelEnv(IPanelEnv* env) { g_env = env; }

wxString ProcessorPresetFolder() { return wxFileName::GetCwd() + wxFILE_SEP_PATH + "Processor Preset"; }
