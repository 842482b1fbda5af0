// A real HTTP server on 127.0.0.1 and an ephemeral port for transport tests. It serves on its
// own thread, and stops when the fixture goes or, at the latest, after kLifetime, so a test
// that hangs cannot keep it alive. Handlers that hold a request open wait on Released() for at
// most kHoldLimit.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

// The fake clock's step in the transport tests: one frame at 60 frames a second.
inline constexpr double kFrame = 1.0 / 60.0;

class LoopbackServer {
 public:
  static constexpr std::chrono::seconds kLifetime{30};
  static constexpr std::chrono::seconds kHoldLimit{10};

  httplib::Server& Http() { return server_; }

  // Binds and starts serving; the handlers must be registered before.
  bool Start() {
    server_.set_keep_alive_timeout(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      cv_.wait_for(lock, kLifetime, [this] { return stopping_; });
      server_.stop();
    });
    while (!server_.is_running()) std::this_thread::yield();
    return true;
  }

  ~LoopbackServer() { Stop(); }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      released_ = true;
    }
    cv_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
    if (watchdog_.joinable()) watchdog_.join();
  }

  // For handlers that keep a request unanswered until the test ends.
  void HoldUntilReleased() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, kHoldLimit, [this] { return released_; });
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stopping_ = false;
  bool released_ = false;
};

}  // namespace engine::testing
