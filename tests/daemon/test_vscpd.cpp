// SPDX-License-Identifier: MIT
// The client against the real vscpd process on loopback: log-in, routing, filters,
// queue limits, shut-down, and bad input that must not bring the daemon down.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/socket.h>
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "tests/support/send_storm.h"
#include "tests/support/silent_crowd.h"
#include "tests/support/vscpd_process.h"

namespace {
// The space inside the password is deliberate: PASS has to take the rest of its line, and a log-in
// that stopped at the first word would fail throughout these tests.
const char* kPassword = "s3cret pass";

// Each test gets a daemon process of its own, so queues, filters and log-ins never carry over from
// one test to the next.
class VscpdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    }
    void SetUp() override {
        daemon.reset(new VscpdProcess({"-P", kPassword}));
        // Port 0 counts as a failed start, with the daemon's own output as the explanation. The
        // fatal assertion here makes gtest skip the test body, though TearDown still runs.
        ASSERT_NE(daemon->Port(), 0) << daemon->Stderr();
    }
    void TearDown() override {
        // The daemon must have survived whatever the test did, unless the test ended it.
        if (!ended) {
            EXPECT_TRUE(daemon->Running()) << daemon->Stderr();
        }
        daemon.reset();
    }
    // Open returns 1922 for an accepted log-in and 0 for a refused one. A failed ASSERT leaves
    // just this helper, so the calling test goes on and fails at its next step.
    void Login(VscpTcpIf& client, const char* user = "user", const char* password = kPassword) {
        ASSERT_EQ(client.Open("127.0.0.1", daemon->Port(), user, password), 1922);
    }
    std::unique_ptr<VscpdProcess> daemon;
    // Set by tests that end the daemon on purpose; without it TearDown would report the stopped
    // process as a failure.
    bool ended = false;
};

// Ties an event's data buffer to a C++ scope: the constructor fills it through SetEventData and
// the destructor empties it the same way. A default-constructed Ev is the empty target that
// ReceiveEvent fills.
struct Ev {
    VscpEvent e;
    Ev(uint16_t cls, uint16_t type, std::vector<uint8_t> data = {}, uint8_t head = 0) {
        e.vscp_class = cls;
        e.vscp_type = type;
        e.head = head;
        SetEventData(&e, data.data(), data.size());
    }
    Ev() = default;
    ~Ev() { SetEventData(&e, nullptr, 0); }
    // An event without data has a null pdata and size 0; the range is then empty and the result is
    // an empty vector.
    std::vector<uint8_t> Data() const { return std::vector<uint8_t>(e.pdata, e.pdata + e.sizeData); }
};

// The call creates an empty file as well as choosing the name. Callers overwrite it, or remove it
// first when they want a directory there.
std::string Temp(const std::string& prefix) { return wxFileName::CreateTempFileName(prefix).ToStdString(); }

TEST_F(VscpdTest, TwoClientsExchangeEvents) {
    VscpTcpIf a, b;
    Login(a);
    Login(b);
    uint32_t idA = 0, idB = 0;
    ASSERT_EQ(a.GetChannelId(&idA), 0);
    ASSERT_EQ(b.GetChannelId(&idB), 0);
    EXPECT_NE(idA, idB);

    Ev heartbeat(20, 9, {0, 255, 255}, 0x60);  // all-zero GUID: goes as "-"
    ASSERT_EQ(a.SendEvent(&heartbeat.e), 0);
    Ev device(10, 50, {1, 2, 3, 4});
    device.e.GUID[0] = 7;      // the sender's node id
    device.e.GUID[15] = 0xAB;  // written in decimal byte 0 first, read back in hex byte 15 first
    device.e.obid = 1234;
    device.e.timestamp = 99;
    ASSERT_EQ(b.SendEvent(&device.e), 0);

    // Each side sees the other's event, never its own.
    EXPECT_EQ(a.DataAvailable(), 1u);
    EXPECT_EQ(b.DataAvailable(), 1u);

    Ev got;
    ASSERT_EQ(b.ReceiveEvent(&got.e), 0);
    EXPECT_EQ(got.e.head, 0x60);
    EXPECT_EQ(got.e.vscp_class, 20);
    EXPECT_EQ(got.e.vscp_type, 9);
    EXPECT_EQ(got.Data(), (std::vector<uint8_t>{0, 255, 255}));
    // "-" stands for the daemon's own GUID: FF:FF:FF:FF:FF:FF:FF:FE, then zeros.
    EXPECT_EQ(got.e.GUID[15], 0xFF);
    EXPECT_EQ(got.e.GUID[8], 0xFE);
    EXPECT_EQ(got.e.GUID[0], 0);

    Ev fromB;
    ASSERT_EQ(a.ReceiveEvent(&fromB.e), 0);
    EXPECT_EQ(fromB.e.vscp_class, 10);
    EXPECT_EQ(fromB.e.vscp_type, 50);
    EXPECT_EQ(fromB.e.obid, 1234u);
    EXPECT_EQ(fromB.e.timestamp, 99u);
    EXPECT_EQ(fromB.e.GUID[0], 7);
    EXPECT_EQ(fromB.e.GUID[15], 0xAB);
    // A neighbour of byte 0 must still be zero, which catches a GUID that was shifted or reversed
    // on its way through decimal and hexadecimal.
    EXPECT_EQ(fromB.e.GUID[1], 0);
    EXPECT_EQ(fromB.Data(), (std::vector<uint8_t>{1, 2, 3, 4}));

    // Nothing left: RETR is refused, CDTA says 0.
    Ev none;
    // An empty queue gives 12 and leaves the connection usable, as the calls after it show.
    EXPECT_EQ(a.ReceiveEvent(&none.e), 12);
    EXPECT_EQ(a.DataAvailable(), 0u);
    EXPECT_EQ(a.Noop(), 0);
    EXPECT_EQ(a.Close(), 0);
    EXPECT_EQ(b.Noop(), 0);
}

