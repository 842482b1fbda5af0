/*
 * Fills a slot with a pooled unit card. SetUnitCard records the unit and size, gives back the
 * current card and loads the template; OnUnitPrefabLoaded then takes a card from the pool and
 * shows the recorded unit on it. Two generation numbers guard this: the slot's own is checked when
 * the load completes, the card's before the card is given back.
 */
#include "ui/cards/p_unit_card_container.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/cards/unit_layout_helper.h"

namespace zq {

void P_UnitCardContainer::DescribeFields(engine::FieldList<P_UnitCardContainer>& f) {
  f.Add("container", &P_UnitCardContainer::container)
      .Add("_layoutSize", &P_UnitCardContainer::_layoutSize);
}

void P_UnitCardContainer::SetUnitCard(const std::shared_ptr<const zq::Unit>& unit,
                                      ELayoutViewType viewType, ELayoutViewSize viewSize) {
  // Both members are set before the load because OnUnitPrefabLoaded reads them, and a synchronous
  // load may get there before this function returns.
  unit_ = unit;
  _layoutSize = viewSize;
  ReturnCard();
  const std::string name = UnitLayoutHelper::GetPrefabName(viewSize, viewType);
  engine::Ref<P_UnitCardContainer> self(this);
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_UnitLayout>(UnitLayoutHelper::kBundle, name, LoadingAssetType::Synchronous)
      .OnSuccess([self, generation, unit](const std::shared_ptr<P_UnitLayout>& prefab) {
        // A slot recycled or given another unit meanwhile takes no stale card.
        if (!self || self->PoolGeneration() != generation || self->unit_ != unit) return;
        self->OnUnitPrefabLoaded(*prefab);
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Items, "Unit Prefab Loading failed.");
        (void)error;
      });
}

void P_UnitCardContainer::OnUnitPrefabLoaded(const P_UnitLayout& prefab) {
  // Two pending loads for the same unit both pass the check in the callback; without this the
  // second would overwrite the first card's reference and leave that card lent out.
  ReturnCard();
  engine::GameObject* parent = container ? &container->GetGameObject() : &GetGameObject();
  P_UnitLayout* card = ObjectPool::Get<P_UnitLayout>(prefab, parent, false);
  UnitCardLayout = card;
  if (!card) return;
  // Noted while the card is freshly lent, so ReturnCard can tell this loan from a later one.
  cardGeneration_ = card->PoolGeneration();
  card->SetUnit(unit_, _layoutSize);
}

void P_UnitCardContainer::RemoveUnit() {
  unit_.reset();
  ReturnCard();
}

void P_UnitCardContainer::OnRecycled() {
  RemoveUnit();
}

void P_UnitCardContainer::ReturnCard() {
  P_UnitLayout* card = UnitCardLayout.Get();
  UnitCardLayout = nullptr;
  // Only a card still lent to this slot goes back.
  if (card && card->IsServing(cardGeneration_)) card->ForceRecycle();
}

}  // namespace zq
