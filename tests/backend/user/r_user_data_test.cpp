/*
 * Drives the user repository, its pooled login source, the user cache and the login mapper against
 * an embedded backend, and checks both the settled promise and what the cache holds afterwards.
 * Answers arrive on later frames, so a test starts a call and then runs the engine until the
 * promise leaves Pending. Tests that must record or script backend traffic first swap the project
 * container for one with their own bindings. The cache is a shared instance that lasts through a
 * test, which is why logins and listeners from one step are still there in the next.
 */
#include "backend/user/r_user_data.h"

#include <gtest/gtest.h>

#include "backend/user/ds_cache_user_data.h"
#include "backend/user/ds_net_user_data.h"
#include "backend/user/i_device_link_system.h"
#include "frame/global/app_settings.h"
#include "frame/global/global_values.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/unique_instance_locator.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/backend/transport/forwarding_backend_client.h"

namespace zq {
namespace {

// A device marked as linked whose storefront login is not possible: the device login runs with
// the request's own create flag.
class LinkedDeviceLink final : public IDeviceLinkSystem {
 public:
  bool IsTheUserLoggedInStorefrontWithFacebook() const override { return false; }
  bool IsTheUserLinkedWithFacebookStorefront() const override { return true; }
  // Reports success before returning, so a login that waits for initialization goes on within the
  // same call.
  void Initialize(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
  void LogInWithFacebookStorefront(std::function<void(const std::string&)>,
                                   std::function<void()> onFail) override {
    onFail();
  }
  void LogOutWithFacebookStorefront() override {}
  void TryLinkAccountWithFacebook(LinkMode, const std::string&, std::function<void()>,
                                  std::function<void(LinkErrors)> onError) override {
    onError(LinkErrors::Undefined);
  }
  void LinkAccountWithDevice(const std::string&) override {}
  void SaveUserLinkedWithFacebookStorefront(bool) override {}
  void LogInBackendWithFacebook(LoginRequest request) override {
    LoginWithOutStorefront(std::move(request));
  }
  // Passes the create flag on unchanged. With false, an unknown device gets an error instead of a
  // new account, which is what ALinkedPlayerNeverCreatesAnAccount relies on.
  void LoginWithOutStorefront(LoginRequest request) override {
    sdk::backend::LoginWithAndroidDeviceIDRequest login;
    login.TitleId = request.TitleId;
    login.AndroidDeviceId = request.DeviceId;
    login.CreateAccount = request.ShouldCreateAccount;
    // The client is looked up at each login, so the one bound in the current project container
    // answers. One must be bound, as the result is used directly.
    Containers::TryResolve<sdk::backend::IBackendClient>()->LoginWithAndroidDeviceID(
        login, request.OnLoginSuccess, request.OnLoginError);
  }
};

class UserDataTest : public testing::BackendFixture {
 protected:
  // Drops the shared instances, the user cache among them, before the base fixture takes down its
  // part, so no player data reaches the next test.
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    BackendFixture::TearDown();
  }

  // Logs in through the repository; the promise's final state.
  IBasePromise::EPromiseState LogIn(bool forced = false, std::string email = "",
                                    std::string password = "") {
    // Held in a local through the wait: the promise below is only a reference, and a released
    // object goes back to the pool.
    auto repository = ObjectPool::Get<R_UserData>();
    Promise<>& promise = repository->LogIn(forced, email, password, "Dev");
    // If the time limit passes first, the state returned is still Pending, which fails the
    // caller's check for Fulfilled or Failed.
    engine_.RunUntil([&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 2.0);
    lastError_ = promise.Error();
    return promise.State();
  }

  // Puts a counting client in front of the embedded backend.
  std::shared_ptr<testing::ForwardingBackendClient> UseForwardingClient() {
    // Wraps the current backend_, so a login made before the swap still counts afterwards. Call it
    // after MakeBackend, not before.
    auto client = std::make_shared<testing::ForwardingBackendClient>(backend_);
    auto project = std::make_shared<di::Container>();
    // The new container replaces the old project as a whole, so the web request system has to be
    // bound again along with the client.
    project->Bind<IWebRequestSystem>().FromInstance(system_);
    project->Bind<sdk::backend::IBackendClient>().FromInstance(client);
    Containers::Reset();
    Containers::SetProject(project);
    return client;
  }

  // Looks the cache up on each call, because ClearAll makes a pointer taken earlier stale.
  std::shared_ptr<DS_Cache_UserData> Cache() {
    return UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
  }

  ZqError lastError_;
};

TEST_F(UserDataTest, FirstRunCreatesThePlayerAndTheSecondFindsIt) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled) << lastError_;
  // A copy, since the cache it comes from is dropped before the second login.
  const std::string firstId = Cache()->PlayfabId;
  EXPECT_FALSE(firstId.empty());
  EXPECT_TRUE(Cache()->IsNewUser);
  EXPECT_TRUE(Cache()->Created.has_value());

