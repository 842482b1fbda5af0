// P_DynamicEmptyContainer: an empty pooled holder the gacha screens place reward cards in. It
// scales, fades (through its canvas group) and plays its timeline; going back to the pool puts
// it back to identity (no rotation, at the origin, scale one).
#pragma once

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/timeline.h"

namespace zq {

class P_DynamicEmptyContainer : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_DynamicEmptyContainer>& f) {
    f.Add("_playableDirector", &P_DynamicEmptyContainer::_playableDirector)
        .Add("_canvasGroup", &P_DynamicEmptyContainer::_canvasGroup);
  }

  engine::Timeline* PlayableDirector() const { return _playableDirector.Get(); }
  engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

  void SetScale(engine::Vector3 scale);
  void ChangeAlphaCanvasGroup(float alpha);
  void PlayPlayableDirector();
  void OnRecycled() override;

  engine::Ref<engine::Timeline> _playableDirector;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace zq
