// UC_GetSubstitutionPrefabName: where the substitution popup's template lives: the half-time
// panel ("ui_half_time", "HalfTimeSubstitution_Panel") while a match is being played, else the
// home popup ("ui", "SubstitutionPopup"). Pooled, back in the pool once it has answered.
#pragma once

#include <memory>

#include "backend/assets/asset_bundle_path.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_GetSubstitutionPrefabName final : public PoolableClass {
 public:
  AssetBundlePath GetSubstitutionPrefabName();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
