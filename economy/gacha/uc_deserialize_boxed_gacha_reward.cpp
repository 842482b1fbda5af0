/*
 * Rebuilds a stored box in two halves: the plain fields are copied at once from the reward's body,
 * while two catalog conversions fill the unit lists in whichever order they answer. Both write to
 * the same reward_ and then call TryFulfill, so the second answer is the one that settles the
 * promise.
 */
#include "economy/gacha/uc_deserialize_boxed_gacha_reward.h"

#include "backend/catalog/r_catalog.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<BoxedGachaReward>& UC_DeserializeBoxedGachaReward::Deserialize(
    const Server::RewardInfo& info) {
  promise_.Finally(DelayedRecycle);
  auto read = info.ReadDataAs<Server::BoxedGachaInfo>();
  if (!read.Ok()) {
    promise_.ReportFail(
        ZqError(ZqErrorCode::Unknown, "Boxed gacha reward unread: " + read.Error().ToString()));
    return promise_;
  }
  const Server::BoxedGachaInfo& box = read.Value();
  // Cleared before the conversions start, because TryFulfill takes a set list to mean that its
  // conversion has answered.
  reward_ = BoxedGachaReward{};
  reward_.id = box.gachaId;
  reward_.awardedUnitsUIIndexes = box.awardedUnitsUIIndexes;
  reward_.hasFreePulls = box.hasFreePulls;
  reward_.hasSeenVideo = box.hasSeenVideo;
  reward_.hardCurrencyPurchaseCount = box.hardCurrencyPurchaseCount;
  reward_.adPlacementIdToShow = box.adPlacementIdToShow;
  auto self = Self<UC_DeserializeBoxedGachaReward>();
  // A pooled object can be serving a later request by the time a conversion answers; the
  // generation taken here lets each callback notice that and drop its answer instead of writing
  // into the other request's reward.
  const uint64_t generation = PoolGeneration();
  auto fail = [self, generation](const ZqError& error) {
    if (self->IsServing(generation)) self->promise_.ReportFail(error);
  };
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(box.boxedGachaContent)
      .OnSuccess([self, generation](const R_Catalog::Units& units) {
        if (!self->IsServing(generation)) return;
        self->reward_.boxContent = units;
        self->TryFulfill();
      })
      .OnFail(fail);
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(box.awardedUnits)
      .OnSuccess([self, generation](const R_Catalog::Units& units) {
        if (!self->IsServing(generation)) return;
        self->reward_.awardedUnits = units;
        self->TryFulfill();
      })
      .OnFail(fail);
  return promise_;
}

void UC_DeserializeBoxedGachaReward::TryFulfill() {
  if (reward_.boxContent && reward_.awardedUnits) promise_.Fulfill(reward_);
}

void UC_DeserializeBoxedGachaReward::OnRecycled() {
  promise_.Reset();
  reward_ = BoxedGachaReward{};
}

}  // namespace zq
