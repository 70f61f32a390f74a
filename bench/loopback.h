// SPDX-License-Identifier: MIT
// The floor of the wire figures: one line out and back over a plain loopback TCP connection
// to an echoing thread.
#pragma once
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A tail figure is only worth its name from this many samples on.
constexpr int kTailSamples = 2000;

// The value below which a share `q` of the samples lie; 0 without samples.
inline double TripPercentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    const auto at = values.begin() + std::ptrdiff_t(std::min(values.size() - 1, size_t(q * double(values.size()))));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

class LoopbackEcho {
public:
    LoopbackEcho() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listener, 1);
        socklen_t len = sizeof addr;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_echo = std::thread([this] {
            const int fd = accept(m_listener, nullptr, nullptr);
            NoDelay(fd);
            char buf[4096];
            ssize_t n;
            while ((n = recv(fd, buf, sizeof buf, 0)) > 0) send(fd, buf, size_t(n), 0);
            close(fd);
        });
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        m_ok = connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        NoDelay(m_fd);
    }
    ~LoopbackEcho() {
        close(m_fd);
        m_echo.join();
        close(m_listener);
    }
    bool Ok() const { return m_ok; }
    // One register write's line out and back, in microseconds.
    double RoundTripUs() {
        static const std::string line = "SEND 0,0,38,0,0,-,5,0,1,10,255\r\n";
        char buf[4096];
        const auto start = std::chrono::steady_clock::now();
        send(m_fd, line.data(), line.size(), 0);
        size_t got = 0;
        while (got < line.size()) {
            const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got += size_t(n);
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }

    // `count` round trips in microseconds; none without a connection.
    std::vector<double> RoundTripsUs(int count) {
        std::vector<double> trips;
        for (int i = 0; m_ok && i < count; ++i) trips.push_back(RoundTripUs());
        return trips;
    }

    // The median of `count` round trips, in microseconds; 0 without a connection.
    double MedianRoundTripUs(int count = 1000) { return TripPercentile(RoundTripsUs(count), 0.5); }

private:
    static void NoDelay(int fd) {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    int m_listener = -1;
    int m_fd = -1;
    bool m_ok = false;
    std::thread m_echo;
};

// Sets the median and tail of `us` (round trips in microseconds) as counters of a benchmark's
// `state`, beside those of as many loopback trips measured now: tail against tail.
template <class State>
void SetTripsAgainstLoopback(State& state, const std::vector<double>& us) {
    const std::vector<double> floor = LoopbackEcho().RoundTripsUs(int(us.size()));
    const double p50 = TripPercentile(us, 0.5), p99 = TripPercentile(us, 0.99);
    const double floorP50 = TripPercentile(floor, 0.5), floorP99 = TripPercentile(floor, 0.99);
    state.counters["samples"] = double(us.size());
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["loopback_p50_us"] = floorP50;
    state.counters["loopback_p99_us"] = floorP99;
    state.counters["p50_x_loopback"] = floorP50 > 0 ? p50 / floorP50 : 0;
    state.counters["p99_x_loopback"] = floorP99 > 0 ? p99 / floorP99 : 0;
}
