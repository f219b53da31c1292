/*
 * A background thread polls the listening socket and deals with connections one after another. The
 * constructor binds and listens before that thread starts, so a url works at once. The destructor
 * raises the stop flag, joins the thread and then closes the sockets, so the client list needs no
 * lock.
 */
#pragma once
// A tiny web server on 127.0.0.1 for one test: it answers every request with one status, or, when
// silent, accepts connections and never answers. `RefusedPort` names a port where nobody listens.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
  public:
    /// `status` 0: silent.
    explicit LoopbackServer(int status) : status_(status) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        // The address was bound with port 0, which lets the kernel pick a free port; getsockname
        // reads back which one.
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        for (int c : clients_) ::close(c);
        ::close(listener_);
    }

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }

    static int RefusedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);  // bound, never listened on: connections are refused
        return ntohs(addr.sin_port);
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to stop_; a blocking accept with no client
            // would hang the destructor's join.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            // Counted on accepting, before anything is read, so silent mode counts too.
            ++requests_;
            if (status_ == 0) {
                // Closing it would end the client's wait early, so the destructor does that.
                clients_.push_back(c);  // held open, never answered
                continue;
            }
            char buffer[2048];
            (void)::recv(c, buffer, sizeof buffer, 0);
            const std::string body = "ok";
            // Status 404 gives "HTTP/1.1 404 Status" with Content-Length 2. MSG_NOSIGNAL below
            // keeps a client that hung up from ending the test with SIGPIPE.
            const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                      " Status\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int status_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> clients_;
    std::thread thread_;
};
