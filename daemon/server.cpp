// SPDX-License-Identifier: MIT
#include "server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Longest command line taken: a SEND with the most data bytes fits with room to spare.
constexpr size_t kMaxLine = 8192;
// Unsent output a connection may have. Before log-in every reply is a short line, so more
// means the peer does not read and the connection is dropped. After log-in no further
// command is taken until the output drains below the cap, so no reply is ever lost.
constexpr size_t kOutputCapBeforeLogin = 4096;
constexpr size_t kOutputCapLoggedIn = 128 * 1024;
constexpr size_t kSendBufferLoggedIn = 256 * 1024;
// Longer than any one reply (a RETR of an event with the most data bytes is about 2 KB):
// the output never grows past its cap by more than this.
constexpr size_t kLongestReply = 4096;
// Input read and lines answered per round for a connection that has not logged in: enough
// for a log-in, little enough that a thousand such peers cannot hold up the others.
constexpr size_t kReadBeforeLogin = 512;
constexpr int kLinesBeforeLogin = 8;
// Sending costs far more than answering a line: the replies of a peer that sends more lines
// before log-in than one round takes go out in batches of this size.
constexpr size_t kBatchBeforeLogin = 2048;
// Lines answered per round for a logged-in connection. Every SEND is routed to every other
// logged-in connection, so a round costs about (lines taken) x (connections): without a share
// a few peers flooding SEND beside many idle ones hold up everyone else for seconds. The rest
// waits in the input (and in the kernel) for the next round; nothing is dropped.
constexpr int kLinesPerRound = 32;
// An input buffer larger than this is given back once its lines are taken.
constexpr size_t kKeptInput = 4096;
constexpr size_t kMaxConnections = 1000;
constexpr int kMaxFailedLogins = 3;
constexpr size_t kMaxData = 487;

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        parts.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return parts;
}

bool SameText(const std::string& a, const std::string& b) {
    // Compares without leaking where the texts differ.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? a[i] : 0;
        const unsigned char y = i < b.size() ? b[i] : 0;
        diff |= x ^ y;
    }
    return diff == 0;
}

uint64_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000;
}

}  // namespace

void Server::Output::Append(const std::string& text, size_t limit) {
    const size_t need = bytes.size() + text.size();
    if (need > bytes.capacity()) {
        if (sent > 0) {
            // Room taken by bytes already sent is used again before growing.
            bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(sent));
            sent = 0;
        }
        const size_t size = bytes.size() + text.size();
        if (size > bytes.capacity()) bytes.reserve(std::max(size, std::min(2 * bytes.capacity(), limit)));
    }
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void Server::Output::Consumed(size_t n) {
    sent += n;
    if (sent == bytes.size()) Clear();
}

void Server::Output::Clear() {
    if (bytes.capacity() > kLongestReply) std::vector<char>().swap(bytes);
    else bytes.clear();
    sent = 0;
}

size_t Server::OutputCap(const Connection& c) const {
    return c.loggedIn ? kOutputCapLoggedIn : kOutputCapBeforeLogin;
}

bool Server::WantsFlush(const Connection& c) const {
    if (c.out.Empty()) return false;
    return c.loggedIn || c.closing || !c.stalled || c.out.Pending() >= kBatchBeforeLogin;
}

void Server::Reply(Connection& c, const std::string& text) { c.out.Append(text, OutputCap(c) + kLongestReply); }

void Server::Drop(Connection& c, const char* why) {
    if (m_config.verbose) Log("connection " + std::to_string(c.channelId) + " dropped: " + why);
    c.out.Clear();
    c.in.clear();
    c.closing = true;
    c.abort = true;
}

Server::Server(const DaemonConfig& config) : m_config(config) {
    // The daemon's own GUID, used for "-": FF:FF:FF:FF:FF:FF:FF:FE then zeros.
    for (int i = 8; i < 16; ++i) m_ownGuid[i] = 0xFF;
    m_ownGuid[8] = 0xFE;
}

Server::~Server() {
    for (auto& entry : m_connections) close(entry.first);
    if (m_listenFd >= 0) close(m_listenFd);
    if (m_wakeRead >= 0) close(m_wakeRead);
    if (m_wakeWrite >= 0) close(m_wakeWrite);
    if (m_spareFd >= 0) close(m_spareFd);
}

