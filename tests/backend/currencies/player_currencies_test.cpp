/*
 * Checks the player's currency balances through three layers: the cache held by the locator, the
 * pooled repository in front of it, and the resynchronisation that asks the backend for fresh
 * values. Most tests load the same three balances with Fill, act on the cache or on a newly lent
 * repository, then read the amounts back and count the events raised. Local operations settle
 * before they return, while a reply to SyncCurrencies arrives only as the fake engine runs, so a
 * test that provokes a call has to settle first. The flag that permits synchronising is static and
 * outlives a cache, which is why teardown restores it.
 */
#include "backend/currencies/ds_cache_player_currencies.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/r_player_currencies.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/errors/fatal_error_hook.h"
#include "frame/locator/unique_instance_locator.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

using sdk::backend::CloudScriptContext;
using sdk::backend::CloudScriptOutcome;
using sdk::backend::Json;

// The recharge start is given in milliseconds: 5000 here reads back from the cache as the time
// point at Milliseconds(5000). The change time is the same for every record, as no test looks at
// it.
Server::PlayerDataCurrency Balance(const std::string& id, int32_t value, int64_t rechargeMillis) {
  Server::PlayerDataCurrency record;
  record.Id = id;
  record.Value = value;
  record.LastChangeTime = 1000;
  record.LastRechargeTime = rechargeMillis;
  return record;
}

// The balances CR 100 (no maximum), EN 30 and a second currency HC 5, on the fake-clock engine
// with the embedded backend; SyncCurrencies is answered by a counting stand-in.
class PlayerCurrenciesTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    LogInForTest();
    // The reply names one balance that Fill stores and one that it does not. Its 777 differs from
    // the 100 of Fill, so a test can tell whether the reply was applied.
    backend_->RegisterFunction("SyncCurrencies", [this](const CloudScriptContext&) {
      ++syncCalls_;
      return CloudScriptOutcome::Ok(Json{
          {"errorCode", 0},
          {"Currencies",
           Json::array({Json{{"Id", "CR"}, {"Value", 777}}, Json{{"Id", "XX"}, {"Value", 3}}})}});
    });
    // With the builder registered, the first lookup after a ClearAll makes a new, empty cache. The
    // tests rely on this to start again without going through SetUp.
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
  }
  void TearDown() override {
    // The flag is static, so a false left behind by a failed step would stop synchronisation in
    // the tests that run afterwards.
    DS_Cache_PlayerCurrencies::CanSync = true;
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    BackendFixture::TearDown();
  }

  std::shared_ptr<IDS_Cache_PlayerCurrencies> Cache() {
    return UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  }

  // The promise is already fulfilled when OnSuccess attaches, so no engine time is needed. The
  // ASSERT leaves only this helper when it fails; the calling test goes on.
  void Fill() {
    bool done = false;
    ObjectPool::Get<R_PlayerCurrencies>()
        ->SetCurrencies({Balance("CR", 100, 0), Balance("EN", 30, 5000), Balance("HC", 5, 0)})
        .OnSuccess([&] { done = true; });
    ASSERT_TRUE(done);
  }

  // A missing currency records a failure and gives -1, an amount no test expects, instead of
  // dereferencing null.
  int32_t Amount(const std::string& id) {
    std::shared_ptr<PlayerDataCurrency> value;
    EXPECT_TRUE(Cache()->GetCurrency(id, value).IsSuccess()) << id;
    return value ? value->amount : -1;
  }

  // Lets every pending reply arrive.
  void Settle() { engine_.RunFor(0.5); }

  int syncCalls_ = 0;
};

