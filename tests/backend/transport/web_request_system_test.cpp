/*
 * Tests how WebRequestSystem sends, retries and drops requests, tracks the connection issue and
 * feeds its asset-bundle queue. LoopbackRetryTest goes over real sockets to a local server and
 * measures the retry waits. WebRequestSystemTest uses a transport whose answers the test gives by
 * hand, so each outcome can be chosen. In both, results land in the fixture's vectors through the
 * callbacks, and retry waits pass in engine time as frames are stepped.
 */
#include "backend/transport/web_request_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/transport/request_data_builder.h"
#include "backend/transport/send_asset_bundle_request.h"
#include "backend/transport/send_http_request.h"
#include "backend/transport/send_playfab_request.h"
#include "platform/engine/bundles/asset_bundle_writer.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/http/network_reachability.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/rest_client.h"
#include "tests/backend/transport/transport_fakes.h"
#include "tests/platform/engine/http/loopback_server.h"

namespace zq {
namespace {

using testing::ManualTransport;
using testing::RecordingOverlay;

struct ValueRecord {
  int32_t value = 0;
  ZQ_RECORD(ValueRecord, ZQ_FIELD(value))
};

// Forwards to a real transport and notes, in engine time, when each attempt left and ended.
class TimedTransport final : public engine::IHttpTransport {
 public:
  // Holds plain references, so the inner transport and the engine must outlive this object.
  TimedTransport(engine::IHttpTransport& inner, engine::Engine& engine)
      : inner_(inner), engine_(engine) {}

  engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCompletion onDone,
                             engine::HttpProgress onProgress) override {
    // Noted on every attempt, retries included, so the size of sentAt is the number of attempts.
    sentAt.push_back(engine_.ElapsedTime());
    return inner_.Send(
        std::move(request),
        [this, onDone = std::move(onDone)](const engine::HttpResponse& response) {
          // The end is noted before onDone runs, because onDone is where the system learns of the
          // failure and plans the retry. Entry i of endedAt belongs to entry i of sentAt only
          // while attempts run one after another, as they do for a single retried request.
          endedAt.push_back(engine_.ElapsedTime());
          networkErrors.push_back(response.IsNetworkError());
          onDone(response);
        },
        std::move(onProgress));
  }
  bool Cancel(engine::HttpRequestId id) override { return inner_.Cancel(id); }
  void RegisterLocalHost(std::string host, engine::LocalHostHandler handler) override {
    inner_.RegisterLocalHost(std::move(host), std::move(handler));
  }
  void UnregisterLocalHost(std::string_view host) override { inner_.UnregisterLocalHost(host); }
  void Defer(std::function<void()> fn) override { inner_.Defer(std::move(fn)); }
  void Pump() override { inner_.Pump(); }

  std::vector<double> sentAt;
  std::vector<double> endedAt;
  std::vector<bool> networkErrors;

 private:
  engine::IHttpTransport& inner_;
  engine::Engine& engine_;
};

// A loopback server whose /flaky route drops the connection mid-answer for its first
// `failures` requests (a transport failure on the client) and then answers {"value": 7}.
class LoopbackRetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Http().Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
      // Counts first and then compares: with failures_ at 5, hits 1 to 5 are dropped and the sixth
      // gets the value.
      if (++hits_ <= failures_) {
        // Announces a body, then closes the connection before sending it.
        res.set_content_provider(64, "application/json",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        // Without this return the good answer below would be set on the same response.
        return;
      }
      res.set_content(R"({"value": 7})", "application/json");
    });
    ASSERT_TRUE(server_.Start());
    // Answers are delivered when the transport is pumped, so callbacks run inside an engine step.
    engine_.AddEarlyUpdate("http", [this] { timed_.Pump(); });
    system_.SetConnectionIssueOverlay(overlay_);
  }

  // Runs frames, letting the sockets progress between them, until `done` or the time limit.
  bool Drive(const std::function<bool()>& done, double maxSeconds) {
    // The limit is in engine time, not real time, so 60 seconds of retry waits pass far faster
    // than that.
    const double end = engine_.ElapsedTime() + maxSeconds;
    while (!done()) {
      if (engine_.ElapsedTime() > end) return false;
      // The engine's clock is stepped but the sockets are real. Without a short wait here, the
      // frames could use up the time limit before the server had a chance to answer.
      curl_.WaitForActivity(2);
      engine_.Step();
    }
    return true;
  }

  void SendFlaky() {
    auto request = RequestDataBuilder().WithUrl(server_.Url("/flaky")).Build();
    SendHttpRequest<ValueRecord>(
        system_, request, [this](const ValueRecord& r) { successes_.push_back(r.value); },
        [this](const std::string& e) { errors_.push_back(e); });
  }

  // The order of these members matters. curl_ reads the engine's clock, timed_ refers to both, and
  // system_ refers to timed_. As members are destroyed in reverse, the system goes before the
  // transports and the engine it depends on.
  engine::TestEngine engine_;
  engine::CurlTransport curl_{[this] { return engine_.UnscaledElapsedTime(); }};
  TimedTransport timed_{curl_, engine_};
  WebRequestSystem system_{WebRequestSystemConfig(), timed_};
  std::shared_ptr<RecordingOverlay> overlay_ = std::make_shared<RecordingOverlay>();
  engine::testing::LoopbackServer server_;
  // Atomic because the server's route handler raises it on a server thread while the test reads
  // it.
  std::atomic<int> hits_{0};
  int failures_ = 0;
  std::vector<int32_t> successes_;
  std::vector<std::string> errors_;
};

