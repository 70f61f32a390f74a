// SPDX-License-Identifier: MIT
// Runs bin/vscpd on a free loopback port for a test and ends it afterwards; plus a raw
// line-level connection for feeding it bad input.
#pragma once
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts the daemon as a child whose stderr comes back through a pipe, learns its port from that
// output, and kills and reaps it on destruction. The constructor returns once the port is known,
// the pipe ends or five seconds pass, so a port of 0 means no usable daemon. Tests pass Port() to
// a RawConnection, which sends bytes unchanged and collects replies by counting their verdicts.
class VscpdProcess {
public:
    // `env` entries "NAME=value" replace the test's environment when not empty.
    explicit VscpdProcess(std::vector<std::string> args, std::vector<std::string> env = {}) {
        int err[2];
        // Without a pipe nothing is started: the pid stays -1 and the port 0.
        if (pipe(err) != 0) return;
        std::vector<std::string> argv = {std::string(ZENDAL_BINARY_DIR) + "/bin/vscpd", "-w", "-p", "0"};
        argv.insert(argv.end(), args.begin(), args.end());
        m_pid = fork();
        if (m_pid == 0) {
            // A test that crashes or is killed takes its daemon with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The daemon's stderr becomes the pipe. Both original descriptors can then be closed,
            // as descriptor 2 keeps the write end open.
            dup2(err[1], 2);
            close(err[0]);
            close(err[1]);
            std::vector<char*> a, e;
            // The pointers refer to strings in `argv` and `env`, which stay alive until exec
            // replaces the process.
            for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            for (auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
            e.push_back(nullptr);
            if (env.empty()) execv(a[0], a.data());
            else execve(a[0], a.data(), e.data());
            // Reached only when exec failed. _exit skips the exit handlers and buffered output
            // copied from the test process.
            _exit(127);
        }
        // While the parent held a write end, read would never report the end of the pipe after the
        // daemon died.
        close(err[1]);
        m_err = err[0];
        // The daemon names the port it took: "vscpd: listening on 127.0.0.1:PORT".
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_err, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            ssize_t n = read(m_err, buf, sizeof buf);
            // End of the pipe: the daemon ended or closed its stderr, so no port will come.
            if (n <= 0) break;
            m_stderr.append(buf, size_t(n));
            const size_t at = m_stderr.find("listening on ");
            const size_t nl = at == std::string::npos ? at : m_stderr.find('\n', at);
            if (nl != std::string::npos) {
                const size_t colon = m_stderr.rfind(':', nl);
                m_port = uint16_t(std::stoi(m_stderr.substr(colon + 1, nl - colon - 1)));
                break;
            }
        }
    }
    ~VscpdProcess() {
        // A pid already reaped by WaitExit may belong to another process by now, so it must not be
        // signalled.
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_err >= 0) close(m_err);
    }
    uint16_t Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    // Exit status once ended within `seconds`; -1 when still running.
    int WaitExit(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Checks at least once, so WaitExit(0) still notices a daemon that has already ended.
        do {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exited = true;
                ReadStderr();
                // A death by signal is reported as shells do: SIGKILL, 9, gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return -1;
    }
    bool Running() {
        if (m_exited) return false;
        return waitpid(m_pid, nullptr, WNOHANG) == 0;
    }
    std::string Stderr() {
        ReadStderr();
        return m_stderr;
    }

private:
    void ReadStderr() {
        char buf[1024];
        for (;;) {
            pollfd p{m_err, POLLIN, 0};
            // A zero timeout takes only what is already waiting, so a running daemon that is quiet
            // does not block the test.
            if (poll(&p, 1, 0) <= 0) return;
            ssize_t n = read(m_err, buf, sizeof buf);
            if (n <= 0) return;
            m_stderr.append(buf, size_t(n));
        }
    }
    pid_t m_pid = -1;
    int m_err = -1;
    uint16_t m_port = 0;
    bool m_exited = false;
    std::string m_stderr;
};

// A plain TCP connection speaking raw bytes.
class RawConnection {
public:
    explicit RawConnection(uint16_t port) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { if (m_fd >= 0) close(m_fd); }
    bool Connected() const { return m_connected; }
    bool Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a
        // SIGPIPE that would end the test.
        return send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Ends only the sending side: the peer sees end of input, and its replies can still be read.
    void CloseWrite() { shutdown(m_fd, SHUT_WR); }
    // Reads until `count` lines holding "+OK" or "-OK" arrived, the peer closed, or time ran out.
    std::string ReadReplies(int count, double seconds = 2.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Verdicts(m_in) < count && !m_closed && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) m_closed = true;
            else m_in.append(buf, size_t(n));
        }
        std::string all;
        // Hands over everything received, even text after the last counted reply, and leaves the
        // buffer empty for the next call.
        all.swap(m_in);
        return all;
    }
    // True once the peer closed the connection (within `seconds`).
    bool PeerClosed(double seconds = 2.0) {
        // A count that no reply stream will reach, so only the close or the time limit ends the
        // read. Text received meanwhile is dropped.
        ReadReplies(1 << 30, seconds);
        return m_closed;
    }
    // Counts the marks anywhere in the text, not just at line starts: "+OK a\r\n-OK b\r\n" gives
    // 2, and a bare "OK" gives none.
    static int Verdicts(const std::string& text) {
        int n = 0;
        for (size_t pos = 0; (pos = text.find("OK", pos)) != std::string::npos; pos += 2)
            if (pos > 0 && (text[pos - 1] == '+' || text[pos - 1] == '-')) ++n;
        return n;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    std::string m_in;
};
