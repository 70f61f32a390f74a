// SPDX-License-Identifier: MIT
#include "comm/vscpclient.h"

#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <vector>
#include <wx/socket.h>
#include "comm/vscp.h"
#include "loginfile/loginfile.h"

namespace {
constexpr long kSocketTimeoutSeconds = 2;
constexpr long kConnectWaitSeconds = 30;

std::string Ascii(const wxString& text) {
    const wxScopedCharBuffer b = text.mb_str(wxConvISO8859_1);
    return std::string(b.data(), b.length());
}

// The blanks the log-in file's reader trims: a password read there goes out as it was read.
wxString StripLeading(const wxString& text) {
    const size_t b = text.find_first_not_of(loginfile::kBlanks);
    return b == wxString::npos ? wxString() : text.Mid(b);
}

bool HasLineBreak(const wxString& text) {
    return text.find('\r') != wxString::npos || text.find('\n') != wxString::npos;
}

// Reply lines holding a verdict ("+OK" or "-OK").
int Verdicts(const std::string& reply) {
    int n = 0;
    for (size_t at = 0; (at = reply.find("OK", at)) != std::string::npos; at += 2)
        if (at > 0 && (reply[at - 1] == '+' || reply[at - 1] == '-')) ++n;
    return n;
}

// strtoul's decimal reading of a token that is not closed by a zero.
unsigned long Decimal(const char* token, size_t length) {
    char buffer[32];
    if (length < sizeof buffer) {
        std::memcpy(buffer, token, length);
        buffer[length] = 0;
        return std::strtoul(buffer, nullptr, 10);
    }
    return std::strtoul(std::string(token, length).c_str(), nullptr, 10);
}

// The decimal number at the start of the reply, before its first carriage return.
bool LeadingDecimal(const std::string& reply, unsigned long& value) {
    const size_t cr = reply.find('\r');
    const std::string line = reply.substr(0, cr);
    if (line.empty()) return false;
    const char* begin = line.c_str();
    char* end = nullptr;
    unsigned long v = std::strtoul(begin, &end, 10);
    if (end == begin) return false;
    value = v;
    return true;
}
}  // namespace

VscpTcpIf::VscpTcpIf() = default;

VscpTcpIf::~VscpTcpIf() {
    if (m_socket) m_socket->Destroy();
}

bool VscpTcpIf::IsConnected() const { return m_socket && m_socket->IsConnected(); }

int VscpTcpIf::Descriptor() const { return IsConnected() ? int(m_socket->GetSocket()) : -1; }

bool VscpTcpIf::WriteLine(const std::string& line) {
    if (!IsConnected()) return false;
    const int fd = Descriptor();
    for (size_t done = 0; done < line.size();) {
        const ssize_t n = ::send(fd, line.data() + done, line.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Refused or failed: the connection is gone. The send time-out passing leaves it.
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) m_socket->Close();
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool VscpTcpIf::ReadSome(std::string& to, bool wait) {
    char buffer[512];
    // The descriptor blocks for at most the receive time-out: one call waits and reads.
    const ssize_t n = ::recv(Descriptor(), buffer, sizeof buffer - 1, wait ? 0 : MSG_DONTWAIT);
    // The daemon closed the connection, or it failed: later commands report it as not
    // connected.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        m_socket->Close();
        return false;
    }
    if (n > 0) to.append(buffer, size_t(n));
    return true;
}

int VscpTcpIf::SortLoopLines(int count) {
    int verdicts = Verdicts(m_reply);
    size_t at = 0;
    for (size_t nl; (count <= 0 || verdicts < count) && (nl = m_loopRead.find('\n', at)) != std::string::npos;
         at = nl + 1) {
        const std::string line = m_loopRead.substr(at, nl + 1 - at);
        const int verdict = Verdicts(line);
        // Only an event line ("head,class,type,...") holds commas; a verdict or a reply's data
        // line (a count) has none.
        if (verdict == 0 && line.find(',') != std::string::npos) {
            m_events.push_back(line.substr(0, line.find_first_of("\r\n")));
        } else {
            m_reply += line;
            verdicts += verdict;
        }
    }
    m_loopRead.erase(0, at);
    return verdicts;
}

bool VscpTcpIf::CheckReply(int count) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    m_reply.clear();
    if (!IsConnected()) return false;
    for (;;) {
        const long long elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() / 1000;
        if (!ReadSome(m_receiveLoop ? m_loopRead : m_reply, true)) return false;
        int verdict = -1;
        if (m_receiveLoop) {
            if (SortLoopLines(count) >= count) verdict = count > 1 || m_reply.find("+OK") != std::string::npos ? 1 : 0;
        } else if (count == 1) {
            if (m_reply.find("+OK") != std::string::npos) verdict = 1;
            else if (m_reply.find("-OK") != std::string::npos) verdict = 0;
        } else if (Verdicts(m_reply) >= count) {
            verdict = 1;
        }
        if (elapsed > m_responseTimeout) return false;
        if (verdict >= 0) return verdict == 1;
    }
}

