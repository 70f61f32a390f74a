// SPDX-License-Identifier: MIT
// Client of the VSCP daemon's TCP text interface. Synchronous: every command writes one
// line and collects the reply until "+OK" / "-OK" or the response time-out. Blocking
// socket, so it works in worker threads; wxSocketBase::Initialize() must have run on the
// main thread. One instance per thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>
#include "model/vscpevent.h"

class wxSocketClient;

constexpr int kVscpOk = 0;
constexpr int kVscpFailure = 12;
constexpr int kVscpNotConnected = 34;
constexpr long kVscpLoggedIn = 1922;

class VscpTcpIf {
public:
    VscpTcpIf();
    virtual ~VscpTcpIf();
    VscpTcpIf(const VscpTcpIf&) = delete;
    VscpTcpIf& operator=(const VscpTcpIf&) = delete;

    // kVscpLoggedIn when connected and logged in, 0 otherwise. A user or password
    // holding CR or LF is refused before anything is sent.
    long Open(const wxString& host, uint16_t port, const wxString& user, const wxString& password);
    int Close();
    int Noop();
    int SendEvent(const VscpEvent* event);
    int ReceiveEvent(VscpEvent* event);
    unsigned long DataAvailable();
    // Fetches up to `count` waiting events with one write, appending them (allocated; the
    // caller frees them) in the daemon's order. A reply that holds no event is skipped, so
    // fewer may come. kVscpOk, or kVscpFailure when the replies did not come.
    int ReceiveEvents(size_t count, std::vector<VscpEvent*>& events);
    // Sends the events and asks for the number of events waiting, all in one write; that
    // number, or -1 when the replies did not come. An event the daemon refuses is dropped.
    long SendEventsAndCount(const std::vector<const VscpEvent*>& events);
    int SetFilter(const VscpEventFilter& filter);
    int GetChannelId(uint32_t* channelId);
    int Shutdown();

    // False also once the daemon closed the connection or it failed.
    bool IsConnected() const;
    // The connection's descriptor for waiting on it between commands; -1 when not connected.
    int Descriptor() const;
    // Whether the last Open failed because the daemon answered the log-in with "-OK".
    bool LoginRefused() const { return m_refused; }
    // Reads one event line of a RETR reply into `event`: kVscpOk or kVscpNotConnected.
    int ParseEventLine(VscpEvent* event, const wxString& line);
    // The SEND line of an event, without its line end; empty when the event has a data
    // size but no data block.
    static std::string SendLine(const VscpEvent& event);

protected:
    // Collects the reply of the command just written into m_reply; with `count` commands
    // written at once, until as many verdicts arrived (true then whatever they say).
    bool CheckReply(int count = 1);
    bool WriteLine(const std::string& line);

private:
    wxSocketClient* m_socket = nullptr;
    std::string m_reply;
    uint8_t m_responseTimeout = 2;
    bool m_refused = false;
};
