// Match data between screens: DS_Cache_Match (the pending match the server reported at start-up
// and the last opponents) behind R_MatchInfo, and DS_Cache_MatchStatistics (victories, draws,
// defeats) behind R_MatchStatistics. Caches through UniqueInstanceLocator; repositories pooled,
// with promises settled before they are returned.
#pragma once

#include <memory>

#include "backend/user/ds_cache_user_data.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/match_records.h"
#include "records/startup_records.h"

namespace zq {

class DS_Cache_Match final : public IUniqueInstance {
 public:
  std::shared_ptr<Server::MatchInfo> matchInfo;
  std::shared_ptr<Server::GetMatchOpponentsResponse> lastMatchOpponents;
  void Clear() override {
    matchInfo = nullptr;
    lastMatchOpponents = nullptr;
  }
};

struct MatchStatisticsData {
  MatchStatisticsData(int32_t victory, int32_t draw, int32_t defeat)
      : Total(victory + draw + defeat), Victory(victory), Draw(draw), Defeat(defeat) {}
  // VICTORY 2, DRAW 1, DEFEAT 0 add one to their count; other results change nothing.
  void AddMatch(int32_t result) {
    if (result == 2) ++Victory;
    if (result == 1) ++Draw;
    if (result == 0) ++Defeat;
    CalculateTotal();
  }
  // Setting a count does not recompute the total; this does.
  void CalculateTotal() { Total = Victory + Draw + Defeat; }
  int32_t Total = 0, Victory = 0, Draw = 0, Defeat = 0;
};

class DS_Cache_MatchStatistics final : public IUniqueInstance {
 public:
  std::shared_ptr<MatchStatisticsData> StatisticsData;
  void Clear() override { StatisticsData = nullptr; }
};

class R_MatchInfo final : public PoolableClass {
 public:
  Promise<>& SetMatchInfo(const Server::MatchInfo& info) {
    setInfoPromise.Finally(DelayedRecycle);
    UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo =
        std::make_shared<Server::MatchInfo>(info);
    setInfoPromise.Fulfill();
    return setInfoPromise;
  }
  // Null while the new player's first match is still to be played.
  Promise<std::shared_ptr<Server::MatchInfo>>& GetPendingMatch() {
    pendingMatchPromise.Finally(DelayedRecycle);
    const bool firstMatch = UniqueInstanceLocator::GetClass<DS_Cache_UserData>()
                                ->PlayerInitialized.shouldPlayFirstMatch;
    pendingMatchPromise.Fulfill(
        firstMatch ? nullptr : UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo);
    return pendingMatchPromise;
  }
  // The opponents of the last opponent request, synchronously; back to the pool at once.
  void SetLastMatchOpponents(std::shared_ptr<Server::GetMatchOpponentsResponse> response) {
    ForceRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_Match>()->lastMatchOpponents = std::move(response);
  }
  std::shared_ptr<Server::GetMatchOpponentsResponse> GetLastMatchOpponents() {
    ForceRecycle();
    return UniqueInstanceLocator::GetClass<DS_Cache_Match>()->lastMatchOpponents;
  }
  // Forgets the pending match and the last opponents (a match started or ended).
  void ClearCachedInfo() {
    ForceRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_Match>()->Clear();
  }

 private:
  void OnRecycled() override {
    setInfoPromise.Reset();
    pendingMatchPromise.Reset();
  }
  Promise<> setInfoPromise;
  Promise<std::shared_ptr<Server::MatchInfo>> pendingMatchPromise;
};

class R_MatchStatistics final : public PoolableClass {
 public:
  Promise<>& SetMatchInfo(const Server::MatchStatistics& statistics) {
    setInfoPromise.Finally(DelayedRecycle);
    UniqueInstanceLocator::GetClass<DS_Cache_MatchStatistics>()->StatisticsData =
        std::make_shared<MatchStatisticsData>(statistics.victory, statistics.draw,
                                              statistics.defeat);
    setInfoPromise.Fulfill();
    return setInfoPromise;
  }
  std::shared_ptr<MatchStatisticsData> GetMatchStatistics() {
    DelayedRecycle();
    return UniqueInstanceLocator::GetClass<DS_Cache_MatchStatistics>()->StatisticsData;
  }
  // One more match of `matchResult` (VICTORY 2, DRAW 1, DEFEAT 0; others change no count) in
  // the stored statistics; none stored yet counts from zero.
  void AddMatch(int32_t matchResult) {
    DelayedRecycle();
    auto cache = UniqueInstanceLocator::GetClass<DS_Cache_MatchStatistics>();
    auto data = cache->StatisticsData
                    ? std::make_shared<MatchStatisticsData>(*cache->StatisticsData)
                    : std::make_shared<MatchStatisticsData>(0, 0, 0);
    data->AddMatch(matchResult);
    cache->StatisticsData = std::move(data);
  }

 private:
  void OnRecycled() override { setInfoPromise.Reset(); }
  Promise<> setInfoPromise;
};

}  // namespace zq
