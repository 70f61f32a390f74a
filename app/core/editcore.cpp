// SPDX-License-Identifier: MIT
#include "app/core/editcore.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"

namespace editcore {

namespace {

// Forwards to the setter whose number equals the register; a number without a case, such as 2,
// falls to the default and changes nothing.
void Switch(CDeviceNode& node, int reg, bool on) {
    switch (reg) {
        case 1: node.SetLiveDataFlag1(on); break;
        case 4: node.SetLiveDataFlag4(on); break;
        case 5: node.SetLiveDataFlag5(on); break;
        case 7: node.SetLiveDataFlag7(on); break;
        case 8: node.SetLiveDataFlag8(on); break;
        case 9: node.SetLiveDataFlag9(on); break;
        case 11: node.SetLiveDataFlag11(on); break;
        default: break;
    }
}

}  // namespace

// Applies each row whose page matches, without stopping at the first, so a page streaming more
// than two registers can have several rows.
void LiveSwitch::Write(int page, bool on) {
    if (m_node.IsBootMode()) return;
    for (const LiveRow& row : m_rows) {
        if (row.page != page) continue;
        for (int reg : row.regs)
            if (reg) Switch(m_node, reg, on);
    }
}

void LiveSwitch::AllOff() {
    if (m_node.IsBootMode()) return;
    for (int reg : m_allOff) Switch(m_node, reg, false);
}

}  // namespace editcore
