#include "startup/composition/economy_scene_bindings.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/gacha/premium_gacha_view_model.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_double_reward.h"
#include "economy/gacha/uc_fill_premium_gacha.h"
#include "economy/gacha/uc_resume_boxed_gacha.h"
#include "economy/gacha/uc_resume_roulette.h"
#include "economy/gacha/uc_show_premium_gacha_info.h"
#include "economy/leagues/uc_show_league_opponent_selection_panel.h"
#include "economy/match/uc_half_time.h"
#include "economy/match/uc_set_match_deep_link.h"
#include "economy/substitution/uc_available_substitutions_subscription.h"
#include "economy/substitution/uc_generate_invalid_substitution_units.h"
#include "economy/substitution/uc_line_up_pre_substitution.h"
#include "economy/substitution/uc_line_up_substitution.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "startup/composition/gameplay_scene_installer.h"
#include "startup/composition/home_scene_installer.h"
#include "startup/composition/project_context_installer.h"
#include "tests/startup/composition/scene_installer_fixture.h"

namespace zq {
namespace {

class EconomySceneBindingsTest : public testing::SceneInstallerFixture {};

TEST_F(EconomySceneBindingsTest, TheSameInterfacesGetTheHomeOrTheHalfTimeRulesByScene) {
  auto* home = Open<HomeSceneInstaller>("Home");
  di::Container* scene = home->SceneContainer();
  ASSERT_NE(scene, nullptr);
  auto substitution = scene->Resolve<IUC_LineUpSubstitution>();
  ASSERT_NE(substitution, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<UC_LineUpSubstitutionHalfTime>(substitution), nullptr);
  auto lists = scene->Resolve<IUC_GenerateInvalidSubstitutionUnits>();
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<UC_GenerateInvalidSubstitutionUnitsHalfTime>(lists), nullptr);
  EXPECT_NE(scene->Resolve<IUC_LineUpPreSubstitution>(), nullptr);
  EXPECT_NE(scene->Resolve<ISetPlayerUnit>(), nullptr);
  auto deepLink = scene->Resolve<ISetMatchDeepLink>();
  ASSERT_NE(deepLink, nullptr);
  EXPECT_EQ(scene->Resolve<ISetMatchDeepLink>(), deepLink);
  EXPECT_EQ(scene->TryResolve<IUC_HalfTime>(), nullptr);
  Close(home);

  auto* gameplay = Open<GameplaySceneInstaller>("Gameplay");
  scene = gameplay->SceneContainer();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<UC_LineUpSubstitutionHalfTime>(
                scene->Resolve<IUC_LineUpSubstitution>()),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<UC_GenerateInvalidSubstitutionUnitsHalfTime>(
                scene->Resolve<IUC_GenerateInvalidSubstitutionUnits>()),
            nullptr);
  EXPECT_NE(scene->Resolve<IUC_AvailableSubstitutionsSubscription>(), nullptr);
  auto halfTime = scene->Resolve<IUC_HalfTime>();
  ASSERT_NE(halfTime, nullptr);
  EXPECT_NE(scene->Resolve<IUC_HalfTime>(), halfTime);  // a new one per request
  EXPECT_EQ(scene->TryResolve<ISetMatchDeepLink>(), nullptr);
  Close(gameplay);
}

TEST_F(EconomySceneBindingsTest, HomeBindsTheGachaUseCasesAndOnePremiumGachaModel) {
  auto* home = Open<HomeSceneInstaller>("Home");
  di::Container* scene = home->SceneContainer();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->Resolve<IUC_CollectGacha>(), scene->Resolve<IUC_CollectGacha>());
  EXPECT_NE(scene->Resolve<IUC_StopRoulette>(), nullptr);
  EXPECT_NE(scene->Resolve<IUC_CollectGachaItem>(), nullptr);
  EXPECT_NE(scene->Resolve<IUC_RefillGacha>(), nullptr);
  EXPECT_NE(scene->Resolve<IUC_CompleteGacha>(), nullptr);
  EXPECT_NE(scene->Resolve<IUC_FillPremiumGacha>(), nullptr);
  auto model = scene->Resolve<PremiumGachasModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(scene->Resolve<PremiumGachasModel>(), model);

  // A gacha without schedule, with no card presenter bound yet: its model is the scene's.
  auto init = scene->Resolve<IUC_InitPremiumGachaInfo>();
  ASSERT_NE(init, nullptr);
  EXPECT_NE(scene->Resolve<IUC_InitPremiumGachaInfo>(), init);
  Server::PremiumGachaInfo info;
  info.gachaId = "premium_s3";
  init->Init(info, nullptr, nullptr);
  EXPECT_NE(model->Get("premium_s3"), nullptr);
  Close(home);
}

TEST_F(EconomySceneBindingsTest, TheHomeSceneBindsTheGachaResumesTheDoublingAndTheLeagueOpponents) {
  auto* home = Open<HomeSceneInstaller>("Home");
  di::Container* scene = home->SceneContainer();
  ASSERT_NE(scene, nullptr);
  auto doubling = scene->Resolve<IUC_DoubleReward>();
  ASSERT_NE(doubling, nullptr);
  EXPECT_NE(scene->Resolve<IUC_DoubleReward>(), doubling);  // one per request
  EXPECT_NE(scene->Resolve<IUC_ResumeRoulette>(), nullptr);
  EXPECT_NE(scene->Resolve<IUC_ResumeBoxedGacha>(), nullptr);
  EXPECT_NE(scene->Resolve<IShowLeagueOpponentSelectionPanel>(), nullptr);
  EXPECT_NE(scene->Resolve<INoVideoRewardPopup>(), nullptr);
  Close(home);
}

}  // namespace
}  // namespace zq
