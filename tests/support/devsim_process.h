// SPDX-License-Identifier: MIT
// Runs bin/devsim for a test or benchmark, with its standard input as the control channel and
// its standard output read back (or discarded); ends it afterwards, also when the test crashes.
#pragma once
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class DevsimProcess {
public:
    enum OutputMode { Capture, Discard };

    // Arguments for devices ("ID:TYPE" or "FIRST-LAST:TYPE") on the daemon at `port`.
    static std::vector<std::string> Args(uint16_t port, const std::string& loginFile, int vendor,
                                         const std::vector<std::string>& devices) {
        std::vector<std::string> a = {"-a", "127.0.0.1", "-p", std::to_string(port), "-c", loginFile,
                                      "-V", std::to_string(vendor)};
        a.insert(a.end(), devices.begin(), devices.end());
        return a;
    }

    // Discard for long runs whose output nobody reads: a full pipe would stall the simulator.
    explicit DevsimProcess(std::vector<std::string> args, OutputMode mode = Capture) {
        int in[2], out[2] = {-1, -1};
        if (pipe(in) != 0) return;
        if (mode == Capture && pipe(out) != 0) return;
        std::vector<std::string> argv = {std::string(ZENDAL_BINARY_DIR) + "/bin/devsim"};
        argv.insert(argv.end(), args.begin(), args.end());
        m_pid = fork();
        if (m_pid == 0) {
            // Gone with the test, even when the test crashes.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(in[0], 0);
            const int sink = mode == Capture ? out[1] : open("/dev/null", O_WRONLY);
            dup2(sink, 1);
            dup2(sink, 2);
            close(in[0]);
            close(in[1]);
            if (mode == Capture) {
                close(out[0]);
                close(out[1]);
            }
            std::vector<char*> a;
            for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            execv(a[0], a.data());
            _exit(127);
        }
        close(in[0]);
        if (mode == Capture) close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    DevsimProcess(const DevsimProcess&) = delete;
    DevsimProcess& operator=(const DevsimProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running() const { return m_pid > 0 && !m_exited && waitpid(m_pid, nullptr, WNOHANG) == 0; }
    ~DevsimProcess() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGTERM);
            if (WaitExit(2.0) < 0) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
        }
        if (m_out >= 0) close(m_out);
    }
    // One control line; true when written.
    bool Command(const std::string& line) {
        const std::string l = line + "\n";
        return m_in >= 0 && write(m_in, l.data(), l.size()) == ssize_t(l.size());
    }
    // Waits until the output since the last call holds `text`; the output up to and
    // including it is consumed.
    bool WaitFor(const std::string& text, double seconds = 5.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            const size_t at = m_buffer.find(text);
            if (at != std::string::npos) {
                m_all += m_buffer.substr(0, at + text.size());
                m_buffer.erase(0, at + text.size());
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) return false;
            Read(20);
        }
    }
    // Everything it wrote so far.
    std::string Output() {
        while (Read(0)) {
        }
        return m_all + m_buffer;
    }
    // Reads what came within `ms` milliseconds.
    void Poll(int ms) { Read(ms); }
    // Sets aside what was written so far; SinceMark then gives what comes after.
    void Mark() {
        while (Read(0)) {
        }
        m_all += m_buffer;
        m_buffer.clear();
        m_mark = m_all.size();
    }
    // What WaitFor consumed since the last Mark.
    std::string SinceMark() const { return m_all.substr(m_mark); }
    int WaitExit(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            Read(10);
        } while (std::chrono::steady_clock::now() < deadline);
        return -1;
    }

private:
    // True when something was read.
    bool Read(int ms) {
        if (m_out < 0) {
            if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return false;
        }
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(m_out, buf, sizeof buf);
        if (n > 0) m_buffer.append(buf, size_t(n));
        return n > 0;
    }
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    bool m_exited = false;
    std::string m_buffer;
    std::string m_all;
    size_t m_mark = 0;
};

// What "programmed NODE" says after a transfer of two images sent whole: image 1 from `offset`,
// image 2 from its start, in 512-byte blocks, with the sum of the blocks' CRC-16/CCITT-FALSE.
inline std::string ProgrammedReport(int node, const uint8_t* image1, int length1, const uint8_t* image2,
                                    int length2, int offset) {
    auto crc = [](const uint8_t* p) {
        uint16_t c = 0xFFFF;
        for (int i = 0; i < 512; ++i) {
            c = uint16_t(c ^ (p[i] << 8));
            for (int bit = 0; bit < 8; ++bit) c = (c & 0x8000) ? uint16_t((c << 1) ^ 0x1021) : uint16_t(c << 1);
        }
        return c;
    };
    uint32_t sum1 = 0, sum2 = 0;
    const int blocks1 = (length1 - offset) / 512, blocks2 = length2 / 512;
    for (int b = 0; b < blocks1; ++b) sum1 += crc(image1 + offset + b * 512);
    for (int b = 0; b < blocks2; ++b) sum2 += crc(image2 + b * 512);
    return "node " + std::to_string(node) + " programmed: image 1 " + std::to_string(blocks1) + " blocks CRC sum " +
           std::to_string(sum1) + ", image 2 " + std::to_string(blocks2) + " blocks CRC sum " + std::to_string(sum2);
}