  // A second run: a new process state on the same data folder.
  UniqueInstanceLocator::ClearAll();
  // Rebuilding the backend means the second login can find the player only in the stored data:
  // same id, but IsNewUser is now false.
  MakeBackend();
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled) << lastError_;
  EXPECT_EQ(Cache()->PlayfabId, firstId);
  EXPECT_FALSE(Cache()->IsNewUser);
}

TEST_F(UserDataTest, ASecondLoginWithASessionFulfilsAtOnceAndSendsNothing) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled);
  const size_t pendingBefore = system_->PendingCount();
  // The id is compared as well as the pending count, because a request already sent and finished
  // would leave the count unchanged.
  const uint32_t nextId = system_->NextId();
  auto repository = ObjectPool::Get<R_UserData>();
  // The state is read without running a frame in between, so the promise has to be fulfilled
  // inside the call itself.
  EXPECT_EQ(repository->LogIn(false, "", "", "").State(), IBasePromise::EPromiseState::Fulfilled);
  EXPECT_EQ(system_->NextId(), nextId);
  EXPECT_EQ(system_->PendingCount(), pendingBefore);
}

TEST_F(UserDataTest, ALinkedPlayerNeverCreatesAnAccount) {
  auto project = std::make_shared<di::Container>();
  project->Bind<IWebRequestSystem>().FromInstance(system_);
  project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
  // Bound before the first login, so the repository sees a linked device. No player exists yet, so
  // a login that may not create one has to fail.
  project->Bind<IDeviceLinkSystem>().To<LinkedDeviceLink>().AsSingle();
  Containers::Reset();
  Containers::SetProject(project);
  EXPECT_EQ(LogIn(), IBasePromise::EPromiseState::Failed);
  EXPECT_EQ(lastError_.errorCode, ZqErrorCode::PlayFabLoginFailed);
  EXPECT_EQ(lastError_.serverError, Server::EErrorCodes::UNKNOWN);
  // A failed login leaves the cache unfilled.
  EXPECT_TRUE(Cache()->PlayfabId.empty());
}

TEST_F(UserDataTest, AFailedEmailLoginFailsWithTheLoginCode) {
  // The embedded backend offers no e-mail accounts.
  EXPECT_EQ(LogIn(true, "dev@example.com", "pw"), IBasePromise::EPromiseState::Failed);
  EXPECT_EQ(lastError_.errorCode, ZqErrorCode::PlayFabLoginFailed);
  EXPECT_FALSE(lastError_.errorDetails.empty());
}

// The login source lent again sends only the new login's e-mail and password.
TEST_F(UserDataTest, ALoginSourceLentAgainSendsOnlyItsNewCredentials) {
  auto client = UseForwardingClient();
  auto first = ObjectPool::Get<DS_Net_UserData>();
  // Kept only to compare addresses once the first loan has ended; it is not dereferenced.
  DS_Net_UserData* const lent = first.get();
  Promise<LoginResultMapper>& failed = first->ForcedLogIn("dev@example.com", "pw", "Dev");
  ASSERT_TRUE(
      engine_.RunUntil([&] { return failed.State() == IBasePromise::EPromiseState::Failed; }, 2.0));
  first.reset();
  engine_.RunFor(0.2);  // back in the pool

  auto second = ObjectPool::Get<DS_Net_UserData>();
  // Without the same object coming back, the checks below would say nothing about leftovers from
  // the first login.
  ASSERT_EQ(second.get(), lent);
  Promise<LoginResultMapper>& again = second->ForcedLogIn("other@example.com", "", "");
  // Either outcome will do here, as only what was sent is checked.
  ASSERT_TRUE(
      engine_.RunUntil([&] { return again.State() != IBasePromise::EPromiseState::Pending; }, 2.0));
  ASSERT_EQ(client->emailLogins.size(), 2u);
  EXPECT_EQ(client->emailLogins[1].Email, "other@example.com");
  // The empty password is the telling case: a source that skipped empty values would still send
  // "pw" from the first login.
  EXPECT_EQ(client->emailLogins[1].Password, "");
}