TEST_F(PlayerCurrenciesTest, ModifyCurrencyAnswersAndChangesAsTheMaximumSays) {
  // The time point that EN's 5000 ms becomes in the cache. Rows that must not restart the recharge
  // are compared with it.
  const base::TimePoint rechargeStart = base::TimePoint(base::Milliseconds(5000));
  struct Case {
    const char* name;
    const char* id;
    int32_t delta;
    int32_t maximum;
    bool forceRecharge;
    ZqErrorCode code;
    int32_t finalAmount;  // out value
    int32_t stored;       // balance afterwards
    bool rechargeIsNow;   // else the recharge start is unchanged
  };
  // A debit is judged against the balance: 100 - 101 would be -1, so it is refused and 100 stays.
  // A gain is cut at the maximum: 30 + 10 would be 40, and 35 is stored. The recharge start moves
  // when the balance leaves its maximum (30 of 30 becomes 29) or when it is forced; at 30 of 50
  // the recharge was already running and keeps its start.
  const std::vector<Case> cases = {
      {"spend within the balance", "CR", -40, -1, false, ZqErrorCode::Success, 60, 60, false},
      {"no maximum is never clamped", "CR", 5000, -1, false, ZqErrorCode::Success, 5100, 5100,
       false},
      {"spend more than the balance", "CR", -101, -1, false, ZqErrorCode::NotEnoughtCurrency, 100,
       100, false},
      // A maximum does not turn an unpaid debit into a success at 0.
      {"spend more than capped energy", "EN", -31, 30, false, ZqErrorCode::NotEnoughtCurrency, 30,
       30, false},
      {"a gain stops at the maximum", "EN", 10, 35, false, ZqErrorCode::Success, 35, 35, false},
      {"energy at its maximum spent starts recharging", "EN", -1, 30, false, ZqErrorCode::Success,
       29, 29, true},
      {"energy below its maximum keeps its recharge start", "EN", -1, 50, false,
       ZqErrorCode::Success, 29, 29, false},
      {"a forced recharge start", "EN", -1, 50, true, ZqErrorCode::Success, 29, 29, true},
      {"an unknown currency", "ZZ", 1, -1, false, ZqErrorCode::CurrencyDoesNotExistOnDictionary, 0,
       -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new cache, so neither balances nor listeners carry over. Fill comes before
    // the listeners are added, which keeps its own events out of the counts.
    UniqueInstanceLocator::ClearAll();
    Fill();
    int changes = 0, lists = 0;
    Cache()->OnChangeCallbacks().Add([&](const std::shared_ptr<PlayerDataCurrency>&, bool animate) {
      EXPECT_TRUE(animate);
      ++changes;
    });
    Cache()->OnChangeAllCallbacks().Add(
        [&](const IDS_Cache_PlayerCurrencies::Currencies&) { ++lists; });
    // Moves the clock on from the moment of Fill, so that a recharge start equal to the current
    // time points to the modification below.
    engine_.AdvanceClock(10.0);
    // No row expects -7, so the out value has to be written on failure as well: the untouched
    // balance for a refused debit, 0 for an unknown currency.
    int32_t finalAmount = -7;
    ZqError result =
        Cache()->ModifyCurrency(c.id, c.delta, c.maximum, finalAmount, c.forceRecharge, true);
    EXPECT_EQ(result.errorCode, c.code) << result;
    EXPECT_EQ(finalAmount, c.finalAmount);
    // One success raises one single-balance event and one list event; a refusal raises neither.
    const int expectedEvents = c.code == ZqErrorCode::Success ? 1 : 0;
    EXPECT_EQ(changes, expectedEvents);
    EXPECT_EQ(lists, expectedEvents);
    std::shared_ptr<PlayerDataCurrency> value;
    Cache()->GetCurrency(c.id, value);
    // A stored value of -1 marks the row whose currency is unknown. The lookup then leaves a null
    // pointer, so the checks on the balance itself are skipped.
    if (c.stored < 0) {
      EXPECT_EQ(value, nullptr);
      EXPECT_EQ(result.errorDetails, "Currency: ZZ, does not exist on the currencies list.");
      continue;
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->amount, c.stored);
    if (c.code == ZqErrorCode::NotEnoughtCurrency) {
      EXPECT_EQ(result.errorDetails, std::string("there's not enough ") + c.id + " currency.");
    }
    // Making one side a std::string compares the characters; two const char pointers would compare
    // addresses.
    if (c.id == std::string("EN")) {
      // Comparing the equality with the flag tests both directions: the start must be now when the
      // row says so, and must differ from now when it does not.
      EXPECT_EQ(value->lastRechargeTime == base::UtcNow(), c.rechargeIsNow);
      if (!c.rechargeIsNow) EXPECT_EQ(value->lastRechargeTime, rechargeStart);
    }
  }
}

TEST_F(PlayerCurrenciesTest, LookupsAndSettingAnswerTheirErrorsAndEvents) {
  // Starts as a real object, so the null checked below proves that a failed lookup resets the out
  // pointer instead of leaving the old value.
  std::shared_ptr<PlayerDataCurrency> value = std::make_shared<PlayerDataCurrency>();
  ZqError nothing = Cache()->GetCurrency("CR", value);
  EXPECT_EQ(nothing.errorCode, ZqErrorCode::CurrencyDoesNotExistOnDictionary);
  EXPECT_EQ(value, nullptr);

  ZqError null = Cache()->SetCurrencies(nullptr, {});
  EXPECT_EQ(null.errorCode, ZqErrorCode::SettingPlayerCurrenciesFailed);
  EXPECT_EQ(null.errorDetails, "Currency list is null.");

  std::vector<std::string> raised;  // name, and "+" when animated
  int lists = 0;
  Cache()->OnChangeCallbacks().Add([&](const std::shared_ptr<PlayerDataCurrency>& c, bool animate) {
    raised.push_back(c->name + (animate ? "+" : ""));
  });
  Cache()->OnChangeAllCallbacks().Add([&](const IDS_Cache_PlayerCurrencies::Currencies& list) {
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(raised.size(), 3u);  // after every single balance
    ++lists;
  });
  // The listeners were added first, so this one call is heard in full: three single changes in the
  // order of the list, then the list event. No name carries a "+", since setting the whole list
  // does not animate.
  Fill();
  EXPECT_EQ(raised, (std::vector<std::string>{"CR", "EN", "HC"}));
  EXPECT_EQ(lists, 1);

  struct Lookup {
    std::string name;
    std::string details;
  };
  // Both lookups share an error code, and only the details tell an empty name from an unknown one.
  for (const Lookup& l :
       std::vector<Lookup>{{"", "Currency name has no value."},
                           {"GOLD", "Currency: GOLD, does not exist on the currencies list."}}) {
    SCOPED_TRACE(l.name);
    value = std::make_shared<PlayerDataCurrency>();
    ZqError error = Cache()->GetCurrency(l.name, value);
    EXPECT_EQ(error.errorCode, ZqErrorCode::CurrencyDoesNotExistOnDictionary);
    EXPECT_EQ(error.errorDetails, l.details);
    EXPECT_EQ(value, nullptr);
  }

  // The list and the dictionary hold the same objects.
  const IDS_Cache_PlayerCurrencies::Currencies* list = nullptr;
  EXPECT_EQ(Cache()->GetAllCurrencies(list), ZqError::Success);
  ASSERT_EQ(list->size(), 3u);
  ASSERT_TRUE(Cache()->GetCurrency("EN", value).IsSuccess());
  // EN was given second, so index 1 also shows that the list keeps the order it was set in. The
  // comparison is of pointers, not of amounts.
  EXPECT_EQ((*list)[1], value);

  // SetCurrency raises the single change only, and nothing for an unknown id.
  raised.clear();
  Server::Currency set;
  set.Id = "HC";
  set.Amount = 42;
  Cache()->SetCurrency(set, true);
  set.Id = "NOPE";
  Cache()->SetCurrency(set, true);
  EXPECT_EQ(raised, (std::vector<std::string>{"HC+"}));
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(Amount("HC"), 42);
}

TEST_F(PlayerCurrenciesTest, FocusReturnResynchronisesOnlyAfterAMinuteAndWhenAllowed) {
  auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  Fill();
  Fill();  // a second setting registers once
  // One listener in total, although the balances were set twice; a second one would send two calls
  // for one return of focus.
  EXPECT_EQ(callbacks->FocusCount(), 1u);

  struct Step {
    const char* name;
    double background;
    bool canSync;
    int calls;  // SyncCurrencies calls so far
  };
  // The cache was made at the start: the first 59 s of its life do not count as a minute.
  const std::vector<Step> steps = {
      {"59 s after creation", 59.0, true, 0},  {"a minute later", 2.0, true, 1},
      {"59 s after that sync", 59.0, true, 1}, {"forbidden however long", 600.0, false, 1},
      {"allowed again", 1.0, true, 2},
  };
  // The time adds up over the steps, including the 0.5 s each Settle runs. The second return comes
  // 59 + 0.5 + 2 = 61.5 s after creation and synchronises; the third comes 59.5 s after that and
  // does not. The forbidden 600 s still count, so a single second in the background is enough once
  // the flag is true again.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    DS_Cache_PlayerCurrencies::CanSync = s.canSync;
    engine_.LoseFocus();
    engine_.RegainFocus(s.background);
    Settle();
    EXPECT_EQ(syncCalls_, s.calls);
  }
  // Sent without the waiting screen; the reply replaced the balance it names, in place.
  EXPECT_EQ(waiting_->shows, 0);
  EXPECT_EQ(Amount("CR"), 777);
  const IDS_Cache_PlayerCurrencies::Currencies* list = nullptr;
  Cache()->GetAllCurrencies(list);
  // At least three, because the reply also names XX, which Fill never stored; the balance that
  // matters is CR at its old index.
  ASSERT_GE(list->size(), 3u);
  EXPECT_EQ((*list)[0]->name, "CR");
  EXPECT_EQ((*list)[0]->amount, 777);

  // Cleared at restart: no longer listening.
  std::dynamic_pointer_cast<IUniqueInstance>(Cache())->Clear();
  EXPECT_EQ(callbacks->FocusCount(), 0u);
  engine_.LoseFocus();
  // Twice the required minute with the flag still true, so a cache that went on listening would
  // make a third call.
  engine_.RegainFocus(120.0);
  Settle();
  EXPECT_EQ(syncCalls_, 2);
}