// One request makes six attempts, with waits of 4, 6, 8, 10 and 12 seconds between them. That is
// 40 seconds in total, which fits the 60 second limit. The caller must hear only of the success.
TEST_F(LoopbackRetryTest, FiveTransportFailuresThenSuccessCallOnlySuccessAfterGrowingWaits) {
  failures_ = 5;
  SendFlaky();
  std::vector<bool> issueWhileRetrying;
  ASSERT_TRUE(Drive(
      [&] {
        // Sampled on every check from the end of the first attempt until the success arrives, so
        // the issue must stay raised while a retry is on its way too, not only during the waits.
        if (!timed_.endedAt.empty() && successes_.empty())
          issueWhileRetrying.push_back(system_.HasConnectionIssue());
        return !successes_.empty() || !errors_.empty();
      },
      60.0));

  EXPECT_EQ(successes_, std::vector<int32_t>{7});
  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(timed_.sentAt.size(), 6u);
  ASSERT_EQ(timed_.endedAt.size(), 6u);
  EXPECT_EQ(timed_.networkErrors, (std::vector<bool>{true, true, true, true, true, false}));
  const double expected[] = {4, 6, 8, 10, 12};
  for (size_t i = 0; i < 5; ++i) {
    // Measures from the end of one attempt to the start of the next, so the time the server takes
    // does not count. The 0.025 second tolerance is there because engine time moves in frames and
    // a wait ends on one of them.
    EXPECT_NEAR(timed_.sentAt[i + 1] - timed_.endedAt[i], expected[i], 1.5 / 60.0) << i;
  }
  ASSERT_FALSE(issueWhileRetrying.empty());
  for (bool issue : issueWhileRetrying) EXPECT_TRUE(issue);
  EXPECT_FALSE(system_.HasConnectionIssue());
  // Shown before each retry, hidden once when the request settled.
  EXPECT_EQ(overlay_->calls, (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(overlay_->popUps, 0);
  EXPECT_EQ(system_.PendingCount(), 0u);
}

// With 100 failures no attempt can succeed. The first send and its five retries make six hits.
// After the last one the request is given up: the popup opens, and neither callback is called.
TEST_F(LoopbackRetryTest, SixthTransportFailureDropsTheRequestAndOpensThePopup) {
  failures_ = 100;
  SendFlaky();
  ASSERT_TRUE(Drive([&] { return overlay_->popUps > 0; }, 60.0));
  EXPECT_EQ(hits_.load(), 6);
  EXPECT_EQ(overlay_->popUps, 1);
  EXPECT_TRUE(successes_.empty());
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(system_.PendingCount(), 0u);
  // Nothing is sent again.
  engine_.RunFor(20.0);
  EXPECT_EQ(hits_.load(), 6);
  EXPECT_TRUE(successes_.empty());
  EXPECT_TRUE(errors_.empty());
}

// The same system on a transport the test answers by hand.
class WebRequestSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pumping here only runs deferred work. ManualTransport calls the completion directly from
    // Complete, so the tests can check results on the next line without stepping a frame.
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    system_.SetConnectionIssueOverlay(overlay_);
  }
  void TearDown() override {
    // Reachability is set through a free function and would outlast the test, so the value changed
    // by the bundle-width cases is put back.
    engine::SetNetworkReachability(engine::NetworkReachability::ViaLocalArea);
  }

  void SendGet(const std::string& url) {
    SendHttpRequest<ValueRecord>(
        system_, RequestDataBuilder().WithUrl(url).Build(),
        [this](const ValueRecord& r) { successes_.push_back(r.value); },
        [this](const std::string& e) { errors_.push_back(e); });
  }
  // The archive served for bundle i.
  static std::string BundleBytes(int i) {
    // The content is the bundle's number, so the bundles differ. SendBundles computes the expected
    // hash from these same bytes, and a test that answers with them therefore matches the request.
    return engine::AssetBundleWriter::Pack({{"B.json", std::to_string(i)}}).value();
  }
  void SendBundles(int count) {
    for (int i = 0; i < count; ++i) {
      SendAssetBundleRequest(
          system_,
          AssetBundleRequestData("https://cdn/b" + std::to_string(i),
                                 engine::Hash128::Compute(BundleBytes(i)), "b" + std::to_string(i)),
          [this](const std::shared_ptr<const LoadedBundle>&) { ++bundlesLoaded_; },
          [this](const ZqError&) { ++bundleErrors_; });
    }
  }
  // When no request has this URL, Oldest gives 0 and Complete does nothing, so a mistyped URL
  // shows up only in the checks that follow.
  void FailOnceByNetwork(const std::string& url) {
    transport_.Complete(transport_.Oldest(url), engine::HttpResponse::NetworkFailure("refused"));
  }

  engine::TestEngine engine_;
  ManualTransport transport_;
  WebRequestSystem system_{WebRequestSystemConfig(), transport_};
  std::shared_ptr<RecordingOverlay> overlay_ = std::make_shared<RecordingOverlay>();
  std::vector<int32_t> successes_;
  std::vector<std::string> errors_;
  int bundlesLoaded_ = 0;
  int bundleErrors_ = 0;
};

