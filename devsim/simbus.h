// SPDX-License-Identifier: MIT
// The simulator's one connection to the daemon: receives the requests of class 0 as the
// daemon sends them (its receive loop), hands them to the devices, sends what they answer
// when it is due, and reconnects when the daemon goes away.
#pragma once
#include <atomic>
#include <memory>
#include <vector>
#include "devsim/simdevice.h"
#include "devsim/simoptions.h"

class VscpTcpIf;

class SimBus {
public:
    SimBus(const SimOptions& options, std::vector<std::unique_ptr<SimDevice>> devices);
    ~SimBus();

    // Runs until `stop` is set or "quit" is read from standard input. 0 on a normal end.
    int Run(const std::atomic<bool>& stop);

private:
    bool Connect();
    void Disconnect(const char* why);
    void ReadControl(SimClock::time_point now);
    // Hands the requests the daemon sent to the devices.
    void Receive(SimClock::time_point now);
    // Sends what is due, a few events a write.
    void SendDue(SimClock::time_point now);
    // Sleeps until standard input or the connection has something, or `deadline`.
    void WaitUntil(SimClock::time_point deadline);
    SimClock::time_point NextDeadline(SimClock::time_point now) const;

    SimOptions m_options;
    std::vector<std::unique_ptr<SimDevice>> m_devices;
    std::unique_ptr<VscpTcpIf> m_client;
    bool m_connected = false;
    bool m_quit = false;
    bool m_waitingSaid = false;
    bool m_stdinOpen = true;
    std::string m_stdinBuffer;
    Outbox m_out;
    SimClock::time_point m_nextAttempt{};
    SimClock::time_point m_nextCheck{};
    SimClock::time_point m_nextTickRound{};
};
