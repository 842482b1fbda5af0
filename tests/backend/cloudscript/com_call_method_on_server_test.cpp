/*
 * Runs cloud script calls from a pooled caller through the fixture's backend and checks what
 * reaches the server function and what comes back in the promise. Functions registered on the
 * backend supply the replies, and the test engine has to be run for a call to settle. A caller
 * goes back to the pool a short while after its promise settles, and that step resets the promise
 * and hides the waiting screen, so results are read before the engine runs on. Other tests cover
 * version trimming, revision choice, cheat functions and the table of server methods.
 */
#include "backend/cloudscript/com_call_method_on_server.h"

#include <gtest/gtest.h>

#include <optional>

#include "backend/cloudscript/server_methods.h"
#include "backend/cloudscript/version_adapter.h"
#include "platform/engine/device/application.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/backend/transport/forwarding_backend_client.h"

namespace zq {
namespace {

using sdk::backend::CloudScriptContext;
using sdk::backend::CloudScriptOutcome;
using sdk::backend::Json;

// The value field tells replies apart: the registered functions answer with 1, 2 or 9, so a test
// can see whose reply it received.
struct ValueResponse : Server::ServerResponse {
  int32_t value = 0;
  ZQ_RECORD_DERIVED(ValueResponse, Server::ServerResponse, ZQ_FIELD(value))
};

struct GachaIdRequest : Server::ServerRequest {
  std::string gachaId;
  ZQ_RECORD_DERIVED(GachaIdRequest, Server::ServerRequest, ZQ_FIELD(gachaId))
};

// Shares one logged-in backend setup and the T_Echo function, which records the argument it was
// sent in lastArgs_ and replies with success.
class CloudScriptCallTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // Four parts on purpose: the calls must send "1.4.2", so the last part shows whether the cut
    // was made.
    engine::Application::SetVersion("1.4.2.77");
    LogInForTest();
    backend_->RegisterFunction("T_Echo", [this](const CloudScriptContext& context) {
      lastArgs_ = context.args;
      return CloudScriptOutcome::Ok(Json{{"errorCode", 0}, {"value", 1}});
    });
  }
  void TearDown() override {
    // The revision source, version and debug flag are set through static functions and would carry
    // over into later tests, so they are put back here even when a test body stops early at an
    // ASSERT.
    CloudScriptCalls::SetCompatibleRevisionSource({});
    engine::Application::SetVersion("0.1.0");
    engine::Application::SetDebugBuild(false);
    BackendFixture::TearDown();
  }

  // A copy of what the promise held when the wait ended; value stays empty unless the success
  // callback ran.
  struct Outcome {
    IBasePromise::EPromiseState state;
    ZqError error;
    std::optional<ValueResponse> value;
  };

