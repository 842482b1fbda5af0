// The login and the server-time request walk from their use case through the caller or login
// source, the web request system and the backend client to the HTTP transport. Each layer is
// wrapped by a counting stand-in, so a layer passed twice (a double send, a retry that should not
// be, a request built twice) or skipped shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/time/uc_update_server_time.h"
#include "backend/transport/base_request.h"
#include "backend/transport/web_request_system.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/r_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/rest_client.h"
#include "tests/backend/transport/forwarding_backend_client.h"

namespace zq {
namespace {

constexpr const char* kBase = "https://backend.test/Client/";

// Answers each POST by its URL with a canned 200 answer, a frame later, as a network would, and
// notes every URL it was asked for.
class ScriptedTransport final : public engine::IHttpTransport {
 public:
  std::map<std::string, std::string> answers;
  std::vector<std::string> sentUrls;

  engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCompletion onDone,
                             engine::HttpProgress) override {
    sentUrls.push_back(request.url);
    auto it = answers.find(request.url);
    engine::HttpResponse response = it == answers.end()
                                        ? engine::HttpResponse::WithStatus(404, "")
                                        : engine::HttpResponse::WithStatus(200, it->second);
    queued_.push_back([onDone = std::move(onDone), response] { onDone(response); });
    return next_++;
  }
  bool Cancel(engine::HttpRequestId) override { return false; }
  void RegisterLocalHost(std::string, engine::LocalHostHandler) override {}
  void UnregisterLocalHost(std::string_view) override {}
  void Defer(std::function<void()> fn) override { queued_.push_back(std::move(fn)); }
  void Pump() override {
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& fn : queued) fn();
  }

 private:
  engine::HttpRequestId next_ = 1;
  std::vector<std::function<void()>> queued_;
};

// Passes every request to the real system and notes what it was given.
class CountingWebRequestSystem final : public IWebRequestSystem {
 public:
  explicit CountingWebRequestSystem(IWebRequestSystem& inner) : inner_(inner) {}

  std::vector<std::string> sent;

  void Send(std::shared_ptr<BaseRequest> request) override {
    sent.push_back(request->ToString());
    inner_.Send(std::move(request));
  }
  void SendAssetBundle(std::shared_ptr<BaseRequest> request) override {
    sent.push_back(request->ToString());
    inner_.SendAssetBundle(std::move(request));
  }
  bool HasConnectionIssue() const override { return inner_.HasConnectionIssue(); }

 private:
  IWebRequestSystem& inner_;
};

std::string Envelope(const std::string& data) {
  return R"({"code":200,"status":"OK","data":)" + data + "}";
}

class LoginWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    transport_.answers[std::string(kBase) + "LoginWithAndroidDeviceID"] =
        Envelope(R"({"PlayFabId":"P1","SessionTicket":"ticket","NewlyCreated":true})");
    transport_.answers[std::string(kBase) + "GetPlayerProfile"] =
        Envelope(R"({"PlayerProfile":{"PlayerId":"P1","DisplayName":"Ana"}})");
    transport_.answers[std::string(kBase) + "ExecuteCloudScript"] = Envelope(
        R"({"FunctionName":"GetServerTime","FunctionResult":{"errorCode":0,"serverTime":1704067200000}})");
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(counting_);
    project->Bind<sdk::backend::IBackendClient>().FromInstance(client_);
    Containers::Reset();
    Containers::SetProject(project);
  }
  void TearDown() override {
    system_.OnAppRestart();
    ObjectPool::Clear();
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
  }

  void ResetCounts() {
    counting_->sent.clear();
    client_->calls.clear();
    transport_.sentUrls.clear();
  }

  // Logs in through the user repository; how often its promise settled.
  int LogIn() {
    int settled = 0;
    ObjectPool::Get<R_UserData>()
        ->LogIn(false, "", "", "")
        .OnSuccess([&] { ++settled; })
        .OnFail([&](const ZqError& error) {
          ++settled;
          ADD_FAILURE() << error;
        });
    engine_.RunFor(1.0);
    return settled;
  }

  // Asks the server's clock through its use case; how often its promise settled.
  int UpdateServerTime() {
    int settled = 0;
    ObjectPool::Get<UC_UpdateServerTime>()
        ->UpdateServerTime()
        .OnSuccess([&](const int64_t& ms) {
          ++settled;
          EXPECT_EQ(ms, 1704067200000);
        })
        .OnFail([&](const ZqError& error) {
          ++settled;
          ADD_FAILURE() << error;
        });
    engine_.RunFor(1.0);
    return settled;
  }

  engine::TestEngine engine_;
  ScriptedTransport transport_;
  std::shared_ptr<sdk::backend::RestClient> rest_ = std::make_shared<sdk::backend::RestClient>(
      sdk::backend::RestClientSettings{"T", "https://backend.test", 30}, transport_);
  std::shared_ptr<testing::ForwardingBackendClient> client_ =
      std::make_shared<testing::ForwardingBackendClient>(rest_);
  WebRequestSystem system_{WebRequestSystemConfig(), transport_};
  std::shared_ptr<CountingWebRequestSystem> counting_ =
      std::make_shared<CountingWebRequestSystem>(system_);
};

TEST_F(LoginWalkTest, EachRequestPassesEveryLayerOnce) {
  struct Case {
    const char* name;
    bool loggedInFirst;
    std::function<int()> run;
    // The backend operations, in the order they went out.
    std::vector<std::string> operations;
  };
  const Case cases[] = {
      {"device login",
       false,
       [this] { return LogIn(); },
       {"LoginWithAndroidDeviceID", "GetPlayerProfile"}},
      {"server time", true, [this] { return UpdateServerTime(); }, {"ExecuteCloudScript"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rest_->ForgetAllCredentials();
    if (c.loggedInFirst) ASSERT_EQ(LogIn(), 1);
    ResetCounts();

    EXPECT_EQ(c.run(), 1);  // the use case settles once

    ASSERT_EQ(counting_->sent.size(), c.operations.size());
    std::map<std::string, int> expectedCalls;
    std::vector<std::string> expectedUrls;
    for (size_t i = 0; i < c.operations.size(); ++i) {
      EXPECT_NE(counting_->sent[i].find("PlayfabAction: " + c.operations[i]), std::string::npos)
          << counting_->sent[i];
      ++expectedCalls[c.operations[i]];
      expectedUrls.push_back(kBase + c.operations[i]);
    }
    EXPECT_EQ(client_->calls, expectedCalls);
    EXPECT_EQ(transport_.sentUrls, expectedUrls);
    EXPECT_EQ(system_.PendingCount(), 0u);
    EXPECT_FALSE(system_.HasConnectionIssue());
  }
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->PlayfabId, "P1");
}

}  // namespace
}  // namespace zq