// An HTTP error status, unreadable text or a wrong field type ends the request with an error at
// once. Only a transport failure is retried, and the caller is told nothing meanwhile.
TEST_F(WebRequestSystemTest, AnswersEndAsSuccessErrorOrRetry) {
  struct Case {
    const char* name;
    engine::HttpResponse response;
    bool success;
    bool error;
    bool retried;
  };
  const Case cases[] = {
      {"ok", engine::HttpResponse::WithStatus(200, R"({"value":3})"), true, false, false},
      {"http 500", engine::HttpResponse::WithStatus(500, "boom"), false, true, false},
      {"http 404", engine::HttpResponse::WithStatus(404, ""), false, true, false},
      {"not json", engine::HttpResponse::WithStatus(200, "<html>"), false, true, false},
      {"wrong type", engine::HttpResponse::WithStatus(200, R"({"value":"x"})"), false, true, false},
      {"transport", engine::HttpResponse::NetworkFailure("timed out"), false, false, true},
  };
  for (const Case& c : cases) {
    successes_.clear();
    errors_.clear();
    // Drops whatever the case before left behind, so the issue flag and the oldest request belong
    // to this case.
    system_.OnAppRestart();
    const int sendsBefore = transport_.SendCount();
    SendGet("https://h/x");
    transport_.Complete(transport_.Oldest(), c.response);
    EXPECT_EQ(!successes_.empty(), c.success) << c.name;
    EXPECT_EQ(!errors_.empty(), c.error) << c.name;
    EXPECT_EQ(system_.HasConnectionIssue(), c.retried) << c.name;
    // The first retry is due after 4 seconds, so 4.1 is just enough for one. The retried case then
    // counts two sends and the others one.
    engine_.RunFor(4.1);
    EXPECT_EQ(transport_.SendCount() - sendsBefore, c.retried ? 2 : 1) << c.name;
  }
  // The last case leaves its second attempt in flight, with callbacks that point into this
  // fixture.
  system_.OnAppRestart();
}

// A 503 answer reaches the caller as one error, with the body after a colon and a space, so the
// server's own message is not lost.
TEST_F(WebRequestSystemTest, HttpErrorTextJoinsTheErrorAndTheBody) {
  SendGet("https://h/x");
  transport_.Complete(transport_.Oldest(), engine::HttpResponse::WithStatus(503, "later"));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(": later"), std::string::npos) << errors_[0];
}

struct PutBody : RecordRequestBody<PutBody> {
  int32_t n = 4;
  ZQ_RECORD(PutBody, ZQ_FIELD(n))
};