void Server::Log(const std::string& text) const { std::fprintf(stderr, "vscpd: %s\n", text.c_str()); }

bool Server::Listen(std::string& error) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "pipe: " + std::string(std::strerror(errno));
        return false;
    }
    m_wakeRead = pipeFds[0];
    m_spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Connections are turned away with a reply well before the process runs out of descriptors.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur < kMaxConnections + 32)
        m_maxConnections = files.rlim_cur > 48 ? size_t(files.rlim_cur) - 32 : 16;
    m_wakeWrite = pipeFds[1];

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_config.port);
    if (inet_pton(AF_INET, m_config.address.c_str(), &addr.sin_addr) != 1) {
        error = "bad listen address " + m_config.address;
        return false;
    }
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0) {
        error = "socket: " + std::string(std::strerror(errno));
        return false;
    }
    int one = 1;
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listenFd, SOMAXCONN) != 0) {
        error = "cannot listen on " + m_config.address + ":" + std::to_string(m_config.port) + ": " +
                std::strerror(errno);
        return false;
    }
    socklen_t len = sizeof addr;
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_boundPort = ntohs(addr.sin_port);
    return true;
}

void Server::RequestStop() {
    const char c = 's';
    if (m_wakeWrite >= 0) {
        ssize_t r = write(m_wakeWrite, &c, 1);
        (void)r;
    }
}

void Server::Run() {
    std::vector<pollfd> fds;
    std::vector<int> closing;
    while (!m_stop) {
        ++m_round;
        int wait = ExpireLogins();
        fds.clear();
        fds.push_back({m_listenFd, POLLIN, 0});
        fds.push_back({m_wakeRead, POLLIN, 0});
        for (auto& entry : m_connections) {
            Connection& c = *entry.second;
            short events = 0;
            if (!c.closing && !c.stalled && !OutputFull(c)) events |= POLLIN;
            if (WantsFlush(c)) events |= POLLOUT;
            // Lines already read wait for no socket.
            if (c.stalled && !OutputFull(c)) wait = 0;
            fds.push_back({c.fd, events, 0});
        }
        if (poll(fds.data(), fds.size(), wait) < 0) {
            if (errno == EINTR) continue;
            Log("poll: " + std::string(std::strerror(errno)));
            break;
        }
        if (fds[1].revents) {
            m_stop = true;
            break;
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            auto it = m_connections.find(fds[i].fd);
            if (it == m_connections.end()) continue;
            Connection& c = *it->second;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadFrom(c);
            if (m_stop) break;
        }
        // Output is flushed after all input of this round, so routed events and replies go together.
        closing.clear();
        for (auto& entry : m_connections) {
            Connection& c = *entry.second;
            SendQueued(c);
            if (WantsFlush(c)) Flush(c);
            // Room the flush made is filled at once: a drained output asks for no further round.
            SendQueued(c);
            if (OutputFull(c)) {
                // Replies before log-in are short lines: a peer that lets them pile up does not read.
                if (!c.loggedIn) Drop(c, "replies not read before log-in");
            } else if (c.stalled && !m_stop) {
                // Lines held back (output full, or the share of a round before log-in used up).
                TakeLines(c);
            }
            if (c.closing && c.out.Empty()) closing.push_back(entry.first);
        }
        for (int fd : closing) CloseConnection(fd);
        if (fds[0].revents & POLLIN) Accept();
    }
    // Last replies (the +OK of SHUTDOWN) go out before the sockets close.
    for (auto& entry : m_connections) {
        Connection& c = *entry.second;
        if (!c.out.Empty()) {
            ssize_t r = send(c.fd, c.out.Data(), c.out.Pending(), MSG_NOSIGNAL);
            (void)r;
        }
    }
    for (auto& entry : m_connections) shutdown(entry.first, SHUT_RDWR);
}

int Server::ExpireLogins() {
    const uint64_t now = NowMs();
    uint64_t next = UINT64_MAX;
    std::vector<int> expired;
    for (auto& entry : m_connections) {
        Connection& c = *entry.second;
        if (c.loggedIn) continue;
        if (c.loginDeadlineMs > now) {
            next = std::min(next, c.loginDeadlineMs);
            continue;
        }
        if (!c.closing) {
            Reply(c, "-OK - Log-in timed out\r\n");
            if (m_config.verbose) Log("connection " + std::to_string(c.channelId) + ": log-in timed out");
        }
        Flush(c);
        // What the peer has not taken by now it never will.
        c.abort = !c.out.Empty();
        expired.push_back(entry.first);
    }
    for (int fd : expired) CloseConnection(fd);
    if (next == UINT64_MAX) return -1;
    return int(std::min<uint64_t>(next - now, 60000));
}

