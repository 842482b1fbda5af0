// UC_CreateMatchGameplayInfo and UC_CreateMatchLineUp: a playable match, and a playable
// line-up, from the server's records.
//
// The gameplay info holds the MatchInput (both line-ups, the generator seeded with the match
// seed, 15 turns per half, the kick-off in midfield by the side the server names) and the extra
// data by match type. The player's server line-up is repaired for its formation, any gap filled
// from the squad; one that cannot be repaired, an unknown formation id or a catalog failure fails
// the promise with ExecuteCloudScriptError carrying the cause in its details.
//
//   auto useCase = ObjectPool::Get<UC_CreateMatchGameplayInfo>();
//   useCase->SetDataSource(source);
//   useCase->CreateMatchGamePlayInfo(matchInfo).OnSuccess(...).OnFail(...);
//
// Both are pooled and go back to the pool 0.1 s after their promise settles.
#pragma once

#include <memory>
#include <optional>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/gameplay/i_match_data_source.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "records/match_records.h"

namespace zq {

class UC_CreateMatchGameplayInfo : public PoolableClass {
 public:
  using InfoPromise = Promise<std::shared_ptr<MatchGameplayInfo>>;

  // The source every instance uses unless given its own (installed at start-up).
  static void SetDefaultDataSource(std::shared_ptr<IMatchDataSource> source);
  void SetDataSource(std::shared_ptr<IMatchDataSource> source) { source_ = std::move(source); }

  InfoPromise& CreateMatchGamePlayInfo(const Server::MatchInfo& matchInfo);

  void OnRecycled() override;

 private:
  void BuildPlayerLineUp(const IMatchDataSource::Units& units);
  void BuildOpponentLineUp(const IMatchDataSource::Units& units);
  void TryFinish();
  void Fail(const ZqError& error);
  IMatchDataSource* Source() const;

  InfoPromise _matchPromise;
  std::optional<Server::MatchInfo> _matchInfo;
  std::shared_ptr<LineUp> _playerLineUp;
  std::shared_ptr<LineUp> _opponentLineUp;
  std::shared_ptr<IMatchDataSource> source_;
  bool failed_ = false;
};

class UC_CreateMatchLineUp : public PoolableClass {
 public:
  using LineUpPromise = Promise<std::shared_ptr<LineUp>>;

  void SetDataSource(std::shared_ptr<IMatchDataSource> source) { source_ = std::move(source); }
  // A LineUp (id 0) of the server line-up's units under its catalog formation; fails with the
  // catalog's or the formation cache's error.
  LineUpPromise& Create(const Server::PopulatedLineUp& serverLineUp);

  void OnRecycled() override;

 private:
  LineUpPromise promise_;
  std::optional<Server::PopulatedLineUp> serverLineUp_;
  std::shared_ptr<IMatchDataSource> source_;
};

}  // namespace zq
