#include "backend/user/r_user_data.h"

#include <gtest/gtest.h>

#include "account/device_link/i_device_link_system.h"
#include "backend/transport/pooled_sdk_requests.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/unique_instance_locator.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

class LinkedDeviceLink final : public IDeviceLinkSystem {
 public:
  void Initialize(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
  bool IsTheUserLinkedWithFacebookStorefront() const override { return true; }
};

class UserDataTest : public testing::BackendFixture {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    BackendFixture::TearDown();
  }

  // Logs in through the repository; the promise's final state.
  IBasePromise::EPromiseState LogIn(bool forced = false, std::string email = "",
                                    std::string password = "") {
    auto repository = ObjectPool::Get<R_UserData>();
    Promise<>& promise = repository->LogIn(forced, email, password, "Dev");
    engine_.RunUntil([&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 2.0);
    lastError_ = promise.Error();
    return promise.State();
  }

  std::shared_ptr<DS_Cache_UserData> Cache() {
    return UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
  }

  ZqError lastError_;
};

TEST_F(UserDataTest, FirstRunCreatesThePlayerAndTheSecondFindsIt) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled) << lastError_;
  const std::string firstId = Cache()->PlayfabId;
  EXPECT_FALSE(firstId.empty());
  EXPECT_TRUE(Cache()->IsNewUser);
  EXPECT_TRUE(Cache()->Created.has_value());

  // A second run: a new process state on the same data folder.
  UniqueInstanceLocator::ClearAll();
  MakeBackend();
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled) << lastError_;
  EXPECT_EQ(Cache()->PlayfabId, firstId);
  EXPECT_FALSE(Cache()->IsNewUser);
}

TEST_F(UserDataTest, ASecondLoginWithASessionFulfilsAtOnceAndSendsNothing) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled);
  const size_t pendingBefore = system_->PendingCount();
  const uint32_t nextId = system_->NextId();
  auto repository = ObjectPool::Get<R_UserData>();
  EXPECT_EQ(repository->LogIn(false, "", "", "").State(), IBasePromise::EPromiseState::Fulfilled);
  EXPECT_EQ(system_->NextId(), nextId);
  EXPECT_EQ(system_->PendingCount(), pendingBefore);
}

TEST_F(UserDataTest, ALinkedPlayerNeverCreatesAnAccount) {
  auto project = std::make_shared<di::Container>();
  project->Bind<IWebRequestSystem>().FromInstance(system_);
  project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
  project->Bind<IDeviceLinkSystem>().To<LinkedDeviceLink>().AsSingle();
  Containers::Reset();
  Containers::SetProject(project);
  EXPECT_EQ(LogIn(), IBasePromise::EPromiseState::Failed);
  EXPECT_EQ(lastError_.errorCode, ZqErrorCode::PlayFabLoginFailed);
  EXPECT_EQ(lastError_.serverError, Server::EErrorCodes::UNKNOWN);
  EXPECT_TRUE(Cache()->PlayfabId.empty());
}

TEST_F(UserDataTest, AFailedEmailLoginFailsWithTheLoginCode) {
  // The embedded backend offers no e-mail accounts.
  EXPECT_EQ(LogIn(true, "dev@example.com", "pw"), IBasePromise::EPromiseState::Failed);
  EXPECT_EQ(lastError_.errorCode, ZqErrorCode::PlayFabLoginFailed);
  EXPECT_FALSE(lastError_.errorDetails.empty());
  // The source went back to the pool without its password.
  engine_.RunFor(0.2);
  auto source = ObjectPool::Get<LoginWithEmailAddressRequest>();
  EXPECT_EQ(source->Password, "");
}

TEST_F(UserDataTest, DisplayNameEventCarriesTheNameTheBackendReturned) {
  ASSERT_EQ(LogIn(), IBasePromise::EPromiseState::Fulfilled);
  std::vector<std::string> seen;
  std::string cachedWhenRaised;
  Cache()->OnDisplayNameUpdated.Add([&](const std::string& name) {
    seen.push_back(name);
    cachedWhenRaised = Cache()->DisplayName;
  });
  auto repository = ObjectPool::Get<R_UserData>();
  Promise<std::string>& promise = repository->UpdateDisplayName("Zico10");
  ASSERT_TRUE(engine_.RunUntil(
      [&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 1.0));
  ASSERT_EQ(promise.State(), IBasePromise::EPromiseState::Fulfilled) << promise.Error();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], promise.Value());
  EXPECT_EQ(cachedWhenRaised, promise.Value());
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
  profile.PlayerProfile = sdk::backend::PlayerProfileModel{};
  LoginResultMapper mapper(login, profile);
  EXPECT_EQ(mapper.PlayfabId, "P");
  EXPECT_TRUE(mapper.IsNewUser);
  EXPECT_EQ(mapper.CountryCode, "");
  EXPECT_EQ(mapper.Origination, "");
  EXPECT_FALSE(mapper.Created.has_value());

  sdk::backend::RegisterUserResult registration;
  registration.PlayFabId = "R";
  profile.PlayerProfile->Locations.push_back({.CountryCode = "ES"});
  LoginResultMapper registered(registration, profile, "a@b.c", "Dev");
  EXPECT_EQ(registered.Origination, "Unknown");
  EXPECT_TRUE(registered.IsNewUser);
  EXPECT_EQ(registered.Email, "a@b.c");
  EXPECT_EQ(registered.CountryCode, "ES");
}

}  // namespace
}  // namespace zq
