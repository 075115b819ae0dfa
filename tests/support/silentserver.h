// A print server that does not answer, for the tests of what the program
// does when CUPS is stopped: a socket on loopback that listens and never
// accepts. The kernel completes every connection; no request is answered.
// ServerAddress points libcups (and Qt's print support) at it for a test.
#pragma once

#include <QByteArray>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "loopbacklistener.h"

namespace vornak::test {

// How long a test waits for a silent server to name a queue. It never will,
// so any bound gives the same answer; the program's own four seconds
// (kQueueLookupTimeoutMs) would only be sat out.
constexpr int kSilentServerLookupMs = 250;

class SilentServer {
  public:
    SilentServer() { fd_ = ListenOnLoopback(port_); }
    ~SilentServer() {
        // Closing resets the waiting connections, which ends the workers
        // still waiting on them.
        if (fd_ >= 0)
            close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port_); }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Sets CUPS_SERVER for the lifetime of the object. Worker threads read it
// when they start.
class ServerAddress {
  public:
    explicit ServerAddress(const QByteArray& address) : saved_(qgetenv("CUPS_SERVER")) {
        qputenv("CUPS_SERVER", address);
    }
    ~ServerAddress() { qputenv("CUPS_SERVER", saved_); }
    ServerAddress(const ServerAddress&) = delete;
    ServerAddress& operator=(const ServerAddress&) = delete;

  private:
    QByteArray saved_;
};

} // namespace vornak::test
