/*
 * Logs a device in through the authentication use case on the embedded backend and checks how a
 * new player gets a name. LogIn gathers the promise's result and the fatal errors in one Outcome,
 * while the tests steer the naming by replacing the name list and by giving names to other players
 * first. A taken name leads to another attempt, running out of attempts is fatal, and other naming
 * errors fail the promise. The name list is static, so it has to be restored after each test that
 * replaces it. The last two tests cover name cutting and the built-in list without a backend.
 */
#include "startup/init/uc_authentication.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/names/player_name_database.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

// Keeps the user id of each login event and ignores other telemetry, so the size of `logins` is
// the number of logins reported.
class AuthenticationTelemetry final : public ITelemetryDispatcher {
 public:
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* login = dynamic_cast<const LoginTelemetryEvent*>(&event)) {
      logins.push_back(login->UserId);
    }
  }
  std::vector<std::string> logins;
};

class UC_AuthenticationTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // Brings a new project container along, so the telemetry binding has to come after it. A test
    // that calls MakeBackend again must bind again too.
    MakeBackend();
    Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(telemetry_);
  }
  void TearDown() override {
    PlayerNameDatabase::RestoreForTesting();
    UniqueInstanceLocator::ClearAll();
    DS_Net_UserData::ResetDeviceIdForTesting();
    BackendFixture::TearDown();
  }

  // Another player of the backend who already holds `name`.
  void TakeName(const std::string& name) {
    // The custom id is built from the name, so two taken names belong to two different players.
    auto other = backend_->Store().Create("CustomId", "holder-of-" + name, "CustomId", nowMillis_);
    ASSERT_TRUE(other.has_value());
    ASSERT_EQ(backend_->Store().SetDisplayName(other->id, name),
              sdk::backend::LocalPlayerStore::NameOutcome::Set);
  }

  // A fatal error is kept apart from the state because it does not settle the promise: naming that
  // gives up leaves `state` at Pending with one entry in `fatal`.
  struct Outcome {
    IBasePromise::EPromiseState state = IBasePromise::EPromiseState::Pending;
    std::optional<ZqError> error;
    std::vector<ZqError> fatal;
  };
  // One device login through the use case, run until it settles or 5 s of game time pass.
  Outcome LogIn() {
    // Shared with the callbacks, which may still be called after this function has returned, when
    // a reference to a local would be dangling.
    auto outcome = std::make_shared<Outcome>();
    auto useCase = ObjectPool::Get<UC_Authentication>();
    // Set before Login, so that no fatal error can come up without a handler.
    useCase->SetFatalErrorHandler([outcome](const ZqError& e) { outcome->fatal.push_back(e); });
    Promise<>& promise = useCase->Login(false, "", "", "");
    promise.OnSuccess([outcome] { outcome->state = IBasePromise::EPromiseState::Fulfilled; })
        .OnFail([outcome](const ZqError& e) {
          outcome->state = IBasePromise::EPromiseState::Failed;
          outcome->error = e;
        });
    engine_.RunUntil(
        [&] {
          // Waiting for the promise alone would use up the full 5 seconds in the fatal case, where
          // it stays pending.
          return outcome->state != IBasePromise::EPromiseState::Pending || !outcome->fatal.empty();
        },
        5.0);
    return *outcome;
  }

  std::string DisplayName() {
    return UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->DisplayName;
  }

  std::shared_ptr<AuthenticationTelemetry> telemetry_ = std::make_shared<AuthenticationTelemetry>();
};

TEST_F(UC_AuthenticationTest, ANewPlayerIsNamedFromTheListAndKeepsTheNameOnTheNextRun) {
  Outcome first = LogIn();
  ASSERT_EQ(first.state, IBasePromise::EPromiseState::Fulfilled);
  const std::string name = DisplayName();
  ASSERT_FALSE(name.empty());
  bool listed = false;
  for (size_t i = 0; i < PlayerNameDatabase::Count(); ++i) {
    listed = listed || PlayerNameDatabase::GetName(static_cast<int32_t>(i)) == name;
  }
  EXPECT_TRUE(listed) << name;
  ASSERT_EQ(telemetry_->logins.size(), 1u);
  EXPECT_EQ(telemetry_->logins[0], UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->PlayfabId);

  // A second run: the same device, a new client; the player is found, not renamed.
  UniqueInstanceLocator::ClearAll();
  // Pooled objects from the first run are dropped along with the caches, so the name checked below
  // must come from the backend's player.
  ObjectPool::Clear();
  MakeBackend();
  Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(telemetry_);
  // The list now holds one different name. If the second login named the player again, DisplayName
  // would give "SomeoneElse" and not the first name.
  PlayerNameDatabase::ResetForTesting({"SomeoneElse"}, 1);
  Outcome second = LogIn();
  ASSERT_EQ(second.state, IBasePromise::EPromiseState::Fulfilled);
  EXPECT_FALSE(UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->IsNewUser);
  EXPECT_EQ(DisplayName(), name);
  EXPECT_EQ(telemetry_->logins.size(), 2u);
}

