/*
 * Runs CurlTransport against a loopback server and checks what is sent, how answers and failures
 * are reported, and when completions run. A test sends a request and then runs frames, each of
 * which waits for the sockets, advances a fake clock and pumps; completions arrive from Pump and
 * not from Send. Time-outs follow the fake clock, so a limit of many seconds can be tested without
 * waiting for it. Network reachability is a process-wide setting, which the fixture sets before
 * and restores after each test.
 */
#include "platform/engine/http/curl_transport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/http/network_reachability.h"
#include "tests/platform/engine/http/loopback_server.h"

namespace engine {
namespace {

using testing::LoopbackServer;

using testing::kFrame;

class CurlTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetworkReachability(NetworkReachability::ViaLocalArea);
    auto& http = server_.Http();
    http.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      std::string order;
      size_t count = req.get_header_value_count("X-Order");
      // Joins repeated X-Order values in the order received, so the test can read the sending
      // order from one answer header.
      for (size_t i = 0; i < count; ++i) order += req.get_header_value("X-Order", i) + ";";
      res.set_header("X-Seen-Order", order);
      res.set_header("X-Seen-Accept", req.get_header_value("Accept"));
      res.set_content("hello", "text/plain");
    });
    // Returns the body untouched and reports the method and content type it saw in headers of its
    // own.
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.set_header("X-Method", req.method);
      res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
      res.set_content(req.body, "application/octet-stream");
    };
    http.Post("/echo", echo);
    http.Put("/echo", echo);
    http.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{\"broken\":true}", "application/json");
    });
    http.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before blocking, so a test can tell that its request has reached the handler.
      ++hangs_;
      server_.HoldUntilReleased();
      res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server_.Start());
  }

  // Runs even when an ASSERT has ended a test early, so a test that makes the network unreachable
  // does not affect the next.
  void TearDown() override { SetNetworkReachability(NetworkReachability::ViaLocalArea); }

  // One frame: wait briefly for the sockets, advance the fake clock, pump.
  void Frame() {
    transport_.WaitForActivity(20);
    now_ += kFrame;
    transport_.Pump();
  }

  // Runs frames until pred holds; false when maxFrames pass first.
  template <class Pred>
  bool RunUntil(Pred pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      // Checked before each frame, so a condition that already holds costs no frame and leaves the
      // clock alone.
      if (pred()) return true;
      Frame();
    }
    // The last frame may have made it true.
    return pred();
  }

  HttpResponse SendAndWait(HttpRequest request) {
    std::optional<HttpResponse> result;
    transport_.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    return result.value_or(HttpResponse::NetworkFailure("never answered"));
  }

  LoopbackServer server_;
  // Atomic because the handlers run outside the test's thread: one blocks in /hang while the test
  // goes on pumping.
  std::atomic<int> hits_{0};
  std::atomic<int> hangs_{0};
  double now_ = 0;
  CurlTransport transport_{[this] { return now_; }};
};

TEST_F(CurlTransportTest, GetSendsHeadersInOrderAndReturnsTextHeadersAndBytes) {
  HttpRequest request;
  request.url = server_.Url("/text");
  // Another header sits between the repeated ones, so merging or reordering them would change the
  // "first;second;third;" expected below.
  request.headers = {
      {"X-Order", "first"}, {"Accept", "text/plain"}, {"X-Order", "second"}, {"X-Order", "third"}};
  HttpResponse response = SendAndWait(request);

  EXPECT_TRUE(response.Succeeded());
  EXPECT_FALSE(response.IsNetworkError());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.Text(), "hello");
  ASSERT_EQ(response.Bytes().size(), 5u);
  EXPECT_EQ(response.Bytes()[0], 'h');
  // Stops the test before the pointer is used. The name is set as X-Seen-Order and looked up in
  // lower case, so the lookup has to ignore case.
  ASSERT_NE(response.FindHeader("x-seen-order"), nullptr);
  EXPECT_EQ(*response.FindHeader("x-seen-order"), "first;second;third;");
  EXPECT_EQ(*response.FindHeader("X-Seen-Accept"), "text/plain");
  EXPECT_EQ(*response.FindHeader("Content-Type"), "text/plain");
}