// Headers must go out in the order they were added, B before A, not sorted. Both callbacks are
// left empty, as the answer does not matter here.
TEST_F(WebRequestSystemTest, RequestsCarryMethodHeadersAndBody) {
  SendHttpRequest<ValueRecord>(system_,
                               RequestDataBuilder()
                                   .WithMethodType(RequestData::MethodTypes::Put)
                                   .WithUrl("https://h/p")
                                   .WithHeader("B", "2")
                                   .WithHeader("A", "1")
                                   .WithBody(std::make_shared<PutBody>())
                                   .Build(),
                               {}, {});
  // This refers to the entry inside the transport's map, so it is valid only until the request is
  // completed or cancelled. The restart that cancels it therefore comes last.
  const engine::HttpRequest& sent = transport_.RequestOf(transport_.Oldest());
  EXPECT_EQ(sent.method, engine::HttpMethod::Put);
  EXPECT_EQ(sent.body, R"({"n":4})");
  EXPECT_EQ(sent.headers, (engine::HttpHeaders{{"B", "2"}, {"A", "1"}}));
  EXPECT_GT(sent.timeoutSeconds, 0.0);
  system_.OnAppRestart();
}

// The error names the numeric value of the method, 7. The request fails before it reaches the
// transport, so nothing is sent, no issue is raised and nothing stays pending.
TEST_F(WebRequestSystemTest, AMethodTheRequestCannotSendFailsOnceWithoutARetry) {
  SendHttpRequest<ValueRecord>(
      system_,
      RequestDataBuilder()
          .WithMethodType(static_cast<RequestData::MethodTypes>(7))
          .WithUrl("https://h/m")
          .Build(),
      [this](const ValueRecord& r) { successes_.push_back(r.value); },
      [this](const std::string& e) { errors_.push_back(e); });
  // Longer than the first retry wait of 4 seconds, so a retry scheduled by mistake would show.
  engine_.RunFor(5.0);
  EXPECT_EQ(errors_, std::vector<std::string>{"_requestData.MethodType 7"});
  EXPECT_TRUE(successes_.empty());
  EXPECT_EQ(transport_.SendCount(), 0);
  EXPECT_FALSE(system_.HasConnectionIssue());
  EXPECT_EQ(system_.PendingCount(), 0u);

  // A request no system sent has nowhere to go: it sends nothing and calls nobody.
  auto loose = std::make_shared<HttpRequest<ValueRecord>>(
      RequestDataBuilder().WithUrl("https://h/loose").Build(),
      [this](const ValueRecord& r) { successes_.push_back(r.value); },
      [this](const std::string& e) { errors_.push_back(e); });
  loose->Send();
  engine_.RunFor(1.0);
  EXPECT_EQ(transport_.SendCount(), 0);
  EXPECT_EQ(errors_.size(), 1u);
}

// Of six bundles, four start at once on a local network without an issue, and two in the other
// cases. That leaves two or four queued. When one settles, one takes its place, so the number
// running stays the same and the queue shrinks to one or three.
TEST_F(WebRequestSystemTest, BundleQueueWidthFollowsReachabilityAndConnectionIssue) {
  struct Case {
    const char* name;
    engine::NetworkReachability reachability;
    bool connectionIssue;
    size_t startedAtOnce;
  };
  const Case cases[] = {
      {"wifi", engine::NetworkReachability::ViaLocalArea, false, 4},
      {"carrier", engine::NetworkReachability::ViaCarrier, false, 2},
      {"none", engine::NetworkReachability::NotReachable, false, 2},
      {"wifi with issue", engine::NetworkReachability::ViaLocalArea, true, 2},
  };
  for (const Case& c : cases) {
    // Clears the bundles and the issue of the previous case. They use the same URLs, and Oldest
    // would otherwise find an old request first.
    system_.OnAppRestart();
    engine::SetNetworkReachability(c.reachability);
    if (c.connectionIssue) {
      SendGet("https://h/issue");
      FailOnceByNetwork("https://h/issue");
      // The failed request is still waiting for its retry, and this keeps the queue narrow while
      // the bundles are sent.
      ASSERT_TRUE(system_.HasConnectionIssue()) << c.name;
    }
    bundlesLoaded_ = 0;
    SendBundles(6);
    EXPECT_EQ(system_.PendingAssetBundleCount(), c.startedAtOnce) << c.name;
    EXPECT_EQ(system_.QueuedAssetBundleCount(), 6 - c.startedAtOnce) << c.name;
    // One settles: exactly one more starts.
    transport_.Complete(transport_.Oldest("https://cdn/b0"),
                        engine::HttpResponse::WithStatus(200, BundleBytes(0)));
    EXPECT_EQ(bundlesLoaded_, 1) << c.name;
    EXPECT_EQ(system_.PendingAssetBundleCount(), c.startedAtOnce) << c.name;
    EXPECT_EQ(system_.QueuedAssetBundleCount(), 5 - c.startedAtOnce) << c.name;
  }
  system_.OnAppRestart();
}

