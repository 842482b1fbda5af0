// A state-changing request is sent once per attempt: a server that drops a kept-alive
// connection when the next request arrives on it would otherwise see libcurl send that request
// again by itself on a new connection.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/http/curl_transport.h"
#include "platform/engine/http/network_reachability.h"

namespace engine {
namespace {

// On 127.0.0.1: answers the first request of each connection with a kept-alive 200 and closes,
// unanswered, a connection on which a second request arrives. Counts every request it reads.
class DroppingServer {
 public:
  // The zeroed address asks for port 0, so the kernel picks a free port and getsockname reads it
  // back for Url(). The socket is listening before the thread starts, so a client may connect as
  // soon as the constructor returns.
  DroppingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~DroppingServer() {
    // Serve looks at this flag at least after each 20 ms poll. The join comes before the closing
    // loop because Serve hands over its remaining sockets to connections_ as it ends.
    stopping_ = true;
    thread_.join();
    for (int c : connections_) ::close(c);
    ::close(listener_);
  }
  int Requests() const { return requests_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/call"; }

 private:
  struct Connection {
    // Set to -1 once the socket is closed or handed to connections_; such entries are erased at
    // the end of the round.
    int fd;
    std::string pending;
    int served = 0;
  };

  // Takes whole requests (headers and a Content-Length body) off the buffer.
  static bool TakeRequest(std::string& buffer) {
    // The body starts 4 bytes after this position, past the blank line. With end at 60 and a
    // length of 2, the request is whole once 66 bytes are buffered.
    const size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    size_t length = 0;
    const size_t header = buffer.find("Content-Length: ");
    // A match after the blank line belongs to the body and is not a header.
    if (header != std::string::npos && header < end) {
      // 16 is the length of "Content-Length: "; stoul stops at the line ending after the digits.
      length = std::stoul(buffer.substr(header + 16));
    }
    // An incomplete request stays in the buffer until a later read adds the rest.
    if (buffer.size() < end + 4 + length) return false;
    buffer.erase(0, end + 4 + length);
    return true;
  }

  void Serve() {
    std::vector<Connection> open;
    while (!stopping_) {
      // Rebuilt each round with the listener at 0, so fds[i] belongs to open[i - 1].
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (const Connection& c : open) fds.push_back({c.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd >= 0) open.push_back({fd, "", 0});
      }
      // Bounded by fds, not open: a connection accepted just above has no poll result until the
      // next round.
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        Connection& c = open[i - 1];
        char chunk[4096];
        const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, 0);
        if (got <= 0) {
          connections_.push_back(c.fd);
          c.fd = -1;
          continue;
        }
        c.pending.append(chunk, static_cast<size_t>(got));
        // One read may bring part of a request or several of them, so whole ones are taken until
        // none is left.
        while (c.fd >= 0 && TakeRequest(c.pending)) {
          ++requests_;
          if (c.served++ == 0) {
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\n{}";
            ::send(c.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
          } else {
            ::close(c.fd);
            // A socket closed here is not put in connections_, so the destructor does not close
            // the same number twice.
            c.fd = -1;
          }
        }
      }
      // Erasing waits until the loop is over, because the indexes into open must keep matching
      // fds.
      std::erase_if(open, [](const Connection& c) { return c.fd < 0; });
    }
    for (const Connection& c : open) connections_.push_back(c.fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::vector<int> connections_;
};

TEST(CurlResendTest, APostIsSentOnceEvenWhenTheServerDropsAKeptConnection) {
  SetNetworkReachability(NetworkReachability::ViaLocalArea);
  DroppingServer server;
  double now = 0;
  CurlTransport transport([&] { return now; });
  auto send = [&] {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server.Url();
    request.body = R"({"FunctionName":"StartMatch"})";
    request.timeoutSeconds = 5;
    std::optional<HttpResponse> answer;
    transport.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    // The 5 second limit is 300 frames of 1/60 s on this clock, so a request without an answer
    // times out well before the 600 frames are used up.
    for (int frame = 0; frame < 600 && !answer; ++frame) {
      transport.WaitForActivity(20);
      now += 1.0 / 60.0;
      transport.Pump();
    }
    return answer;
  };
  // If attempt 2 went out on the kept connection, the server would count 2 and drop it, and a
  // repeat on a new connection would make 3. Status 200 together with a count equal to the attempt
  // means that each POST was the first and only request on its connection.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    std::optional<HttpResponse> answer = send();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200) << "attempt " << attempt;
    EXPECT_EQ(server.Requests(), attempt) << "each attempt reaches the server once";
  }
}

}  // namespace
}  // namespace engine