TEST_F(VscpdTest, EventsArriveInOrderAtEveryOtherConnection) {
    VscpTcpIf a, b, c;
    Login(a);
    Login(b);
    Login(c);
    for (uint16_t type = 1; type <= 5; ++type) {
        Ev e(0, type, {uint8_t(type * 10)});
        // Odd types go out through a and even ones through b. Each call must succeed before the
        // next is made, which gives the events of two connections one definite order for c to
        // check.
        ASSERT_EQ((type % 2 ? a : b).SendEvent(&e.e), 0);
    }
    // An event with no data must come back with size 0 and a null pointer, not with a stray byte
    // parsed out of an empty field.
    Ev empty(0, 42);
    ASSERT_EQ(a.SendEvent(&empty.e), 0);
    ASSERT_EQ(c.DataAvailable(), 6u);
    for (uint16_t type = 1; type <= 5; ++type) {
        Ev got;
        ASSERT_EQ(c.ReceiveEvent(&got.e), 0);
        EXPECT_EQ(got.e.vscp_type, type);
        EXPECT_EQ(got.Data(), std::vector<uint8_t>{uint8_t(type * 10)});
    }
    Ev got;
    ASSERT_EQ(c.ReceiveEvent(&got.e), 0);
    EXPECT_EQ(got.e.vscp_type, 42);
    EXPECT_EQ(got.e.sizeData, 0);
    EXPECT_EQ(got.e.pdata, nullptr);
    // a got b's two events and the others' none of its own.
    EXPECT_EQ(a.DataAvailable(), 2u);
    // b is sent types 1, 3, 5 and 42 from a, which makes four; a is sent types 2 and 4 from b.
    EXPECT_EQ(b.DataAvailable(), 4u);
}

// Whether `client`'s connection becomes readable within `seconds`.
bool Readable(const VscpTcpIf& client, double seconds) {
    // A connection closed by the peer also wakes poll, so true means "something to read or the end
    // of the stream". The timeout is cut to whole milliseconds, and a poll error counts as not
    // readable.
    pollfd p{client.Descriptor(), POLLIN, 0};
    return poll(&p, 1, int(seconds * 1000)) == 1;
}

TEST_F(VscpdTest, InTheReceiveLoopEventsComeUnaskedBetweenTheReplies) {
    VscpTcpIf loop, other;
    Login(loop);
    Login(other);
    Ev before(0, 38, {5, 1, 0, 3, 9});
    ASSERT_EQ(other.SendEvent(&before.e), 0);
    ASSERT_EQ(loop.EnterReceiveLoop(), 0);
    // Queued before the loop (it may come with the loop's verdict), then each as it is routed:
    // the descriptor wakes for them.
    std::vector<VscpEvent*> got;
    // Here n is the total wanted in got, not the number of new events: take(2) after take(1) waits
    // for one more. EventsRead is asked first because events the client has already read off the
    // socket no longer make the descriptor readable. After five seconds the lambda gives up and
    // the size check that follows it reports the failure.
    auto take = [&](size_t n) {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             got.size() < n && std::chrono::steady_clock::now() < until;)
            if (loop.EventsRead() || Readable(loop, 0.1)) {
                ASSERT_EQ(loop.TakeEvents(got), 0);
            }
    };
    take(1);
    ASSERT_EQ(got.size(), 1u);
    Ev after(0, 39, {5, 1, 0, 0, 40});
    ASSERT_EQ(other.SendEvent(&after.e), 0);
    ASSERT_TRUE(Readable(loop, 5.0));
    take(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->vscp_type, 38);
    EXPECT_EQ(std::vector<uint8_t>(got[0]->pdata, got[0]->pdata + got[0]->sizeData),
              (std::vector<uint8_t>{5, 1, 0, 3, 9}));
    EXPECT_EQ(got[1]->vscp_type, 39);
    // Events handed out by TakeEvents belong to the caller, which frees each of them. The vector
    // is cleared afterwards because TakeEvents adds to what is already there, and the next checks
    // count from index 0.
    for (VscpEvent* e : got) FreeEvent(e);
    got.clear();

    // An event routed before the loop's own command comes ahead of its reply in the same
    // stream: it is kept for TakeEvents, not taken for the reply, nor lost with it.
    Ev third(0, 40, {5, 2});
    ASSERT_EQ(other.SendEvent(&third.e), 0);
    // The order matters: the other client's event is already routed when this command goes out, so
    // the loop's connection carries that event first and the reply to SEND behind it.
    Ev own(0, 37, {1, 0, 3, 9});
    ASSERT_EQ(loop.SendEvent(&own.e), 0);
    EXPECT_TRUE(loop.EventsRead());
    // A second command while the event is still waiting shows that it neither blocks nor spoils
    // later replies.
    EXPECT_EQ(loop.Noop(), 0);
    ASSERT_EQ(loop.TakeEvents(got), 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->vscp_type, 40);
    for (VscpEvent* e : got) FreeEvent(e);
    EXPECT_FALSE(loop.EventsRead());
    // What the loop sends is routed as any connection's.
    EXPECT_EQ(other.DataAvailable(), 1u);

    // The loop's connection closed by the daemon is told.
    ASSERT_EQ(other.Shutdown(), 0);
    // Set as soon as the shut-down is accepted, so a failure further down is not joined by a false
    // report of a dead daemon.
    ended = true;
    got.clear();
    // The end of the stream makes the descriptor readable, so a program that sleeps on it learns
    // of the lost connection without sending anything.
    ASSERT_TRUE(Readable(loop, 5.0));
    EXPECT_EQ(loop.TakeEvents(got), kVscpNotConnected);
    EXPECT_TRUE(got.empty());
}

