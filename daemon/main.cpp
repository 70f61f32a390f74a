// SPDX-License-Identifier: MIT
// vscpd: a small VSCP daemon for the local machine. Speaks the TCP text interface the
// application uses and routes events between its connections.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include "config.h"
#include "server.h"

namespace {
// A signal handler gets no context argument, so it reaches the server through this pointer. It is
// set only between a successful Listen and the end of Run.
Server* g_server = nullptr;

// RequestStop just writes one byte to a non-blocking pipe, which a signal handler may do; the poll
// in Run wakes on it and the loop ends there, outside the handler.
void OnSignal(int) {
    if (g_server) g_server->RequestStop();
}

void Usage() {
    std::fprintf(stderr,
                 "usage: vscpd [-w] [-a address] [-p port] [-u user] [-P password] [-c config] [-q queue] [-t seconds] [-v]\n"
                 "  -w  stay in the foreground (always the case)\n"
                 "  -a  listen address (default 127.0.0.1)\n"
                 "  -p  TCP port (default 9598; 0 takes a free one)\n"
                 "  -u  log-in user (default \"user\")\n"
                 "  -P  log-in password (prefer a config file: the command line is visible to others)\n"
                 "  -c  config file with lines key = value (user, password, address, port, queue,\n"
                 "      login_timeout)\n"
                 "  -q  events kept per connection before the oldest are dropped (default 1024)\n"
                 "  -t  seconds a connection has to log in before it is closed (default 30)\n"
                 "  -v  log connections\n"
                 "Without -c and -P the log-in is read from %s,\n"
                 "which is created with a new random password when it does not exist.\n",
                 DefaultConfigPath().c_str());
}

// Looks at the raw arguments because DaemonConfig does not record where its settings came from.
bool ExplicitConfig(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-c") == 0 || std::strcmp(argv[i], "-P") == 0) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    DaemonConfig config;
    bool help = false;
    std::string error;
    // Setup errors end with status 2, a failed Listen with 1, and help or a normal stop with 0.
    if (!ParseCommandLine(argc, argv, config, help, error)) {
        std::fprintf(stderr, "vscpd: %s\n", error.c_str());
        Usage();
        return 2;
    }
    if (help) {
        Usage();
        return 0;
    }
    if (!config.havePassword) {
        // Never a built-in password: an explicit setup must name one, else a fresh one is
        // made for this user and kept where the application reads it.
        const std::string path = DefaultConfigPath();
        // An empty path leaves nowhere to keep a generated password, so that case ends here too.
        if (ExplicitConfig(argc, argv) || path.empty()) {
            std::fprintf(stderr, "vscpd: no password configured\n");
            return 2;
        }
        if (!CreateLoginFile(path, config, error)) {
            std::fprintf(stderr, "vscpd: %s\n", error.c_str());
            return 2;
        }
        std::fprintf(stderr, "vscpd: new log-in written to %s\n", path.c_str());
    }

    Server server(config);
    if (!server.Listen(error)) {
        std::fprintf(stderr, "vscpd: %s\n", error.c_str());
        return 1;
    }
    // Published only after Listen, which opens the pipe RequestStop writes to, and before the
    // handlers that use it are installed.
    g_server = &server;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // SIGHUP ends the daemon like the other two; it does not reload the settings.
    sigaction(SIGHUP, &sa, nullptr);
    // Without this, writing to a closed pipe or socket would end the process instead of returning
    // an error.
    signal(SIGPIPE, SIG_IGN);

    // BoundPort is the port really in use: with port 0 configured, the system picks one and this
    // line is where the user learns it.
    std::fprintf(stderr, "vscpd: listening on %s:%u\n", config.address.c_str(), unsigned(server.BoundPort()));
    std::fflush(stderr);
    server.Run();
    // Cleared before server is destroyed on return, so a late signal finds null and does nothing.
    g_server = nullptr;
    std::fprintf(stderr, "vscpd: ended\n");
    return 0;
}