TEST_F(PlayerCurrenciesTest, AFailedSynchronisationGoesToTheFatalErrorHandler) {
  // Registering the name again replaces the answer the fixture set up, so the call made here
  // fails.
  backend_->RegisterFunction("SyncCurrencies", [this](const CloudScriptContext&) {
    ++syncCalls_;
    return CloudScriptOutcome::Fail("JavascriptException", "the store is down");
  });
  std::vector<ZqError> fatal;
  // The hook captures a local vector, so it has to be reset before the test ends; a later fatal
  // error would otherwise write to a dead object.
  FatalErrorHook::Set([&](const ZqError& error) { fatal.push_back(error); });
  Fill();
  auto* cache = dynamic_cast<DS_Cache_PlayerCurrencies*>(Cache().get());
  ASSERT_NE(cache, nullptr);
  const base::TimePoint now = base::UtcNow();
  // Calls the synchronisation directly, without the minute or the focus change that normally lead
  // to it. The time passed in is what LastSync must report afterwards.
  cache->Sync(now, CallOptions::NoWaitingServerScreen);
  Settle();
  FatalErrorHook::Set(nullptr);
  EXPECT_EQ(syncCalls_, 1);
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_FALSE(fatal[0].IsSuccess());
  // The failed call still counts as the last synchronisation; the balances stay.
  EXPECT_EQ(cache->LastSync(), now);
  EXPECT_EQ(Amount("CR"), 100);
}