long VscpTcpIf::Open(const wxString& hostText, uint16_t port, const wxString& userText,
                     const wxString& passwordText) {
    m_refused = false;
    m_receiveLoop = false;
    m_loopRead.clear();
    m_events.clear();
    if (HasLineBreak(userText) || HasLineBreak(passwordText) || HasLineBreak(hostText)) return 0;
    if (m_socket) {
        m_socket->Destroy();
        m_socket = nullptr;
    }
    m_socket = new wxSocketClient(wxSOCKET_BLOCK);
    m_socket->SetTimeout(kSocketTimeoutSeconds);
    const wxString host = StripLeading(hostText);
    const wxString user = StripLeading(userText);
    const wxString password = StripLeading(passwordText);

    wxIPV4address address;
    if (!address.Hostname(host) || !address.Service(port)) return 0;
    if (!m_socket->Connect(address, false)) {
        // Only a connection still being made is waited for; a refusal ends here.
        if (m_socket->LastError() != wxSOCKET_WOULDBLOCK) return 0;
        if (!m_socket->WaitOnConnect(kConnectWaitSeconds, 0)) return 0;
    }
    if (!m_socket->IsConnected()) return 0;
    // Commands are written and replies read on the descriptor itself, blocking, each call
    // bounded by the time-out: one system call where wx's wait and read take two.
    const int fd = Descriptor();
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return 0;
    timeval timeout{kSocketTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (!CheckReply()) return 0;
    for (const std::string& line : {"USER " + Ascii(user) + "\r\n", "PASS " + Ascii(password) + "\r\n"}) {
        if (WriteLine(line) && CheckReply()) continue;
        m_refused = m_reply.find("-OK") != std::string::npos;
        return 0;
    }
    return kVscpLoggedIn;
}

int VscpTcpIf::Close() {
    if (!IsConnected()) return kVscpFailure;
    const bool ok = WriteLine("QUIT\r\n") && CheckReply();
    m_socket->Close();
    m_socket->Destroy();
    m_socket = nullptr;
    return ok ? kVscpOk : kVscpFailure;
}

int VscpTcpIf::Noop() {
    if (!IsConnected()) return kVscpNotConnected;
    return WriteLine("NOOP\r\n") && CheckReply() ? kVscpOk : kVscpFailure;
}

namespace {
// Decimal digits appended without the printf machinery, which a worker would otherwise run cold
// for each write after a quiet spell.
void AppendDecimal(std::string& to, unsigned long value) {
    char digits[24];
    size_t n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) to += digits[--n];
}

// The SEND line of `event` appended to `line`; false, with nothing appended, when the event has a
// data size but no data block.
bool AppendSendLine(std::string& line, const VscpEvent& event) {
    if (event.sizeData > 0 && !event.pdata) return false;
    line += "SEND ";
    AppendDecimal(line, event.head & 0xFF);
    line += ',';
    AppendDecimal(line, event.vscp_class);
    line += ',';
    AppendDecimal(line, event.vscp_type);
    line += ',';
    AppendDecimal(line, event.obid);
    line += ',';
    AppendDecimal(line, event.timestamp);
    line += ',';
    bool zero = true;
    for (uint8_t b : event.GUID) zero = zero && b == 0;
    if (zero) {
        line += '-';
    } else {
        for (int i = 0; i < 16; ++i) {
            if (i) line += ':';
            AppendDecimal(line, event.GUID[i]);
        }
    }
    line += ',';
    for (unsigned i = 0; i < event.sizeData; ++i) {
        if (i) line += ',';
        AppendDecimal(line, event.pdata[i]);
    }
    return true;
}
}  // namespace

std::string VscpTcpIf::SendLine(const VscpEvent& event) {
    std::string line;
    line.reserve(64 + 4 * size_t(event.sizeData));
    AppendSendLine(line, event);
    return line;
}

int VscpTcpIf::SendEvent(const VscpEvent* event) {
    if (!IsConnected()) return kVscpNotConnected;
    if (!event) return kVscpFailure;
    const std::string line = SendLine(*event);
    if (line.empty()) return kVscpFailure;
    return WriteLine(line + "\r\n") && CheckReply() ? kVscpOk : kVscpFailure;
}

