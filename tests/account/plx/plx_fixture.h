// A consent-platform fixture: the fake-clock engine on a real HTTP transport, the embedded backend
// (whose token function names the platform), the web request system, a project container with a
// recording waiting screen, telemetry and advertising id, and a loopback fake of the platform
// (real sockets) that records every request and answers from a table the test may change.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "account/plx/i_advertising_id_provider.h"
#include "account/plx/plx_authentication_system.h"
#include "account/plx/plx_configuration.h"
#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/i_local_storage.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/game_server.h"
#include "server/plx/plx_functions.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/platform/engine/http/loopback_server.h"

namespace zq::testing {

// The map belongs to the object, so whatever a login stores through storage_ can be read back
// later in the same test. The using line keeps the GetString overloads of the base class visible,
// which the override below would otherwise hide.
class MemoryStorage final : public ILocalStorage {
 public:
  using ILocalStorage::GetString;
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  // A key that was never set gives defaultValue, while a key set to an empty string gives that
  // empty string.
  std::string GetString(const std::string& key, const std::string& defaultValue) override {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
  }
  bool HasKey(const std::string& key) override { return values.contains(key); }
  std::map<std::string, std::string> values;
};

class RecordingTelemetry final : public ITelemetryDispatcher {
 public:
  // Other kinds of event are dropped silently. A match is stored by value, so it stays readable
  // after the dispatched event is gone.
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* plx = dynamic_cast<const PlxTelemetryEvent*>(&event)) events.push_back(*plx);
  }
  int Count(const std::string& caller, PlxTelemetryEvent::CallType type) const {
    int n = 0;
    // Both comparisons must hold for an event to count; the bool then adds 0 or 1 to n.
    for (const auto& e : events) n += e.Caller == caller && e.Type == type;
    return n;
  }
  std::vector<PlxTelemetryEvent> events;
};

class FakeAdvertisingId final : public IAdvertisingIdProvider {
 public:
  // Answers inside the call, before true is returned, so callers are tested with a callback that
  // runs early. The fields are read at that moment, so a test may change them up to the request.
  bool RequestAdvertisingIdAsync(Answer answer) override {
    answer(id, trackingEnabled, error);
    return true;
  }
  std::string id = "ad-1111";
  bool trackingEnabled = true;
  std::string error;
};

// One request as the fake platform saw it.
struct SeenRequest {
  std::string method;
  std::string path;  // decoded
  // Serve assigns by key, so a parameter sent twice keeps only its last value here.
  std::map<std::string, std::string> params;
  std::string target;  // as sent
  std::string authorization;
  std::string userAgent;
  std::string body;
};

struct CannedAnswer {
  int status = 200;
  std::string body;
};

