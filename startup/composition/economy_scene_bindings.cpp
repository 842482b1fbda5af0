#include "startup/composition/economy_scene_bindings.h"

#include "economy/lineup/uc_restore_player_line_ups.h"
#include "economy/match/uc_half_time.h"
#include "economy/match/uc_set_match_deep_link.h"
#include "economy/substitution/uc_available_substitutions_subscription.h"
#include "economy/substitution/uc_generate_invalid_substitution_units.h"
#include "economy/substitution/uc_line_up_pre_substitution.h"
#include "economy/substitution/uc_line_up_substitution.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/pool/object_pool.h"

namespace zq {

namespace {
// What both scenes bind alike.
void InstallShared(di::Container& scene) {
  scene.Bind<IUC_LineUpPreSubstitution>().To<UC_LineUpPreSubstitution>().FromNew().AsTransient();
  scene.Bind<IUC_RestorePlayerLineUps>().To<UC_RestorePlayerLineUps>().FromNew().AsTransient();
}
}  // namespace

void InstallHomeEconomyBindings(di::Container& scene) {
  InstallShared(scene);
  scene.Bind<IUC_LineUpSubstitution>().To<UC_LineUpSubstitution>().FromNew().AsTransient();
  scene.Bind<IUC_GenerateInvalidSubstitutionUnits>()
      .To<UC_GenerateInvalidSubstitutionUnits>()
      .FromNew()
      .AsTransient();
  scene.Bind<ISetPlayerUnit>()
      .To<UC_SetPlayerUnit>()
      .FromMethod([](di::Container&) { return ObjectPool::Get<UC_SetPlayerUnit>(); })
      .AsTransient();
  scene.Bind<ISetMatchDeepLink>().To<UC_SetMatchDeepLink>().FromNew().AsSingle();
}

void InstallGameplayEconomyBindings(di::Container& scene) {
  InstallShared(scene);
  scene.Bind<IUC_LineUpSubstitution>().To<UC_LineUpSubstitutionHalfTime>().FromNew().AsTransient();
  scene.Bind<IUC_GenerateInvalidSubstitutionUnits>()
      .To<UC_GenerateInvalidSubstitutionUnitsHalfTime>()
      .FromNew()
      .AsTransient();
  scene.Bind<IUC_AvailableSubstitutionsSubscription>()
      .To<UC_AvailableSubstitutionsSubscription>()
      .FromNew()
      .AsTransient();
  scene.Bind<IUC_HalfTime>().To<UC_HalfTime>().FromNew().AsTransient();
}

}  // namespace zq
