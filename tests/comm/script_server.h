// SPDX-License-Identifier: MIT
// A one-connection TCP server on a free loopback port that answers each received line
// as the test scripts it and records what it received.
#pragma once
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Binds and listens in the constructor, so Port is valid as soon as the object exists, then serves
// one connection on its own thread: the greeting first, then the responder's chunks for each
// complete line. A line is recorded before it is answered, so a client that has the reply finds
// its line in Lines. The responder runs on the server thread, without the mutex held. The
// destructor raises the stop flag, joins the thread and only then closes the listening socket.
class ScriptServer {
public:
    // Reply chunks are sent one after the other with a short pause between them.
    using Chunks = std::vector<std::string>;
    using Responder = std::function<Chunks(const std::string& line)>;

    ScriptServer(Chunks greeting, Responder responder) : m_greeting(std::move(greeting)), m_responder(std::move(responder)) {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
        addr.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ScriptServer() {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    uint16_t Port() const { return m_port; }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Closes the connection after the next reply.
    void CloseAfterReply() { m_closeAfterReply = true; }

private:
    // Waits in slices of 50 ms so that a stop is noticed. A hang-up also ends the wait with true
    // and is left to recv.
    bool WaitReadable(int fd) {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }
    void SendChunks(int fd, const Chunks& chunks) {
        for (size_t i = 0; i < chunks.size(); ++i) {
            if (i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
            // would end the test process.
            ssize_t r = send(fd, chunks[i].data(), chunks[i].size(), MSG_NOSIGNAL);
            (void)r;
        }
    }
    void Serve() {
        if (!WaitReadable(m_listen)) return;
        int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0) return;
        SendChunks(fd, m_greeting);
        std::string buffer;
        char chunk[1024];
        while (WaitReadable(fd)) {
            ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            buffer.append(chunk, size_t(n));
            size_t nl;
            bool closed = false;
            // One recv may bring several lines or part of one: "a\nb" yields the line "a\n" and
            // keeps "b" for the next round.
            while ((nl = buffer.find('\n')) != std::string::npos) {
                const std::string line = buffer.substr(0, nl + 1);
                buffer.erase(0, nl + 1);
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lines.push_back(line);
                }
                SendChunks(fd, m_responder(line));
                if (m_closeAfterReply) {
                    closed = true;
                    break;
                }
            }
            if (closed) break;
        }
        close(fd);
    }

    Chunks m_greeting;
    Responder m_responder;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closeAfterReply{false};
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
