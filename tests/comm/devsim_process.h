// Runs bin/devsim against a daemon for a test or benchmark, with a pipe to its control
// commands; ends it afterwards.
#pragma once
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Forks and execs the simulator with its stdin on a pipe and its stdout and stderr sent to
// /dev/null. The parent keeps the pipe's write end and the child's pid: Command writes to the one,
// Running polls the other. If the pipe can't be made, both fields stay -1 and those two methods
// answer false.
class DevsimProcess {
public:
    // `devices`: "ID:TYPE" or "FIRST-LAST:TYPE" entries.
    DevsimProcess(const std::string& binaryDir, uint16_t port, const std::string& loginFile, int vendor,
                  const std::vector<std::string>& devices) {
        int in[2];
        if (pipe(in) != 0) return;
        std::vector<std::string> args = {binaryDir + "/bin/devsim", "-a", "127.0.0.1", "-p", std::to_string(port),
                                         "-c", loginFile, "-V", std::to_string(vendor)};
        args.insert(args.end(), devices.begin(), devices.end());
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            close(in[0]);
            // An inherited write end would keep the child's own stdin from ever reaching end of
            // file.
            close(in[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails; _exit skips the exit handlers and stdio buffers
            // copied by fork.
            _exit(127);
        }
        close(in[0]);
        m_in = in[1];
    }
    ~DevsimProcess() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            // Reaps the child, so no zombie stays behind.
            waitpid(m_pid, nullptr, 0);
        }
    }
    DevsimProcess(const DevsimProcess&) = delete;
    DevsimProcess& operator=(const DevsimProcess&) = delete;

    bool Running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }
    pid_t Pid() const { return m_pid; }
    bool Command(const std::string& line) {
        const std::string l = line + "\n";
        return m_in >= 0 && write(m_in, l.data(), l.size()) == ssize_t(l.size());
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
};