TEST_F(VscpdTest, FiltersPassOnlyMatchingClassAndType) {
    VscpTcpIf sender, listener, dump;
    Login(sender);
    Login(listener);
    Login(dump);
    VscpEventFilter f;
    // A set mask bit means that bit of the class must equal the filter's. With bits 1 to 4
    // cleared, 20 & 0xFFE1 is 0 and passes, while 21 & 0xFFE1 is 1 and does not.
    f.mask_class = 0xFFE1;  // classes 0, 2, 4, ... 30 pass: 10, 20 and 30 but not 21
    ASSERT_EQ(listener.SetFilter(f), 0);
    VscpEventFilter d;
    // The filter class stays at its default of 0 under a full mask, so class 0 with type 42 is the
    // one pair let through. In the list below, {0, 37} differs in type and {1, 42} in class.
    d.mask_class = 0xFFFF;
    d.filter_type = 42;
    d.mask_type = 0xFFFF;
    ASSERT_EQ(dump.SetFilter(d), 0);

    const uint16_t sent[][2] = {{10, 50}, {21, 1}, {20, 9}, {0, 42}, {30, 25}, {0, 37}, {1, 42}};
    for (auto& s : sent) {
        Ev e(s[0], s[1]);
        ASSERT_EQ(sender.SendEvent(&e.e), 0);
    }
    std::vector<uint16_t> classes;
    while (listener.DataAvailable() > 0) {
        Ev got;
        ASSERT_EQ(listener.ReceiveEvent(&got.e), 0);
        classes.push_back(got.e.vscp_class);
    }
    // {21, 1} and {1, 42} are missing because both classes have bit 0 set; the rest keep the order
    // in which they were sent.
    EXPECT_EQ(classes, (std::vector<uint16_t>{10, 20, 0, 30, 0}));
    ASSERT_EQ(dump.DataAvailable(), 1u);
    Ev got;
    ASSERT_EQ(dump.ReceiveEvent(&got.e), 0);
    EXPECT_EQ(got.e.vscp_class, 0);
    EXPECT_EQ(got.e.vscp_type, 42);

    // Clearing the filter lets everything through again.
    ClearFilter(&f);
    // ClearFilter changes just the local structure; the daemon goes on filtering until SetFilter
    // sends the cleared values. Class 21, stopped before, is then the proof.
    ASSERT_EQ(listener.SetFilter(f), 0);
    Ev e(21, 1);
    ASSERT_EQ(sender.SendEvent(&e.e), 0);
    EXPECT_EQ(listener.DataAvailable(), 1u);
}

TEST_F(VscpdTest, WrongLoginIsRefused) {
    VscpTcpIf wrongPassword, wrongUser, emptyPassword, right;
    // This wrong password is the right one cut at its space, so a daemon that compared a prefix or
    // a single word would let it in.
    EXPECT_EQ(wrongPassword.Open("127.0.0.1", daemon->Port(), "user", "s3cret"), 0);
    EXPECT_EQ(wrongUser.Open("127.0.0.1", daemon->Port(), "admin", kPassword), 0);
    EXPECT_EQ(emptyPassword.Open("127.0.0.1", daemon->Port(), "user", ""), 0);
    Login(right);
    // The password never shows up in what the daemon prints.
    EXPECT_EQ(daemon->Stderr().find(kPassword), std::string::npos);
    // The first word alone is looked for too, since it was sent as a wrong password and would also
    // turn up if the daemon printed part of the right one.
    EXPECT_EQ(daemon->Stderr().find("s3cret"), std::string::npos);
}

TEST_F(VscpdTest, ShutdownEndsTheDaemon) {
    VscpTcpIf other, boss;
    Login(other);
    Login(boss);
    EXPECT_EQ(boss.Shutdown(), 0);
    EXPECT_EQ(daemon->WaitExit(3), 0);
    ended = true;
    // The other client was idle during the shut-down and learns of it from its next command, which
    // has to fail instead of waiting for a reply.
    EXPECT_NE(other.Noop(), 0);
}

TEST_F(VscpdTest, SignalEndsTheDaemonCleanly) {
    VscpTcpIf client;
    Login(client);
    // Left to its default action, SIGTERM would kill the process by signal. Exit status 0 shows
    // that the daemon catches it and leaves in order, even with a client connected.
    kill(daemon->Pid(), SIGTERM);
    EXPECT_EQ(daemon->WaitExit(3), 0);
    ended = true;
}