TEST_F(CurlTransportTest, PostAndPutSendTheRawBody) {
  // The length is given because the text contains a zero byte, where a plain literal would end
  // after "a". With that and the 0xff, a body handled as text would not come back the same.
  const std::string binary("a\0b\xff{}", 6);
  struct Case {
    HttpMethod method;
    const char* name;
    std::optional<std::string> contentType;
    std::string expectedContentType;
  };
  // libcurl by default labels a POST body as application/x-www-form-urlencoded. The last case
  // expects the server to see no type at all.
  const Case cases[] = {
      {HttpMethod::Post, "POST", "application/json", "application/json"},
      {HttpMethod::Put, "PUT", "application/octet-stream", "application/octet-stream"},
      // Without a content type the body goes out as it is, not as a form.
      {HttpMethod::Post, "POST", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request;
    request.method = c.method;
    request.url = server_.Url("/echo");
    if (c.contentType) request.headers.emplace_back("Content-Type", *c.contentType);
    request.body = binary;
    HttpResponse response = SendAndWait(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, binary);
    EXPECT_EQ(*response.FindHeader("X-Method"), c.name);
    EXPECT_EQ(*response.FindHeader("X-Content-Type"), c.expectedContentType);
  }
}

TEST_F(CurlTransportTest, HttpErrorStatusIsNotANetworkError) {
  HttpRequest request;
  request.url = server_.Url("/fail");
  HttpResponse response = SendAndWait(request);
  // The server did answer, so a 500 is an HTTP error that keeps its status and body. Network
  // errors have status 0.
  EXPECT_FALSE(response.IsNetworkError());
  EXPECT_TRUE(response.IsHttpError());
  EXPECT_FALSE(response.Succeeded());
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.Text(), "{\"broken\":true}");
  EXPECT_EQ(response.error, "HTTP/1.1 500 Internal Server Error");
}

TEST_F(CurlTransportTest, TimeOutOnTheEngineClockIsANetworkError) {
  HttpRequest request;
  request.url = server_.Url("/hang");
  request.timeoutSeconds = 0.5;
  std::optional<HttpResponse> result;
  double sentAt = now_;
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, 120));
  EXPECT_GE(now_ - sentAt, 0.5);
  // The limit is only noticed in Pump, so the failure may come up to two frames late but not
  // early.
  EXPECT_LT(now_ - sentAt, 0.5 + 2 * kFrame);
  EXPECT_TRUE(result->IsNetworkError());
  EXPECT_FALSE(result->IsHttpError());
  EXPECT_EQ(result->status, 0);
  EXPECT_EQ(result->error, "Request timed out after 0.5 s");
  // A request that timed out must no longer count as pending.
  EXPECT_EQ(transport_.PendingCount(), 0u);
}

TEST_F(CurlTransportTest, RequestWithoutTimeOutGetsTheDefault) {
  HttpRequest request;
  request.url = server_.Url("/hang");
  // Zero means that no limit was given, not that the request fails at once.
  request.timeoutSeconds = 0;
  std::optional<HttpResponse> result;
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  // The clock jumps to 29 s and the frame adds a little, still under the default of 30. One more
  // second and another frame take it past 30, and the request fails.
  now_ += HttpRequest::kDefaultTimeoutSeconds - 1;
  Frame();
  EXPECT_FALSE(result.has_value());
  now_ += 1;
  Frame();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->error, "Request timed out after 30 s");
}