// The flag belongs to the system, not to one request: an answer to another URL clears it, although
// the first request has not been answered yet.
TEST_F(WebRequestSystemTest, SettlingAnyRequestClearsTheIssueAndWidensTheQueueAgain) {
  SendGet("https://h/issue");
  FailOnceByNetwork("https://h/issue");
  ASSERT_TRUE(system_.HasConnectionIssue());
  SendBundles(6);
  EXPECT_EQ(system_.PendingAssetBundleCount(), 2u);
  SendGet("https://h/other");
  transport_.Complete(transport_.Oldest("https://h/other"),
                      engine::HttpResponse::WithStatus(200, R"({"value":1})"));
  EXPECT_FALSE(system_.HasConnectionIssue());
  // The wifi case above starts four bundles under this limit of 3, so a bundle may still start
  // when the pending count equals the limit. Clearing the issue does not start any by itself.
  EXPECT_EQ(system_.AssetBundleLimit(), 3);
  // The next bundle that settles starts one more, now against the wide limit.
  transport_.Complete(transport_.Oldest("https://cdn/b0"),
                      engine::HttpResponse::WithStatus(200, BundleBytes(0)));
  // Two were running and one settled, which leaves one, and the single bundle started in its place
  // makes two again. The wider limit does not fill up in one go.
  EXPECT_EQ(system_.PendingAssetBundleCount(), 2u);
  transport_.Complete(transport_.Oldest("https://cdn/b1"),
                      engine::HttpResponse::WithStatus(404, ""));
  EXPECT_EQ(bundleErrors_, 1);
  system_.OnAppRestart();
}

// Error codes are answered by hand through a stand-alone action. The three in the loop go straight
// to the caller, and a service-unavailable code is held back and retried.
TEST_F(WebRequestSystemTest, OnlyTheServiceUnavailableSdkErrorIsRetried) {
  struct Call {
    sdk::backend::ResultCallback<sdk::backend::EmptyResult> onSuccess;
    sdk::backend::ErrorCallback onError;
  };
  std::vector<Call> calls;
  PlayfabRequestData<sdk::backend::UpdateUserTitleDisplayNameRequest, sdk::backend::EmptyResult>
      data;
  data.ActionName = "Test";
  // Keeps the callbacks without calling them, so each attempt adds one entry to calls and the test
  // decides when and how it ends.
  data.PlayfabAction = [&](const sdk::backend::UpdateUserTitleDisplayNameRequest&,
                           sdk::backend::ResultCallback<sdk::backend::EmptyResult> onSuccess,
                           sdk::backend::ErrorCallback onError) {
    calls.push_back({std::move(onSuccess), std::move(onError)});
  };
  std::vector<int32_t> errorCodes;
  int done = 0;
  auto send = [&] {
    SendPlayfabRequest(
        system_, data, [&](const sdk::backend::EmptyResult&) { ++done; },
        [&](const PlayFabError& e) { errorCodes.push_back(e.ErrorCode); });
  };

  for (int32_t code : {sdk::backend::ErrorCodes::ConnectionError,
                       sdk::backend::ErrorCodes::InternalServerError, 1001}) {
    calls.clear();
    send();
    ASSERT_EQ(calls.size(), 1u);
    calls[0].onError(PlayFabError::Make(code, "E", "m"));
    EXPECT_EQ(errorCodes.back(), code);
    EXPECT_FALSE(system_.HasConnectionIssue());
  }

  // Emptied because the loop left its codes here, and the next check relies on no new error having
  // arrived.
  calls.clear();
  errorCodes.clear();
  send();
  calls[0].onError(PlayFabError::Make(kServiceUnavailableErrorCode, "ServiceUnavailable", "m"));
  EXPECT_TRUE(errorCodes.empty());
  EXPECT_TRUE(system_.HasConnectionIssue());
  engine_.RunFor(4.1);
  // The retry ran the action again and received its own pair of callbacks, so the two attempts can
  // be answered separately.
  ASSERT_EQ(calls.size(), 2u);
  // A late answer of the first attempt is ignored; the second one settles.
  calls[0].onSuccess({});
  EXPECT_EQ(done, 0);
  calls[1].onSuccess({});
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(system_.HasConnectionIssue());
}

