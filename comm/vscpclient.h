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
    // Asks for the number of events waiting and fetches the oldest, in one write: that number
    // (the one fetched among them, appended to `events` as ReceiveEvents does), or -1 when the
    // replies did not come.
    long CountAndReceiveEvent(std::vector<VscpEvent*>& events);
    // Asks for the number of events waiting, then sends the events, all in one write: the
    // number waiting before the first of them went out, or -1 when the replies did not come.
    // An event the daemon refuses is dropped.
    long CountAndSendEvents(const std::vector<const VscpEvent*>& events);
    // The same without asking for the count: kVscpOk, or kVscpFailure when the replies did not come.
    int SendEvents(const std::vector<const VscpEvent*>& events);
    // Asks the daemon to send this connection's events as they come (its receive loop), so that
    // a wait on the descriptor wakes for one. The replies of later commands then come mixed with
    // events: those are kept for TakeEvents. Only commands whose replies hold no event line
    // (one with commas) are for a connection in the loop. kVscpOk or kVscpFailure.
    int EnterReceiveLoop();
    // In the receive loop: the events the daemon sent so far, what the connection holds read
    // without waiting (allocated; the caller frees them), in the daemon's order. kVscpOk, or
    // kVscpNotConnected once the daemon closed the connection (the events before it given).
    int TakeEvents(std::vector<VscpEvent*>& events);
    // In the receive loop: whether events came with a command's reply, read already (a wait on
    // the descriptor would not wake for them).
    bool EventsRead() const { return !m_events.empty() || m_loopRead.find('\n') != std::string::npos; }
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
    // The same on the line's bytes, as they came.
    int ParseEventLine(VscpEvent* event, const char* line, size_t length);
    // The SEND line of an event, without its line end; empty when the event has a data
    // size but no data block.
    static std::string SendLine(const VscpEvent& event);

protected:
    // Collects the reply of the command just written into m_reply; with `count` commands
    // written at once, until as many verdicts arrived (true then whatever they say).
    bool CheckReply(int count = 1);
    bool WriteLine(const std::string& line);

private:
    // Reads what the connection gives into `to`, waiting up to the time-out when `wait` is set;
    // false when the daemon closed it or it failed (the connection then closed).
    bool ReadSome(std::string& to, bool wait);
    // In the receive loop: the whole lines read go to the reply until `count` verdicts are in
    // it, event lines to m_events; what follows stays read. The verdicts in the reply.
    int SortLoopLines(int count);
    // The events of the RETR replies in m_reply from `from` on, appended to `events`.
    void TakeRetrieved(size_t from, std::vector<VscpEvent*>& events);
    // `head` and the events' SEND lines in one write, their verdicts collected.
    bool WriteEvents(const std::string& head, const std::vector<const VscpEvent*>& events);
    wxSocketClient* m_socket = nullptr;
    std::string m_reply;
    uint8_t m_responseTimeout = 2;
    bool m_refused = false;
    bool m_receiveLoop = false;
    std::string m_loopRead;                  // read in the loop, not yet sorted
    std::vector<std::string> m_events;       // event lines the loop gave, oldest first
};
