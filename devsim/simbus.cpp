// SPDX-License-Identifier: MIT
#include "devsim/simbus.h"

#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <unistd.h>
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "devsim/simcontrol.h"

namespace {

// Drives the simulated devices from one loop: read commands from standard input, connect if
// needed, tick the devices, hand them what the daemon sent, send what is due, then sleep until
// there is more to do. The devices do not touch the connection; they put events into m_out under
// the time they are due, and SendDue takes them from the front. m_connected picks which half of
// the loop runs, and since Receive and SendDue may both end the connection, it is tested again
// after them. Losing the connection empties m_out, while the devices keep their state and play on.
constexpr auto kRetry = std::chrono::seconds(1);
constexpr auto kLivenessCheck = std::chrono::seconds(1);
constexpr size_t kMaxSendPerWrite = 64;
constexpr auto kTickGrain = std::chrono::milliseconds(10);

void Say(const std::string& text) {
    std::fputs(("devsim: " + text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

SimBus::SimBus(const SimOptions& options, std::vector<std::unique_ptr<SimDevice>> devices)
    : m_options(options), m_devices(std::move(devices)), m_client(std::make_unique<VscpTcpIf>()) {
    const auto start = SimClock::now();
    const size_t n = m_devices.size();
    // With four devices the offsets are 0, a quarter, a half and three quarters of the period.
    // With no devices the loop body, and so the division by n, is not reached.
    for (size_t i = 0; i < n; ++i) {
        // Spread over the heartbeat period so the daemon sees a steady trickle.
        const auto offset = std::chrono::milliseconds(SimDevice::kHeartbeatMs * long(i) / long(n));
        m_devices[i]->Start(start, offset);
        if (m_options.verbose) m_devices[i]->SetLog(Say);
        Say("playing " + m_devices[i]->Describe());
    }
}

SimBus::~SimBus() {
    if (m_connected) m_client->Close();
}

// Log-in, filter and receive loop must succeed in this order; m_connected is set only after the
// last of them, so a half-made connection is not used by Run.
bool SimBus::Connect() {
    const std::string daemon = m_options.host + ":" + std::to_string(m_options.port);
    // Tried again with a client made anew; what stands in the way told once while it lasts.
    const auto retry = [this](const std::string& why) {
        m_client = std::make_unique<VscpTcpIf>();
        // An empty reason retries silently and leaves m_waitingSaid as it was, so a later reason
        // can still be told.
        if (!why.empty() && !m_waitingSaid) Say(why + "; retrying every second");
        m_waitingSaid = m_waitingSaid || !why.empty();
        return false;
    };
    const long rc = m_client->Open(wxString::FromUTF8(m_options.host), m_options.port, m_options.user,
                                   m_options.password);
    if (rc != kVscpLoggedIn) return retry("no daemon at " + daemon + " or the log-in was refused");
    // Devices only take requests; heartbeats and live data of others are not theirs.
    VscpEventFilter filter;
    // A full mask compares every bit of the class, so with filter_class 0 only class 0 passes.
    ClearFilter(&filter);
    filter.filter_class = 0;
    filter.mask_class = 0xFFFF;
    if (m_client->SetFilter(filter) != kVscpOk) return retry(std::string());
    // Requests then come as the daemon routes them: a wait on the socket wakes for each.
    if (m_client->EnterReceiveLoop() != kVscpOk)
        return retry("the daemon at " + daemon + " sends no events as they come (RCVLOOP)");
    m_connected = true;
    m_waitingSaid = false;
    Say("connected to " + daemon + " with " + std::to_string(m_devices.size()) + " device(s)");
    return true;
}

// The queue is emptied here because the next pass may reconnect before it gets to the clearing in
// Run, and old answers would then go out on the new connection. m_nextAttempt is left alone: if
// the last attempt is more than a second old, the next pass tries again at once.
void SimBus::Disconnect(const char* why) {
    m_connected = false;
    m_client = std::make_unique<VscpTcpIf>();
    m_out.clear();
    Say(std::string("disconnected (") + why + "), retrying every second");
}

void SimBus::ReadControl(SimClock::time_point now) {
    if (!m_stdinOpen) return;
    // A zero timeout only looks, so the read below does not block the loop.
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    char buf[4096];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) {
        // At end of input the descriptor stays readable, so WaitUntil would return at once on
        // every pass if it were still polled.
        m_stdinOpen = false;  // no more commands; the devices play on
        return;
    }
    m_stdinBuffer.append(buf, size_t(n));
    size_t nl;
    // One read may bring several lines or part of one; what follows the last newline stays in the
    // buffer until its rest arrives.
    while ((nl = m_stdinBuffer.find('\n')) != std::string::npos) {
        const std::string line = m_stdinBuffer.substr(0, nl);
        m_stdinBuffer.erase(0, nl + 1);
        const ControlResult r = RunControl(m_devices, line, now, m_out);
        if (r.quit) m_quit = true;
        if (!r.ok) Say("error: " + r.reply);
        else if (!r.reply.empty()) std::fputs(r.reply.c_str(), stdout);
        else if (line.find_first_not_of(" \t\r") != std::string::npos) Say("ok");
        std::fflush(stdout);
    }
}

void SimBus::Receive(SimClock::time_point now) {
    std::vector<VscpEvent*> events;
    // Events taken are still handed out when rc reports a failure; the disconnect comes after
    // them.
    const int rc = m_client->TakeEvents(events);
    for (VscpEvent* ev : events) {
        SimEvent se;
        se.vscpClass = ev->vscp_class;
        se.vscpType = ev->vscp_type;
        std::copy(std::begin(ev->GUID), std::end(ev->GUID), se.guid);
        // The data is copied because the event is freed before the devices see it.
        if (ev->pdata) se.data.assign(ev->pdata, ev->pdata + ev->sizeData);
        FreeEvent(ev);
        // Handle returns true for the device an event is addressed to, even if that device ignores
        // it, so the search ends there.
        for (auto& d : m_devices)
            if (d->Handle(se, now, m_out)) break;
    }
    if (rc != kVscpOk) Disconnect("the daemon closed the connection");
}

void SimBus::SendDue(SimClock::time_point now) {
    std::vector<VscpEvent> events;
    // What exceeds the limit stays in m_out with a due time already past, so NextDeadline makes
    // the next pass follow at once: 100 due events go as 64 and 36, with a Receive in between.
    while (!m_out.empty() && m_out.begin()->first <= now && events.size() < kMaxSendPerWrite) {
        const SimEvent& se = m_out.begin()->second;
        VscpEvent ev;
        ev.vscp_class = se.vscpClass;
        ev.vscp_type = se.vscpType;
        std::copy(std::begin(se.guid), std::end(se.guid), ev.GUID);
        SetEventData(&ev, se.data.data(), se.data.size());
        events.push_back(ev);
        m_out.erase(m_out.begin());
    }
    std::vector<const VscpEvent*> sends;
    // Pointers are taken only once the vector is full, as a push_back may move its elements.
    for (const VscpEvent& ev : events) sends.push_back(&ev);
    const int rc = m_client->SendEvents(sends);
    for (VscpEvent& ev : events) SetEventData(&ev, nullptr, 0);
    // A failed send alone does not end the connection; it is given up only if the daemon does not
    // answer Noop either. The events have left m_out by then and are not queued again.
    if (rc != kVscpOk && m_client->Noop() != kVscpOk) Disconnect("send failed");
}

SimClock::time_point SimBus::NextDeadline(SimClock::time_point now) const {
    SimClock::time_point next = now + kLivenessCheck;
    for (const auto& d : m_devices) next = std::min(next, d->NextTick());
    // What the devices send unasked goes out at most once a grain, a few events a write: the
    // daemon and the receivers then take them a few at a time.
    next = std::max(next, m_nextTickRound);
    if (!m_connected) return std::min(next, m_nextAttempt);
    // Taken after the grain was applied, so a due answer is not held back by it.
    if (!m_out.empty()) next = std::min(next, m_out.begin()->first);
    // With a deadline of now the wait does not sleep, and the next pass takes these events.
    if (m_client->EventsRead()) return now;
    return std::min(next, m_nextCheck);
}

void SimBus::WaitUntil(SimClock::time_point deadline) {
    pollfd p[2];
    nfds_t n = 0;
    if (m_stdinOpen) p[n++] = pollfd{0, POLLIN, 0};
    const int socket = m_connected ? m_client->Descriptor() : -1;
    if (socket >= 0) p[n++] = pollfd{socket, POLLIN, 0};
    // A deadline already past becomes a zero wait, since ppoll rejects a negative timeout.
    const auto wait = std::max(deadline - SimClock::now(), SimClock::duration::zero());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    // 1.25 s, for example, becomes 1 second and 250000000 nanoseconds.
    const timespec timeout{time_t(ns / 1000000000), long(ns % 1000000000)};
    ppoll(p, n, &timeout, nullptr);
}

// A pass sleeps for about a second at most, which bounds how late a change of `stop` is noticed.
int SimBus::Run(const std::atomic<bool>& stop) {
    while (!stop && !m_quit) {
        const auto now = SimClock::now();
        ReadControl(now);
        if (!m_connected && now >= m_nextAttempt) {
            m_nextAttempt = now + kRetry;
            Connect();
            // Read from the clock again because connecting may have taken a while.
            m_nextCheck = SimClock::now() + kLivenessCheck;
        }
        if (now >= m_nextTickRound) {
            // Devices tick without a connection too, so their schedules and restarts go on.
            for (auto& d : m_devices) d->Tick(now, m_out);
            m_nextTickRound = now + kTickGrain;
        }
        if (m_connected) {
            // The requests that came, then in the same pass what is due: their answers among it.
            Receive(now);
            // Taken after Receive, so answers stamped with `now` and no delay are already due
            // here.
            const auto sendAt = SimClock::now();
            if (m_connected && !m_out.empty() && m_out.begin()->first <= sendAt) SendDue(sendAt);
            if (m_connected && sendAt >= m_nextCheck) {
                m_nextCheck = sendAt + kLivenessCheck;
                if (m_client->Noop() != kVscpOk) Disconnect("the daemon does not answer");
            }
        } else {
            // Nothing reaches a bus that is not there.
            m_out.clear();
        }
        WaitUntil(NextDeadline(SimClock::now()));
    }
    return 0;
}