TEST_F(PlayerCurrenciesTest, RepositoriesAnswerSettledAndGoBackToThePoolOnce) {
  Fill();
  // Gives the repository lent inside Fill time to return, then empties the pool, so that the
  // parked counts below start from zero.
  engine_.RunFor(0.2);
  ObjectPool::Clear();

  std::weak_ptr<R_PlayerCurrencies> first;
  {
    auto repository = ObjectPool::Get<R_PlayerCurrencies>();
    first = repository;
    bool ran = false;
    repository->GetCurrency("CR").OnSuccess(
        [&](const std::shared_ptr<PlayerDataCurrency>& c) { ran = c->amount == 100; });
    EXPECT_TRUE(ran);  // before the call that attached it returned
  }
  {
    auto repository = ObjectPool::Get<R_PlayerCurrencies>();
    EXPECT_NE(repository, first.lock());  // still lent until its recycle
    ZqError failed;
    Promise<int32_t>& promise = repository->ModifyCurrency("CR", -1000, false);
    promise.OnFail([&](const ZqError& e) { failed = e; });
    EXPECT_EQ(failed.errorCode, ZqErrorCode::NotEnoughtCurrency);
    EXPECT_EQ(Amount("CR"), 100);
    // Two operations on one instance ask for a recycle twice.
    repository->GetAllCurrencies().OnSuccess(
        [](const R_PlayerCurrencies::Currencies& list) { EXPECT_EQ(list.size(), 3u); });
  }
  // Both repositories are out of scope here, yet neither is parked: the return waits for engine
  // time, not for the last pointer to go.
  EXPECT_EQ(ObjectPool::ParkedCount<R_PlayerCurrencies>(), 0u);
  engine_.RunFor(0.15);
  // Three operations asked for a recycle, one on the first instance and two on the second, but
  // each instance is parked once. Parking one twice would let two later takes share it.
  EXPECT_EQ(ObjectPool::ParkedCount<R_PlayerCurrencies>(), 2u);

  // Taken again: reset promises, and two takes never share an instance.
  auto a = ObjectPool::Get<R_PlayerCurrencies>();
  auto b = ObjectPool::Get<R_PlayerCurrencies>();
  EXPECT_NE(a, b);
  bool ran = false;
  a->GetCurrency("HC").OnSuccess(
      [&](const std::shared_ptr<PlayerDataCurrency>& c) { ran = c->name == "HC"; });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zq
