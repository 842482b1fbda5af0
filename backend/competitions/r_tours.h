// Tours and leagues. DS_Cache_Title_Tour (ongoing tours) and DS_Cache_PlayerToursState (stages
// played, last tour opened) are unique instances behind the pooled R_Tours (IR_Tours), whose
// promises are settled before they are returned. DS_Cache_Leagues (league entities) is a
// project-container single behind R_Leagues (IR_Leagues): it keeps its content across restarts
// until the next initial data replaces it. A league id the cache does not hold is a programming
// error (std::invalid_argument naming the id).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/league/league_entity.h"
#include "records/league_records.h"
#include "records/tour_records.h"

namespace zq {

// Holds what the client knows of tours and leagues. For tours, a lent R_Tours finds the cache
// through the locator, reads or replaces its content and answers through a promise of its own;
// settling that promise also sets off the object's recycling, so one lent object serves one
// operation. For leagues, R_Leagues turns server records into shared LeagueEntity objects and
// answers with plain return values. Lookups of a league by id share one private search, which
// throws instead of returning nothing.
class DS_Cache_Title_Tour final : public IUniqueInstance {
 public:
  std::vector<Server::Tour> ongoingTours;
  void Clear() override { ongoingTours.clear(); }
};

class DS_Cache_PlayerToursState final : public IUniqueInstance {
 public:
  std::shared_ptr<std::vector<Server::TourFullId>> toursState;
  std::string lastPlayedTour;
  // The stages; an empty array is made and kept when none is held.
  const std::shared_ptr<std::vector<Server::TourFullId>>& GetToursState() {
    // The new array is stored before it is returned, so callers that ask in turn share it, and a
    // stage added through one pointer is seen through the others.
    if (!toursState) toursState = std::make_shared<std::vector<Server::TourFullId>>();
    return toursState;
  }
  void SetLastPlayedTour(std::string id) { lastPlayedTour = std::move(id); }
  const std::string& GetLastPlayedTour() const { return lastPlayedTour; }
  void Clear() override {
    // The pointer is dropped and the array itself is not emptied, so code still holding the array
    // keeps its stages.
    toursState = nullptr;
    lastPlayedTour.clear();
  }
};

class IR_Tours {
 public:
  virtual ~IR_Tours() = default;
  virtual Promise<>& SetTours(const std::vector<Server::Tour>& tours) = 0;
  virtual Promise<std::vector<Server::Tour>>& GetTours() = 0;
  virtual Promise<>& SetToursState(const Server::ToursState* state) = 0;
  virtual Promise<std::shared_ptr<std::vector<Server::TourFullId>>>& GetToursState() = 0;
};

class R_Tours final : public PoolableClass, public IR_Tours {
 public:
  Promise<>& SetTours(const std::vector<Server::Tour>& tours) override {
    // Hooked up before the promise settles, which happens inside this same method.
    registerPromise.Finally(DelayedRecycle);
    UniqueInstanceLocator::GetClass<DS_Cache_Title_Tour>()->ongoingTours = tours;
    registerPromise.Fulfill();
    return registerPromise;
  }
  Promise<std::vector<Server::Tour>>& GetTours() override {
    getPromise.Finally(DelayedRecycle);
    getPromise.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_Title_Tour>()->ongoingTours);
    return getPromise;
  }
  // Fails with "Tour States are null!" and keeps the stages when there is no state.
  Promise<>& SetToursState(const Server::ToursState* state) override {
    // Stands ahead of the null check so that the failing path recycles the object too.
    registerPromise.Finally(DelayedRecycle);
    if (!state) {
      registerPromise.ReportFail(ZqError(ZqErrorCode::Unknown, "Tour States are null!"));
      return registerPromise;
    }
    // The stages are copied into a new array. Code that got the earlier array from GetToursState()
    // keeps the earlier stages and must ask again to see the new ones.
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->toursState =
        std::make_shared<std::vector<Server::TourFullId>>(state->playedStages);
    registerPromise.Fulfill();
    return registerPromise;
  }
  Promise<std::shared_ptr<std::vector<Server::TourFullId>>>& GetToursState() override {
    getToursStatePromise.Finally(DelayedRecycle);
    getToursStatePromise.Fulfill(
        UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->GetToursState());
    return getToursStatePromise;
  }

