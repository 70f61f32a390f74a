// SPDX-License-Identifier: MIT
// The TCP client against a scripted server: written lines byte for byte, reply
// collection, event parsing and the failure codes.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include <wx/socket.h>
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "script_server.h"
#include "tests/support/clock.h"

// Heap blocks this thread takes while a count is set.
namespace {
// Points into the AllocationCount that is alive on this thread; null means that nothing is
// counted. Being thread-local, it leaves out blocks taken by other threads.
thread_local long* t_allocations = nullptr;
}  // namespace

// Replaces the global operator for the whole test program, not just for this file. A request for
// zero bytes asks malloc for one, because malloc(0) may return null and this form must return a
// valid pointer or throw.
void* operator new(std::size_t size) {
    if (t_allocations) ++*t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form that frees what these take, so that no block meets another allocator's delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counts before allocating, so a failed request is counted too; this form reports failure by
    // returning null.
    if (t_allocations) ++*t_allocations;
    return std::malloc(size ? size : 1);
}
// The array forms forward to the single-object forms, which do the counting, so an array is
// counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
// Matches the malloc above; free accepts null, as delete must.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
using Chunks = ScriptServer::Chunks;

// Counts the heap blocks taken in its scope.
class AllocationCount {
public:
    // Counting starts here and ends in the destructor, which sets the pointer to null and does not
    // restore an earlier one. Two of these must therefore not be nested on one thread.
    AllocationCount() { t_allocations = &m_count; }
    ~AllocationCount() { t_allocations = nullptr; }
    // Has to be read while the object is still alive, since the number is stored in the object
    // itself.
    long Count() const { return m_count; }

private:
    long m_count = 0;
};

class ClientTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite: wxWidgets' socket layer has to be initialised
    // before a client opens a connection. The check skips this when something else in the program
    // has done it.
    static void SetUpTestSuite() {
        if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    }
};

// Answers log-in lines with +OK and every other line as `other` says.
ScriptServer::Responder LoginThen(std::function<Chunks(const std::string&)> other) {
    // Captures the handler by value, because the returned responder is called long after this
    // function's parameter is gone.
    return [other](const std::string& line) -> Chunks {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("USER ", 0) == 0 || line.rfind("PASS ", 0) == 0) return {"+OK\r\n"};
        return other(line);
    };
}

// Accepts whatever it is sent; used alone where no log-in is expected, or as the handler behind
// LoginThen.
Chunks Ok(const std::string&) { return {"+OK\r\n"}; }

TEST_F(ClientTest, OpenLogsInWithLeadingBlanksRemoved) {
    ScriptServer server({"+OK - hello\r\n"}, LoginThen(Ok));
    VscpTcpIf client;
    // Open returns 1922 on success and 0 on failure, unlike most other calls here, where 0 means
    // success. Blanks and tabs are removed at the front of the host, user and password, but the
    // blank inside "secret word" stays.
    EXPECT_EQ(client.Open("  localhost", server.Port(), " user", "\tsecret word"), 1922);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.Close(), 0);
    EXPECT_FALSE(client.IsConnected());
    // QUIT comes from Close, which returned 0 because the server answered it with +OK.
    const std::vector<std::string> expected = {"USER user\r\n", "PASS secret word\r\n", "QUIT\r\n"};
    EXPECT_EQ(server.Lines(), expected);
}

TEST_F(ClientTest, OpenFailsOnRefusalOrLineBreaks) {
    {
        // Accepts the user name and refuses the password, so the failure comes from the log-in
        // itself and LoginRefused must report it.
        ScriptServer server({"+OK\r\n"}, [](const std::string& line) -> Chunks {
            return {line.rfind("PASS", 0) == 0 ? "-OK - wrong password\r\n" : "+OK\r\n"};
        });
        VscpTcpIf client;
        EXPECT_EQ(client.Open("127.0.0.1", server.Port(), "user", "bad"), 0);
        EXPECT_TRUE(client.LoginRefused());
    }
    {
        // A refused greeting is no verdict on the log-in.
        ScriptServer server({"-OK - go away\r\n"}, Ok);
        VscpTcpIf client;
        EXPECT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 0);
        EXPECT_FALSE(client.LoginRefused());
        // The client waits for the greeting before it sends USER, so a refused greeting leaves the
        // server without a single line.
        EXPECT_TRUE(server.Lines().empty());
    }
    // A line break in the user or password would smuggle a command: refused unsent.
    for (const char* bad : {"pw\r\nSHUTDOWN", "pw\nNOOP", "pw\r"}) {
        ScriptServer server({"+OK\r\n"}, LoginThen(Ok));
        // One client has the bad text as its password, the other as its user name. That no line
        // arrives in either case shows that both values are checked before USER is written, not
        // just before the line that would carry them.
        VscpTcpIf a, b;
        EXPECT_EQ(a.Open("127.0.0.1", server.Port(), "user", bad), 0) << bad;
        EXPECT_EQ(b.Open("127.0.0.1", server.Port(), bad, "pw"), 0) << bad;
        EXPECT_TRUE(server.Lines().empty());
    }
}

