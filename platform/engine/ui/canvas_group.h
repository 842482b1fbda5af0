// engine::CanvasGroup: alpha and input switches for a whole sub-tree.
//
// The alpha multiplies every graphic below it (with the groups above, unless ignoreParentGroups);
// a group that does not block raycasts lets pointers through everything below it; a group that
// is not interactable makes every selectable below it (buttons, toggles, drop-downs)
// non-interactable. Disabled groups count for nothing.
//
// Template fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  static void DescribeFields(FieldList<CanvasGroup>& fields);

  float Alpha() const { return alpha_; }
  // Clamped to [0, 1].
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool value);
  bool IgnoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool value);

  // The product of the enabled groups' alphas on the object and above it.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on the object or above it blocks no raycasts.
  static bool AllowsRaycasts(const GameObject& object);
  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace engine