TEST_F(VscpdTest, CommandsBeforeLoginAndUnknownCommandsGetMinusOk) {
    RawConnection raw(daemon->Port());
    ASSERT_TRUE(raw.Connected());
    // The greeting is a verdict of its own. It has to be read first, or each reply below would be
    // matched with the command before it.
    EXPECT_NE(raw.ReadReplies(1).find("+OK"), std::string::npos);
    // Each line must get exactly one reply, the empty one included. PASS carries the right
    // password here and is still refused, because no USER came before it.
    const char* before[] = {"NOOP", "CDTA", "RETR", "CHID", "SEND 0,20,9,0,0,-,", "SFLT 0,0,0", "SHUTDOWN",
                            "PASS s3cret pass", "", "FROB"};
    for (const char* line : before) {
        ASSERT_TRUE(raw.Send(std::string(line) + "\r\n"));
        const std::string reply = raw.ReadReplies(1);
        EXPECT_EQ(reply.rfind("-OK", 0), 0u) << line << " -> " << reply;
    }
    ASSERT_TRUE(raw.Send("USER user\r\nPASS s3cret pass\r\n"));
    EXPECT_EQ(RawConnection::Verdicts(raw.ReadReplies(2)), 2);
    // After log-in the refusals come from parsing. Among the cases are a head of 256, a type of
    // 65536, a GUID of three bytes, a data value of 256, a gap between two data values, an empty
    // GUID field, and a filter GUID that is too short or not hexadecimal. USER is refused once the
    // connection is logged in.
    const char* bad[] = {"FROB", "SEND", "SEND 1,2", "SEND 256,0,0,0,0,-,", "SEND 0,65536,0,0,0,-,",
                         "SEND 0,0,0,0,0,1:2:3,", "SEND 0,0,0,0,0,-,256", "SEND 0,0,0,0,0,-,1,,2",
                         "SEND 0,0,0,0,0,-,abc", "SEND 0,0,0,0,0,,1", "SFLT", "SFLT a,b,c",
                         "SMSK 0,0,0,00:11", "SFLT 0,0,0,ZZ:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00",
                         "USER again"};
    for (const char* line : bad) {
        ASSERT_TRUE(raw.Send(std::string(line) + "\r\n"));
        const std::string reply = raw.ReadReplies(1);
        EXPECT_EQ(reply.rfind("-OK", 0), 0u) << line << " -> " << reply;
    }
    // The most data bytes an event holds pass; one more is refused.
    std::string send = "SEND 0,0,0,0,0,-";
    // The line grows to 16 + 487 * 4 = 1964 characters and is accepted. The next one is just two
    // longer, so its refusal comes from the 488th data value.
    for (int i = 0; i < 487; ++i) send += ",255";
    ASSERT_TRUE(raw.Send(send + "\r\n"));
    EXPECT_EQ(raw.ReadReplies(1).rfind("+OK", 0), 0u);
    ASSERT_TRUE(raw.Send(send + ",1\r\n"));
    EXPECT_EQ(raw.ReadReplies(1).rfind("-OK", 0), 0u);
    // Lower case commands and a bare LF line end are taken too.
    ASSERT_TRUE(raw.Send("noop\n"));
    EXPECT_EQ(raw.ReadReplies(1), "+OK\r\n");
}

TEST_F(VscpdTest, RepliesHaveTheDocumentedForm) {
    // Raw connections are used because the exact bytes of the replies matter here, and the client
    // class would hide them.
    RawConnection a(daemon->Port()), b(daemon->Port());
    a.ReadReplies(1);
    b.ReadReplies(1);
    const std::string login = "USER user\r\nPASS s3cret pass\r\n";
    a.Send(login);
    b.Send(login);
    EXPECT_EQ(RawConnection::Verdicts(a.ReadReplies(2)), 2);
    EXPECT_EQ(RawConnection::Verdicts(b.ReadReplies(2)), 2);
    // The GUID goes in as decimal bytes, byte 0 first, and comes out as hexadecimal, byte 15 first.
    a.Send("SEND 96,20,9,1,2,7:0:0:0:0:0:0:0:0:0:0:0:0:0:0:171,64,0,255\r\n");
    EXPECT_EQ(a.ReadReplies(1).rfind("+OK", 0), 0u);
    // The comma after the GUID announces data that never comes. This is a valid empty event, and
    // RETR gives it back without the trailing comma.
    a.Send("SEND 0,0,42,0,0,-,\r\n");
    EXPECT_EQ(a.ReadReplies(1).rfind("+OK", 0), 0u);
    b.Send("CDTA\r\n");
    EXPECT_EQ(b.ReadReplies(1), "2\r\n+OK\r\n");
    b.Send("RETR\r\n");
    EXPECT_EQ(b.ReadReplies(1), "96,20,9,1,2,AB:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07,64,0,255\r\n+OK\r\n");
    b.Send("RETR\r\n");
    EXPECT_EQ(b.ReadReplies(1), "0,0,42,0,0,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:00\r\n+OK\r\n");
    b.Send("RETR\r\n");
    EXPECT_EQ(b.ReadReplies(1).rfind("-OK", 0), 0u);
    b.Send("CHID\r\n");
    const std::string chid = b.ReadReplies(1);
    EXPECT_NE(chid.find_first_of("0123456789"), std::string::npos);
    // The channel id differs from run to run, so the text is checked from the first line end on:
    // one line with the id, then the verdict.
    EXPECT_EQ(chid.substr(chid.find("\r\n")), "\r\n+OK\r\n") << chid;
    a.Send("QUIT\r\n");
    EXPECT_EQ(a.ReadReplies(1).rfind("+OK", 0), 0u);
    EXPECT_TRUE(a.PeerClosed());
}

