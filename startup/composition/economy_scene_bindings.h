// The economy's use cases each scene binds behind the interfaces its screens resolve. The same
// interfaces get the home variants in the Home scene and the half-time variants in the Gameplay
// scene, so a screen shown in both (the substitution popup, the line-up field) calls them without
// knowing where it is.
//
//   Home      IUC_LineUpSubstitution, IUC_GenerateInvalidSubstitutionUnits (home rules),
//             IUC_LineUpPreSubstitution, IUC_RestorePlayerLineUps, ISetPlayerUnit (a pooled
//             instance per request), ISetMatchDeepLink (single); the gachas' IUC_CollectGacha,
//             IUC_StopRoulette, IUC_CollectGachaItem, IUC_RefillGacha, IUC_CompleteGacha,
//             IUC_InitPremiumGachaInfo, IUC_FillPremiumGacha, IUC_DoubleReward,
//             IUC_ResumeRoulette, IUC_ResumeBoxedGacha, IShowLeagueOpponentSelectionPanel (a
//             new one per request), PremiumGachasModel and INoVideoRewardPopup (single).
//   Gameplay  IUC_LineUpSubstitution, IUC_GenerateInvalidSubstitutionUnits (half-time rules),
//             IUC_LineUpPreSubstitution, IUC_AvailableSubstitutionsSubscription,
//             IUC_RestorePlayerLineUps, IUC_HalfTime (a new one per request).
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallHomeEconomyBindings(di::Container& scene);
void InstallGameplayEconomyBindings(di::Container& scene);

}  // namespace zq
