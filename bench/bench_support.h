// SPDX-License-Identifier: MIT
// What several benchmarks share: the build folder they run from, a loopback connection.
// The process helpers of tests/support find their programs through ZENDAL_BINARY_DIR.
#pragma once
#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

// The build folder: this program lives in its bench/ sub-folder.
inline std::string BenchBinaryDir() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return ".";
    std::string path(self, size_t(n));
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/'));
}

#ifndef ZENDAL_BINARY_DIR
#define ZENDAL_BINARY_DIR BenchBinaryDir().c_str()
#endif

// A connected loopback socket without delay on small writes; -1 on failure.
inline int LoopbackConnect(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Room for a crowd of connections in this process and in a daemon it starts.
inline void RaiseDescriptorLimit(rlim_t want = 8192) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    want = std::min<rlim_t>(files.rlim_max, want);
    if (files.rlim_cur < want) {
        files.rlim_cur = want;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}
