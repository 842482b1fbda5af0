// P_UnitCardContainer: a slot that shows one unit card: SetUnitCard loads the card template of
// the size and view type (UnitLayoutHelper) from bundle "units", takes a card of it from the
// component pool under `container` and shows the unit on it. The slot returns its card to the
// pool before loading the next, on RemoveUnit and when it is recycled itself.
//
// A slot returns each card it took exactly once: it forgets a card as soon as it has returned
// it, so a later RemoveUnit (after a template that failed to load, say) never takes back a card
// the pool has since lent to another slot.
//
// A template that cannot be loaded is logged ("Unit Prefab Loading failed.", tag Items) and
// the slot stays empty.
#pragma once

#include <cstdint>
#include <memory>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/cards/p_unit_layout.h"

namespace zq {

class P_UnitCardContainer : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_UnitCardContainer>& f);

  virtual void SetUnitCard(const std::shared_ptr<const Unit>& unit, ELayoutViewType viewType,
                           ELayoutViewSize viewSize);
  virtual void SetFitsRequirements(bool) {}
  virtual void OnUnitPrefabLoaded(const P_UnitLayout& prefab);
  virtual void RemoveUnit();

  const std::shared_ptr<const Unit>& GetUnit() const { return unit_; }
  P_UnitLayout* GetUnitCardLayout() const { return UnitCardLayout.Get(); }

  engine::Ref<engine::RectTransform> container;

 protected:
  void OnRecycled() override;

  engine::Ref<P_UnitLayout> UnitCardLayout;
  std::shared_ptr<const zq::Unit> unit_;
  ELayoutViewSize _layoutSize = ELayoutViewSize::BIG;

 private:
  // Returns the held card to the pool, once, and forgets it.
  void ReturnCard();

  uint64_t cardGeneration_ = 0;
};

}  // namespace zq
