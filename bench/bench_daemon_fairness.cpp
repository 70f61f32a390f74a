// SPDX-License-Identifier: MIT
// vscpd under a SEND storm: 20 connections flood SEND lines beside 800 idle logged-in ones,
// while a polite client times its NOOPs and takes numbered events from a talker. The floor is
// the same polite client against a daemon of its own with nobody else on it, in the same run.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>
#include "bench/bench_support.h"
#include "bench/loopback.h"
#include "tests/support/send_storm.h"
#include "tests/support/vscpd_process.h"

namespace {

const char* const kPassword = "bench";
// Rounds of NOOPs enough for an honest tail; each round's numbered events fit the daemon's
// queue of a client, which a single long round would overrun before it takes them.
constexpr int kNoops = 200;
constexpr int kRounds = (kTailSamples + kNoops - 1) / kNoops;

storm::PoliteResult PoliteRounds(uint16_t port) {
    storm::PoliteResult all;
    all.ok = true;
    for (int i = 0; i < kRounds && all.ok; ++i) {
        const storm::PoliteResult r = storm::Polite(port, kPassword, kNoops);
        for (double ms : r.noopMs) all.noopMs.push_back(ms);
        all.eventsSent += r.eventsSent;
        all.eventsReceived += r.eventsReceived;
        all.inOrder = all.inOrder && r.inOrder;
        all.ok = r.ok;
    }
    return all;
}

void BM_DaemonPoliteClientUnderSendStorm(benchmark::State& state) {
    const int flooders = int(state.range(0)), idle = int(state.range(1));
    RaiseDescriptorLimit();
    storm::PoliteResult alone, stormed;
    for (auto _ : state) {
        {
            VscpdProcess daemon({"-P", kPassword});
            alone = PoliteRounds(daemon.Port());
        }
        VscpdProcess daemon({"-P", kPassword});
        std::vector<int> crowd, flood;
        for (int i = 0; i < idle; ++i) crowd.push_back(storm::LoggedIn(daemon.Port(), kPassword));
        for (int i = 0; i < flooders; ++i) flood.push_back(storm::LoggedIn(daemon.Port(), kPassword));
        if (std::count(crowd.begin(), crowd.end(), -1) + std::count(flood.begin(), flood.end(), -1) > 0) {
            state.SkipWithError("connections refused");
            return;
        }
        {
            storm::Flood running(flood);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (running.LinesSent() < 100000 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stormed = PoliteRounds(daemon.Port());
        }
        for (int fd : crowd) close(fd);
    }
    if (!alone.ok || !stormed.ok) {
        state.SkipWithError("the polite client went unanswered");
        return;
    }
    const double aloneP50 = TripPercentile(alone.noopMs, 0.5), aloneP99 = TripPercentile(alone.noopMs, 0.99);
    const double p50 = TripPercentile(stormed.noopMs, 0.5), p99 = TripPercentile(stormed.noopMs, 0.99);
    state.counters["samples"] = double(stormed.noopMs.size());
    state.counters["alone_p50_ms"] = aloneP50;
    state.counters["alone_p99_ms"] = aloneP99;
    state.counters["storm_p50_ms"] = p50;
    state.counters["storm_p99_ms"] = p99;
    state.counters["p99_ratio"] = aloneP99 > 0 ? p99 / aloneP99 : 0;
    state.counters["p99_within_100ms"] = p99 <= 100.0 ? 1 : 0;
    state.counters["events_lost"] = stormed.eventsSent - stormed.eventsReceived;
    state.counters["events_in_order"] = stormed.inOrder ? 1 : 0;
}
BENCHMARK(BM_DaemonPoliteClientUnderSendStorm)->Args({20, 800})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
