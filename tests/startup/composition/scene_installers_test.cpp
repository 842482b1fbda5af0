/*
 * Checks the containers that the scene installers put on top of the project's: what falls back to
 * the project, what each visit builds anew and what is left after a close. A test opens a scene
 * through the fixture, takes the container from its installer and compares what it resolves with
 * project_ or with an earlier visit. Containers::Scene() is shared static state that still names
 * the last container after its scene has closed, so some tests ask it again after Close.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/match/ds_cache_half_time.h"
#include "economy/album/uc_show_not_available_pop_up.h"
#include "economy/leagues/uc_show_league_not_active_popup.h"
#include "economy/rewards/uc_consume_pending_rewards.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/i_local_storage.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/gameplay_scene_installer.h"
#include "startup/composition/home_scene_installer.h"
#include "startup/composition/pre_init_scene_installer.h"
#include "startup/composition/project_context_installer.h"
#include "tests/startup/composition/scene_installer_fixture.h"
#include "tests/ui/recorded_log.h"
#include "ui/input/go_back_home_signal.h"

namespace zq {
namespace {

class SceneInstallersTest : public testing::SceneInstallerFixture {};

TEST_F(SceneInstallersTest, ASceneContainerFallsBackToTheProjectAndGoesWithItsScene) {
  auto* home = Open<HomeSceneInstaller>("Home");
  // Kept in a local because the container is still asked after Close, when the installer's object
  // is destroyed and home can no longer be used.
  di::Container* scene = home->SceneContainer();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(Containers::Scene(), scene);
  EXPECT_EQ(scene->Parent(), project_.get());
  // Global services through the scene.
  EXPECT_EQ(Containers::Resolve<ILocalStorage>(), project_->Resolve<ILocalStorage>());
  // The scene's own bus hides the project's inside the scene and talks on the project's signals.
  auto bus = scene->Resolve<di::SignalBus>();
  EXPECT_NE(bus, project_->Resolve<di::SignalBus>());
  EXPECT_TRUE(bus->IsDeclared<BottomNavBarSignal>());
  EXPECT_TRUE(bus->IsDeclared<OnTabSelectedSignal>());
  EXPECT_TRUE(bus->IsDeclared<UnitPanelOpenedSignal>());
  EXPECT_TRUE(bus->IsDeclared<LineUpUpdatedSignal>());
  bus->Fire(GoBackHomeSignal{});  // optional subscribers: nothing happens

  Close(home);
  // Unbound with its scene: the scene's resolves now reach only the project's bindings.
  EXPECT_EQ(Containers::Scene(), scene);
  EXPECT_EQ(scene->Resolve<di::SignalBus>(), project_->Resolve<di::SignalBus>());
  // The bus reached now is the project's own, and a signal declared on the home scene's bus was
  // never declared there.
  EXPECT_FALSE(scene->Resolve<di::SignalBus>()->IsDeclared<BottomNavBarSignal>());
  EXPECT_EQ(scene->Resolve<ILocalStorage>(), project_->Resolve<ILocalStorage>());
}

TEST_F(SceneInstallersTest, EachVisitGetsANewContainerAndGameplayDeclaresTheMatchSignals) {
  auto* home = Open<HomeSceneInstaller>("Home");
  // Held across the close so that the second home visit below can be compared with the first.
  auto firstBus = home->SceneContainer()->Resolve<di::SignalBus>();
  Close(home);

  auto* gameplay = Open<GameplaySceneInstaller>("Gameplay");
  auto gameplayBus = gameplay->SceneContainer()->Resolve<di::SignalBus>();
  EXPECT_TRUE(gameplayBus->IsDeclared<MatchEndedSignal>());
  EXPECT_TRUE(gameplayBus->IsDeclared<PauseMatchSignal>());
  // Home declared this signal on its own bus, so finding it here would mean that declarations
  // outlive their scene.
  EXPECT_FALSE(gameplayBus->IsDeclared<BottomNavBarSignal>());
  Close(gameplay);

  auto* again = Open<HomeSceneInstaller>("Home");
  EXPECT_NE(again->SceneContainer()->Resolve<di::SignalBus>(), firstBus);
  EXPECT_EQ(Containers::Scene(), again->SceneContainer());
}

TEST_F(SceneInstallersTest, HomeBuildsTheRewardAndPopupUseCasesPerResolve) {
  auto* home = Open<HomeSceneInstaller>("Home");
  di::Container* scene = home->SceneContainer();
  ASSERT_NE(scene, nullptr);
  auto consume = scene->Resolve<IUC_ConsumePendingRewards>();
  ASSERT_NE(consume, nullptr);
  // The first use case is still held and used below, so a different pointer means that the second
  // resolve built another object.
  EXPECT_NE(consume, scene->Resolve<IUC_ConsumePendingRewards>());
  EXPECT_NE(scene->Resolve<IShowListRewardsPopup>(), nullptr);
  EXPECT_NE(scene->Resolve<IShowLeagueNotActivePopup>(), nullptr);
  EXPECT_NE(scene->Resolve<IShowNotAvailablePopUp>(), nullptr);
  // A reward nothing can resume is only logged, with an error line.
  {
    // Scoped so that the recorder covers the Consume call alone and ends before the scene closes.
    testing::RecordedLog log;
    consume->Consume(Server::RewardInfo{Server::ERewardType::FORMATION, "{}"});
    EXPECT_TRUE(log.Contains(ELogUtilType::Error, "Pending reward not offered"));
  }
  Close(home);
}

TEST_F(SceneInstallersTest, PreInitKeepsItsContainerAfterItsScene) {
  auto* preInit = Open<PreInitSceneInstaller>("PreInit");
  di::Container* scene = preInit->SceneContainer();
  // The signal serves only as a marker binding. It is still there after the close, whereas closing
  // the home scene drops that scene's own bindings.
  scene->Bind<GoBackHomeSignal>().FromInstance(std::make_shared<GoBackHomeSignal>());
  Close(preInit);
  EXPECT_EQ(Containers::Scene(), scene);
  EXPECT_TRUE(scene->HasBinding<GoBackHomeSignal>());
}

TEST_F(SceneInstallersTest, EachGameplaySceneHasAFreshHalfTimeCache) {
  EXPECT_EQ(DS_Cache_HalfTime::Current(), nullptr);  // no half time outside a match scene
  auto* gameplay = Open<GameplaySceneInstaller>("Gameplay");
  auto first = DS_Cache_HalfTime::Current();
  ASSERT_NE(first, nullptr);
  // The static accessor and the container must give the same cache, or code using one would miss
  // what was written through the other.
  EXPECT_EQ(first, gameplay->SceneContainer()->Resolve<IDS_Cache_HalfTime>());
  auto repository = gameplay->SceneContainer()->Resolve<IR_HalfTime>();
  repository->SetupHalfTime({"INST1", "INST2"}, 3, 3);
  repository->AddChangedUnit("INST1");
  // The change went in through the repository and is read from the cache, which shows that the two
  // share one state.
  EXPECT_TRUE(first->ContainsUnitOnChangedUnits("INST1"));
  Close(gameplay);

  auto* again = Open<GameplaySceneInstaller>("Gameplay");
  auto second = DS_Cache_HalfTime::Current();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // INST1 was marked as changed during the first visit, so finding it here would mean that one
  // match's state had reached the next. A cache that has not been set up offers 0 substitutions.
  EXPECT_FALSE(second->ContainsUnitOnChangedUnits("INST1"));
  EXPECT_FALSE(second->ContainsUnitOnInitialUnits("INST2"));
  EXPECT_EQ(second->AvailableSubstitutions(), 0);
  Close(again);
}

}  // namespace
}  // namespace zq
