// SPDX-License-Identifier: MIT
// Many connections that send and never read, for putting a daemon under a storm; plus the
// resident memory of a process.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// "VmRSS" or "VmHWM" (the peak) of a process in megabytes; -1 when it cannot be read.
inline double ResidentMb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return -1;
}

// `payload` repeated until it is at least `bytes` long.
inline std::string Repeated(const std::string& payload, size_t bytes) {
    std::string out;
    out.reserve(bytes + payload.size());
    while (out.size() < bytes) out += payload;
    return out;
}

// Connected sockets (taken over) that each send `payload` and never read, driven by one thread
// until the peer has closed every one of them, Stop(), or `seconds` have passed.
class SilentCrowd {
public:
    SilentCrowd(std::vector<int> fds, const std::string& payload, double seconds)
        : m_fds(std::move(fds)), m_payload(payload), m_sent(m_fds.size(), 0) {
        for (int fd : m_fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_thread = std::thread([this, seconds] { Run(seconds); });
    }
    ~SilentCrowd() {
        Stop();
        for (int fd : m_fds) close(fd);
    }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    bool Done() const { return m_done; }
    // Connections the peer closed (a close or a reset).
    int Closed() const { return m_closed; }
    // Connections that sent the whole payload.
    int Finished() const { return m_finished; }
    size_t BytesSent() const { return m_bytes; }
    // Waits until the peer takes nothing more (no byte sent for `quietMs`), all are closed, or
    // `seconds` passed.
    void WaitStalled(int quietMs, double seconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        size_t before = SIZE_MAX;
        while (m_bytes != before && !m_done && std::chrono::steady_clock::now() < deadline) {
            before = m_bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        }
    }

private:
    static constexpr size_t kClosed = SIZE_MAX;

    void Run(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::vector<pollfd> fds;
        std::vector<size_t> index;
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            fds.clear();
            index.clear();
            for (size_t i = 0; i < m_fds.size(); ++i) {
                if (m_sent[i] == kClosed) continue;
                fds.push_back({m_fds[i], short(POLLRDHUP | (m_sent[i] < m_payload.size() ? POLLOUT : 0)), 0});
                index.push_back(i);
            }
            if (fds.empty()) break;
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            for (size_t k = 0; k < fds.size(); ++k) {
                size_t& sent = m_sent[index[k]];
                if (fds[k].revents & (POLLRDHUP | POLLHUP | POLLERR)) {
                    sent = kClosed;
                    ++m_closed;
                    continue;
                }
                if (!(fds[k].revents & POLLOUT)) continue;
                const ssize_t n = send(fds[k].fd, m_payload.data() + sent,
                                       std::min<size_t>(m_payload.size() - sent, 65536), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    sent += size_t(n);
                    m_bytes += size_t(n);
                    if (sent == m_payload.size()) ++m_finished;
                }
            }
        }
        m_done = true;
    }

    std::vector<int> m_fds;
    const std::string m_payload;
    std::vector<size_t> m_sent;  // kClosed once the peer closed it
    std::atomic<bool> m_stop{false}, m_done{false};
    std::atomic<int> m_closed{0}, m_finished{0};
    std::atomic<size_t> m_bytes{0};
    std::thread m_thread;
};
