// The backend on the engine's frame loop: the transport pumped as an early system, answers
// one frame after the call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"

namespace sdk::backend {
namespace {

// The scope inside the test makes the backend, transport and engine go, in that order, before the
// folder is deleted. The transport and the backend read the engine's clocks by reference, so the
// engine has to be declared first.
TEST(EngineWiringTest, LocalBackendAnswersOnTheNextEngineFrame) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zq_engine_wiring_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    engine::TestEngine engine;
    engine::CurlTransport transport([&] { return engine.UnscaledElapsedTime(); });
    engine.AddEarlyUpdate("http", [&] { transport.Pump(); });
    LocalBackend backend({folder, "content/server"}, transport,
                         [&] { return engine.UtcNow().time_since_epoch().count(); });

    std::optional<LoginResult> login;
    backend.LoginWithCustomID(
        {"", "wiring", true, std::nullopt}, [&](const LoginResult& r) { login = r; },
        [](const Error& e) { ADD_FAILURE() << e.ToString(); });
    // One frame is enough: the early update pumps the transport once, and that pump delivers the
    // answer to the callback. Without the registration above, login would stay empty.
    engine.RunFrames(1);
    ASSERT_TRUE(login.has_value());

    backend.RegisterFunction("GetServerTime", [](const CloudScriptContext& context) {
      return CloudScriptOutcome::Ok(Json{{"serverTime", context.nowMillis}});
    });
    std::optional<ExecuteCloudScriptResult> time;
    // Taken before the call because running a frame can move the engine's clock. The equality at
    // the end therefore holds only if the handler was given the time of the call, not that of the
    // frame that delivered the answer.
    const int64_t atCall = engine.UtcNow().time_since_epoch().count();
    backend.ExecuteCloudScript(
        {"GetServerTime", Json(), std::nullopt, std::nullopt, std::nullopt},
        [&](const ExecuteCloudScriptResult& r) { time = r; },
        [](const Error& e) { ADD_FAILURE() << e.ToString(); });
    engine.RunFrames(1);
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(ParseFunctionResult(*time)["serverTime"], atCall);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sdk::backend