TEST_F(UserDataTest, DisplayNameEventCarriesTheNameTheBackendReturned) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled);
  auto client = UseForwardingClient();
  // The service may store another name than the one asked for.
  client->displayNameAnswer = [this](const sdk::backend::UpdateUserTitleDisplayNameRequest& r,
                                     auto onSuccess, auto) {
    // Answers on a later frame, as a network would. The name is copied into the closure because
    // the request reference may be gone by then.
    transport_.Defer([name = r.DisplayName, onSuccess] { onSuccess({name + "_7"}); });
  };
  std::vector<std::string> seen;
  std::string cachedWhenRaised;
  Cache()->OnDisplayNameUpdated.Add([&](const std::string& name) {
    seen.push_back(name);
    // Records the cache's name during the event, which shows that the cache is updated before
    // listeners run: both already read "Zico10_7", not "Zico10".
    cachedWhenRaised = Cache()->DisplayName;
  });
  auto repository = ObjectPool::Get<R_UserData>();
  Promise<std::string>& promise = repository->UpdateDisplayName("Zico10");
  ASSERT_TRUE(engine_.RunUntil(
      [&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 1.0));
  ASSERT_EQ(promise.State(), IBasePromise::EPromiseState::Fulfilled) << promise.Error();
  EXPECT_EQ(promise.Value(), "Zico10_7");
  // A single entry also proves that the event was raised just once.
  EXPECT_EQ(seen, std::vector<std::string>{"Zico10_7"});
  EXPECT_EQ(cachedWhenRaised, "Zico10_7");
  EXPECT_EQ(Cache()->DisplayName, "Zico10_7");
}

TEST_F(UserDataTest, RefusedDisplayNamesMapToTheGameCodes) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled);
  const std::string before = Cache()->DisplayName;
  auto client = UseForwardingClient();
  struct Case {
    int32_t backendCode;
    ZqErrorCode expected;
  };
  // Only the taken name has a game code of its own; the other two refusals share the general API
  // error.
  for (const Case& c :
       {Case{sdk::backend::ErrorCodes::NameNotAvailable, ZqErrorCode::NameNotAvailable},
        Case{sdk::backend::ErrorCodes::InvalidParams, ZqErrorCode::PlayFabAPICallError},
        Case{sdk::backend::ErrorCodes::NotAuthenticated, ZqErrorCode::PlayFabAPICallError}}) {
    SCOPED_TRACE(c.backendCode);
    client->displayNameAnswer = [this, code = c.backendCode](
                                    const sdk::backend::UpdateUserTitleDisplayNameRequest&, auto,
                                    auto onError) {
      transport_.Defer([code, onError] {
        onError(sdk::backend::Error::Make(code, "Refused", "refused " + std::to_string(code)));
      });
    };
    int raised = 0;
    // The cache is the same one in each round, so the previous listener must go: it refers to that
    // round's counter, which no longer exists.
    Cache()->OnDisplayNameUpdated.Clear();
    Cache()->OnDisplayNameUpdated.Add([&](const std::string&) { ++raised; });
    auto repository = ObjectPool::Get<R_UserData>();
    Promise<std::string>& promise = repository->UpdateDisplayName("Taken");
    ASSERT_TRUE(engine_.RunUntil(
        [&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 1.0));
    ASSERT_EQ(promise.State(), IBasePromise::EPromiseState::Failed);
    EXPECT_EQ(promise.Error().errorCode, c.expected);
    // The backend's message reaches the caller word for word, while serverError stays UNKNOWN
    // because the refusal came from the backend service.
    EXPECT_EQ(promise.Error().errorDetails, "refused " + std::to_string(c.backendCode));
    EXPECT_EQ(promise.Error().serverError, Server::EErrorCodes::UNKNOWN);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Cache()->DisplayName, before);
  }
}

