// SPDX-License-Identifier: MIT
// The register controller: writes device registers through its worker, which waits for
// each device's echo, the devices side by side. A write that is not echoed correctly takes
// the device offline in the application.
#pragma once
#include <cstdint>
#include <wx/event.h>
#include <wx/object.h>
#include "comm/worker.h"

class DeviceNodeTable;

class ctrlRdWr : public wxEvtHandler {
public:
    // `writes`: where each write is counted for its unit until its result (not owned;
    // outlives the controller). `devices`: the real-device list, to find a node by id (not
    // owned; may be null).
    explicit ctrlRdWr(UnitWrites& writes, DeviceNodeTable* devices = nullptr);
    ~ctrlRdWr() override;

    // Queues the write of node, page high, page low, register, then `count` value bytes (1
    // to 4) as given, and returns at once; its result arrives as EVT_REGISTER_WRITE_RESULT.
    // The node keeps the register pending from here until that result, which comes exactly
    // once however the controller stops. False, with a log line, when the worker is not
    // running or not yet logged in, or the count is out of range.
    bool WriteRegister(int nodeId, uint8_t pageHigh, uint8_t pageLow, uint8_t reg, const uint8_t* value,
                       int count);

    void OnWriteResult(wxThreadEvent& event);
    void OnConnectFailed(wxThreadEvent& event);

    controlobject m_controlObject;
    ThreadRdWr m_threadRdWr;
    DeviceNodeTable* m_pDevices;

private:
    wxDECLARE_ABSTRACT_CLASS(ctrlRdWr);
    wxDECLARE_NO_COPY_CLASS(ctrlRdWr);
};
