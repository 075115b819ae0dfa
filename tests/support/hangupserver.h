// A print server that goes away in the middle of a request, as cupsd does
// when it is killed during a hand-over: a socket on loopback that takes
// each connection, reads the first piece of the request and closes it
// without a word.
#pragma once

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "loopbacklistener.h"

namespace vornak::test {

class HangUpServer {
  public:
    HangUpServer() {
        listener_ = ListenOnLoopback(port_);
        if (listener_ < 0)
            return;
        thread_ = std::thread([this] { run(); });
    }
    ~HangUpServer() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        if (listener_ >= 0)
            close(listener_);
    }
    HangUpServer(const HangUpServer&) = delete;
    HangUpServer& operator=(const HangUpServer&) = delete;

    int port() const { return port_; }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port_); }

  private:
    static constexpr int kPollMs = 20;

    void run() {
        while (!done_) {
            pollfd listening{listener_, POLLIN, 0};
            if (poll(&listening, 1, kPollMs) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            char piece[512];
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 1000) > 0) {
                // What the client sent does not matter: the server hangs up.
                [[maybe_unused]] const ssize_t ignored = read(client, piece, sizeof piece);
            }
            close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

} // namespace vornak::test