TEST_F(UserDataTest, LoginsUseTheTitleOfTheCurrentServerEnvironment) {
  struct Case {
    EServerEnvironment environment;
    bool forced;
  };
  for (const Case& c : {Case{EServerEnvironment::Pro, false}, Case{EServerEnvironment::Qa1, false},
                        Case{EServerEnvironment::Dev2, true}}) {
    SCOPED_TRACE(EServerEnvironmentName(c.environment));
    // A login with a live session sends nothing, which would leave loginTitleIds empty in the
    // later rounds.
    backend_->ForgetAllCredentials();
    // A marker title put back each round, so a login that failed to set the title would show up as
    // "FIXED".
    backend_->SetTitleId("FIXED");
    AppSettings::Set(RuntimeContants::TitleIdSettingKey(c.environment),
                     "T" + EServerEnvironmentName(c.environment));
    GlobalValues::Settings::SetServerEnvironment(c.environment);
    auto client = UseForwardingClient();
    // The result is ignored on purpose: the forced e-mail login fails on this backend, yet its
    // title has been recorded by then.
    LogIn(c.forced, "dev@example.com", "pw");
    const std::string expected = "T" + EServerEnvironmentName(c.environment);
    EXPECT_EQ(client->loginTitleIds, std::vector<std::string>{expected});
    EXPECT_EQ(backend_->TitleId(), expected);
  }
  // Both settings stores are global and outlast the fixture, so they are reset here to keep the
  // test titles out of later tests.
  GlobalValues::Settings::ResetForTesting();
  AppSettings::Reset();
}

TEST_F(UserDataTest, CacheClearKeepsWhoThePlayerIsAndDropsListenersAndTheFlag) {
  DS_Cache_UserData cache;
  LoginResultMapper mapper;
  mapper.PlayfabId = "P1";
  mapper.DisplayName = "Ana";
  cache.Setup(mapper);
  cache.ShouldShowRateMyAppPopUp = true;
  int raised = 0;
  cache.OnDisplayNameUpdated.Add([&](const std::string&) { ++raised; });
  cache.Clear();
  // Changes the name after Clear: a listener that had survived would bring raised to 1.
  cache.UpdateDisplayName("Bea");
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(cache.ShouldShowRateMyAppPopUp);
  EXPECT_EQ(cache.PlayfabId, "P1");
  EXPECT_EQ(cache.DisplayName, "Bea");
}

TEST(LoginResultMapperTest, MissingPartsGiveEmptyFields) {
  sdk::backend::LoginResult login;
  login.PlayFabId = "P";
  login.NewlyCreated = true;
  sdk::backend::GetPlayerProfileResult profile;
  // The profile is present but holds no locations or dates, so the mapper has to cope with empty
  // parts rather than a missing profile.
  profile.PlayerProfile = sdk::backend::PlayerProfileModel{};
  LoginResultMapper mapper(login, profile);
  EXPECT_EQ(mapper.PlayfabId, "P");
  EXPECT_TRUE(mapper.IsNewUser);
  EXPECT_EQ(mapper.CountryCode, "");
  EXPECT_EQ(mapper.Origination, "");
  EXPECT_FALSE(mapper.Created.has_value());

  sdk::backend::RegisterUserResult registration;
  registration.PlayFabId = "R";
  // Adds one location to the same profile, so CountryCode goes from "" to "ES".
  profile.PlayerProfile->Locations.push_back({.CountryCode = "ES"});
  LoginResultMapper registered(registration, profile, "a@b.c", "Dev");
  // A registration gives "Unknown" where the login constructor left Origination empty, and it
  // counts as a new user without any flag being set here.
  EXPECT_EQ(registered.Origination, "Unknown");
  EXPECT_TRUE(registered.IsNewUser);
  EXPECT_EQ(registered.Email, "a@b.c");
  EXPECT_EQ(registered.CountryCode, "ES");
}

}  // namespace
}  // namespace zq