  // Makes one call from a fresh loan of the pool and runs the engine until the promise leaves
  // Pending or the limit of 2.0 is reached. The result is returned by copy because the promise
  // belongs to the caller and is reset when that caller is recycled.
  Outcome CallAndWait(const std::string& function, std::shared_ptr<Server::IServerRequest> request,
                      CallOptions options = CallOptions::NoWaitingServerScreen) {
    auto caller = ObjectPool::Get<COM_CallMethodOnServer<ValueResponse>>();
    Outcome outcome{IBasePromise::EPromiseState::Pending, ZqError(), std::nullopt};
    Promise<ValueResponse>& promise = caller->Call(function, std::move(request), options);
    promise.OnSuccess([&](const ValueResponse& r) { outcome.value = r; });
    caller.reset();  // the call keeps its caller alive by itself
    engine_.RunUntil([&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 2.0);
    // State and error are read before the engine runs again; after the delayed recycle the same
    // promise would report Pending.
    outcome.state = promise.State();
    outcome.error = promise.Error();
    return outcome;
  }

  Json lastArgs_;
};

TEST_F(CloudScriptCallTest, RepliesEndInTheirPromiseStateAndError) {
  backend_->RegisterFunction("T_ScriptError", [](const CloudScriptContext&) {
    CloudScriptOutcome outcome = CloudScriptOutcome::Fail("JavascriptException", "boom");
    outcome.logs.push_back({"Error", "line one", Json()});
    outcome.logs.push_back({"Info", "line two", Json()});
    return outcome;
  });
  backend_->RegisterFunction("T_Empty",
                             [](const CloudScriptContext&) { return CloudScriptOutcome::Ok({}); });
  // Builds a server function that replies with the given code and the value 9, so the three code
  // cases differ in nothing but errorCode.
  auto withCode = [](int code) {
    return [code](const CloudScriptContext&) {
      return CloudScriptOutcome::Ok(Json{{"errorCode", code}, {"value", 9}});
    };
  };
  backend_->RegisterFunction("T_Code0", withCode(0));
  backend_->RegisterFunction("T_Code47", withCode(47));
  backend_->RegisterFunction("T_Code18", withCode(18));
  backend_->RegisterFunction("T_Malformed", [](const CloudScriptContext&) {
    return CloudScriptOutcome::Ok(Json{{"errorCode", "zero"}});
  });

  using S = IBasePromise::EPromiseState;
  using E = Server::EErrorCodes;
  // One row per reply. The loop compares code, details and serverError for failing rows only; in
  // the Fulfilled rows they are fillers.
  struct Case {
    const char* function;
    bool loggedOut;
    S state;
    ZqErrorCode code;
    std::string details;  // a prefix of the details
    E serverError;
  };
  const Case cases[] = {
      {"T_ScriptError", false, S::Failed, ZqErrorCode::ExecuteCloudScriptError,
       "JavascriptException\nline one\nline two\n", E::UNKNOWN},
      {"T_Empty", false, S::Failed, ZqError::EmptyFunctionResult.errorCode,
       ZqError::EmptyFunctionResult.errorDetails, ZqError::EmptyFunctionResult.serverError},
      {"T_Code0", false, S::Fulfilled, ZqErrorCode::Unknown, "", E::UNKNOWN},
      {"T_Code47", false, S::Fulfilled, ZqErrorCode::Unknown, "", E::UNKNOWN},
      {"T_Code18", false, S::Failed, ZqErrorCode::ExecuteCloudScriptError, "NOT_ENOUGH_CURRENCY",
       E::NOT_ENOUGH_CURRENCY},
      {"T_Malformed", false, S::Failed, ZqErrorCode::ExecuteCloudScriptError,
       "Malformed function result: errorCode", E::UNKNOWN},
      {"T_Code0", true, S::Failed, ZqErrorCode::ExecuteCloudScriptError,
       "The client must be logged in", E::UNKNOWN},
  };
  for (const Case& c : cases) {
    // Nothing in the loop logs in again, so a logged-out row has to come after the rows that need
    // a login.
    if (c.loggedOut) backend_->ForgetAllCredentials();
    Outcome outcome = CallAndWait(c.function, nullptr);
    EXPECT_EQ(outcome.state, c.state) << c.function;
    if (c.state == S::Fulfilled) {
      ASSERT_TRUE(outcome.value) << c.function;
      // Codes 0 and 47 both fulfil the promise, and the reply's value must arrive with them; a row
      // with code 18 fails although its reply carries the same value.
      EXPECT_EQ(outcome.value->value, 9);
      continue;
    }
    EXPECT_EQ(outcome.error.errorCode, c.code) << c.function;
    EXPECT_EQ(outcome.error.errorDetails.rfind(c.details, 0), 0u)
        << c.function << ": " << outcome.error.errorDetails;
    EXPECT_EQ(outcome.error.serverError, c.serverError) << c.function;
  }
  // The sum is zero only if the overlay was neither shown nor hidden during the whole table,
  // failures included.
  EXPECT_EQ(waiting_->shows + waiting_->hides, 0);
}

TEST_F(CloudScriptCallTest, TheArgumentCarriesTheVersionCutToThreeParts) {
  ASSERT_EQ(CallAndWait("T_Echo", nullptr).state, IBasePromise::EPromiseState::Fulfilled);
  // Whole-object equality: a call without a request still sends the version, and nothing besides
  // it.
  EXPECT_EQ(lastArgs_, (Json{{"ApplicationVersion", "1.4.2"}}));

  auto request = std::make_shared<GachaIdRequest>();
  request->gachaId = "g7";
  ASSERT_EQ(CallAndWait("T_Echo", request).state, IBasePromise::EPromiseState::Fulfilled);
  // The request's own fields sit beside the version at the top level of the argument, not in a
  // nested object.
  EXPECT_EQ(lastArgs_, (Json{{"ApplicationVersion", "1.4.2"}, {"gachaId", "g7"}}));
}

TEST(VersionAdapterTest, KeepsTheFirstThreeParts) {
  EXPECT_EQ(VersionAdapter::IgnoreInternalVersionField("1.4.2.77"), "1.4.2");
  EXPECT_EQ(VersionAdapter::IgnoreInternalVersionField("2.3.1"), "2.3.1");
  // A version with fewer than three parts passes through as it is; no zero is added, so "2.3" does
  // not become "2.3.0".
  EXPECT_EQ(VersionAdapter::IgnoreInternalVersionField("2.3"), "2.3");
  EXPECT_EQ(VersionAdapter::IgnoreInternalVersionField("1.2.3.4.5"), "1.2.3");
}

// A compatible revision of 0 means no pin, so Live is selected with no number; 12 selects Specific
// and sends 12.
TEST_F(CloudScriptCallTest, TheCompatibleRevisionIsPinnedOrTheLiveOneUsed) {
  struct Case {
    int32_t compatible;
    sdk::backend::CloudScriptRevisionOption selection;
    std::optional<int32_t> specific;
  };
  const Case cases[] = {{0, sdk::backend::CloudScriptRevisionOption::Live, std::nullopt},
                        {12, sdk::backend::CloudScriptRevisionOption::Specific, 12}};
  for (const Case& c : cases) {
    CloudScriptCalls::SetCompatibleRevisionSource([&] { return c.compatible; });
    sdk::backend::ExecuteCloudScriptRequest request;
    // A leftover number that FillRequest has to deal with in both rows: it must be cleared for
    // Live and overwritten by 12 for Specific.
    request.SpecificRevision = 99;
    CloudScriptCalls::FillRequest(request, "GetServerTime", Server::ServerRequest());
    EXPECT_EQ(request.FunctionName, "GetServerTime");
    EXPECT_EQ(request.GeneratePlayStreamEvent, true);
    EXPECT_EQ(request.RevisionSelection, c.selection) << c.compatible;
    EXPECT_EQ(request.SpecificRevision, c.specific) << c.compatible;
  }
}

// Follows the overlay through a call: shown as soon as Call returns, still up when the success
// callback runs, and hidden only once the caller is recycled.
TEST_F(CloudScriptCallTest, TheWaitingScreenShowsUntilTheCallerIsRecycled) {
  auto caller = ObjectPool::Get<COM_CallMethodOnServer<ValueResponse>>();
  Promise<ValueResponse>& promise =
      caller->Call("T_Echo", nullptr, CallOptions::ShowWaitingServerScreen);
  EXPECT_EQ(waiting_->shows, 1);
  // -1 means the callback has not run. Starting at 0 would make the wait below end at once, since
  // 0 is also the expected number of hides.
  int hidesWhenSettled = -1;
  promise.OnSuccess([&](const ValueResponse&) { hidesWhenSettled = waiting_->hides; });
  ASSERT_TRUE(engine_.RunUntil([&] { return hidesWhenSettled >= 0; }, 1.0));
  EXPECT_EQ(hidesWhenSettled, 0);
  engine_.RunFor(0.15);  // the delayed recycle
  EXPECT_EQ(waiting_->hides, 1);
  // The caller is parked although this test still holds a pointer to it, so holding one does not
  // keep the call's state from being reset.
  EXPECT_TRUE(caller->IsParked());
  EXPECT_EQ(promise.State(), IBasePromise::EPromiseState::Pending);  // reset for the next user
  EXPECT_EQ(waiting_->shows, 1);
}

TEST_F(CloudScriptCallTest, WithoutTheWaitingScreenOptionTheOverlayIsNeverTouched) {
  CallAndWait("T_Echo", nullptr, CallOptions::NoWaitingServerScreen);
  // Runs well past the 0.15 that covers the recycle elsewhere, so a stray hide at that point would
  // be seen too.
  engine_.RunFor(0.5);
  EXPECT_EQ(waiting_->shows, 0);
  EXPECT_EQ(waiting_->hides, 0);
}

// A caller lent again sends only what its new call says: nothing of the earlier call's
// function, argument or revision.
TEST_F(CloudScriptCallTest, ACallerLentAgainSendsNothingOfItsEarlierCall) {
  // The forwarding client wraps the fixture's backend and keeps the requests it passes on. The
  // project container is rebuilt around it, with the fixture's own web request system, so that
  // both calls can be compared at the end.
  auto client = std::make_shared<testing::ForwardingBackendClient>(backend_);
  auto project = std::make_shared<di::Container>();
  project->Bind<IWebRequestSystem>().FromInstance(system_);
  project->Bind<sdk::backend::IBackendClient>().FromInstance(client);
  Containers::Reset();
  Containers::SetProject(project);
  backend_->RegisterFunction("T_Other", [](const CloudScriptContext&) {
    return CloudScriptOutcome::Ok(Json{{"errorCode", 0}, {"value", 2}});
  });

  // The first call is given everything that could leak into the second: a pinned revision, a
  // request with a gachaId and another function name.
  CloudScriptCalls::SetCompatibleRevisionSource([] { return 12; });
  auto first = ObjectPool::Get<COM_CallMethodOnServer<ValueResponse>>();
  // Kept only to compare addresses later; it does not hold the caller on loan.
  COM_CallMethodOnServer<ValueResponse>* const lent = first.get();
  auto request = std::make_shared<GachaIdRequest>();
  request->gachaId = "g1";
  Promise<ValueResponse>& promise =
      first->Call("T_Echo", request, CallOptions::NoWaitingServerScreen);
  engine_.RunUntil([&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 2.0);
  first.reset();
  engine_.RunFor(0.15);  // back in the pool

  CloudScriptCalls::SetCompatibleRevisionSource({});
  auto second = ObjectPool::Get<COM_CallMethodOnServer<ValueResponse>>();
  // The test proves something only if the pool lends the very same object again; a new caller
  // would have nothing to leak.
  ASSERT_EQ(second.get(), lent);
  Promise<ValueResponse>& again =
      second->Call("T_Other", nullptr, CallOptions::NoWaitingServerScreen);
  ASSERT_TRUE(engine_.RunUntil(
      [&] { return again.State() == IBasePromise::EPromiseState::Fulfilled; }, 2.0));
  // T_Other replies with 2 and T_Echo with 1, so this also rules out a value left from the first
  // call.
  EXPECT_EQ(again.Value().value, 2);

  ASSERT_EQ(client->cloudScriptRequests.size(), 2u);
  const sdk::backend::ExecuteCloudScriptRequest& sent = client->cloudScriptRequests[1];
  EXPECT_EQ(sent.FunctionName, "T_Other");
  // A gachaId of "g1" left from the first request would break this exact match.
  EXPECT_EQ(sent.FunctionParameter, (Json{{"ApplicationVersion", "1.4.2"}}));
  EXPECT_EQ(sent.RevisionSelection, sdk::backend::CloudScriptRevisionOption::Live);
  EXPECT_FALSE(sent.SpecificRevision.has_value());
  // Confirms that the first request really carried revision 12, without which the empty revision
  // of the second would say little.
  EXPECT_EQ(client->cloudScriptRequests[0].SpecificRevision, std::optional<int32_t>(12));
}

// In a release build the call fails before the server function is reached, so the counter stays at
// 0; with the debug flag set the same call raises it to 1.
TEST_F(CloudScriptCallTest, CheatFunctionsRunOnlyInDevelopmentBuilds) {
  int calls = 0;
  backend_->RegisterFunction(ServerMethods::Cheat_GrantCurrency, [&](const CloudScriptContext&) {
    ++calls;
    return CloudScriptOutcome::Ok(Json{{"errorCode", 0}});
  });
  engine::Application::SetDebugBuild(false);
  Outcome release = CallAndWait(ServerMethods::Cheat_GrantCurrency, nullptr);
  EXPECT_EQ(release.state, IBasePromise::EPromiseState::Failed);
  EXPECT_EQ(release.error.errorCode, ZqErrorCode::ExecuteCloudScriptError);
  EXPECT_EQ(calls, 0);

  engine::Application::SetDebugBuild(true);
  EXPECT_EQ(CallAndWait(ServerMethods::Cheat_GrantCurrency, nullptr).state,
            IBasePromise::EPromiseState::Fulfilled);
  EXPECT_EQ(calls, 1);
}

// The two-type form takes a MethodCall and a typed request. It writes the trimmed version into the
// caller's own request object during Call, which is why the field can be checked before the engine
// runs.
TEST_F(CloudScriptCallTest, TheTypedFrontStampsItsRequestAndForwards) {
  auto front = ObjectPool::Get<COM_CallMethodOnServer<GachaIdRequest, ValueResponse>>();
  auto request = std::make_shared<GachaIdRequest>();
  request->gachaId = "g1";
  Promise<ValueResponse>& promise =
      front->Call(MethodCall("T_Echo"), request, CallOptions::NoWaitingServerScreen);
  EXPECT_EQ(request->ApplicationVersion, "1.4.2");
  ASSERT_TRUE(engine_.RunUntil(
      [&] { return promise.State() == IBasePromise::EPromiseState::Fulfilled; }, 1.0));
  EXPECT_EQ(lastArgs_["gachaId"], "g1");
  // The front goes back to the pool after the same short delay as the caller it forwards to.
  engine_.RunFor(0.15);
  EXPECT_TRUE(front->IsParked());
}

// Guards the method table: adding or removing a function means updating the totals here. The name
// sent to the server can differ from the C++ one, as SendAnalytics goes out as
// "SendAnalyticsEvent", so the sent strings are compared literally.
TEST(ServerMethodsTest, TableHoldsEveryFunctionWithItsSentName) {
  EXPECT_EQ(ServerMethods::All().size(), 61u);
  EXPECT_EQ(ServerMethods::All().front()->Name(), "GetPlayerCompatibilityVersion");
  EXPECT_EQ(ServerMethods::SendAnalytics.Name(), "SendAnalyticsEvent");
  EXPECT_EQ(ServerMethods::Cheat_GranUnitsForLeague.Name(), "Cheat_GranUnitForLeague");
  EXPECT_FALSE(static_cast<bool>(MethodCall("")));
  int cheats = 0;
  for (const MethodCall* method : ServerMethods::All()) cheats += method->IsCheat() ? 1 : 0;
  EXPECT_EQ(cheats, 7);
}

}  // namespace
}  // namespace zq