TEST_F(ClientTest, ReplyInChunksIsRecognised) {
    // The greeting and the replies are cut in the middle of "+OK", so the client has to join what
    // it reads before it looks for the end of a reply.
    ScriptServer server({"+O", "K\r\n"}, LoginThen([](const std::string&) -> Chunks { return {"+", "O", "K\r\n"}; }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    EXPECT_EQ(client.Noop(), 0);
}

TEST_F(ClientTest, NoGreetingGivesUpAfterThreePasses) {
    ScriptServer server({}, Ok);
    VscpTcpIf client;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 0);
    const double seconds = SecondsSince(start);
    // The bounds allow between 1.8 and 2.5 seconds for each of the three passes. A change to the
    // client's waiting time has to be matched here.
    EXPECT_GT(seconds, 5.5);
    EXPECT_LT(seconds, 7.5);
    EXPECT_TRUE(server.Lines().empty());
}

TEST_F(ClientTest, SendLines) {
    // An empty guid leaves the event's default GUID, which is all zero and written as "-". The
    // comma after the GUID is there even when no data follows. A head of 0x160 loses its high byte
    // and becomes 0x60, which is 96.
    struct Case { uint16_t head, cls, type; std::vector<uint8_t> guid, data; const char* line; } cases[] = {
        {0, 0, 38, {}, {5, 0, 1, 10, 255}, "SEND 0,0,38,0,0,-,5,0,1,10,255\r\n"},
        {0, 20, 9, {}, {}, "SEND 0,20,9,0,0,-,\r\n"},
        // Only the head's low byte is written; the GUID in decimal, byte 0 first.
        {0x160, 20, 9, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255}, {0, 255, 255},
         "SEND 96,20,9,0,0,7:0:0:0:0:0:0:0:0:0:0:0:0:0:0:255,0,255,255\r\n"},
    };
    std::vector<std::string> expected;
    ScriptServer server({"+OK\r\n"}, LoginThen(Ok));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    for (const Case& c : cases) {
        VscpEvent e;
        e.head = c.head;
        e.vscp_class = c.cls;
        e.vscp_type = c.type;
        for (size_t i = 0; i < c.guid.size(); ++i) e.GUID[i] = c.guid[i];
        SetEventData(&e, c.data.data(), c.data.size());
        EXPECT_EQ(client.SendEvent(&e), 0);
        // Releases the data block before the event goes out of scope at the end of the pass.
        SetEventData(&e, nullptr, 0);
        expected.push_back(c.line);
    }
    // A data size without a data block is refused unsent.
    VscpEvent broken;
    broken.sizeData = 3;
    // 12 is the general failure code, kVscpFailure. The comparison of the lines below shows that
    // nothing was written for this event.
    EXPECT_EQ(client.SendEvent(&broken), 12);

    std::vector<std::string> lines = server.Lines();
    // Erasing two entries from a shorter vector would be undefined behaviour, so the test stops
    // here if the log-in lines are absent.
    ASSERT_GE(lines.size(), 2u);
    lines.erase(lines.begin(), lines.begin() + 2);  // USER, PASS
    EXPECT_EQ(lines, expected);
}