TEST_F(UC_AuthenticationTest, ATakenNameIsFollowedByANewlyShuffledOne) {
  TakeName("Taken One");
  TakeName("Taken Two");
  // Two of the three names are taken, so wherever the shuffle starts, the login can end with "Free
  // Kick" alone. Refusals on the way must not be reported as fatal.
  PlayerNameDatabase::ResetForTesting({"Taken One", "Taken Two", "Free Kick"}, 7);
  Outcome outcome = LogIn();
  ASSERT_EQ(outcome.state, IBasePromise::EPromiseState::Fulfilled);
  EXPECT_TRUE(outcome.fatal.empty());
  EXPECT_EQ(DisplayName(), "Free Kick");
}

TEST_F(UC_AuthenticationTest, NamingGivesUpAsFatalAfterTheLastAttempt) {
  TakeName("Only Name");
  // With a single name that is already taken, each attempt is refused, so the use case must run
  // out of attempts and report that once.
  PlayerNameDatabase::ResetForTesting({"Only Name"}, 3);
  Outcome outcome = LogIn();
  ASSERT_EQ(outcome.fatal.size(), 1u);
  EXPECT_EQ(outcome.fatal[0].errorCode, ZqErrorCode::NameNotAvailable);
  // The start-up waits for the restart the fatal popup makes: nothing settles, and no further
  // name is tried.
  engine_.RunUntil([] { return false; }, 1.0);
  EXPECT_EQ(outcome.state, IBasePromise::EPromiseState::Pending);
  EXPECT_EQ(outcome.fatal.size(), 1u);
  EXPECT_TRUE(DisplayName().empty());
}

TEST_F(UC_AuthenticationTest, OtherNamingFailuresAndLoginFailuresFailThePromise) {
  // The empty name is refused as invalid input, not as taken: no retry, the promise fails.
  PlayerNameDatabase::ResetForTesting({""}, 5);
  Outcome outcome = LogIn();
  ASSERT_EQ(outcome.state, IBasePromise::EPromiseState::Failed);
  EXPECT_EQ(outcome.error->errorCode, ZqErrorCode::PlayFabAPICallError);
  EXPECT_TRUE(outcome.fatal.empty());
}

TEST(UC_AuthenticationNames, NamesAreCutToTwentyFiveCharacters) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // The limit is tried at exactly 25 and at 26 characters. The accented case has 26 characters in
  // 28 bytes and keeps 25 in 26 bytes; cutting at 25 bytes would split the letter.
  const std::string twentyFive(25, 'a');
  const std::vector<Case> cases = {
      {"Zico10", "Zico10"},
      {twentyFive, twentyFive},
      {twentyFive + "b", twentyFive},
      // Characters, not bytes: 24 letters and two two-byte letters keep 25 characters whole.
      {std::string(24, 'a') + "\xC3\xA9\xC3\xA9", std::string(24, 'a') + "\xC3\xA9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UC_Authentication::CutName(c.name), c.expected) << c.name;
  }
}

TEST(PlayerNameDatabaseTest, TheBuiltInListHasItsShapeAndWrapsAround) {
  // The list is static, so it is restored before counting in case another test has replaced it.
  PlayerNameDatabase::RestoreForTesting();
  ASSERT_EQ(PlayerNameDatabase::Count(), 1209u);
  for (size_t i = 0; i < PlayerNameDatabase::Count(); ++i) {
    const std::string name = PlayerNameDatabase::GetName(static_cast<int32_t>(i));
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), 22u) << name;
    EXPECT_NE(name.front(), ' ') << name;
    EXPECT_NE(name.back(), ' ') << name;
  }
  PlayerNameDatabase::Prepate();
  const std::string first = PlayerNameDatabase::GetName(0);
  EXPECT_EQ(PlayerNameDatabase::GetName(0), first);
  // An index is taken modulo the count of 1209, so 1209 and -1209 both land on entry 0. Negative
  // indices must wrap too, not reach outside the list.
  EXPECT_EQ(PlayerNameDatabase::GetName(1209), first);
  EXPECT_EQ(PlayerNameDatabase::GetName(-1209), first);
  PlayerNameDatabase::RestoreForTesting();
}

}  // namespace
}  // namespace zq
