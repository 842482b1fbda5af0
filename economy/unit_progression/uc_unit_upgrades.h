// The unit upgrades, each a pooled use case with a preview (Pre..., changes nothing) and an
// apply call that changes the local state first, fulfils its promise at once and sends its
// cloud-script call without the waiting screen:
//
//   UC_ImproveUnit   the sacrificed units' experience goes to the main unit (a copy of the squad
//                    unit); the sacrificed units leave every line-up and the squad; credits
//                    debited ("CR", free while the first level-up is pending); "ImproveUnit",
//                    whose answer replaces the onboarding flags.
//   UC_PromoteUnit   the next metal for one sacrificed unit; "PromoteUnit".
//   UC_RankUpUnit    the next star (the squad's own unit changes in place; the squad-updated
//                    event is raised); credits then each merit currency debited; "RankUpUnit".
//
// A main unit that is not in the squad fails the promise with SettingSquadUnitsFailed and
// changes nothing; a sacrifice that is not in the squad, or the main unit among its own
// sacrifices, fails with the upgrade's error code and changes nothing. A failed call goes to
// the fatal error handler; nothing is rolled back (the restart reloads from the server).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/units/upgraded_unit_result.h"

namespace zq {

class UC_ImproveUnit final : public PoolableClass {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  Promise<std::shared_ptr<ImproveUnitResult>>& PreImproveUnit(
      const std::shared_ptr<Unit>& pMainUnit, const Units& pUnitsToSacrifice);
  Promise<std::shared_ptr<ImproveUnitResult>>& ImproveUnit(const std::shared_ptr<Unit>& pMainUnit,
                                                           const Units& pUnitsToSacrifice);

 private:
  void OnRecycled() override;

  Promise<std::shared_ptr<ImproveUnitResult>> _prePromise;
  Promise<std::shared_ptr<ImproveUnitResult>> _promise;
  std::vector<std::string> _unitsToFuseIds;
};

class UC_PromoteUnit final : public PoolableClass {
 public:
  Promise<std::shared_ptr<UpgradedUnitResult>>& PrePromoteUnit(
      const std::shared_ptr<Unit>& unit, const std::shared_ptr<Unit>& unitSacrificed);
  Promise<std::shared_ptr<UpgradedUnitResult>>& PromoteUnit(
      const std::shared_ptr<Unit>& unit, const std::shared_ptr<Unit>& unitSacrificed);

 private:
  void OnRecycled() override;

  Promise<std::shared_ptr<UpgradedUnitResult>> _prePromise;
  Promise<std::shared_ptr<UpgradedUnitResult>> _promise;
};

class UC_RankUpUnit final : public PoolableClass {
 public:
  Promise<std::shared_ptr<RankupUnitResult>>& PreRankUpUnit(const std::shared_ptr<Unit>& unit);
  // pMainUnit is the squad's own unit.
  Promise<>& RankUpUnit(const std::shared_ptr<Unit>& pMainUnit);

 private:
  void OnRecycled() override;

  Promise<std::shared_ptr<RankupUnitResult>> _prePromise;
  Promise<> _promise;
};

}  // namespace zq
