// SPDX-License-Identifier: MIT
// The event types that carry the workers' results to their controllers on the main thread.
// wxThreadEvent, the base library's event made for this: its text is copied whole when
// queued, so no string is shared across threads. Each carries an integer, an extra long, a
// text (event data written by DataToText) and, in place of client data, a pointer payload
// (GetPayload<void*>); the meaning of each per type is noted below.
#pragma once
#include <cstdint>
#include <wx/event.h>

// Any worker whose log-in failed: everything 0.
wxDECLARE_EVENT(EVT_VSCP_CONNECT_FAILED, wxThreadEvent);
// Any worker whose connection to the daemon closed or failed while it ran: everything 0.
wxDECLARE_EVENT(EVT_VSCP_CONNECTION_LOST, wxThreadEvent);
// DUMP worker, once per transfer: node id; dump command; "OK", "ERROR", "TIMEOUT" or "NOT SENT"
// (queued behind a failed transfer of the same unit); the received block.
wxDECLARE_EVENT(EVT_DUMP_RESULT, wxThreadEvent);
// RDWR worker: 0 equal, 1 different, 2 timed out, 3 not confirmed as its controller stopped; node id; the echo's data (equal only); the
// written register (payload, WrittenRegister).
wxDECLARE_EVENT(EVT_REGISTER_WRITE_RESULT, wxThreadEvent);
// UPDATE worker: reply type * 65536 + node id; 0 fits, 1 unexpected, 2 timed out; the data.
wxDECLARE_EVENT(EVT_BOOTLOADER_REPLY, wxThreadEvent);
// RX worker: node id; 0; the heartbeat's data.
wxDECLARE_EVENT(EVT_NODE_HEARTBEAT, wxThreadEvent);
// RX worker: node id; VSCP type 50 to 58; the data.
wxDECLARE_EVENT(EVT_NODE_LIVE_DATA, wxThreadEvent);
// RX worker: node id; 25; the data.
wxDECLARE_EVENT(EVT_NODE_DATA_BLOCK, wxThreadEvent);

// The register a register write result ends.
struct WrittenRegister {
    uint8_t pageHigh = 0, pageLow = 0, reg = 0;
};

// Result codes of EVT_REGISTER_WRITE_RESULT.
constexpr int kWriteEqual = 0;
constexpr int kWriteDifferent = 1;
constexpr int kWriteTimedOut = 2;
constexpr int kWriteStopped = 3;
