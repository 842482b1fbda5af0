/*
 * Loads three templates, registers each with a pool helper, and builds unit and currency cards
 * inside scaled containers. LoadLayouts comes first; once all three loads have settled, whether
 * loaded or failed, OnOneLoaded runs the completion callback. The Instantiate methods then return
 * a card, or null where a template is absent. LoadLayouts and Recycle both raise a generation
 * number, which keeps answers to an earlier load from changing the current state.
 */
#include "economy/rewards/reward_layouts_instantiator.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/cards/unit_layout_helper.h"

namespace zq {

namespace {

template <class T, class Keep>
void LoadTemplate(const std::string& bundle, const std::string& asset,
                  std::shared_ptr<PrefabPoolHelper<T>> helper, Keep keep,
                  std::function<void()> settled) {
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous)
      .OnSuccess([helper, keep, settled](const std::shared_ptr<T>& loaded) {
        // keep stores the shared_ptr before the helper gets its raw pointer. It returns false when
        // the load is no longer wanted, and then nothing is registered or counted.
        if (!keep(loaded)) return;
        helper->RegisterPrefab(loaded.get());
        settled();
      })
      .OnFail([bundle, asset, settled](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Items, "Reward cards without {0}/{1}: {2}", bundle, asset,
                             error.ToString());
        // A failure settles too, so one missing template does not hold back the completion
        // callback.
        settled();
      });
}

}  // namespace

RewardLayoutsInstatiator::~RewardLayoutsInstatiator() {
  *alive_ = false;
  // Gives the cards and containers back and drops a waiting completion callback without running
  // it.
  Recycle();
}

// A second call before the first has completed replaces its callback, and the replaced one is not
// run.
void RewardLayoutsInstatiator::LoadLayouts(std::function<void()> onCompleted) {
  onCompleted_ = std::move(onCompleted);
  // Lowered before the requests, because a synchronous load can settle and raise its flag inside
  // LoadTemplate.
  containerLoaded_ = unitLoaded_ = currencyLoaded_ = false;
  if (!containers_) containers_ = ObjectPool::Get<PrefabPoolHelper<P_DynamicEmptyContainer>>();
  if (!unitCards_) unitCards_ = ObjectPool::Get<PrefabPoolHelper<P_UnitLayout>>();
  if (!currencyCards_) currencyCards_ = ObjectPool::Get<PrefabPoolHelper<P_CurrencyLayout>>();
  const uint64_t generation = ++generation_;
  std::weak_ptr<bool> alive = alive_;
  // alive is tested before generation_, as reading a member through this is valid only while the
  // object exists.
  auto current = [this, alive, generation] {
    return !alive.expired() && *alive.lock() && generation_ == generation;
  };
  LoadTemplate<P_DynamicEmptyContainer>(
      kContainerBundle, kContainerAsset, containers_,
      [this, current](const std::shared_ptr<P_DynamicEmptyContainer>& t) {
        if (!current()) return false;
        containerTemplate_ = t;
        return true;
      },
      [this, current, generation] {
        // Checked again here because a failed load arrives without having passed through keep.
        if (!current()) return;
        containerLoaded_ = true;
        OnOneLoaded(generation);
      });
  LoadTemplate<P_UnitLayout>(
      UnitLayoutHelper::kBundle,
      UnitLayoutHelper::GetPrefabName(UNIT_LAYOUT_VIEW_SIZE, ELayoutViewType::STANDARD), unitCards_,
      [this, current](const std::shared_ptr<P_UnitLayout>& t) {
        if (!current()) return false;
        unitTemplate_ = t;
        return true;
      },
      [this, current, generation] {
        if (!current()) return;
        unitLoaded_ = true;
        OnOneLoaded(generation);
      });
  LoadTemplate<P_CurrencyLayout>(
      P_CurrencyLayout::kBundle, CURRENCY_PREFAB_NAME, currencyCards_,
      [this, current](const std::shared_ptr<P_CurrencyLayout>& t) {
        if (!current()) return false;
        currencyTemplate_ = t;
        return true;
      },
      [this, current, generation] {
        if (!current()) return;
        currencyLoaded_ = true;
        OnOneLoaded(generation);
      });
}

void RewardLayoutsInstatiator::OnOneLoaded(uint64_t generation) {
  // A flag means settled, not loaded. The first two templates to settle stop here and the third
  // goes on, in whatever order they arrive.
  if (generation != generation_ || !containerLoaded_ || !unitLoaded_ || !currencyLoaded_) return;
  // Moved out and cleared first, so a callback that calls LoadLayouts again keeps the new callback
  // it sets.
  std::function<void()> done = std::move(onCompleted_);
  onCompleted_ = nullptr;
  if (done) done();
}

P_DynamicEmptyContainer* RewardLayoutsInstatiator::NewContainer(engine::GameObject* parent,
                                                                engine::Vector3 scale) {
  // Null before LoadLayouts, after Recycle, or when the container template failed to load.
  if (!containers_ || !containers_->HasPrefab()) return nullptr;
  P_DynamicEmptyContainer* container = containers_->GetNewInstance(parent, false);
  if (container) container->SetScale(scale);
  return container;
}

P_UnitLayout* RewardLayoutsInstatiator::InstantiateUnitLayout(engine::GameObject* parent) {
  // Checked before the container is made, so a missing card template leaves no empty container
  // under parent.
  if (!unitCards_ || !unitCards_->HasPrefab()) return nullptr;
  P_DynamicEmptyContainer* container = NewContainer(parent, UNIT_CONTAINER_SCALE);
  if (!container) return nullptr;
  return unitCards_->GetNewInstance(&container->GetGameObject(), false);
}

P_CurrencyLayout* RewardLayoutsInstatiator::InstantiateCurrencyLayout(engine::GameObject* parent) {
  // Same order as for units: the card template is checked first, then the container is made.
  if (!currencyCards_ || !currencyCards_->HasPrefab()) return nullptr;
  P_DynamicEmptyContainer* container = NewContainer(parent, CURRENCY_CONTAINER_SCALE);
  if (!container) return nullptr;
  return currencyCards_->GetNewInstance(&container->GetGameObject(), false);
}

void RewardLayoutsInstatiator::Recycle() {
  // Raised first, so answers still due from the abandoned load fail their current check.
  ++generation_;
  onCompleted_ = nullptr;
  // Cards first: they sit inside the containers.
  if (unitCards_) unitCards_->ForceRecycle();
  if (currencyCards_) currencyCards_->ForceRecycle();
  if (containers_) containers_->ForceRecycle();
  unitCards_.reset();
  currencyCards_.reset();
  containers_.reset();
  // Released after the helpers, which were given raw pointers to these templates.
  containerTemplate_.reset();
  unitTemplate_.reset();
  currencyTemplate_.reset();
  containerLoaded_ = unitLoaded_ = currencyLoaded_ = false;
}

}  // namespace zq