// A backend call whose HTTP request gets no answer (refused, dropped, timed out) is a network
// failure like any other: retried behind the overlay, never handed to the caller as an error.
TEST_F(WebRequestSystemTest, BackendCallWithoutAnswerIsRetriedThenSucceeds) {
  // The client sends on the same manual transport as the fixture, so the test can fail the HTTP
  // request underneath the backend call.
  auto client = std::make_shared<sdk::backend::RestClient>(
      sdk::backend::RestClientSettings{"T", "https://backend.test", 30}, transport_);
  sdk::backend::LoginWithCustomIDRequest request;
  request.CustomId = "c-1";
  std::vector<std::string> logins;
  std::vector<int32_t> errorCodes;
  SendPlayfabRequest(
      system_,
      MakePlayfabRequestData<sdk::backend::LoginResult>(
          client, &sdk::backend::IBackendClient::LoginWithCustomID, request, "LoginWithCustomID"),
      std::function<void(const sdk::backend::LoginResult&)>(
          [&](const sdk::backend::LoginResult& r) { logins.push_back(r.PlayFabId); }),
      std::function<void(const PlayFabError&)>(
          [&](const PlayFabError& e) { errorCodes.push_back(e.ErrorCode); }));
  ASSERT_EQ(transport_.InFlightCount(), 1u);
  transport_.Complete(transport_.Oldest(),
                      engine::HttpResponse::NetworkFailure("Connection refused"));
  EXPECT_TRUE(errorCodes.empty());
  EXPECT_TRUE(system_.HasConnectionIssue());

  engine_.RunFor(4.1);
  // The retry repeats the whole backend call, which makes the client send a second HTTP request.
  ASSERT_EQ(transport_.SendCount(), 2);
  transport_.Complete(
      transport_.Oldest(),
      engine::HttpResponse::WithStatus(
          200, R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"t"}})"));
  EXPECT_EQ(logins, std::vector<std::string>{"P1"});
  EXPECT_TRUE(errorCodes.empty());
  EXPECT_FALSE(system_.HasConnectionIssue());
}

// Sets up one request waiting for a retry, one in flight and six bundles, some of them queued, so
// a single restart has to clear every kind of pending work. No callback may run for any of it.
TEST_F(WebRequestSystemTest, RestartDropsPendingRetriesAndQueueAndIdsKeepGrowing) {
  SendGet("https://h/a");
  FailOnceByNetwork("https://h/a");  // a retry is scheduled
  SendGet("https://h/b");            // in flight
  SendBundles(6);
  // Reading the id does not use it up: one send after the restart moves it on by exactly 1. Since
  // it is not reset, a new request cannot share an id with one from before the restart.
  const uint32_t idBefore = system_.NextId();
  const int sendsBefore = transport_.SendCount();

  system_.OnAppRestart();
  EXPECT_FALSE(system_.HasConnectionIssue());
  EXPECT_EQ(system_.PendingCount(), 0u);
  EXPECT_EQ(system_.QueuedAssetBundleCount(), 0u);
  EXPECT_EQ(transport_.InFlightCount(), 0u);  // in-flight attempts were cancelled
  // Passes the 4 second mark at which the retry would have been sent.
  engine_.RunFor(5.0);
  EXPECT_EQ(transport_.SendCount(), sendsBefore);  // the scheduled retry never ran
  EXPECT_TRUE(successes_.empty());
  EXPECT_TRUE(errors_.empty());

  SendGet("https://h/c");
  EXPECT_EQ(system_.NextId(), idBefore + 1);
  system_.OnAppRestart();
}

// The inner block ends the system's life while the transport lives on in the fixture. If the
// attempt was cancelled on the way, Oldest gives 0 and Complete does nothing; if it was not, the
// answer reaches a completion whose system is gone. Either way the caller's callback must stay
// silent.
TEST_F(WebRequestSystemTest, LateAnswersAfterTheSystemIsGoneAreIgnored) {
  engine::HttpCompletion late;
  {
    WebRequestSystem shortLived(WebRequestSystemConfig(), transport_);
    SendHttpRequest<ValueRecord>(shortLived, RequestDataBuilder().WithUrl("https://h/late").Build(),
                                 [this](const ValueRecord& r) { successes_.push_back(r.value); },
                                 {});
  }
  transport_.Complete(transport_.Oldest("https://h/late"),
                      engine::HttpResponse::WithStatus(200, R"({"value":1})"));
  EXPECT_TRUE(successes_.empty());
}

}  // namespace
}  // namespace zq