TEST_F(ClientTest, ReceiveParsesTheEventLine) {
    // The results tell the failures apart: 34 for a line whose GUID is empty or absent, even
    // though the connection is up, and 12 where there is no event line or the server refuses.
    struct Case { std::string reply; int result; } cases[] = {
        {"96,20,9,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07,64,0,255\r\n+OK\r\n", 0},
        {"96,20,9,0,0,,64,0,255\r\n+OK\r\n", 34},
        {"96,20,9\r\n+OK\r\n", 34},
        {"\r\n+OK\r\n", 12},
        {"-OK - no event\r\n", 12},
    };
    std::atomic<size_t> next{0};  // read by the server's thread
    // Captures by reference, so the server's thread reads the case that the loop below has
    // selected.
    ScriptServer server({"+OK\r\n"}, LoginThen([&](const std::string&) -> Chunks { return {cases[next].reply}; }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    // The index moves on only after ReceiveEvent has returned, that is, after the server has
    // answered, so the reply and the expected result belong to the same case.
    for (next = 0; next < sizeof cases / sizeof cases[0]; ++next) {
        VscpEvent e;
        EXPECT_EQ(client.ReceiveEvent(&e), cases[next].result) << cases[next].reply;
        if (next == 0) {
            EXPECT_EQ(e.head, 96);
            EXPECT_EQ(e.vscp_class, 20);
            EXPECT_EQ(e.vscp_type, 9);
            // The last token of the GUID text, 07, is the least significant byte and goes to index
            // 0.
            EXPECT_EQ(e.GUID[0], 7);
            EXPECT_EQ(e.GUID[15], 0);
            ASSERT_EQ(e.sizeData, 3);
            EXPECT_EQ(e.pdata[0], 64);
            EXPECT_EQ(e.pdata[1], 0);
            EXPECT_EQ(e.pdata[2], 255);
        }
        SetEventData(&e, nullptr, 0);
    }
    EXPECT_EQ(server.Lines().back(), "RETR\r\n");
}

TEST_F(ClientTest, SeveralEventsAreFetchedWithOneWriteInTheDaemonsOrder) {
    // Replies to four RETR lines: an event, one without its event line, an event split over three writes,
    // none waiting.
    const Chunks replies[] = {
        {"0,0,42,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07,33,0,0,1,2,3,4,5\r\n+OK\r\n"},
        {"\r\n+OK\r\n"},
        {"0,0,42,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07,33,0", ",0,6,7\r\n", "+OK\r\n"},
        {"-OK - No event waiting\r\n"},
    };
    std::atomic<size_t> next{0};
    ScriptServer server({"+OK\r\n"}, LoginThen([&](const std::string& line) -> Chunks {
        // Commands other than RETR are refused. This makes the Noop at the end meaningful: had a
        // +OK of the four replies been left unread, Noop would take it for its own and succeed.
        return line == "RETR\r\n" ? replies[next++ % 4] : Chunks{"-OK\r\n"};
    }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    std::vector<VscpEvent*> events;
    EXPECT_EQ(client.ReceiveEvents(0, events), kVscpOk);
    // The two lines are USER and PASS from the log-in.
    EXPECT_EQ(server.Lines().size(), 2u);   // nothing asked
    // Two of the four replies carry no event, yet the call succeeds: such replies are passed over
    // and the events found are added in the order they came.
    ASSERT_EQ(client.ReceiveEvents(4, events), kVscpOk);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::vector<uint8_t>(events[0]->pdata, events[0]->pdata + events[0]->sizeData),
              (std::vector<uint8_t>{33, 0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(std::vector<uint8_t>(events[1]->pdata, events[1]->pdata + events[1]->sizeData),
              (std::vector<uint8_t>{33, 0, 0, 6, 7}));
    EXPECT_EQ(events[1]->GUID[0], 7);
    // The events handed out belong to the caller, who frees them.
    for (VscpEvent* e : events) FreeEvent(e);
    std::vector<std::string> lines = server.Lines();
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, std::vector<std::string>(4, "RETR\r\n"));
    // The next command's reply is its own: nothing of the four was left behind.
    EXPECT_EQ(client.Noop(), kVscpFailure);
}

TEST_F(ClientTest, ParseEventLineFields) {
    VscpTcpIf client;
    VscpEvent e;
    // 4000000000 is above 2147483647, so the timestamp must be read as an unsigned 32-bit number.
    ASSERT_EQ(client.ParseEventLine(&e, "1,10,50,123456,4000000000,FF:0:0:0:0:0:0:0:0:0:0:0:0:0:1:2A"), 0);
    EXPECT_EQ(e.head, 1);
    EXPECT_EQ(e.vscp_class, 10);
    EXPECT_EQ(e.vscp_type, 50);
    EXPECT_EQ(e.obid, 123456u);
    EXPECT_EQ(e.timestamp, 4000000000u);
    EXPECT_EQ(e.GUID[15], 0xFF);
    EXPECT_EQ(e.GUID[1], 1);
    EXPECT_EQ(e.GUID[0], 0x2A);
    // A line may end after the GUID; the event then has size 0 and no block.
    EXPECT_EQ(e.sizeData, 0);
    EXPECT_EQ(e.pdata, nullptr);

    // Up to 512 data tokens are taken.
    std::string line = "0,0,42,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:05";
    // Adds 600 data tokens. The parser keeps the first 512, more than the 487 bytes TextToData and
    // CopyEvent allow, and the last one kept is 511 % 256 = 255.
    for (int i = 0; i < 600; ++i) line += "," + std::to_string(i % 256);
    ASSERT_EQ(client.ParseEventLine(&e, line), 0);
    ASSERT_EQ(e.sizeData, 512);
    EXPECT_EQ(e.pdata[511], 511 % 256);
    SetEventData(&e, nullptr, 0);
}

// Event lines as the daemon's RETR replies give them: "head,class,type,obid,timestamp,GUID,data...",
// the GUID's first byte the most significant, each as strtoul and the number parser read it.
TEST_F(ClientTest, ParseEventLineCases) {
    // A class of 70000 is cut to 16 bits, 70000 - 65536 = 4464, and "5x" reads as 5. Data bytes
    // keep 8 bits: 300 becomes 44 and 0x1FF becomes 0xFF. An empty token between two commas counts
    // as a 0 byte, whereas a separator at the end adds nothing.
    struct Case {
        const char* name;
        const char* line;
        int rc;
        uint16_t head, cls, type;
        uint32_t obid, timestamp;
        std::vector<std::pair<int, uint8_t>> guid;   // (index, byte) that must hold; the rest stay 0xAA or 0
        // For a refused line this is the byte 7 that was attached before the call.
        std::vector<uint8_t> data;
    } cases[] = {
        {"an echo", "0,0,37,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:05,0,1,3,26", 0, 0, 0, 37, 0, 0,
         {{0, 5}, {1, 0}, {15, 0}}, {0, 1, 3, 26}},
        {"hexadecimal, blanks and 0x", "3,20,9,7,123, 0xFF :ee:0:0:0:0:0:0:0:0:0:0:0:0:0:0x2A,0x10,0X0a, 7", 0, 3, 20, 9,
         7, 123, {{15, 0xFF}, {14, 0xEE}, {1, 0}, {0, 0x2A}}, {16, 10, 7}},
        {"numbers cut as strtoul and 16 bits cut them", " 12,70000,5x,4000000000,1,1:2,300,0x1FF", 0, 12, 4464, 5,
         4000000000u, 1, {{15, 1}, {14, 2}, {13, 0xAA}, {0, 0xAA}}, {44, 0xFF}},
        {"an empty data token is 0", "0,0,37,0,0,0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:5,1,,2", 0, 0, 0, 37, 0, 0, {{0, 5}},
         {1, 0, 2}},
        {"a separator at the end gives no token", "0,0,37,0,0,0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:5,1,2,", 0, 0, 0, 37, 0, 0,
         {{0, 5}}, {1, 2}},
        {"CR and LF separate too", "0,0,37,0,0,0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:5\r1\n2\r", 0, 0, 0, 37, 0, 0, {{0, 5}},
         {1, 2}},
        {"no data", "1,2,3,4,5,-", 0, 1, 2, 3, 4, 5, {{15, 0}, {0, 0xAA}}, {}},
        {"no GUID", "0,0,37,0,0", kVscpNotConnected, 9, 9, 9, 9, 9, {{0, 0xAA}}, {7}},
        {"an empty GUID", "0,0,37,0,0,,1,2", kVscpNotConnected, 9, 9, 9, 9, 9, {{15, 0xAA}}, {7}},
        {"nothing", "", kVscpNotConnected, 9, 9, 9, 9, 9, {{15, 0xAA}}, {7}},
    };
    VscpTcpIf client;
    for (const Case& c : cases) {
        // Both overloads, pointer with length and wxString, have to give the same result for the
        // same line.
        for (const bool bytes : {true, false}) {
            // What a line that is refused must leave as it was.
            VscpEvent e;
            // The refused rows expect 9 in these fields: an error must be found before anything is
            // stored in the event.
            e.head = e.vscp_class = e.vscp_type = 9;
            e.obid = e.timestamp = 9;
            // The filler shows which GUID bytes the line wrote; a GUID text with fewer than 16
            // tokens leaves the others at 0xAA.
            std::memset(e.GUID, 0xAA, sizeof e.GUID);
            const uint8_t seven = 7;
            // Gives the event an earlier block, which a good line must replace, or remove when it
            // has no data, and a refused line must keep.
            SetEventData(&e, &seven, 1);
            const int rc = bytes ? client.ParseEventLine(&e, c.line, std::strlen(c.line))
                                 : client.ParseEventLine(&e, wxString(c.line));
            const std::string what = std::string(c.name) + (bytes ? " (bytes)" : " (text)");
            ASSERT_EQ(rc, c.rc) << what;
            EXPECT_EQ(e.head, c.head) << what;
            EXPECT_EQ(e.vscp_class, c.cls) << what;
            EXPECT_EQ(e.vscp_type, c.type) << what;
            EXPECT_EQ(e.obid, c.obid) << what;
            EXPECT_EQ(e.timestamp, c.timestamp) << what;
            for (const auto& g : c.guid) EXPECT_EQ(e.GUID[g.first], g.second) << what << " GUID byte " << g.first;
            // Stops the test on a wrong size, because the loop below indexes pdata with the
            // expected size.
            ASSERT_EQ(e.sizeData, c.data.size()) << what;
            for (size_t i = 0; i < c.data.size(); ++i) EXPECT_EQ(e.pdata[i], c.data[i]) << what << " data byte " << i;
            SetEventData(&e, nullptr, 0);
        }
    }
}

// A worker parses every event it fetches, a write's echo on the way to its result: the line is
// read in place, the event's data block the one heap block it takes.
TEST_F(ClientTest, ParsingAnEchoTakesOnlyItsDataBlockFromTheHeap) {
    const std::string line = "0,0,37,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:05,0,1,3,26";
    VscpTcpIf client;
    VscpEvent e;
    long bytes = 0, text = 0;
    {
        // The inner scope limits counting to the parse; the comparison of the totals and the
        // conversion to wxString happen outside it.
        AllocationCount count;
        ASSERT_EQ(client.ParseEventLine(&e, line.data(), line.size()), 0);
        // Copied out because the counter ends with the scope.
        bytes = count.Count();
    }
    EXPECT_EQ(bytes, 1);
    // Converted before counting starts, so the blocks the string itself needs are not charged to
    // the parser.
    const wxString wide(line);
    // Releases the first result, so the second parse starts without a block, as the first did.
    SetEventData(&e, nullptr, 0);
    {
        AllocationCount count;
        ASSERT_EQ(client.ParseEventLine(&e, wide), 0);
        text = count.Count();
    }
    // The text's bytes, then the same reading.
    EXPECT_LE(text, 2);
    EXPECT_EQ(e.sizeData, 4);
    SetEventData(&e, nullptr, 0);
}

TEST_F(ClientTest, CountChannelIdAndFilterLines) {
    ScriptServer server({"+OK\r\n"}, LoginThen([](const std::string& line) -> Chunks {
        if (line == "CDTA\r\n") return {"17\r\n+OK\r\n"};
        if (line == "CHID\r\n") return {"4711\r\n", "+OK\r\n"};
        return {"+OK\r\n"};
    }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    // The number comes from the line in front of +OK. DataAvailable returns 0 on failure as well,
    // so 0 does not tell an empty queue from a refused request.
    EXPECT_EQ(client.DataAvailable(), 17u);
    uint32_t id = 0;
    EXPECT_EQ(client.GetChannelId(&id), 0);
    EXPECT_EQ(id, 4711u);
    // A null target is refused before anything is written: the expected lines contain CHID once.
    EXPECT_EQ(client.GetChannelId(nullptr), 34);

    VscpEventFilter f;
    f.filter_priority = 1;
    f.filter_class = 0;
    f.filter_type = 42;
    f.mask_priority = 2;
    f.mask_class = 0xFFE1;
    f.mask_type = 0xFFFF;
    // Filters write the GUID in hexadecimal with byte 15 first, so this 07 ends the SFLT line and
    // the AB begins its GUID. SendEvent does the opposite, decimal with byte 0 first.
    f.filter_GUID[0] = 0x07;
    f.filter_GUID[15] = 0xAB;
    f.mask_GUID[1] = 0x10;
    // One call writes two lines, SFLT with the filter values and then SMSK with the masks; 0xFFE1
    // appears there as 65505.
    EXPECT_EQ(client.SetFilter(f), 0);
    EXPECT_EQ(client.Shutdown(), 0);

    std::vector<std::string> lines = server.Lines();
    lines.erase(lines.begin(), lines.begin() + 2);
    const std::vector<std::string> expected = {
        "CDTA\r\n",
        "CHID\r\n",
        "SFLT 1,0,42,AB:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07\r\n",
        "SMSK 2,65505,65535,00:00:00:00:00:00:00:00:00:00:00:00:00:00:10:00\r\n",
        "SHUTDOWN\r\n",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(ClientTest, FailedRepliesAndNoConnection) {
    ScriptServer server({"+OK\r\n"}, LoginThen([](const std::string& line) -> Chunks {
        // Accepted, but with an empty line where the number belongs: DataAvailable must give 0.
        if (line == "CDTA\r\n") return {"\r\n+OK\r\n"};
        if (line == "CHID\r\n") return {"none\r\n+OK\r\n"};
        return {"-OK\r\n"};
    }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    EXPECT_EQ(client.Noop(), 12);
    EXPECT_EQ(client.DataAvailable(), 0u);
    uint32_t id = 99;
    EXPECT_EQ(client.GetChannelId(&id), 12);
    // A reply that is not a number is a failure, and the caller's variable keeps its value.
    EXPECT_EQ(id, 99u);
    VscpEventFilter f;
    EXPECT_EQ(client.SetFilter(f), 12);
    // SFLT being the last line shows that SetFilter stops at the first refusal and does not go on
    // to SMSK.
    EXPECT_EQ(server.Lines().back(), "SFLT 0,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\r\n");
    // Close passes on the refusal of QUIT as 12.
    EXPECT_EQ(client.Close(), 12);

    // A client that was never opened: commands report 34, the code for no connection, but Close
    // reports 12 and DataAvailable 0.
    VscpTcpIf never;
    VscpEvent e;
    EXPECT_EQ(never.Noop(), 34);
    EXPECT_EQ(never.SendEvent(&e), 34);
    EXPECT_EQ(never.ReceiveEvent(&e), 34);
    EXPECT_EQ(never.SetFilter(f), 34);
    EXPECT_EQ(never.DataAvailable(), 0u);
    EXPECT_EQ(never.Close(), 12);
}

TEST_F(ClientTest, PeerClosingFailsAtOnce) {
    // After the log-in the server gives no reply, so the client can end its wait early only by
    // noticing that the peer has closed.
    ScriptServer server({"+OK\r\n"}, LoginThen([](const std::string&) -> Chunks { return {}; }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    server.CloseAfterReply();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Noop(), 12);
    // Well below the nearly six seconds a silent server costs, so the client must not sit out its
    // passes on a closed connection.
    EXPECT_LT(SecondsSince(start), 1.5);
    // The connection is known to be gone: nothing more is written to it.
    EXPECT_FALSE(client.IsConnected());
    // The code changes from 12 to 34: the first call failed during the exchange, this one finds no
    // connection.
    EXPECT_EQ(client.Noop(), 34);
}

TEST_F(ClientTest, NoDaemonListening) {
    uint16_t port;
    {
        // Borrows a port number from a server that is destroyed at the end of the block, so that
        // nothing should be listening on it when the client tries.
        ScriptServer probe({}, Ok);
        port = probe.Port();
    }
    VscpTcpIf client;
    EXPECT_EQ(client.Open("127.0.0.1", port, "user", "pw"), 0);
    EXPECT_FALSE(client.LoginRefused());
    EXPECT_EQ(client.Noop(), 34);
}

TEST_F(ClientTest, TheCountAskedBeforeTheEventsIsTheFirstReply) {
    int cdta = 0;
    ScriptServer server({"+OK\r\n"}, LoginThen([&](const std::string& line) -> Chunks {
        // The first reply is split between CR and LF, the second is a refusal.
        if (line == "CDTA\r\n") return ++cdta == 1 ? Chunks{"3\r", "\n+OK\r\n"} : Chunks{"-OK - no count\r\n"};
        // Accepts the write to type 38 and refuses the rest, including the Noop at the end, where
        // a leftover +OK would show as success.
        if (line.rfind("SEND 0,0,38,", 0) == 0) return {"+OK\r\n"};
        return {"-OK - refused\r\n"};
    }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    VscpEvent write, other, broken;
    write.vscp_type = 38;
    const uint8_t writeData[] = {5, 0, 1, 3, 9};
    SetEventData(&write, writeData, sizeof writeData);
    other.vscp_class = 20;
    other.vscp_type = 9;
    broken.sizeData = 3;   // data size without data: no line
    // A refused event after it does not hide the count; a refused count is no count.
    EXPECT_EQ(client.CountAndSendEvents({&write, &broken, &other}), 3);
    // The refused count gives -1, but the event is written all the same, as the expected lines
    // show.
    EXPECT_EQ(client.CountAndSendEvents({&write}), -1);
    std::vector<std::string> lines = server.Lines();
    lines.erase(lines.begin(), lines.begin() + 2);
    const std::vector<std::string> expected = {
        "CDTA\r\n", "SEND 0,0,38,0,0,-,5,0,1,3,9\r\n", "SEND 0,20,9,0,0,-,\r\n",
        "CDTA\r\n", "SEND 0,0,38,0,0,-,5,0,1,3,9\r\n",
    };
    EXPECT_EQ(lines, expected);
    // Nothing of either reply was left for the next command's.
    EXPECT_EQ(client.Noop(), kVscpFailure);
    SetEventData(&write, nullptr, 0);
    VscpTcpIf never;
    // Without a connection the result is -1, even when there is nothing to send.
    EXPECT_EQ(never.CountAndSendEvents({}), -1);
}

TEST_F(ClientTest, TheCountAndTheOldestEventComeInOneExchange) {
    // Each count, then RETR's reply: an event (split over writes), none waiting, a count refused.
    const Chunks counts[] = {{"2\r", "\n+OK\r\n"}, {"0\r\n+OK\r\n"}, {"-OK - no count\r\n"}};
    const Chunks retrieved[] = {
        {"0,0,37,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:05,0,1", ",3,9\r\n", "+OK\r\n"},
        {"-OK - No event waiting\r\n"},
        {"-OK - No event waiting\r\n"},
    };
    // Two separate counters keep the count replies and the event replies in step whatever the
    // order in which the two lines are answered.
    std::atomic<size_t> asked{0}, fetched{0};
    ScriptServer server({"+OK\r\n"}, LoginThen([&](const std::string& line) -> Chunks {
        if (line == "CDTA\r\n") return counts[asked++ % 3];
        return line == "RETR\r\n" ? retrieved[fetched++ % 3] : Chunks{"-OK\r\n"};
    }));
    VscpTcpIf client;
    ASSERT_EQ(client.Open("127.0.0.1", server.Port(), "user", "pw"), 1922);
    std::vector<VscpEvent*> events;
    // The count is asked before the event is fetched, so the 2 includes the event that this call
    // returns.
    EXPECT_EQ(client.CountAndReceiveEvent(events), 2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->vscp_type, 37);
    EXPECT_EQ(events[0]->GUID[0], 5);
    EXPECT_EQ(std::vector<uint8_t>(events[0]->pdata, events[0]->pdata + events[0]->sizeData),
              (std::vector<uint8_t>{0, 1, 3, 9}));
    // An exchange without an event is not a failure: the count is returned and the vector stays as
    // it was.
    EXPECT_EQ(client.CountAndReceiveEvent(events), 0);
    // The refused count gives -1; RETR's reply is still read, so that it cannot be taken for the
    // next command's.
    EXPECT_EQ(client.CountAndReceiveEvent(events), -1);
    EXPECT_EQ(events.size(), 1u);
    for (VscpEvent* e : events) FreeEvent(e);
    std::vector<std::string> lines = server.Lines();
    lines.erase(lines.begin(), lines.begin() + 2);
    std::vector<std::string> expected;
    // Three calls, each writing CDTA and then RETR, even where the count turns out to be 0 or is
    // refused.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {"CDTA\r\n", "RETR\r\n"});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(client.Noop(), kVscpFailure);
}

}  // namespace