TEST_F(CurlTransportTest, RefusedConnectionIsANetworkError) {
  // Taken while the server is up; once it stops, nothing listens on that port.
  std::string url = server_.Url("/text");
  server_.Stop();
  HttpRequest request;
  request.url = url;
  HttpResponse response = SendAndWait(request);
  EXPECT_TRUE(response.IsNetworkError());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlTransportTest, CompletionNeverRunsInsideSendAndCancelDropsIt) {
  bool first = false;
  bool second = false;
  HttpRequest request;
  request.url = server_.Url("/text");
  transport_.Send(request, [&](const HttpResponse&) { first = true; });
  HttpRequestId dropped = transport_.Send(request, [&](const HttpResponse&) { second = true; });
  // Still false right after Send: the completion has to wait for a Pump, so callers can finish
  // their own work first.
  EXPECT_FALSE(first);
  EXPECT_TRUE(transport_.Cancel(dropped));
  // The first Cancel removed the request, so its id is no longer known.
  EXPECT_FALSE(transport_.Cancel(dropped));
  ASSERT_TRUE(RunUntil([&] { return first; }));
  // Extra frames in which a completion that was not really dropped would show up.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(second);
}

TEST_F(CurlTransportTest, DestroyedWithRequestsInFlightNeverCallsBackAndReleasesThem) {
  // Each callback holds a copy, so a use count back at 1 proves that the transport destroyed them
  // all.
  auto token = std::make_shared<int>(0);
  bool called = false;
  {
    double now = 0;
    // A local transport, so that it is destroyed at the end of this block while the fixture's
    // server is still running.
    CurlTransport transport([&] { return now; });
    transport.RegisterLocalHost(
        "local.test", [](const HttpRequest&) { return HttpResponse::WithStatus(200, "x"); });
    HttpRequest hang;
    hang.url = server_.Url("/hang");
    transport.Send(hang, [&called, token](const HttpResponse&) { called = true; });
    // Pumps until the handler has the request, so it is truly in flight. The clock is not
    // advanced, which rules out a time-out.
    for (int i = 0; i < 600 && hangs_ == 0; ++i) {
      transport.WaitForActivity(20);
      transport.Pump();
    }
    ASSERT_EQ(hangs_.load(), 1);
    HttpRequest local;
    local.url = "http://local.test/a";
    transport.Send(local, [&called, token](const HttpResponse&) { called = true; });
    transport.Defer([&called, token] { called = true; });
    // The request to the server and the local one; the deferred call is not counted as a request.
    EXPECT_EQ(transport.PendingCount(), 2u);
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(CurlTransportTest, NotReachableFailsAtTheNextPumpWithoutTouchingTheNetwork) {
  SetNetworkReachability(NetworkReachability::NotReachable);
  HttpRequest request;
  request.url = server_.Url("/text");
  std::optional<HttpResponse> result;
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  // Even a failure known at once is reported from Pump and not from inside Send.
  EXPECT_FALSE(result.has_value());
  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->IsNetworkError());
  EXPECT_EQ(result->error, "Network not reachable");
  EXPECT_EQ(hits_.load(), 0);

  SetNetworkReachability(NetworkReachability::ViaCarrier);
  EXPECT_TRUE(SendAndWait(request).Succeeded());
  // One hit in total, from the second request, so the failed one never reached the server.
  EXPECT_EQ(hits_.load(), 1);
}

TEST(NetworkReachabilityTest, IsASettingWithNames) {
  struct Case {
    NetworkReachability value;
    const char* name;
  };
  for (const Case& c : {Case{NetworkReachability::NotReachable, "NotReachable"},
                        Case{NetworkReachability::ViaCarrier, "ViaCarrier"},
                        Case{NetworkReachability::ViaLocalArea, "ViaLocalArea"}}) {
    SetNetworkReachability(c.value);
    EXPECT_EQ(GetNetworkReachability(), c.value);
    EXPECT_EQ(NetworkReachabilityName(c.value), c.name);
  }
  // This test has no fixture to restore the setting for the tests after it.
  SetNetworkReachability(NetworkReachability::ViaLocalArea);
}

}  // namespace
}  // namespace engine
