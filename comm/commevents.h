// The command event types that carry the workers' results to their controllers on the main
// thread. Each carries an integer, an extra long, a text (event data written by DataToText)
// and a client-data pointer; the meaning of each per type is noted below.
#pragma once
#include <wx/event.h>

// Any worker whose log-in failed: everything 0.
wxDECLARE_EVENT(EVT_VSCP_CONNECT_FAILED, wxCommandEvent);
// DUMP worker: node id; dump command; "OK", "ERROR" or "TIMEOUT"; the received block.
wxDECLARE_EVENT(EVT_DUMP_RESULT, wxCommandEvent);
// RDWR worker: 0 equal, 1 different, 2 timed out; node id; the echo's data (equal only).
wxDECLARE_EVENT(EVT_REGISTER_WRITE_RESULT, wxCommandEvent);
// UPDATE worker: reply type * 65536 + node id; 0 fits, 1 unexpected, 2 timed out; the data.
wxDECLARE_EVENT(EVT_BOOTLOADER_REPLY, wxCommandEvent);
// RX worker: node id; 0; the heartbeat's data.
wxDECLARE_EVENT(EVT_NODE_HEARTBEAT, wxCommandEvent);
// RX worker: node id; VSCP type 50 to 58; the data.
wxDECLARE_EVENT(EVT_NODE_LIVE_DATA, wxCommandEvent);
// RX worker: node id; 25; the data.
wxDECLARE_EVENT(EVT_NODE_DATA_BLOCK, wxCommandEvent);

// Result codes of EVT_REGISTER_WRITE_RESULT.
constexpr int kWriteEqual = 0;
constexpr int kWriteDifferent = 1;
constexpr int kWriteTimedOut = 2;