int VscpTcpIf::ParseEventLine(VscpEvent* event, const wxString& line) {
    const wxScopedCharBuffer bytes = line.mb_str(wxConvISO8859_1);
    return ParseEventLine(event, bytes.data(), bytes.length());
}

int VscpTcpIf::ParseEventLine(VscpEvent* event, const char* line, size_t length) {
    if (!event) return kVscpNotConnected;
    // Split at ",", CR and LF; a separator at the very end gives no further token. Read in
    // place, token by token: a worker parses every event it fetches, its echo the moment it
    // comes, and nothing of this needs the heap but the event's data.
    unsigned long numbers[5] = {0, 0, 0, 0, 0};
    size_t guidAt = 0, guidLength = 0;
    uint8_t data[512];
    size_t size = 0, tokens = 0;
    for (size_t start = 0; start < length; ++tokens) {
        size_t sep = start;
        while (sep < length && line[sep] != ',' && line[sep] != '\r' && line[sep] != '\n') ++sep;
        const char* token = line + start;
        const size_t n = sep - start;
        if (tokens < 5) {
            numbers[tokens] = Decimal(token, n);
        } else if (tokens == 5) {
            guidAt = start;
            guidLength = n;
        } else if (size < sizeof data) {
            data[size++] = uint8_t(ParseNumber(token, n));
        }
        if (sep == length) {
            ++tokens;
            break;
        }
        start = sep + 1;
    }
    if (tokens < 6 || guidLength == 0) return kVscpNotConnected;
    event->head = uint16_t(numbers[0]);
    event->vscp_class = uint16_t(numbers[1]);
    event->vscp_type = uint16_t(numbers[2]);
    event->obid = uint32_t(numbers[3]);
    event->timestamp = uint32_t(numbers[4]);
    ParseGuidText(event, line + guidAt, guidLength);
    SetEventData(event, data, size);
    return kVscpOk;
}

int VscpTcpIf::ReceiveEvent(VscpEvent* event) {
    if (!IsConnected()) return kVscpNotConnected;
    if (!event) return kVscpFailure;
    if (!WriteLine("RETR\r\n") || !CheckReply()) return kVscpFailure;
    const size_t cr = m_reply.find('\r');
    if (cr == 0) return kVscpFailure;
    const std::string line = m_reply.substr(0, cr);
    m_reply = cr == std::string::npos ? std::string() : m_reply.substr(cr + 1);
    return ParseEventLine(event, line.data(), line.size());
}

int VscpTcpIf::ReceiveEvents(size_t count, std::vector<VscpEvent*>& events) {
    if (!IsConnected()) return kVscpNotConnected;
    if (count == 0) return kVscpOk;
    std::string lines;
    for (size_t i = 0; i < count; ++i) lines += "RETR\r\n";
    if (!WriteLine(lines) || !CheckReply(int(count))) return kVscpFailure;
    TakeRetrieved(0, events);
    return kVscpOk;
}

void VscpTcpIf::TakeRetrieved(size_t from, std::vector<VscpEvent*>& events) {
    // Each reply is an event line then "+OK", or a "-OK" line alone. Read in place.
    const char* reply = m_reply.data();
    size_t eventAt = 0, eventLength = 0;
    for (size_t at = from; at < m_reply.size();) {
        size_t end = m_reply.find_first_of("\r\n", at);
        if (end == std::string::npos) end = m_reply.size();
        const size_t lineAt = at, length = end - at;
        at = end + 1;
        if (length == 0) continue;
        const bool ok = length >= 3 && std::memcmp(reply + lineAt, "+OK", 3) == 0;
        const bool failed = length >= 3 && std::memcmp(reply + lineAt, "-OK", 3) == 0;
        if (ok && eventLength > 0) {
            VscpEvent* event = new VscpEvent;
            if (ParseEventLine(event, reply + eventAt, eventLength) == kVscpOk)
                events.push_back(event);
            else
                FreeEvent(event);
        }
        if (ok || failed) {
            eventLength = 0;
        } else {
            eventAt = lineAt;
            eventLength = length;
        }
    }
}