void Server::Accept() {
    for (;;) {
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            if ((errno == EMFILE || errno == ENFILE) && m_spareFd >= 0) {
                // Out of descriptors: take the waiting connection with the spare one and turn
                // it away, rather than leave it pending and the loop spinning on it.
                close(m_spareFd);
                fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) close(fd);
                m_spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
                if (fd >= 0) continue;
            }
            return;
        }
        if (m_connections.size() >= m_maxConnections) {
            const char busy[] = "-OK - Too many connections\r\n";
            ssize_t r = send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL);
            (void)r;
            close(fd);
            continue;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // The kernel too holds no more than a few short replies for a peer that has not logged in.
        int small = int(kOutputCapBeforeLogin);
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->channelId = m_nextChannel++;
        c->loginDeadlineMs = NowMs() + uint64_t(m_config.loginTimeoutSeconds) * 1000;
        Reply(*c, "+OK - VSCP daemon ready\r\n");
        if (m_config.verbose) Log("connection " + std::to_string(c->channelId) + " opened");
        m_connections[fd] = std::move(c);
    }
}

void Server::ReadFrom(Connection& c) {
    char buffer[16384];
    for (int rounds = 0; rounds < 8 && !c.closing && !c.stalled && !OutputFull(c) && !m_stop; ++rounds) {
        const size_t want = c.loggedIn ? sizeof buffer : kReadBeforeLogin;
        ssize_t n = recv(c.fd, buffer, want, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                c.out.Clear();
                c.closing = true;
            }
            return;
        }
        if (n == 0) {
            // The peer sent all it will; what it asked for is still answered.
            c.closing = true;
            return;
        }
        size_t from = 0;
        if (c.skipping) {
            // The rest of an over-long line is dropped up to its end.
            const char* nl = static_cast<const char*>(std::memchr(buffer, '\n', size_t(n)));
            if (!nl) continue;
            from = size_t(nl - buffer) + 1;
            c.skipping = false;
        }
        c.in.append(buffer + from, size_t(n) - from);
        TakeLines(c);
        if (size_t(n) < want || !c.loggedIn) return;
    }
}

void Server::TakeLines(Connection& c) {
    size_t start = 0;
    c.stalled = false;
    if (c.round != m_round) {
        c.round = m_round;
        c.linesThisRound = 0;
    }
    for (int taken = 0;; ++taken) {
        if (c.closing || m_stop) break;
        if (OutputFull(c) || (!c.loggedIn && taken == kLinesBeforeLogin) ||
            (c.loggedIn && c.linesThisRound >= kLinesPerRound)) {
            c.stalled = c.in.find('\n', start) != std::string::npos;
            break;
        }
        const size_t nl = c.in.find('\n', start);
        if (nl == std::string::npos) break;
        std::string line = c.in.substr(start, nl - start);
        start = nl + 1;
        if (c.loggedIn) ++c.linesThisRound;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLine) Reply(c, "-OK - Line too long\r\n");
        else HandleLine(c, line);
    }
    c.in.erase(0, start);
    if (c.closing || m_stop) {
        c.in.clear();
        return;
    }
    if (!c.stalled && c.in.size() > kMaxLine) {
        Reply(c, "-OK - Line too long\r\n");
        c.in.clear();
        c.skipping = true;
    }
    if (c.in.capacity() > kKeptInput && c.in.size() <= kKeptInput / 2) c.in.shrink_to_fit();
}

void Server::Flush(Connection& c) {
    while (!c.out.Empty()) {
        ssize_t n = send(c.fd, c.out.Data(), c.out.Pending(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            c.out.Clear();
            c.closing = true;
            return;
        }
        c.out.Consumed(size_t(n));
    }
}

void Server::CloseConnection(int fd) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) return;
    const Connection& c = *it->second;
    if (c.dropped) Log("connection " + std::to_string(c.channelId) + ": " + std::to_string(c.dropped) +
                       " events dropped from a full queue");
    if (m_config.verbose) Log("connection " + std::to_string(c.channelId) + " closed");
    if (c.abort) {
        // A reset: the kernel lets go of what the peer never took at once.
        const linger now{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    } else {
        // Unread input would turn the close into a reset that can cost the peer our last reply.
        char sink[4096];
        for (int i = 0; i < 64 && recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
        }
    }
    close(fd);
    m_connections.erase(it);
}

