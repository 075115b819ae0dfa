// A print server that stalls and later wakes up, for the tests of what a
// job does when cupsd is stopped (SIGSTOP) half-way and continued: a socket
// on loopback that takes every connection and reads what the client sends,
// answering nothing, until wake() relays the connections (what they sent
// meanwhile first) to the real server. Everything the clients sent is kept
// for the test to read.
#pragma once

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "loopbacklistener.h"

namespace vornak::test {

class StalledServer {
  public:
    StalledServer() {
        listener_ = ListenOnLoopback(port_);
        if (listener_ < 0)
            return;
        thread_ = std::thread([this] { run(); });
    }
    ~StalledServer() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        for (const Link& link : links_) {
            close(link.client);
            if (link.server >= 0)
                close(link.server);
        }
        if (listener_ >= 0)
            close(listener_);
    }
    StalledServer(const StalledServer&) = delete;
    StalledServer& operator=(const StalledServer&) = delete;

    int port() const { return port_; }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port_); }

    // Everything the clients have sent so far.
    QByteArray received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // From now on every connection, old or new, goes on to the server at
    // 127.0.0.1:serverPort.
    void wake(int serverPort) { wakePort_ = serverPort; }

  private:
    struct Link {
        int client;
        int server = -1;
        bool clientOpen = true;
        bool serverOpen = true;
        QByteArray pending; // sent by the client while asleep
    };

    void run() {
        while (!done_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (const Link& link : links_) {
                // Negative descriptors are left out by poll.
                fds.push_back({link.clientOpen ? link.client : -1, POLLIN, 0});
                fds.push_back({link.serverOpen ? link.server : -1, POLLIN, 0});
            }
            poll(fds.data(), fds.size(), 20);
            if (fds[0].revents & POLLIN) {
                const int client = accept(listener_, nullptr, nullptr);
                if (client >= 0)
                    links_.push_back({client, -1, true, true, {}});
            }
            for (std::size_t i = 0; i < links_.size(); ++i) {
                Link& link = links_[i];
                if (wakePort_ && link.server < 0)
                    connectOnwards(link);
                if (fds.size() > 1 + 2 * i && (fds[1 + 2 * i].revents & (POLLIN | POLLHUP)))
                    fromClient(link);
                if (fds.size() > 2 + 2 * i && (fds[2 + 2 * i].revents & (POLLIN | POLLHUP)))
                    link.serverOpen = relay(link.server, link.client);
            }
        }
    }
    void connectOnwards(Link& link) {
        link.server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(wakePort_));
        if (connect(link.server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            if (!link.pending.isEmpty())
                (void)!write(link.server, link.pending.constData(), size_t(link.pending.size()));
            if (!link.clientOpen)
                shutdown(link.server, SHUT_WR);
        }
        link.pending.clear();
    }
    void fromClient(Link& link) {
        char buffer[65536];
        const ssize_t n = read(link.client, buffer, sizeof buffer);
        if (n <= 0) {
            // The client hung up: so does the server side, as cupsd would
            // see it.
            link.clientOpen = false;
            if (link.server >= 0)
                shutdown(link.server, SHUT_WR);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            received_.append(buffer, n);
        }
        if (link.server >= 0)
            (void)!write(link.server, buffer, size_t(n));
        else
            link.pending.append(buffer, n);
    }
    // False once the server has hung up.
    static bool relay(int from, int to) {
        char buffer[65536];
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n > 0) {
            (void)!write(to, buffer, size_t(n));
            return true;
        }
        shutdown(to, SHUT_WR);
        return false;
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> wakePort_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
    std::vector<Link> links_; // the thread's own
    mutable std::mutex mutex_;
    QByteArray received_;
};

} // namespace vornak::test
