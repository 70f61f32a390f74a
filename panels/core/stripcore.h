// The output strips' rules without windows: which groups the rights and the preset leave shown
// and enabled, and the source line.
#pragma once
#include <cstdint>
#include <wx/string.h>

namespace panelcore {

struct GroupView {
    bool shown = false, enabled = false;
};
// A group that needs an open preset or expert mode besides its rights: an open preset leaves the
// rights to decide, expert mode alone enables it.
GroupView GatedGroup(bool shown, bool editable, bool presetOpen, bool expert);
// "Input A", "Input B", "Input A+B"; empty for any other source.
wxString SourceText(int32_t source);

}  // namespace panelcore
