// SPDX-License-Identifier: MIT
// A storm against a daemon: flooders sending SEND lines as fast as it takes them (reading
// their replies), idle logged-in connections, and a polite client that times its NOOPs while a
// talker sends it numbered events of a class the flood does not use.
#pragma once
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace storm {

// Reads from a blocking socket until `verdicts` lines starting "+OK" or "-OK" arrived; the
// other lines go to `lines`. False when the peer closed or `seconds` passed.
inline bool Verdicts(int fd, int verdicts, std::vector<std::string>* lines, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string in;
    int found = 0;
    while (found < verdicts) {
        size_t nl;
        while (found < verdicts && (nl = in.find('\n')) != std::string::npos) {
            std::string line = in.substr(0, nl);
            in.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("+OK", 0) == 0 || line.rfind("-OK", 0) == 0) ++found;
            else if (lines) lines->push_back(line);
        }
        if (found == verdicts) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        char buf[65536];
        const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
        if (n > 0) in.append(buf, size_t(n));
    }
    return true;
}

inline bool SendAll(int fd, const std::string& text) {
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// A connection, greeted and logged in; -1 when that failed.
inline int LoggedIn(uint16_t port, const std::string& password) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        !SendAll(fd, "USER user\r\nPASS " + password + "\r\n") || !Verdicts(fd, 3, nullptr)) {
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

// Logged-in connections that send SEND lines of class 20 without pause and throw the replies
// away, all driven by one thread.
class Flood {
public:
    explicit Flood(std::vector<int> fds) : m_fds(std::move(fds)) {
        std::string line = "SEND 0,20,3,0,0,-,1,2,3\r\n";
        while (m_text.size() < 64 * 1024) m_text += line;
        for (int fd : m_fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_at.assign(m_fds.size(), 0);
        m_thread = std::thread([this] { Run(); });
    }
    ~Flood() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (int fd : m_fds) close(fd);
    }
    uint64_t LinesSent() const { return m_bytes / 25; }

private:
    void Run() {
        std::vector<pollfd> p(m_fds.size());
        char sink[65536];
        while (!m_stop) {
            for (size_t i = 0; i < m_fds.size(); ++i) p[i] = {m_fds[i], POLLIN | POLLOUT, 0};
            if (poll(p.data(), p.size(), 50) <= 0) continue;
            for (size_t i = 0; i < m_fds.size(); ++i) {
                if (p[i].revents & POLLIN) {
                    while (recv(m_fds[i], sink, sizeof sink, MSG_DONTWAIT) > 0) {
                    }
                }
                if (p[i].revents & POLLOUT) {
                    const ssize_t n = send(m_fds[i], m_text.data() + m_at[i], m_text.size() - m_at[i], MSG_NOSIGNAL);
                    if (n > 0) {
                        m_bytes += uint64_t(n);
                        m_at[i] = (m_at[i] + size_t(n)) % m_text.size();
                    }
                }
            }
        }
    }
    std::vector<int> m_fds;
    std::vector<size_t> m_at;
    std::string m_text;
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_bytes{0};
    std::thread m_thread;
};

struct PoliteResult {
    std::vector<double> noopMs;  // each NOOP's round trip
    int eventsSent = 0;
    int eventsReceived = 0;
    bool inOrder = true;
    bool ok = false;  // every step answered
};

// `noops` timed NOOPs of the polite client; before each, the talker sends it one numbered
// event (class 30); afterwards the client takes them all with RETR.
inline PoliteResult Polite(uint16_t port, const std::string& password, int noops) {
    PoliteResult r;
    const int polite = LoggedIn(port, password), talker = LoggedIn(port, password);
    if (polite < 0 || talker < 0) return r;
    if (!SendAll(polite, "SFLT 0,30,0\r\nSMSK 0,65535,0\r\n") || !Verdicts(polite, 2, nullptr)) return r;
    for (int i = 0; i < noops; ++i) {
        char send[64];
        std::snprintf(send, sizeof send, "SEND 0,30,5,0,0,-,%d,%d\r\n", i & 0xFF, i >> 8);
        if (!SendAll(talker, send) || !Verdicts(talker, 1, nullptr)) return r;
        ++r.eventsSent;
        const auto t0 = std::chrono::steady_clock::now();
        if (!SendAll(polite, "NOOP\r\n") || !Verdicts(polite, 1, nullptr)) return r;
        r.noopMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Flood events may have queued before the filter was set: only the talker's count. RETR in
    // batches, so the drain costs a few rounds of the daemon, not one a line.
    constexpr int kBatch = 64;
    std::string batch;
    for (int i = 0; i < kBatch; ++i) batch += "RETR\r\n";
    for (bool more = true; more;) {
        std::vector<std::string> lines;
        if (!SendAll(polite, batch) || !Verdicts(polite, kBatch, &lines)) return r;
        more = lines.size() == size_t(kBatch);
        for (const std::string& l : lines) {
            if (l.compare(0, 5, "0,30,") != 0) continue;
            char tail[32];
            std::snprintf(tail, sizeof tail, ",%d,%d", r.eventsReceived & 0xFF, r.eventsReceived >> 8);
            if (l.size() < std::strlen(tail) || l.compare(l.size() - std::strlen(tail), std::string::npos, tail) != 0)
                r.inOrder = false;
            ++r.eventsReceived;
        }
    }
    close(polite);
    close(talker);
    r.ok = true;
    return r;
}

inline double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[at];
}

}  // namespace storm