TEST_F(VscpdTest, OverlongLinesAndGarbageCloseOrRefuse) {
    VscpTcpIf bystander;
    Login(bystander);

    RawConnection longLine(daemon->Port());
    longLine.ReadReplies(1);
    // No line end is sent, so the daemon has to refuse while the line is still growing instead of
    // storing it until the end arrives.
    ASSERT_TRUE(longLine.Send(std::string(100000, 'A')));
    EXPECT_EQ(longLine.ReadReplies(1), "-OK - Line too long\r\n");
    // The rest of the line is dropped; the next line is a command again.
    ASSERT_TRUE(longLine.Send(std::string(20000, 'B') + "\r\nUSER user\r\n"));
    EXPECT_EQ(longLine.ReadReplies(1).rfind("+OK", 0), 0u);
    // A long line that does end is refused as a whole.
    ASSERT_TRUE(longLine.Send("PASS " + std::string(9000, 'C') + "\r\n"));
    EXPECT_EQ(longLine.ReadReplies(1), "-OK - Line too long\r\n");

    // The fixed seed makes the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        RawConnection garbage(daemon->Port());
        std::string bytes(4096, '\0');
        for (char& ch : bytes) ch = char(random() & 0xFF);
        garbage.Send(bytes);
        // The first block meets the daemon before log-in. The valid USER and PASS then give the
        // second block a chance to reach the commands open to logged-in clients.
        garbage.Send("\r\nUSER user\r\nPASS s3cret pass\r\n" + bytes + "\r\n");
        // Random bytes may contain line ends, so the number of replies cannot be foretold. The
        // read is short and its result ignored; what counts is that the daemon lives on.
        garbage.ReadReplies(3, 0.2);
    }
    // Three wrong passwords end the connection.
    RawConnection guesser(daemon->Port());
    guesser.ReadReplies(1);
    guesser.Send("USER user\r\nPASS a\r\nUSER user\r\nPASS b\r\nUSER user\r\nPASS c\r\n");
    EXPECT_TRUE(guesser.PeerClosed());

    EXPECT_EQ(bystander.Noop(), 0);
    Ev e(20, 9, {1, 2, 3});
    VscpTcpIf other;
    Login(other);
    ASSERT_EQ(other.SendEvent(&e.e), 0);
    EXPECT_EQ(bystander.DataAvailable(), 1u);
}

TEST_F(VscpdTest, HalfClosedConnectionStillGetsItsReplies) {
    RawConnection raw(daemon->Port());
    raw.ReadReplies(1);
    // The three complete lines are owed a verdict each. The unfinished NOO gets none, since no
    // line end can follow once the write side is closed.
    ASSERT_TRUE(raw.Send("USER user\r\nPASS s3cret pass\r\nCHID\r\nNOO"));
    raw.CloseWrite();
    const std::string replies = raw.ReadReplies(3);
    EXPECT_EQ(RawConnection::Verdicts(replies), 3) << replies;
    EXPECT_TRUE(raw.PeerClosed());
}

TEST_F(VscpdTest, ManyConnectionsOpenedAndDropped) {
    VscpTcpIf a, b;
    Login(a);
    Login(b);
    for (int i = 0; i < 200; ++i) {
        RawConnection c(daemon->Port());
        ASSERT_TRUE(c.Connected()) << i;
        // The rounds take turns: i = 0 connects and drops, i = 1 logs in and leaves half a SEND, i
        // = 2 leaves half a USER before any log-in. The connection goes away at the end of each
        // round.
        if (i % 3 == 1) c.Send("USER user\r\nPASS s3cret pass\r\nSEND 0,0,");
        if (i % 3 == 2) c.Send("USER us");
    }
    Ev e(0, 37, {9});
    ASSERT_EQ(a.SendEvent(&e.e), 0);
    // Exactly one event, so none of the half-sent SEND lines was routed as an event when its
    // connection dropped.
    EXPECT_EQ(b.DataAvailable(), 1u);
    VscpTcpIf late;
    Login(late);
    EXPECT_EQ(late.Noop(), 0);
}

