// P_LoadingScene: the Loading scene's component. When created it registers the builder of the
// scene loader with the unique-instance locator (again on every pass, replacing the earlier
// one); when it starts it asks the loader for PreInit.
#pragma once

#include "platform/engine/component.h"

namespace zq {

class P_LoadingScene : public engine::Component {
 public:
  // The builder registration alone, as the component's creation does it.
  static void RegisterBuilders();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace zq