long VscpTcpIf::CountAndReceiveEvent(std::vector<VscpEvent*>& events) {
    if (!IsConnected()) return -1;
    if (!WriteLine("CDTA\r\nRETR\r\n") || !CheckReply(2)) return -1;
    unsigned long count = 0;
    if (!LeadingDecimal(m_reply, count)) return -1;
    // The count's verdict, then the fetch's reply.
    const size_t verdict = m_reply.find("+OK");
    const size_t end = verdict == std::string::npos ? std::string::npos : m_reply.find('\n', verdict);
    if (end == std::string::npos) return -1;
    TakeRetrieved(end + 1, events);
    return long(count);
}

unsigned long VscpTcpIf::DataAvailable() {
    if (!IsConnected()) return 0;
    if (!WriteLine("CDTA\r\n") || !CheckReply()) return 0;
    unsigned long count = 0;
    return LeadingDecimal(m_reply, count) ? count : 0;
}

bool VscpTcpIf::WriteEvents(const std::string& head, const std::vector<const VscpEvent*>& events) {
    std::string lines;
    lines.reserve(head.size() + 80 * events.size());
    lines += head;
    int commands = head.empty() ? 0 : 1;
    for (const VscpEvent* e : events) {
        if (!e || !AppendSendLine(lines, *e)) continue;
        lines += "\r\n";
        ++commands;
    }
    return commands == 0 || (WriteLine(lines) && CheckReply(commands));
}

long VscpTcpIf::CountAndSendEvents(const std::vector<const VscpEvent*>& events) {
    if (!IsConnected()) return -1;
    if (!WriteEvents("CDTA\r\n", events)) return -1;
    // The count is the reply's first line, before the first verdict.
    unsigned long count = 0;
    if (!LeadingDecimal(m_reply, count)) return -1;
    return long(count);
}

int VscpTcpIf::SendEvents(const std::vector<const VscpEvent*>& events) {
    if (!IsConnected()) return kVscpNotConnected;
    return WriteEvents(std::string(), events) ? kVscpOk : kVscpFailure;
}

int VscpTcpIf::EnterReceiveLoop() {
    if (!IsConnected()) return kVscpNotConnected;
    // Events may follow the verdict in the same read: it is read as the loop reads.
    m_receiveLoop = true;
    if (WriteLine("RCVLOOP\r\n") && CheckReply()) return kVscpOk;
    m_receiveLoop = false;
    return kVscpFailure;
}

int VscpTcpIf::TakeEvents(std::vector<VscpEvent*>& events) {
    bool open = IsConnected();
    // What is there; a flood is left for the next call, the descriptor still readable.
    for (int reads = 0; open && reads < 64; ++reads) {
        const size_t before = m_loopRead.size();
        open = ReadSome(m_loopRead, false);
        if (m_loopRead.size() == before) break;
    }
    SortLoopLines(0);
    m_reply.clear();
    for (const std::string& line : m_events) {
        VscpEvent* event = new VscpEvent;
        if (ParseEventLine(event, line.data(), line.size()) == kVscpOk)
            events.push_back(event);
        else
            FreeEvent(event);
    }
    m_events.clear();
    return open ? kVscpOk : kVscpNotConnected;
}

int VscpTcpIf::SetFilter(const VscpEventFilter& filter) {
    if (!IsConnected()) return kVscpNotConnected;
    auto line = [](const char* command, int priority, int cls, int type, const uint8_t* guid) {
        char text[160];
        int n = std::snprintf(text, sizeof text, "%s %d,%d,%d,", command, priority, cls, type);
        for (int i = 15; i >= 0; --i)
            n += std::snprintf(text + n, sizeof text - size_t(n), i ? "%02X:" : "%02X\r\n", guid[i]);
        return std::string(text);
    };
    if (!WriteLine(line("SFLT", filter.filter_priority, filter.filter_class, filter.filter_type, filter.filter_GUID)) ||
        !CheckReply())
        return kVscpFailure;
    if (!WriteLine(line("SMSK", filter.mask_priority, filter.mask_class, filter.mask_type, filter.mask_GUID)) ||
        !CheckReply())
        return kVscpFailure;
    return kVscpOk;
}

int VscpTcpIf::GetChannelId(uint32_t* channelId) {
    if (!channelId) return kVscpNotConnected;
    if (!IsConnected()) return kVscpNotConnected;
    if (!WriteLine("CHID\r\n") || !CheckReply()) return kVscpFailure;
    unsigned long id = 0;
    if (!LeadingDecimal(m_reply, id)) return kVscpFailure;
    *channelId = uint32_t(id);
    return kVscpOk;
}

int VscpTcpIf::Shutdown() {
    if (!IsConnected()) return kVscpNotConnected;
    return WriteLine("SHUTDOWN\r\n") && CheckReply() ? kVscpOk : kVscpFailure;
}
