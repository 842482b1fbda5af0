// The card makers of a row of reward cards (RewardLayoutsLoader): each card sits in an empty
// container ("DynamicEmptyContainer" of bundle "ui_shared") scaled by its kind's setting.
//
// - RewardLayoutsInstatiator: big unit cards and "CURRENCY_MEDIUM_STANDARD" currency cards.
// - LeagueRewardLayoutsInstatiator: nano unit cards in containers scaled 1.2, and
//   "CURRENCY_NANO_STANDARD"; the league rank and milestone entries use it.
//
// LoadLayouts loads the three templates together and calls back once all three have settled;
// a template that did not load is logged, and its cards come back null (the row goes on
// without them). Recycle returns every card and container made and forgets the templates, so
// the next LoadLayouts waits for all three again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/libraries/layout_view_size.h"
#include "ui/presenters/p_dynamic_empty_container.h"

namespace zq {

class IRewardLayoutsInstantiator {
 public:
  virtual ~IRewardLayoutsInstantiator() = default;
  virtual void LoadLayouts(std::function<void()> onCompleted) = 0;
  virtual P_UnitLayout* InstantiateUnitLayout(engine::GameObject* parent) = 0;
  virtual P_CurrencyLayout* InstantiateCurrencyLayout(engine::GameObject* parent) = 0;
  virtual void Recycle() = 0;
};

class RewardLayoutsInstatiator : public IRewardLayoutsInstantiator {
 public:
  static constexpr const char* kContainerBundle = "ui_shared";
  static constexpr const char* kContainerAsset = "DynamicEmptyContainer";

  RewardLayoutsInstatiator()
      : RewardLayoutsInstatiator(ELayoutViewSize::BIG, "CURRENCY_MEDIUM_STANDARD", {1, 1, 1},
                                 {1, 1, 1}) {}
  ~RewardLayoutsInstatiator() override;

  void LoadLayouts(std::function<void()> onCompleted) override;
  P_UnitLayout* InstantiateUnitLayout(engine::GameObject* parent) override;
  P_CurrencyLayout* InstantiateCurrencyLayout(engine::GameObject* parent) override;
  void Recycle() override;

  const ELayoutViewSize UNIT_LAYOUT_VIEW_SIZE;
  const std::string CURRENCY_PREFAB_NAME;
  const engine::Vector3 UNIT_CONTAINER_SCALE;
  const engine::Vector3 CURRENCY_CONTAINER_SCALE;

 protected:
  RewardLayoutsInstatiator(ELayoutViewSize unitSize, std::string currencyPrefab,
                           engine::Vector3 unitScale, engine::Vector3 currencyScale)
      : UNIT_LAYOUT_VIEW_SIZE(unitSize),
        CURRENCY_PREFAB_NAME(std::move(currencyPrefab)),
        UNIT_CONTAINER_SCALE(unitScale),
        CURRENCY_CONTAINER_SCALE(currencyScale) {}

 private:
  P_DynamicEmptyContainer* NewContainer(engine::GameObject* parent, engine::Vector3 scale);
  void OnOneLoaded(uint64_t generation);

  std::shared_ptr<PrefabPoolHelper<P_DynamicEmptyContainer>> containers_;
  std::shared_ptr<PrefabPoolHelper<P_UnitLayout>> unitCards_;
  std::shared_ptr<PrefabPoolHelper<P_CurrencyLayout>> currencyCards_;
  // The loaded templates, kept alive while their helpers lend copies of them.
  std::shared_ptr<P_DynamicEmptyContainer> containerTemplate_;
  std::shared_ptr<P_UnitLayout> unitTemplate_;
  std::shared_ptr<P_CurrencyLayout> currencyTemplate_;
  bool containerLoaded_ = false;
  bool unitLoaded_ = false;
  bool currencyLoaded_ = false;
  std::function<void()> onCompleted_;
  // Bumped by Recycle: a load answering after it belongs to an earlier round.
  uint64_t generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LeagueRewardLayoutsInstatiator final : public RewardLayoutsInstatiator {
 public:
  LeagueRewardLayoutsInstatiator()
      : RewardLayoutsInstatiator(ELayoutViewSize::NANO, "CURRENCY_NANO_STANDARD",
                                 {1.2f, 1.2f, 1.2f}, {1, 1, 1}) {}
};

}  // namespace zq