TEST(VscpdQueue, FullQueueDropsTheOldest) {
    if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    // With room for three, sending types 1 to 5 pushes out 1 and 2. The queue holds 3, 4 and 5,
    // and the first RETR gives type 3.
    VscpdProcess daemon({"-P", "pw", "-q", "3"});
    ASSERT_NE(daemon.Port(), 0);
    VscpTcpIf a, b;
    ASSERT_EQ(a.Open("127.0.0.1", daemon.Port(), "user", "pw"), 1922);
    ASSERT_EQ(b.Open("127.0.0.1", daemon.Port(), "user", "pw"), 1922);
    for (uint16_t type = 1; type <= 5; ++type) {
        Ev e(0, type);
        ASSERT_EQ(a.SendEvent(&e.e), 0);
    }
    EXPECT_EQ(b.DataAvailable(), 3u);
    Ev got;
    ASSERT_EQ(b.ReceiveEvent(&got.e), 0);
    EXPECT_EQ(got.e.vscp_type, 3);
    // The count is printed when the connection ends, so b must close first. The daemon writes it
    // in its own time, hence the loop below, which looks up to 100 times at 10 ms intervals.
    EXPECT_EQ(b.Close(), 0);
    // Drops are counted and reported when the connection ends.
    for (int i = 0; i < 100 && daemon.Stderr().find("2 events dropped") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(daemon.Stderr().find("2 events dropped"), std::string::npos) << daemon.Stderr();
}

TEST(VscpdLogin, ConfigFileAndUserOption) {
    if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    const std::string conf = Temp("vscpdconf");
    {
        // The inner block closes the stream, so the text is on disk before the daemon reads it.
        std::ofstream out(conf);
        out << "# test log-in\nuser = alice\npassword = open sesame\nqueue = 10\n";
    }
    {
        VscpdProcess daemon({"-c", conf});
        ASSERT_NE(daemon.Port(), 0) << daemon.Stderr();
        VscpTcpIf good, bad;
        EXPECT_EQ(good.Open("127.0.0.1", daemon.Port(), "alice", "open sesame"), 1922);
        // The name in the file replaces the default user; it does not add a second one.
        EXPECT_EQ(bad.Open("127.0.0.1", daemon.Port(), "user", "open sesame"), 0);
    }
    {
        // The command line wins over the file.
        VscpdProcess daemon({"-c", conf, "-u", "bob"});
        ASSERT_NE(daemon.Port(), 0) << daemon.Stderr();
        VscpTcpIf good;
        // Just the user comes from the command line. The password is still the file's, so the two
        // sources are merged setting by setting.
        EXPECT_EQ(good.Open("127.0.0.1", daemon.Port(), "bob", "open sesame"), 1922);
    }
    // Bad files start no daemon; a file without a password never opens the door.
    const char* badFiles[] = {"user = alice\n", "password =\nuser = alice\n", "password = x\nport = 99999\n",
                              "password = x\nlogin_timeout = 0\n",
                              "password = x\ncolour = red\n", "password = x\njust words\n"};
    // Each text fails for a reason of its own: no password, an empty one, a port above 65535, a
    // log-in time of zero, an unknown key, and a line without an equals sign. Exit status 2 sets
    // these apart from an orderly end, which gives 0.
    for (const char* text : badFiles) {
        {
            std::ofstream out(conf);
            out << text;
        }
        VscpdProcess daemon({"-c", conf});
        EXPECT_EQ(daemon.WaitExit(3), 2) << text;
    }
    {
        std::ofstream out(conf);
        out << "user = alice\n";
    }
    // The missing password is tried once more for its message, so that a user can tell what to add
    // to the file.
    VscpdProcess noPassword({"-c", conf});
    EXPECT_EQ(noPassword.WaitExit(3), 2);
    EXPECT_NE(noPassword.Stderr().find("no password"), std::string::npos);
    VscpdProcess emptyPassword({"-P", ""});
    EXPECT_EQ(emptyPassword.WaitExit(3), 2);
    std::remove(conf.c_str());
}

TEST(VscpdLogin, WithoutPasswordAFreshOneIsStoredForTheUser) {
    if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    const std::string home = Temp("vscpdhome");
    // The name is taken by the file Temp created and must be freed before a directory can be made
    // there.
    std::remove(home.c_str());
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    // HOME leads the daemon to this empty directory, so a configuration found under it can only
    // have been written by the daemon itself.
    const std::vector<std::string> env = {"HOME=" + home};
    const std::string file = home + "/.config/zendal/vscpd.conf";
    std::string password;
    {
        VscpdProcess daemon({}, env);
        ASSERT_NE(daemon.Port(), 0) << daemon.Stderr();
        struct stat st{};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // The mask removes the file type bits and leaves the permissions. The file holds the
        // password in the clear, so nobody but its owner may read it.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("password = ", 0) == 0) password = line.substr(11);
        // If no password line was found the string is still empty and fails here; the prefix
        // removed above is 11 characters long.
        EXPECT_GE(password.size(), 20u);
        EXPECT_EQ(daemon.Stderr().find(password), std::string::npos);
        VscpTcpIf client;
        EXPECT_EQ(client.Open("127.0.0.1", daemon.Port(), "user", password.c_str()), 1922);
    }
    {
        // The next start takes the stored log-in.
        VscpdProcess daemon({}, env);
        ASSERT_NE(daemon.Port(), 0) << daemon.Stderr();
        VscpTcpIf client;
        // The same password opens the second daemon, so the first start's file was read and not
        // written anew.
        EXPECT_EQ(client.Open("127.0.0.1", daemon.Port(), "user", password.c_str()), 1922);
    }
    std::remove(file.c_str());
    // rmdir removes only empty directories, so the order runs from the file outwards.
    rmdir((home + "/.config/zendal").c_str());
    rmdir((home + "/.config").c_str());
    rmdir(home.c_str());
}

TEST(VscpdLimits, OutOfDescriptorsTurnsConnectionsAwayAndKeepsServing) {
    if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const std::string path = std::string(ZENDAL_BINARY_DIR) + "/bin/vscpd";
    // The daemon is started by hand because the descriptor limit has to be set in the child
    // between fork and exec, which keeps it across the exec. The test process keeps its own limit
    // and can open all its connections.
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit few{40, 40};
        setrlimit(RLIMIT_NOFILE, &few);
        dup2(err[1], 2);
        execl(path.c_str(), path.c_str(), "-w", "-p", "0", "-P", "pw", (char*)nullptr);
        // Reached only when execl fails. _exit ends the child without running the test program's
        // exit handlers or flushing its copied output buffers.
        _exit(127);
    }
    // The parent must give up its write end, or the read below would wait for ever if the child
    // died without printing a line.
    close(err[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while (text.find('\n') == std::string::npos && (n = read(err[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(err[0]);
    // The daemon picks its port, and the number is taken from behind the last colon of what it
    // printed.
    const size_t colon = text.rfind(':');
    ASSERT_NE(colon, std::string::npos) << text;
    const uint16_t port = uint16_t(std::stoi(text.substr(colon + 1)));
    {
        std::vector<std::unique_ptr<RawConnection>> many;
        int greeted = 0, refused = 0;
        // All sixty stay open together against a limit of 40 descriptors, some of which the daemon
        // needs for itself. How many get in is therefore not fixed, and the test asks just for
        // some of each kind.
        for (int i = 0; i < 60; ++i) many.push_back(std::make_unique<RawConnection>(port));
        for (auto& c : many) {
            const std::string reply = c->ReadReplies(1);
            if (reply.rfind("+OK", 0) == 0) ++greeted;
            else if (reply.rfind("-OK", 0) == 0) ++refused;
        }
        EXPECT_GT(greeted, 0);
        EXPECT_GT(refused, 0);
        // Each connection must get a verdict; one left waiting without an answer would be missing
        // from the sum.
        EXPECT_EQ(greeted + refused, 60);
    }
    // Once they are gone the daemon takes new connections again.
    VscpTcpIf client;
    bool ok = false;
    // The daemon notices the closed connections in its own time, so the log-in is tried up to 50
    // times with 20 ms between attempts.
    for (int i = 0; i < 50 && !ok; ++i) {
        ok = client.Open("127.0.0.1", port, "user", "pw") == 1922;
        if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(client.Shutdown(), 0);
    int status = 0;
    // No VscpdProcess looks after this child, so the test collects it itself and checks for an
    // ordinary exit with status 0.
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// GCC and clang tell of the address sanitizer each in its own way.
#if defined(__SANITIZE_ADDRESS__)
#define VSCPD_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test needs an #if of its own: a preprocessor without __has_feature cannot parse the
// call, even behind a defined() check on the same line.
#define VSCPD_TEST_ASAN 1
#endif
#endif

// Peers that send without ever reading: the daemon's memory stays bounded whatever they do.
class VscpdCrowdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    }
#if defined(VSCPD_TEST_ASAN)
    // The sanitizer keeps freed memory aside, which would count as the daemon's own.
    void SetUp() override {
        const char* options = std::getenv("ASAN_OPTIONS");
        // Kept as a string of its own because the pointer from getenv may not outlive the setenv
        // that follows. The added settings stand last, after whatever the user had set, and
        // TearDown puts the old text back.
        m_asanOptions = options ? options : "";
        setenv("ASAN_OPTIONS", (m_asanOptions + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0").c_str(), 1);
    }
    void TearDown() override { setenv("ASAN_OPTIONS", m_asanOptions.c_str(), 1); }
    std::string m_asanOptions;
#endif
    // A plain connection, greeted, logged in when asked.
    int Open(bool login) {
        // Returns a descriptor the caller must close, or -1. The daemon has to be started first,
        // since its port is needed. SOCK_CLOEXEC keeps these sockets out of processes started
        // later.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(daemon->Port());
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd);
            return -1;
        }
        const std::string ask = login ? std::string("USER user\r\nPASS ") + kPassword + "\r\n" : "";
        // Without log-in the text is empty and nothing goes out. MSG_NOSIGNAL turns a connection
        // closed meanwhile into an error, where SIGPIPE would end the whole test program.
        send(fd, ask.data(), ask.size(), MSG_NOSIGNAL);
        std::string replies;
        // A log-in brings three verdicts, for the greeting, USER and PASS; a plain connection
        // brings the greeting alone.
        if (Take(fd, login ? 3 : 1, replies) < 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    // Reads until `verdicts` lines of "+OK" or "-OK" arrived; the other lines go to `lines`.
    // Returns the verdicts, -1 when the daemon closed the connection or time ran out.
    static int Take(int fd, int verdicts, std::string& lines, double seconds = 5) {
        // On failure the lines read so far are dropped and the caller's string is left as it was.
        // On success they are added to it, each with its line end put back.
        std::vector<std::string> got;
        if (!storm::Verdicts(fd, verdicts, &got, seconds)) return -1;
        for (const std::string& l : got) lines += l + "\r\n";
        return verdicts;
    }
    std::unique_ptr<VscpdProcess> daemon;
};

TEST_F(VscpdCrowdTest, SilentConnectionsBeforeLoginAreDroppedAndCostLittle) {
    constexpr int kCrowd = 150;
    daemon.reset(new VscpdProcess({"-P", kPassword, "-v"}));
    ASSERT_NE(daemon->Port(), 0);
    // Measured before the crowd arrives, so that the later difference is what the connections cost
    // and not the daemon's own size.
    const double idle = ResidentMb(daemon->Pid(), "VmRSS");
    std::vector<int> fds;
    for (int i = 0; i < kCrowd; ++i) fds.push_back(Open(false));
    ASSERT_EQ(std::count(fds.begin(), fds.end(), -1), 0);
    // 300 KB of six-byte commands make 51200 NOOPs per connection. Even the shortest verdict has
    // five bytes, so each peer would be owed at least 256000 bytes it never reads.
    SilentCrowd crowd(fds, Repeated("NOOP\r\n", 300 * 1024), 20);

    // A well-behaved client logs in meanwhile and gets its replies promptly.
    std::vector<double> ms;
    while (!crowd.Done()) {
        VscpTcpIf client;
        ASSERT_EQ(client.Open("127.0.0.1", daemon->Port(), "user", kPassword), 1922);
        for (int i = 0; i < 20; ++i) {
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(client.Noop(), 0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    EXPECT_EQ(crowd.Closed(), kCrowd) << "still open after 20 s";
    std::sort(ms.begin(), ms.end());
    // A crowd that finished before the first round would leave no samples, and the index below
    // needs at least one. With 200 samples it picks number 198 in ascending order.
    ASSERT_FALSE(ms.empty());
    EXPECT_LT(ms[ms.size() * 99 / 100], 50.0);
    // Without the bound each of them held over a megabyte.
    EXPECT_LT(ResidentMb(daemon->Pid(), "VmHWM") - idle, 16.0);
    EXPECT_NE(daemon->Stderr().find("dropped: replies not read before log-in"), std::string::npos);
    EXPECT_TRUE(daemon->Running());
}

TEST_F(VscpdCrowdTest, ConnectionsThatDoNotLogInInTimeAreClosed) {
    daemon.reset(new VscpdProcess({"-P", kPassword, "-t", "1"}));
    ASSERT_NE(daemon->Port(), 0);
    VscpTcpIf member;
    // This client logs in before the others connect and then stays silent, so it has been idle
    // longer than they have when its NOOP is sent at the end.
    ASSERT_EQ(member.Open("127.0.0.1", daemon->Port(), "user", kPassword), 1922);
    RawConnection quiet(daemon->Port()), halfway(daemon->Port());
    EXPECT_EQ(quiet.ReadReplies(1).rfind("+OK", 0), 0u);
    // A USER without PASS is not a log-in, so this connection must run into the same limit as the
    // one that sends nothing.
    ASSERT_TRUE(halfway.Send("USER user\r\n"));
    EXPECT_EQ(RawConnection::Verdicts(halfway.ReadReplies(2)), 2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(quiet.ReadReplies(1, 3), "-OK - Log-in timed out\r\n");
    EXPECT_TRUE(quiet.PeerClosed());
    // The clock starts after the connections were made, so slightly less than the full second may
    // pass. Half a second is enough to tell a timeout from an immediate close.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    EXPECT_EQ(halfway.ReadReplies(1, 3), "-OK - Log-in timed out\r\n");
    EXPECT_TRUE(halfway.PeerClosed());
    // Logged in, a connection may stay silent as long as it likes.
    EXPECT_EQ(member.Noop(), 0);
}

// A logged-in peer that lets its replies pile up is not read until they drain; once it reads,
// it gets every reply, in order.
TEST_F(VscpdCrowdTest, LoggedInNonReadersAreHeldBackAndLoseNoReply) {
    constexpr int kPeers = 20;
    constexpr int kEvents = 1000;
    daemon.reset(new VscpdProcess({"-P", kPassword}));
    ASSERT_NE(daemon->Port(), 0);
    std::vector<int> fds;
    for (int i = 0; i < kPeers; ++i) fds.push_back(Open(true));
    ASSERT_EQ(std::count(fds.begin(), fds.end(), -1), 0);
    // Taken before any event is sent, so that events waiting in the peers' queues count towards
    // the growth as well.
    const double idle = ResidentMb(daemon->Pid(), "VmRSS");
    VscpTcpIf sender;
    ASSERT_EQ(sender.Open("127.0.0.1", daemon->Port(), "user", kPassword), 1922);
    for (int i = 0; i < kEvents; ++i) {
        std::vector<uint8_t> data(400, 0xEE);
        // The first two bytes carry the event's number, low byte first: event 999 is sent as 231,
        // 3 because 3 * 256 + 231 = 999. The rest stays 0xEE, which is printed as 238.
        data[0] = uint8_t(i);
        data[1] = uint8_t(i >> 8);
        Ev e(10, 50, data);
        ASSERT_EQ(sender.SendEvent(&e.e), 0);
    }
    // Each asks for over a megabyte and a half of replies and reads none of it for now.
    std::vector<int> copies;
    // The crowd works on duplicates of the descriptors. Both refer to the same socket, so the test
    // can later read the waiting replies through its own.
    for (int fd : fds) copies.push_back(dup(fd));
    // One NOOP and RETR pair is 12 bytes long, so the text holds one pair for each event.
    SilentCrowd crowd(copies, Repeated("NOOP\r\nRETR\r\n", size_t(kEvents) * 12), 20);
    crowd.WaitStalled(200, 10);
    EXPECT_EQ(crowd.Closed(), 0);
    // As text the data alone takes about 1.6 MB per peer, 32 MB for all twenty. Staying under 16
    // MB is possible only while most replies have not been made yet.
    EXPECT_LT(ResidentMb(daemon->Pid(), "VmRSS") - idle, 16.0);
    crowd.Stop();

    for (int fd : fds) {
        std::string lines;
        // Each pair brings two verdicts. NOOP adds no other line, so what lands in lines is one
        // line per event.
        EXPECT_EQ(Take(fd, 2 * kEvents, lines), 2 * kEvents);
        std::istringstream events(lines);
        std::string line;
        int next = 0;
        while (std::getline(events, line)) {
            char expected[32];
            // The leading comma makes the match begin at a field, and 238 closes the pair: event
            // 999 must contain ",231,3,238,". Checking against the running number shows loss,
            // repetition and wrong order alike.
            std::snprintf(expected, sizeof expected, ",%d,%d,238,", next & 0xFF, next >> 8);
            ASSERT_NE(line.find(expected), std::string::npos) << "event " << next << ": " << line.substr(0, 80);
            ++next;
        }
        EXPECT_EQ(next, kEvents);
        close(fd);
    }
    EXPECT_EQ(sender.Noop(), 0);
}

// Peers flooding SEND beside many idle logged-in connections: every event still goes to every
// one of them, yet a polite client is answered within a round of bounded cost and loses or
// reorders none of its own events.
TEST_F(VscpdCrowdTest, APoliteClientIsAnsweredPromptlyWhileOthersFloodSend) {
    // With 200 idle members logged in, each flooded SEND must be put into more than 200 queues,
    // which is what makes a single command costly.
    constexpr int kIdle = 200, kFlooders = 10;
    daemon.reset(new VscpdProcess({"-P", kPassword}));
    ASSERT_NE(daemon->Port(), 0);
    std::vector<int> idle, flooders;
    for (int i = 0; i < kIdle; ++i) idle.push_back(Open(true));
    for (int i = 0; i < kFlooders; ++i) flooders.push_back(storm::LoggedIn(daemon->Port(), kPassword));
    ASSERT_EQ(std::count(idle.begin(), idle.end(), -1) + std::count(flooders.begin(), flooders.end(), -1), 0);
    storm::Flood flood(flooders);
    // The measurement may start only under real load, so the test waits for 20000 lines to go out
    // and gives up after five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (flood.LinesSent() < 20000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(flood.LinesSent(), 20000u) << "the flood did not start";

    const storm::PoliteResult r = storm::Polite(daemon->Port(), kPassword, 30);
    // Fatal, because the times and counts checked below mean nothing when the client was not
    // served to the end.
    ASSERT_TRUE(r.ok) << "the polite client went unanswered for seconds";
    // Without a share per round one round here costs most of a second.
    EXPECT_LT(storm::Percentile(r.noopMs, 0.99), 250.0) << "median " << storm::Percentile(r.noopMs, 0.5) << " ms";
    // The flood runs beside these events, so equal counts together with the order check show that
    // none of the polite client's own was pushed out or overtaken.
    EXPECT_EQ(r.eventsReceived, r.eventsSent);
    EXPECT_TRUE(r.inOrder);
    for (int fd : idle) close(fd);
}

}  // namespace
