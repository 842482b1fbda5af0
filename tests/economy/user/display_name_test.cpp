// The display name and account id use cases against the embedded backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/user/ds_cache_user_data.h"
#include "backend/user/uc_update_display_name.h"
#include "economy/user/uc_get_display_name.h"
#include "economy/user/uc_get_playfab_id.h"
#include "economy/user/uc_user_display_name_subscription.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_fixture.h"

namespace zq::testing {
namespace {

// Names are changed through the real use cases, and the results are read from two separate places:
// the local cache and the profile held by the backend.
class DisplayNameTest : public EconomyFixture {
 protected:
  // Runs a name change to its end: the stored name, or the failure.
  struct Outcome {
    // The callbacks fill one of these two; both stay empty when no answer comes within the time
    // limit, and the wait in Rename then records a failure.
    std::optional<std::string> stored;
    std::optional<ZqError> error;
  };
  Outcome Rename(const std::string& name) {
    Outcome outcome;
    ObjectPool::Get<UC_UpdateDisplayName>()
        ->UpdateDisplayName(name)
        .OnSuccess([&outcome](const std::string& s) { outcome.stored = s; })
        .OnFail([&outcome](const ZqError& e) { outcome.error = e; });
    // The answer arrives while the engine runs, and the callbacks write into the local outcome, so
    // the engine has to run here before the function returns.
    EXPECT_TRUE(engine_.RunUntil([&] { return outcome.stored || outcome.error; }, 2.0));
    return outcome;
  }
  std::string CachedName() {
    std::string name;
    // The engine is not run here: the name is read straight after the call, so this counts on the
    // cached name being delivered at once. Without a success the result is an empty string.
    ObjectPool::Get<UC_GetDisplayName>()->GetDisplayName().OnSuccess(
        [&name](const std::string& n) { name = n; });
    return name;
  }
  std::string StoredName() {
    std::optional<std::string> name;
    backend_->GetPlayerProfile(
        {},
        [&](const sdk::backend::GetPlayerProfileResult& r) {
          // A result without a profile still sets the optional, to an empty name, so the wait
          // below ends instead of running out.
          name = r.PlayerProfile ? r.PlayerProfile->DisplayName : "";
        },
        [&](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    EXPECT_TRUE(engine_.RunUntil([&] { return name.has_value(); }, 1.0));
    return name.value_or("");
  }
};

TEST_F(DisplayNameTest, AChangeIsStoredCachedAndToldToSubscribersOnce) {
  UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->DisplayName = "Old";
  UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->PlayfabId = "PF-1";
  std::vector<std::string> seen;
  // The handler is kept in a variable because the same one has to be given to Unsubscribe later.
  UC_UserDisplayNameSubscription::Handler record = [&seen](const std::string& n) {
    seen.push_back(n);
  };
  ObjectPool::Get<UC_UserDisplayNameSubscription>()->Subscribe(record);
  EXPECT_EQ(CachedName(), "Old");

  Outcome renamed = Rename("Zico10");
  ASSERT_TRUE(renamed.stored) << renamed.error->ToString();
  EXPECT_EQ(*renamed.stored, "Zico10");
  EXPECT_EQ(CachedName(), "Zico10");
  EXPECT_EQ(StoredName(), "Zico10");
  // "Old" is absent, so subscribing does not replay the current name; the list holds just the
  // change made afterwards.
  EXPECT_EQ(seen, std::vector<std::string>{"Zico10"});

  ObjectPool::Get<UC_UserDisplayNameSubscription>()->Unsubscribe(record);
  ASSERT_TRUE(Rename("Pele").stored);
  // The change to "Pele" succeeded, yet the count stays at 1 because the handler was removed
  // before it.
  EXPECT_EQ(seen.size(), 1u);

  std::string id;
  ObjectPool::Get<UC_GetPlayfabId>()->GetPlayFabId().OnSuccess(
      [&id](const std::string& v) { id = v; });
  EXPECT_EQ(id, "PF-1");
}

TEST_F(DisplayNameTest, RefusedNamesFailWithTheGameCodesAndChangeNothing) {
  // Another player holds "Taken".
  ASSERT_TRUE(Rename("Taken").stored);
  // The login changes the player, so the first one goes on holding "Taken" while the second gets
  // its own name.
  LogInForTest("second");
  ASSERT_TRUE(Rename("Mine").stored);
  UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->DisplayName = "Mine";
  // Subscribed after both successful changes, so the counter can rise only through the refused
  // ones below.
  int told = 0;
  UC_UserDisplayNameSubscription::Handler count = [&told](const std::string&) { ++told; };
  ObjectPool::Get<UC_UserDisplayNameSubscription>()->Subscribe(count);

  struct Case {
    std::string name;
    ZqErrorCode code;
  };
  // A name in use has its own code, while an empty name is reported as a general failed call.
  for (const Case& c :
       {Case{"Taken", ZqErrorCode::NameNotAvailable}, Case{"", ZqErrorCode::PlayFabAPICallError}}) {
    Outcome refused = Rename(c.name);
    ASSERT_TRUE(refused.error) << c.name;
    EXPECT_EQ(refused.error->errorCode, c.code) << c.name;
    // The refusal carries no code of the game's own server, so this field is UNKNOWN, the value an
    // error has by default.
    EXPECT_EQ(refused.error->serverError, Server::EErrorCodes::UNKNOWN);
    EXPECT_FALSE(refused.error->errorDetails.empty());
    EXPECT_EQ(CachedName(), "Mine");
    EXPECT_EQ(StoredName(), "Mine");
  }
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace zq::testing