void Server::HandleLine(Connection& c, const std::string& rawLine) {
    const std::string line = Trim(rawLine);
    const size_t space = line.find_first_of(" \t");
    std::string command = line.substr(0, space);
    const std::string args = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
    for (char& ch : command)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');

    if (command == "QUIT") {
        Reply(c, "+OK - Bye\r\n");
        c.closing = true;
        return;
    }
    if (command == "USER") {
        if (c.loggedIn) return Reply(c, "-OK - Already logged in\r\n");
        c.user = args;
        c.haveUser = true;
        return Reply(c, "+OK - Password please\r\n");
    }
    if (command == "PASS") {
        if (c.loggedIn) return Reply(c, "-OK - Already logged in\r\n");
        if (!c.haveUser) return Reply(c, "-OK - User name first\r\n");
        const bool userOk = SameText(c.user, m_config.user);
        const bool passwordOk = SameText(args, m_config.password);
        c.haveUser = false;
        if (userOk && passwordOk) {
            c.loggedIn = true;
            int room = int(kSendBufferLoggedIn);
            setsockopt(c.fd, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
            if (m_config.verbose) Log("connection " + std::to_string(c.channelId) + " logged in");
            return Reply(c, "+OK - Logged in\r\n");
        }
        Log("connection " + std::to_string(c.channelId) + ": log-in refused");
        Reply(c, "-OK - Wrong user name or password\r\n");
        if (++c.failedLogins >= kMaxFailedLogins) c.closing = true;
        return;
    }
    if (!c.loggedIn) return Reply(c, "-OK - Log in first\r\n");

    if (command == "NOOP") return Reply(c, "+OK\r\n");
    if (command == "SHUTDOWN") {
        Reply(c, "+OK - Shutting down\r\n");
        Log("shutdown requested by connection " + std::to_string(c.channelId));
        m_stop = true;
        return;
    }
    if (command == "RCVLOOP") {
        // From here on each event is sent as it comes, as RETR would give it but without a verdict
        // of its own, between the replies of the connection's commands: a peer waiting on its
        // socket wakes for it, where one asking with CDTA learns of it only when it asks.
        c.receiveLoop = true;
        return Reply(c, "+OK - Receive loop entered\r\n");
    }
    if (command == "CHID") return Reply(c, std::to_string(c.channelId) + "\r\n+OK\r\n");
    if (command == "CDTA") return Reply(c, std::to_string(c.queue.size()) + "\r\n+OK\r\n");
    if (command == "RETR") {
        if (c.queue.empty()) return Reply(c, "-OK - No event waiting\r\n");
        const std::shared_ptr<const BusEvent> event = c.queue.front();
        c.queue.pop_front();
        return Reply(c, FormatEvent(*event) + "\r\n+OK\r\n");
    }
    if (command == "SEND") {
        auto event = std::make_shared<BusEvent>();
        if (!ParseSend(args, *event)) return Reply(c, "-OK - Bad event\r\n");
        Route(c, event);
        return Reply(c, "+OK\r\n");
    }
    if (command == "SFLT" || command == "SMSK") {
        const bool isFilter = command == "SFLT";
        uint8_t priority = 0;
        uint16_t cls = 0, type = 0;
        uint8_t guid[16] = {};
        if (!ParseFilter(args, priority, cls, type, guid)) return Reply(c, "-OK - Bad filter\r\n");
        (isFilter ? c.filterPriority : c.maskPriority) = priority;
        (isFilter ? c.filterClass : c.maskClass) = cls;
        (isFilter ? c.filterType : c.maskType) = type;
        std::memcpy(isFilter ? c.filterGuid : c.maskGuid, guid, 16);
        return Reply(c, "+OK\r\n");
    }
    Reply(c, "-OK - Unknown command\r\n");
}

void Server::Route(const Connection& sender, const std::shared_ptr<const BusEvent>& event) {
    for (auto& entry : m_connections) {
        Connection& c = *entry.second;
        if (&c == &sender || !c.loggedIn || c.closing) continue;
        if ((event->vscpClass & c.maskClass) != (c.filterClass & c.maskClass)) continue;
        if ((event->vscpType & c.maskType) != (c.filterType & c.maskType)) continue;
        if (c.queue.size() >= m_config.queueLimit) {
            c.queue.pop_front();
            ++c.dropped;
        }
        c.queue.push_back(event);
    }
}

void Server::SendQueued(Connection& c) {
    while (c.receiveLoop && !c.closing && !c.queue.empty() && !OutputFull(c)) {
        Reply(c, FormatEvent(*c.queue.front()) + "\r\n");
        c.queue.pop_front();
    }
}

bool Server::ParseSend(const std::string& args, BusEvent& event) const {
    // head,class,type,obid,timestamp,GUID,data... ; the GUID is "-" or 16 decimal bytes
    // separated by ":", byte 0 first (the way the application writes it).
    std::vector<std::string> tokens = Split(args, ',');
    if (tokens.size() >= 7 && Trim(tokens.back()).empty()) tokens.pop_back();  // "...,GUID," without data
    if (tokens.size() < 6 || tokens.size() - 6 > kMaxData) return false;
    unsigned long long v[5];
    const unsigned long long limits[5] = {0xFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (int i = 0; i < 5; ++i)
        if (!ParseStrictNumber(tokens[i], limits[i], v[i])) return false;
    event.head = uint8_t(v[0]);
    event.vscpClass = uint16_t(v[1]);
    event.vscpType = uint16_t(v[2]);
    event.obid = uint32_t(v[3]);
    event.timestamp = uint32_t(v[4]);
    const std::string guid = Trim(tokens[5]);
    if (guid == "-") {
        std::memcpy(event.guid, m_ownGuid, 16);
    } else {
        const std::vector<std::string> bytes = Split(guid, ':');
        if (bytes.size() != 16) return false;
        for (int i = 0; i < 16; ++i) {
            unsigned long long b;
            if (!ParseStrictNumber(bytes[size_t(i)], 0xFF, b)) return false;
            event.guid[i] = uint8_t(b);
        }
    }
    event.data.clear();
    for (size_t i = 6; i < tokens.size(); ++i) {
        unsigned long long b;
        if (!ParseStrictNumber(tokens[i], 0xFF, b)) return false;
        event.data.push_back(uint8_t(b));
    }
    return true;
}

bool Server::ParseFilter(const std::string& args, uint8_t& priority, uint16_t& cls, uint16_t& type,
                         uint8_t* guid) {
    // priority,class,type,GUID with the GUID as 16 hexadecimal bytes, most significant first.
    const std::vector<std::string> tokens = Split(args, ',');
    if (tokens.size() < 3 || tokens.size() > 4) return false;
    unsigned long long p, c, t;
    if (!ParseStrictNumber(tokens[0], 0xFF, p) || !ParseStrictNumber(tokens[1], 0xFFFF, c) ||
        !ParseStrictNumber(tokens[2], 0xFFFF, t))
        return false;
    std::memset(guid, 0, 16);
    if (tokens.size() == 4) {
        const std::vector<std::string> bytes = Split(Trim(tokens[3]), ':');
        if (bytes.size() != 16) return false;
        for (int i = 0; i < 16; ++i) {
            unsigned long long b;
            if (!ParseStrictNumber("0x" + Trim(bytes[size_t(i)]), 0xFF, b)) return false;
            guid[15 - i] = uint8_t(b);
        }
    }
    priority = uint8_t(p);
    cls = uint16_t(c);
    type = uint16_t(t);
    return true;
}

std::string Server::FormatEvent(const BusEvent& e) {
    char text[64];
    std::snprintf(text, sizeof text, "%u,%u,%u,%lu,%lu,", unsigned(e.head), unsigned(e.vscpClass),
                  unsigned(e.vscpType), (unsigned long)e.obid, (unsigned long)e.timestamp);
    std::string line = text;
    for (int i = 15; i >= 0; --i) {
        std::snprintf(text, sizeof text, i ? "%02X:" : "%02X", unsigned(e.guid[i]));
        line += text;
    }
    for (uint8_t b : e.data) {
        line += ",";
        line += std::to_string(unsigned(b));
    }
    return line;
}
