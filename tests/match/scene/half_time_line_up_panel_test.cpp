// The half-time substitutions panel: subscribed to the substitutions left exactly while shown,
// its caption following each count with the maximum kept, play resuming the game once, the
// line-up editor made on the first showing with the opponent's line-up and set up again on the
// next, its slot taps opening the half-time substitution popup, and the shipped panel drawn as a
// player sees it.
#include "match/scene/p_half_time_line_up_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "economy/claims/claimable.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/ui/event_system.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_line_up_field.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/widgets/update_enable_state_component.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

// The substitution count's subscription, as the half-time cache keeps it.
class FakeSubscription final : public IUC_AvailableSubstitutionsSubscription {
 public:
  void Subscribe(const Handler& handler) override { handlers.push_back(handler); }
  void Unsubscribe(const Handler& handler) override {
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
      if (*it == handler) {
        handlers.erase(it);
        ++unsubscribed;
        return;
      }
    }
  }
  void Raise(int available) {
    for (Handler handler : std::vector<Handler>(handlers)) handler(available);
  }
  std::vector<Handler> handlers;
  int unsubscribed = 0;
};

class HalfTimeLineUpPanelTest : public testing::HostScene {
 protected:
  void SetUp() override {
    RegisterHomeComponents();
    RegisterClaimComponents();
    HostScene::SetUp();
    root_->SetActive(false);  // the field stays out of the panel's pictures
    UC_UpdateSwipeNavigation::RegisterBuilder();
    for (const char* bundle : {"units", "libraries", "ui_shared", "ui", "ui_lineup"}) {
      auto& assets = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return assets.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    // The player's line-up of the match and two of the squad on the bench.
    const char* names[] = {"Ana",  "Bruno", "Carla", "Dario", "Elif", "Femi",
                           "Gala", "Hugo",  "Iris",  "Jon",   "Kai"};
    size_t i = 0;
    for (const std::shared_ptr<Unit>& unit : playerLineUp_->GetUnits()) {
      if (!unit) continue;
      if (i < std::size(names)) unit->name = names[i++];
      unit->surname = "Lund";
      squad_.push_back(unit);
    }
    const std::shared_ptr<LineUp> bench = ElevenLineUp("b");
    for (const std::shared_ptr<Unit>& unit : bench->GetUnits()) {
      if (unit && squad_.size() < 13) squad_.push_back(unit);
    }
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->Setup(&squad_);
    playerLineUp_->formation()->localizedName = "4-4-2";
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->SetFormations(
        {playerLineUp_->formation()});
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->Setup({playerLineUp_}, 0, {});
    UniqueInstanceLocator::GetClass<DS_Cache_GameState>()->IsPlayingMatch = true;
    auto scene = std::make_shared<di::Container>(Containers::Project());
    scene->Bind<IUC_AvailableSubstitutionsSubscription>().FromInstance(
        std::static_pointer_cast<IUC_AvailableSubstitutionsSubscription>(subscription_));
    Containers::SetScene(scene);
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_HalfTimeLineUpPanel>(
        "ui_half_time", "HalfTimeLineUp_Panel", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    panel_ = ObjectPool::Get(*template_, root_->Parent());
    ASSERT_NE(panel_, nullptr);
  }

  std::shared_ptr<HalfTimeLineUpPanelParams> Params(int available) {
    auto params = ObjectPool::Get<HalfTimeLineUpPanelParams>();
    params->Setup(
        playerLineUp_, opponentLineUp_, available, 3,
        MatchStatus{"Lions FC", "Harbour Town", 2, 1, 2700}, [this] { ++resumed_; }, std::nullopt);
    return params;
  }

  P_LineUpField* Field() const {
    P_LineUpPrefabInstantiator* editor = panel_->Editor();
    return editor && editor->PrefabHelper() ? editor->PrefabHelper()->LineUpField() : nullptr;
  }

  std::shared_ptr<LineUp> playerLineUp_ = ElevenLineUp("p");
  std::shared_ptr<LineUp> opponentLineUp_ = ElevenLineUp("o");
  std::vector<std::shared_ptr<Unit>> squad_;
  std::shared_ptr<FakeSubscription> subscription_ = std::make_shared<FakeSubscription>();
  std::shared_ptr<P_HalfTimeLineUpPanel> template_;
  P_HalfTimeLineUpPanel* panel_ = nullptr;
  int resumed_ = 0;
};

TEST_F(HalfTimeLineUpPanelTest, TheCaptionFollowsEachSubstitutionWhileShownAndTheMaximumStays) {
  panel_->Show(Params(3));
  ASSERT_EQ(subscription_->handlers.size(), 1u);
  EXPECT_EQ(panel_->AvailableSubstitutionsText(), "Substitutions left: 3/3");
  for (int left : {2, 1, 0, 1}) {
    subscription_->Raise(left);
    EXPECT_EQ(panel_->AvailableSubstitutions(), left);
    EXPECT_EQ(panel_->AvailableSubstitutionsText(),
              "Substitutions left: " + std::to_string(left) + "/3");
  }
  // Play resumes the game once and closes; the subscription goes with the showing.
  engine_.Step();
  ASSERT_TRUE(engine::EventSystem::Ensure().Tap(panel_->_playButton->GetGameObject()));
  EXPECT_EQ(resumed_, 1);
  EXPECT_TRUE(subscription_->handlers.empty());
  EXPECT_EQ(subscription_->unsubscribed, 1);
  subscription_->Raise(3);
  EXPECT_EQ(panel_->AvailableSubstitutions(), 1);
}

TEST_F(HalfTimeLineUpPanelTest, AShowingAgainTakesTheCountItIsGivenAndSubscribesOnce) {
  panel_->Show(Params(3));
  subscription_->Raise(1);
  panel_->Close();
  engine_.RunFor(1.0);
  // Back from the stats panel, which hands the count over in its parameters.
  panel_ = ObjectPool::Get(*template_, root_->Parent());
  panel_->Show(Params(1));
  EXPECT_EQ(subscription_->handlers.size(), 1u);
  EXPECT_EQ(panel_->AvailableSubstitutionsText(), "Substitutions left: 1/3");
  EXPECT_EQ(panel_->defaultBackButton(), nullptr);
}

TEST_F(HalfTimeLineUpPanelTest, TheEditorIsMadeOnceWithTheOpponentAndItsSlotsOpenTheHalfTimePopup) {
  panel_->Show(Params(3));
  engine_.RunFrames(5);
  P_LineUpPrefabInstantiator* editor = panel_->Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(panel_->EditorSetups(), 1);
  EXPECT_TRUE(editor->GetGameObject().Parent() == panel_->_prefabInstantiatorContainer.Get());
  P_LineUpField* field = Field();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->IsOnMatch()) << "the field shows the opponent beside the player";
  ASSERT_TRUE(field->ActiveLineUp());
  EXPECT_EQ(field->ActiveLineUp()->GetInstanceIds(), playerLineUp_->GetInstanceIds());
  // Power alone among the numbers.
  P_LineUpPowerNumbers* numbers = editor->PrefabHelper()->LineUpPowerNumbers();
  ASSERT_NE(numbers, nullptr);
  EXPECT_FALSE(numbers->teamPowerValueText->Text().empty());

  // The match keeps its formation: the list does not open and another formation is not taken
  // (the server refuses a second half in another).
  P_FormationSelector* formations = editor->PrefabHelper()->FormationSelector();
  ASSERT_NE(formations, nullptr);
  formations->ToggleFormationListVisibility();
  ASSERT_TRUE(formations->formationList);
  EXPECT_FALSE(formations->formationList->IsVisible());
  const std::shared_ptr<Formation> started = playerLineUp_->formation();
  formations->OnFormationSelected(testing::MakeFormation("352", testing::Mask({0, 1, 2})));
  EXPECT_EQ(field->ActiveLineUp()->formation()->id, started->id);
  EXPECT_EQ(playerLineUp_->formation(), started);

  // A slot's tap asks for the substitution of its unit against the opponent's line-up.
  std::vector<LineUpSubstitutionRequest> asked;
  field->SetSubstitutionOpener(
      [&asked](LineUpSubstitutionRequest&& request) { asked.push_back(std::move(request)); });
  field->OnSlotClicked(12);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].SelectedSlot, 12);
  EXPECT_EQ(asked[0].EnemyLineup, opponentLineUp_);
  ASSERT_TRUE(asked[0].OriginalUnit);
  EXPECT_EQ(asked[0].OriginalUnit->instanceId, playerLineUp_->GetUnitAtPosition(12)->instanceId);
  field->OnSubstitutionClosed();

  // Closed and shown again: the same editor, set up once more, its line-up events let go
  // between.
  panel_->Close();
  EXPECT_FALSE(editor->Subscribed());
  engine_.RunFor(1.0);
  panel_ = ObjectPool::Get(*template_, root_->Parent());
  panel_->Show(Params(2));
  engine_.RunFrames(5);
  EXPECT_EQ(panel_->Editor(), editor);
  EXPECT_EQ(panel_->EditorSetups(), 2);
  EXPECT_TRUE(editor->Subscribed());
}

