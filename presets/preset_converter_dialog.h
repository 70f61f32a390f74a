// SPDX-License-Identifier: MIT
// The preset converter dialogs: a list of device data files of one family turned into the C table
// of its factory presets. One dialog; each family's name is a thin class over its traits.
#pragma once
#include <wx/dialog.h>
#include "presets/core/preset_converter.h"

class wxFilePickerCtrl;
class wxGauge;

class PresetConverterDialog : public wxDialog {
public:
    enum { ID_SOURCE = 10365, ID_DESTINATION = 10366, ID_PROGRESS = 10367, ID_CREATE = 5100, ID_CLOSE = 5101 };

    // The controls come with Create.
    explicit PresetConverterDialog(const zconvert::ConverterTraits& traits) : m_traits(traits) {}
    bool Create(wxWindow* parent, wxWindowID id = 10364, const wxString& title = "Advanced Preset Converter",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    // Converts what the pickers name; the dialog stays.
    void Convert();

    wxFilePickerCtrl* Source() const { return m_source; }
    wxFilePickerCtrl* Destination() const { return m_destination; }
    wxGauge* Progress() const { return m_progress; }

private:
    void CreateControls();
    void OnCreate(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    const zconvert::ConverterTraits& m_traits;
    wxFilePickerCtrl* m_source = nullptr;
    wxFilePickerCtrl* m_destination = nullptr;
    wxGauge* m_progress = nullptr;
};

// The amplifiers' converter (WM5.1, WM6.1, WM6.2 files), created by class name only.
class KabPresetConverter : public PresetConverterDialog {
public:
    KabPresetConverter() : PresetConverterDialog(zconvert::kAmplifierConverter) {}

    wxDECLARE_DYNAMIC_CLASS(KabPresetConverter);
};

// The processors' converter (TQ510 and TQ530 files): the one the main frame's menu opens.
class TqPresetConverter : public PresetConverterDialog {
public:
    TqPresetConverter() : PresetConverterDialog(zconvert::kProcessorConverter) {}

    wxDECLARE_DYNAMIC_CLASS(TqPresetConverter);
};

// Keeps the converters linked in, so creation by class name finds them, and gives the main
// frame's converter command the processors' one.
void RegisterPresetConverters();
