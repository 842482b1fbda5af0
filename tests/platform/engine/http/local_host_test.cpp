/*
 * Exercises requests that CurlTransport answers inside the process, through a handler registered
 * for a host name. Send only queues; Pump runs the handler and then the completion callback, so a
 * test sends, pumps and then looks at the result and at seen_, the requests that reached the
 * handler. Reachability is set outside the transport, so the fixture puts it back around each
 * test. The last test runs in a process of its own to see which libraries were loaded.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/http/curl_transport.h"
#include "platform/engine/http/network_reachability.h"

namespace engine {
namespace {

class LocalHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetworkReachability(NetworkReachability::ViaLocalArea);
    // Registered in mixed case while the URLs below use lower case, so these tests also need host
    // names to match regardless of case.
    transport_.RegisterLocalHost("Content.Local", [this](const HttpRequest& request) {
      seen_.push_back(request);
      if (request.url.ends_with("/missing")) return HttpResponse::WithStatus(404, "no");
      return HttpResponse::WithStatus(200, "served:" + request.body, {{"X-Local", "yes"}});
    });
  }
  // The setting outlives the fixture: left at NotReachable by one test, it would fail requests of
  // whatever runs next.
  void TearDown() override { SetNetworkReachability(NetworkReachability::ViaLocalArea); }

  // The transport reads its clock here. Nothing advances it, so time plays no part in these
  // results.
  double now_ = 0;
  CurlTransport transport_{[this] { return now_; }};
  std::vector<HttpRequest> seen_;
};

TEST_F(LocalHostTest, AnsweredInProcessAtTheNextPump) {
  HttpRequest request;
  request.method = HttpMethod::Put;
  // Scheme, port 8443, path and query take no part in choosing the handler; content.local alone
  // does.
  request.url = "https://content.local:8443/bundles/a?x=1";
  request.headers = {{"A", "1"}, {"B", "2"}};
  request.body = "payload";
  std::optional<HttpResponse> result;
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(seen_.empty());

  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->Text(), "served:payload");
  EXPECT_EQ(*result->FindHeader("x-local"), "yes");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].method, HttpMethod::Put);
  EXPECT_EQ(seen_[0].headers, request.headers);
}

TEST_F(LocalHostTest, HandlerStatusIsAnHttpErrorAndUnregisteredHostFails) {
  HttpRequest request;
  request.url = "http://content.local/missing";
  std::optional<HttpResponse> result;
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->IsHttpError());
  EXPECT_FALSE(result->IsNetworkError());

  result.reset();
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  // Unregistered between Send and Pump: a queued request does not hold on to the handler that was
  // there when it was sent.
  transport_.UnregisterLocalHost("content.local");
  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->IsNetworkError());
}

TEST_F(LocalHostTest, RequestSentFromACallbackWaitsForTheFollowingPump) {
  HttpRequest request;
  request.url = "http://content.local/a";
  int answered = 0;
  transport_.Send(request, [&](const HttpResponse&) {
    ++answered;
    // Queued while the first Pump is delivering, so it must wait. Otherwise a callback that always
    // sends again would keep Pump from returning.
    transport_.Send(request, [&](const HttpResponse&) { ++answered; });
  });
  transport_.Pump();
  EXPECT_EQ(answered, 1);
  transport_.Pump();
  EXPECT_EQ(answered, 2);
}

TEST_F(LocalHostTest, CallbackCanCancelALaterCompletionOfTheSamePump) {
  HttpRequest request;
  request.url = "http://content.local/a";
  bool secondRan = false;
  // Captured by reference because the id exists only after the second Send, while the first
  // callback reads it later, during Pump.
  HttpRequestId second = 0;
  transport_.Send(request, [&](const HttpResponse&) { EXPECT_TRUE(transport_.Cancel(second)); });
  second = transport_.Send(request, [&](const HttpResponse&) { secondRan = true; });
  transport_.Pump();
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(transport_.PendingCount(), 0u);
}

TEST_F(LocalHostTest, NotReachableFailsInProcessHostsToo) {
  SetNetworkReachability(NetworkReachability::NotReachable);
  HttpRequest request;
  request.url = "http://content.local/a";
  std::optional<HttpResponse> result;
  transport_.Send(request, [&](const HttpResponse& r) { result = r; });
  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->IsNetworkError());
  // The handler was not even called, so reachability is decided before the request gets to it.
  EXPECT_TRUE(seen_.empty());
}

TEST_F(LocalHostTest, DeferRunsAtTheNextPumpInOrder) {
  std::vector<int> order;
  transport_.Defer([&] {
    order.push_back(1);
    // Queued while 1 is running, it still waits a pump, though 2 has yet to run in this one.
    transport_.Defer([&] { order.push_back(3); });
  });
  transport_.Defer([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  transport_.Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  transport_.Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A program whose requests all go to in-process hosts never loads libcurl (nor what it pulls
// in). Checked in a fresh process, since another test of this program may have loaded it.
TEST(LocalHostDeathTest, InProcessRequestsNeverLoadLibcurl) {
  // This style starts the test program afresh for the child instead of only forking, so libraries
  // loaded by earlier tests are not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // RTLD_NOLOAD gives a handle only for a library that is already loaded, so the probe itself
  // loads nothing. Exit code 0 needs both the answer and the absence of the library.
  EXPECT_EXIT(
      {
        SetNetworkReachability(NetworkReachability::ViaLocalArea);
        double now = 0;
        CurlTransport transport([&now] { return now; });
        transport.RegisterLocalHost("content.local", [](const HttpRequest&) {
          return HttpResponse::WithStatus(200, "ok");
        });
        bool answered = false;
        HttpRequest request;
        request.url = "https://content.local/a";
        transport.Send(request, [&](const HttpResponse& r) { answered = r.status == 200; });
        transport.Pump();
        const bool loaded = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr ||
                            dlopen("libcurl-gnutls.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
        std::exit(answered && !loaded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
