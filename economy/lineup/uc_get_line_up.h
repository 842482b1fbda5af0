// UC_GetLineUp: the player's line-ups as the line-up cache holds them (the cache's own objects,
// not copies): a league's line-up and the active one at once, the others through promises that
// settle before they are returned.
//
//   ObjectPool::Get<UC_GetLineUp>()->GetActiveLineUpAsync().OnSuccess(show).OnFail(onError);
//
// GetActiveLineUpAsync fails with GetLineUpFailed when the active index names no line-up. A
// pooled use case, back in the pool 0.1 s after its promise settles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class UC_GetLineUp final : public PoolableClass {
 public:
  using LineUps = std::vector<std::shared_ptr<LineUp>>;

  // Null when the league has no line-up.
  std::shared_ptr<LineUp> GetLeagueLineUp(const std::string& leagueId);
  // Null when no line-up has the active index.
  std::shared_ptr<LineUp> GetActiveLineUp();
  Promise<std::shared_ptr<LineUp>>& GetActiveLineUpAsync();
  Promise<LineUps>& GetAllLineUps();
  Promise<LineUps, int>& GetAllLineUpsAndActiveIndex();
  Promise<int>& GetActiveLineUpIndex();

 private:
  void OnRecycled() override;

  Promise<std::shared_ptr<LineUp>> lineUpPromise_;
  Promise<LineUps> listPromise_;
  Promise<LineUps, int> listAndIndexPromise_;
  Promise<int> indexPromise_;
};

}  // namespace zq
