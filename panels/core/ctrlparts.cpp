#include "panels/core/ctrlparts.h"
#include "model/devicenode.h"
#include "model/zfuncs.h"

namespace panelcore {

Refresh ForDeviceTag(const wxString& tag) { return tag == "STATECTRL" ? Refresh::Leds : Refresh::None; }

FieldAccess FieldAccessOf(const CDeviceNode& node, const COptions& options, int level, const CGlobalInfo& info) {
    FieldAccess a;
    bool editable = false;
    GetControlAccess(a.shown, editable, options, level, &info);
    a.enabled = a.shown && editable && !node.IsBootMode();
    return a;
}

}  // namespace panelcore
