// SPDX-License-Identifier: MIT
// What the front-panel display of a processor shows, without a window: four lines under fixed
// labels, a blue normal look and a grey update-mode look. Its owner pushes model, state and
// lines; the display knows nothing about devices.
#pragma once
#include <cstdint>
#include <wx/string.h>

namespace zwxcore {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class LcdLogic {
public:
    enum Row { kName, kPreset, kSplm, kGroup, kRows };
    static constexpr int kModelTq53 = 2;
    static constexpr int kStateNormal = 1;
    static constexpr int kStateUpdate = 2;

    static const char* Label(int row);

    LcdLogic() = default;
    LcdLogic(int model, int state, const wxString& name, const wxString& preset, const wxString& group,
             const wxString& splm);

    // Both store, then update; before the first of them the placeholders stay.
    void SetContent(int model, int state, const wxString& name, const wxString& preset, const wxString& group,
                    const wxString& splm);
    void SetState(int state);

    int Model() const { return m_model; }
    int State() const { return m_state; }
    // The value shown in a row: a placeholder until the first update.
    wxString Shown(int row) const { return m_shown[row]; }
    // A model other than the Tq53's loses the GROUP row at its first update, for good.
    bool GroupRowShown() const { return m_groupShown; }
    // Unset until a state of 1 or 2 sets them; the owner keeps its default colours then.
    bool HasColours() const { return m_coloured; }
    Rgb Background() const { return m_background; }
    Rgb Foreground() const { return m_foreground; }
    // Every text is white, whatever the state.
    static Rgb TextColour() { return Rgb{255, 255, 255}; }

private:
    void Update();

    int m_model = 0;
    int m_state = 0;
    wxString m_lines[kRows];
    wxString m_shown[kRows] = {"name", "preset", "not active", "group"};
    bool m_groupShown = true;
    bool m_coloured = false;
    Rgb m_background;
    Rgb m_foreground;
};

}  // namespace zwxcore
