// What every family's control panel shares without a window: the look of a button and of an
// LED, which part of the panel a notification refreshes, and the rights rule of one control.
#pragma once
#include <wx/string.h>

class CDeviceNode;
class CGlobalInfo;
class COptions;

namespace panelcore {

struct ButtonView {
    wxString label;
    bool shown = true;
    bool enabled = true;
    bool pressed = false;
};

struct LedView {
    bool shown = true;
    bool on = false;
    int colourType = 0;   // the type the LED is built with; a virtual device keeps 0
};

// What a notification refreshes.
enum class Refresh { None, Mute, Leds, Routing, Full };
// A tag from the node: "STATECTRL" (state data arrived) lights the LEDs, any other does nothing.
Refresh ForDeviceTag(const wxString& tag);

struct FieldAccess {
    bool shown = false;
    bool enabled = false;
};
// The rule every control of a panel or properties dialog follows: shown and editable by the
// limits record, enabled only when editable and the device is not in its boot loader.
FieldAccess FieldAccessOf(const CDeviceNode& node, const COptions& options, int level, const CGlobalInfo& info);

}  // namespace panelcore