// The test thread steps the engine while Serve runs on the HTTP server's threads. mutex_ therefore
// guards seen_, canned_ and guests_, and the helpers that touch them take the lock themselves.
class PlxFixture : public ::testing::Test {
 protected:
  // The order matters: the routes are in place before the server starts, its URL is asked for once
  // it runs, and the backend login comes last because it needs the backend, its functions and the
  // pumped transport.
  void SetUp() override {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
    server_.Http().Get(".*", handler);
    server_.Http().Post(".*", handler);
    server_.Http().Put(".*", handler);
    ASSERT_TRUE(server_.Start());
    // The process id keeps parallel test processes apart and the counter keeps tests of one
    // process apart, as in zq_plx_fixture_4242_0 and then zq_plx_fixture_4242_1.
    folder_ = std::filesystem::temp_directory_path() /
              ("zq_plx_fixture_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    // A folder left by an earlier process with the same id would otherwise bring its old data into
    // this test.
    std::filesystem::remove_all(folder_);
    // Ties the transport to the engine's frames: the Step calls in Drive reach Pump through this
    // hook.
    engine_.AddEarlyUpdate("http", [this] { curl_.Pump(); });
    backend_ = std::make_shared<sdk::backend::LocalBackend>(
        sdk::backend::LocalBackendSettings{folder_, "content/server"}, curl_,
        [] { return base::ToUnixMillis(base::UtcNow()); });
    RegisterGameServer(*backend_);
    PointTokenAt(server_.Url(""));
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(system_);
    project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
    project->Bind<IWaitingScreen>().FromInstance(waiting_);
    project->Bind<ITelemetryDispatcher>().FromInstance(telemetry_);
    project->Bind<IAdvertisingIdProvider>().FromInstance(advertising_);
    Containers::Reset();
    Containers::SetProject(project);
    bool done = false;
    // An error records a failure but leaves done false, so the Drive below runs to its limit and
    // the ASSERT ends SetUp.
    backend_->LoginWithCustomID(
        {.CustomId = "plx-tester", .CreateAccount = true},
        [&](const sdk::backend::LoginResult&) { done = true; },
        [&](const sdk::backend::Error& e) { FAIL() << e.ToString(); });
    ASSERT_TRUE(Drive([&] { return done; }));
  }

  // The fixture gives up backend_ before deleting the folder that it works in. The error_code form
  // of remove_all keeps a failed deletion from throwing out of TearDown.
  void TearDown() override {
    system_->OnAppRestart();
    ObjectPool::Clear();
    Containers::Reset();
    backend_.reset();
    server_.Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // The backend's token function names this base URL from now on.
  void PointTokenAt(const std::string& baseUrl, bool hasToCreateNewUser = false) {
    // Needs a live backend_, so it can't run before SetUp has made one. Tokens are numbered from
    // secret-token-1 upwards, which lets a test tell a newly issued token from a reused one.
    PlxFunctions::Register(
        *backend_, {.serverUrl = baseUrl,
                    .androidAppId = "app-android",
                    .iosAppId = "app-ios",
                    .lifetimeSeconds = 3600,
                    .hasToCreateNewUser = hasToCreateNewUser,
                    .issueToken = [this] { return "secret-token-" + std::to_string(++tokens_); }});
  }

  std::shared_ptr<PlxConfiguration> MakeConfiguration(EGameLanguages language,
                                                      std::string country) {
    auto config = std::make_shared<PlxConfiguration>();
    config->GeneralConfiguration.GuestIdStorageKey = "GuestIdStoreKey";
    config->GeneralConfiguration.ServerStorageKey = "ServerStoreKey";
    config->GeneralConfiguration.AppVersion = "1.4.2";
    config->GeneralConfiguration.UserAgent = "Korvanta-Android/1.4.2";
    // Both lambdas hold copies, so the configuration may outlive the arguments of this call.
    config->Utils.SetSources([language] { return language; }, [country] { return country; });
    return config;
  }

  // Each call builds a new system over the same storage_, so a second one in a test starts from
  // what the first one stored.
  std::shared_ptr<PlxAuthenticationSystem> MakeAuthentication(
      std::shared_ptr<PlxConfiguration> config) {
    return std::make_shared<PlxAuthenticationSystem>(std::move(config), system_, storage_);
  }

  // Runs a login to its end; the error text, or empty on success.
  std::string RunLogin(PlxAuthenticationSystem& auth) {
    bool done = false;
    std::string error;
    auth.Login([&] { done = true; },
               [&](const std::string& e) {
                 error = e.empty() ? "(empty error)" : e;
                 done = true;
               });
    EXPECT_TRUE(Drive([&] { return done; }));
    return error;
  }

  // Returns true without a single frame if done already holds. The limit counts engine time, not
  // real time, so the wait for socket activity before each Step keeps the fake clock from racing
  // past the limit while the real server is still answering.
  bool Drive(const std::function<bool()>& done, double maxSeconds = 10.0) {
    const double end = engine_.ElapsedTime() + maxSeconds;
    while (!done()) {
      if (engine_.ElapsedTime() > end) return false;
      curl_.WaitForActivity(2);
      engine_.Step();
    }
    return true;
  }

  // The key is the method, one space and the decoded path without its query, such as "GET
  // /api/v1/consents". It must match exactly, and a later answer for the same key replaces the
  // earlier one.
  void Answer(const std::string& methodAndPath, CannedAnswer answer) {
    std::lock_guard lock(mutex_);
    canned_[methodAndPath] = std::move(answer);
  }

  // The copy is made under the lock, so the caller can walk it while new requests arrive.
  std::vector<SeenRequest> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Matches by prefix: "/api/v1/resources/app-android" also finds
  // "/api/v1/resources/app-android/2/1".
  std::vector<SeenRequest> SeenAt(const std::string& method, const std::string& pathPrefix) {
    std::vector<SeenRequest> out;
    for (const SeenRequest& r : Seen()) {
      if (r.method == method && r.path.starts_with(pathPrefix)) out.push_back(r);
    }
    return out;
  }
  void ClearSeen() {
    std::lock_guard lock(mutex_);
    seen_.clear();
  }

  static inline int counter_ = 0;
  engine::TestEngine engine_;
  // Members are built in the order of declaration, so curl_ must stay after engine_, whose clock
  // it reads, and before system_, which is built from it.
  engine::CurlTransport curl_{[this] { return engine_.UnscaledElapsedTime(); }};
  std::shared_ptr<WebRequestSystem> system_ =
      std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), curl_);
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  std::shared_ptr<RecordingWaitingScreen> waiting_ = std::make_shared<RecordingWaitingScreen>();
  std::shared_ptr<RecordingTelemetry> telemetry_ = std::make_shared<RecordingTelemetry>();
  std::shared_ptr<FakeAdvertisingId> advertising_ = std::make_shared<FakeAdvertisingId>();
  std::shared_ptr<MemoryStorage> storage_ = std::make_shared<MemoryStorage>();
  engine::testing::LoopbackServer server_;
  std::filesystem::path folder_;
  int tokens_ = 0;

 private:
  // Records the request first, then picks the reply: a canned answer wins, then the built-in guest
  // creation, then a plain OK. Requests that get a canned error are therefore recorded too.
  void Serve(const httplib::Request& req, httplib::Response& res) {
    SeenRequest seen{req.method,
                     req.path,
                     {},
                     req.target,
                     req.get_header_value("Authorization"),
                     req.get_header_value("User-Agent"),
                     req.body};
    for (const auto& [key, value] : req.params) seen.params[key] = value;
    // Held to the end of the function, since the lookup in canned_ and the guest counter need it
    // as well.
    std::lock_guard lock(mutex_);
    seen_.push_back(seen);
    auto canned = canned_.find(req.method + " " + req.path);
    if (canned != canned_.end()) {
      res.status = canned->second.status;
      res.set_content(canned->second.body, "application/json");
      return;
    }
    // Echoes a given idGuest, so ad-1111 comes back as the quoted JSON string "ad-1111". Without
    // one, new ids are counted up: guest-1, guest-2.
    if (req.method == "POST" && req.path.ends_with("/api/v1/guests")) {
      const std::string id = req.has_param("idGuest") ? req.get_param_value("idGuest")
                                                      : "guest-" + std::to_string(++guests_);
      res.set_content("\"" + id + "\"", "application/json");
      return;
    }
    res.set_content("\"OK\"", "application/json");
  }

  std::mutex mutex_;
  std::vector<SeenRequest> seen_;
  std::map<std::string, CannedAnswer> canned_;
  int guests_ = 0;
};

}  // namespace zq::testing