// The first match's tutorial holds the stats button back while it asks for the swap: the play
// button it tags carries the switch, and the switch reaches the stats button of the same copy.
TEST_F(HalfTimeLineUpPanelTest, TheTaggedPlayButtonSwitchesTheStatsButtonOfItsOwnCopy) {
  engine::GameObject* play = panel_->GetGameObject().Find("Panel/Buttons/PlayButton");
  engine::GameObject* stats = panel_->GetGameObject().Find("Panel/Buttons/StatsButton");
  ASSERT_NE(play, nullptr);
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(play->Tag(), "TutorialButton");
  auto* holder = play->GetComponent<UpdateEnableStateComponent>();
  ASSERT_NE(holder, nullptr);
  holder->UpdateEnableState(false);
  EXPECT_FALSE(stats->ActiveSelf());
  EXPECT_TRUE(play->ActiveSelf()) << "the tagged button stays to be found";
  EXPECT_TRUE(template_->GetGameObject().Find("Panel/Buttons/StatsButton")->ActiveSelf())
      << "the template's own button is not the copy's";
  holder->UpdateEnableState(true);
  EXPECT_TRUE(stats->ActiveSelf());
}

TEST_F(HalfTimeLineUpPanelTest, ThePanelMatchesItsGoldenPicture) {
  panel_->Show(Params(2));
  engine_.RunFor(1.0);
  engine::testing_render::ExpectMatchesGolden(
      Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/half_time_line_up.png");
}

}  // namespace
}  // namespace zq