 private:
  // Any of the three may have been used during the loan, and registerPromise serves both SetTours
  // and SetToursState, so all are reset before the next one.
  void OnRecycled() override {
    registerPromise.Reset();
    getPromise.Reset();
    getToursStatePromise.Reset();
  }
  Promise<> registerPromise;
  Promise<std::vector<Server::Tour>> getPromise;
  Promise<std::shared_ptr<std::vector<Server::TourFullId>>> getToursStatePromise;
};

class DS_Cache_Leagues final {
 public:
  using Leagues = std::vector<std::shared_ptr<LeagueEntity>>;
  bool ShowFirstTimePopUp = false;

  void SetLeagueEntities(std::shared_ptr<Leagues> leagues) { _leagues = std::move(leagues); }
  // The entity is shared, not copied: a change made through the returned pointer is a change to
  // the cached league.
  std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& leagueId) const {
    return *Find(leagueId, "League with id: " + leagueId + " not found!");
  }
  // The league must not be null, as its id is read at once. The new entity takes the slot of the
  // old one, so the order of the list is kept.
  void UpdateLeagueEntity(std::shared_ptr<LeagueEntity> league) {
    const std::string id = league->LeagueId();
    *Find(id, "Coudn't update given league! League with id: " + id + " not found!") =
        std::move(league);
  }
  // The vector is a copy, so a caller may loop over it while leagues are removed from the cache,
  // but the entities in it are the cached ones. With no list held the result is empty.
  Leagues GetLeagues() const { return _leagues ? *_leagues : Leagues(); }
  void RemoveLeague(const std::string& leagueId) {
    // An unknown id throws inside Find, before anything is erased.
    _leagues->erase(Find(leagueId, "League with id: " + leagueId + " not found!"));
  }
  void Clear() { _leagues = nullptr; }

 private:
  // Returns the first match and never end(), which is why the callers use the iterator unchecked.
  // Null entries are skipped, and having no list counts as not found.
  Leagues::iterator Find(const std::string& leagueId, const std::string& error) const {
    if (_leagues) {
      for (auto it = _leagues->begin(); it != _leagues->end(); ++it) {
        if (*it && (*it)->LeagueId() == leagueId) return it;
      }
    }
    throw std::invalid_argument(error);
  }
  std::shared_ptr<Leagues> _leagues;
};

class IR_Leagues {
 public:
  virtual ~IR_Leagues() = default;
  virtual void SetLeaguesData(const std::vector<Server::LeagueData>& leaguesData,
                              bool leaguesDataShowFirstTimePopUp) = 0;
  virtual DS_Cache_Leagues::Leagues GetLeagues() = 0;
  virtual std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& id) = 0;
  virtual void UpdateLeagueEntity(std::shared_ptr<LeagueEntity> league) = 0;
  virtual void FinishLeague(const std::string& id) = 0;
  virtual bool ShowFirstTimePopUp() = 0;
  virtual void SetShowFirstTimePopUp(bool show) = 0;
};

class R_Leagues final : public IR_Leagues {
 public:
  // The cache must not be null; the methods use it without a check.
  explicit R_Leagues(std::shared_ptr<DS_Cache_Leagues> cache) : cache_(std::move(cache)) {}
  void SetLeaguesData(const std::vector<Server::LeagueData>& leaguesData,
                      bool leaguesDataShowFirstTimePopUp) override {
    // The new list is completed before the cache is touched, so if building an entity throws, the
    // old leagues and popup flag remain.
    auto leagues = std::make_shared<DS_Cache_Leagues::Leagues>();
    leagues->reserve(leaguesData.size());
    for (const auto& data : leaguesData) leagues->push_back(std::make_shared<LeagueEntity>(data));
    cache_->SetLeagueEntities(std::move(leagues));
    cache_->ShowFirstTimePopUp = leaguesDataShowFirstTimePopUp;
  }
  DS_Cache_Leagues::Leagues GetLeagues() override { return cache_->GetLeagues(); }
  std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& id) override {
    return cache_->GetLeagueEntity(id);
  }
  void UpdateLeagueEntity(std::shared_ptr<LeagueEntity> league) override {
    cache_->UpdateLeagueEntity(std::move(league));
  }
  // Removes the league.
  void FinishLeague(const std::string& id) override { cache_->RemoveLeague(id); }
  bool ShowFirstTimePopUp() override { return cache_->ShowFirstTimePopUp; }
  void SetShowFirstTimePopUp(bool show) override { cache_->ShowFirstTimePopUp = show; }

 private:
  std::shared_ptr<DS_Cache_Leagues> cache_;
};

}  // namespace zq
