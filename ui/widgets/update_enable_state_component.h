// UpdateEnableStateComponent: one switch for a set of components (enabled) and scene objects
// (active).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"

namespace zq {

// Passes one on/off value to two lists filled through the described fields, components first and
// then objects. It stores no state of its own, so a repeated call simply applies the value again.
class UpdateEnableStateComponent : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<UpdateEnableStateComponent>& f) {
    f.Add("_componentsToUpdate", &UpdateEnableStateComponent::_componentsToUpdate)
        .Add("_objectsToUpdate", &UpdateEnableStateComponent::_objectsToUpdate);
  }
  void UpdateEnableState(bool newState) {
    for (auto& c : _componentsToUpdate) {
      // Empty references are skipped, so an unfilled slot does not stop the rest.
      if (c) c->SetEnabled(newState);
    }
    for (auto& o : _objectsToUpdate) {
      if (o) o->SetActive(newState);
    }
  }

  std::vector<engine::Ref<engine::Component>> _componentsToUpdate;
  std::vector<engine::Ref<engine::GameObject>> _objectsToUpdate;
};

}  // namespace zq
