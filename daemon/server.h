// SPDX-License-Identifier: MIT
// The stand-in daemon's event bus: one poll loop serving every connection.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "config.h"

struct BusEvent {
    uint8_t head = 0;
    uint16_t vscpClass = 0;
    uint16_t vscpType = 0;
    uint32_t obid = 0;
    uint32_t timestamp = 0;
    uint8_t guid[16] = {};  // byte 0 least significant: the sender's node id
    std::vector<uint8_t> data;
};

class Server {
public:
    explicit Server(const DaemonConfig& config);
    ~Server();
    // Binds and listens; false with a message.
    bool Listen(std::string& error);
    uint16_t BoundPort() const { return m_boundPort; }
    // Serves until SHUTDOWN or a stop request.
    void Run();
    // Async-signal-safe stop request.
    void RequestStop();

private:
    // Unsent bytes. Grown to a fixed limit rather than by doubling past it, and let go of
    // once drained, so an idle connection keeps no large buffer.
    struct Output {
        std::vector<char> bytes;
        size_t sent = 0;
        size_t Pending() const { return bytes.size() - sent; }
        bool Empty() const { return sent == bytes.size(); }
        const char* Data() const { return bytes.data() + sent; }
        void Append(const std::string& text, size_t limit);
        void Consumed(size_t n);
        void Clear();
    };

    struct Connection {
        int fd = -1;
        uint32_t channelId = 0;
        std::string in;
        Output out;
        uint64_t loginDeadlineMs = 0;
        bool haveUser = false;
        bool loggedIn = false;
        int failedLogins = 0;
        std::string user;
        uint8_t filterPriority = 0, maskPriority = 0;
        uint16_t filterClass = 0, maskClass = 0, filterType = 0, maskType = 0;
        uint8_t filterGuid[16] = {}, maskGuid[16] = {};
        std::deque<std::shared_ptr<const BusEvent>> queue;
        uint64_t dropped = 0;
        bool closing = false;   // close once the output is sent
        bool abort = false;     // close with a reset, dropping what is unsent
        bool skipping = false;  // dropping the rest of an over-long line
        bool stalled = false;   // whole lines wait in `in` for room in the output or the next round
        uint64_t round = 0;     // the loop round `linesThisRound` counts in
        int linesThisRound = 0;
        bool receiveLoop = false;  // events go out as they come, not kept for RETR
    };

    void Accept();
    void ReadFrom(Connection& c);
    // Answers the whole lines in `in` while the output has room.
    void TakeLines(Connection& c);
    void Flush(Connection& c);
    // Ends connections that have not logged in in time; returns the wait until the next one is due.
    int ExpireLogins();
    void Drop(Connection& c, const char* why);
    size_t OutputCap(const Connection& c) const;
    bool OutputFull(const Connection& c) const { return c.out.Pending() >= OutputCap(c); }
    bool WantsFlush(const Connection& c) const;
    void HandleLine(Connection& c, const std::string& line);
    void Reply(Connection& c, const std::string& text);
    void Route(const Connection& sender, const std::shared_ptr<const BusEvent>& event);
    // In a receive loop: the queued events into the output, as far as it has room.
    void SendQueued(Connection& c);
    void CloseConnection(int fd);
    bool ParseSend(const std::string& args, BusEvent& event) const;
    static bool ParseFilter(const std::string& args, uint8_t& priority, uint16_t& cls, uint16_t& type,
                            uint8_t* guid);
    static std::string FormatEvent(const BusEvent& event);
    void Log(const std::string& text) const;

    DaemonConfig m_config;
    int m_listenFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    size_t m_maxConnections = 1000;
    int m_spareFd = -1;  // kept free for turning connections away when out of descriptors
    uint16_t m_boundPort = 0;
    bool m_stop = false;
    uint32_t m_nextChannel = 1;
    uint64_t m_round = 0;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    uint8_t m_ownGuid[16] = {};
};
