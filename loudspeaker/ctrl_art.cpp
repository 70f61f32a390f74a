/*
 * Builds the four state looks of the edit pages' keys as drawn images, all at the shared control
 * button size, so a key can change state without changing its measurements.
 */
#include "loudspeaker/ctrl_art.h"

namespace LoudspeakerArt {

ZwxArt::ButtonLooks PageButton() {
    const wxSize size(ZwxArt::kControlButtonWidth, ZwxArt::kControlButtonHeight);
    ZwxArt::ButtonLooks looks;
    looks.normal = ZwxArt::Key(size, wxColour(70, 110, 180), wxColour(22, 48, 104), wxColour(8, 16, 40), 0.35, false);
    looks.highlighted =
        ZwxArt::Key(size, wxColour(96, 140, 210), wxColour(34, 66, 132), wxColour(140, 190, 245), 0.35, false);
    // Only this state passes true and a pale face.
    looks.pressed = ZwxArt::Key(size, wxColour(214, 230, 250), wxColour(160, 190, 230), wxColour(8, 16, 40), 0.0, true);
    looks.disabled = ZwxArt::Key(size, wxColour(120, 126, 138), wxColour(92, 98, 110), wxColour(50, 54, 62), 0.0, false);
    return looks;
}

}  // namespace LoudspeakerArt
