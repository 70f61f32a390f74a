// SPDX-License-Identifier: MIT
#include "comm/ctrlrdwr.h"

#include "comm/commevents.h"
#include "comm/vscp.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "model/zlog.h"

wxIMPLEMENT_ABSTRACT_CLASS(ctrlRdWr, wxEvtHandler);

ctrlRdWr::ctrlRdWr(UnitWrites& writes, DeviceNodeTable* devices)
    : m_controlObject(&writes), m_threadRdWr(&m_controlObject), m_pDevices(devices) {
    m_controlObject.m_pTarget = this;
    m_controlObject.m_eventId = -1;
    Bind(EVT_REGISTER_WRITE_RESULT, &ctrlRdWr::OnWriteResult, this);
    Bind(EVT_VSCP_CONNECT_FAILED, &ctrlRdWr::OnConnectFailed, this);
}

ctrlRdWr::~ctrlRdWr() {
    m_threadRdWr.Stop();
    // Results still queued would reach a destroyed handler.
    DeletePendingEvents();
}

bool ctrlRdWr::WriteRegister(int nodeId, uint8_t pageHigh, uint8_t pageLow, uint8_t reg, const uint8_t* value,
                             int count) {
    if (count < 1 || count > 4 || !value) {
        LogError("ctrlRdWr::WriteRegister: bad value size", unsigned(nodeId));
        return false;
    }
    uint8_t data[8] = {uint8_t(nodeId), pageHigh, pageLow, reg};
    for (int i = 0; i < count; ++i) data[4 + i] = value[i];
    VscpEvent* request = new VscpEvent;
    request->vscp_class = 0;
    request->vscp_type = kTypeRegisterWrite;
    SetEventData(request, data, size_t(4 + count));
    // Refused there when no worker takes it: the worker's state is looked at once.
    if (!m_controlObject.Submit(request)) {
        LogError("ctrlRdWr::WriteRegister: register worker not running", unsigned(nodeId));
        return false;
    }
    if (CDeviceNode* node = m_pDevices ? m_pDevices->FindNode(nodeId) : nullptr)
        node->BeginRegisterWrite(pageHigh, pageLow, reg);
    return true;
}

void ctrlRdWr::OnWriteResult(wxThreadEvent& event) {
    // Others bound to this controller (a waiting caller, a measurement) see it as well.
    event.Skip();
    const int nodeId = int(event.GetExtraLong());
    CDeviceNode* node = m_pDevices ? m_pDevices->FindNode(nodeId) : nullptr;
    if (node) {
        const WrittenRegister ended = event.GetPayload<WrittenRegister>();
        node->EndRegisterWrite(ended.pageHigh, ended.pageLow, ended.reg);
    }
    if (event.GetInt() == kWriteEqual) return;
    if (event.GetInt() == kWriteStopped) {
        // Not the unit's doing: its controller was stopped before the echo came.
        LogInfo("ctrlRdWr: write not confirmed, the register worker stopped", unsigned(nodeId));
        return;
    }
    // A unit already taken offline (its heartbeats missed first) is not lost a second time: the
    // loss is logged once and its count of good heartbeats back is not started again.
    if (!node || !node->IsConnected()) return;
    node->AutoDisconnect();
    LogError("OnWriteRegEvent::AutoDisconnect", unsigned(nodeId));
}

void ctrlRdWr::OnConnectFailed(wxThreadEvent&) {}
