/*
 * Chooses the substitution panel by game state: the half-time panel during a match, the general
 * popup otherwise.
 */
#include "economy/substitution/uc_get_substitution_prefab_name.h"

#include "backend/game_state/ds_cache_server_data.h"
#include "frame/pool/object_pool.h"

namespace zq {

AssetBundlePath UC_GetSubstitutionPrefabName::GetSubstitutionPrefabName() {
  const bool playing = ObjectPool::Get<R_GameState>()->IsPlayingMatch();
  // Recycled before the branch so both returns give the object back; only the local flag is read
  // afterwards.
  ForceRecycle();
  if (playing) {
    return AssetBundlePath(std::make_shared<AssetBundleName>("ui_half_time"),
                           std::make_shared<AssetPrebafName>("HalfTimeSubstitution_Panel"));
  }
  return AssetBundlePath(std::make_shared<AssetBundleName>("ui"),
                         std::make_shared<AssetPrebafName>("SubstitutionPopup"));
}

}  // namespace zq
