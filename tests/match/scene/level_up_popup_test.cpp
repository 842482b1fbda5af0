// The level-up popup on its shipped template, shown through the UI manager: what each reward
// shows (credits, hard currency, maximum energy) and which become pages, the pages' messages,
// the button through the pages to the flights and the callback, and its picture; and the
// experience block opening it in a scene without the list-rewards popup.
#include "match/scene/p_level_up_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/scene/p_player_profile_xp.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/p_generic1_button_popup.h"

namespace zq {
namespace {

// Takes the place of the tracking command and keeps the screen names in the order they were sent,
// so that tests can count them. The second argument is dropped.
class RecordingScreens final : public ISendScreenTrackingEventCommand {
 public:
  void Execute(const std::string& screenName, const std::string&) override {
    screens.push_back(screenName);
  }
  std::vector<std::string> screens;
};

// The form of the data depends on the type: a JSON body for a currency or a formation, a bare
// number or name for energy, slots, speeds and modes.
Server::RewardInfo LevelReward(Server::ERewardType type, std::string data) {
  return Server::RewardInfo{type, std::move(data)};
}

// Sends the press before the click, as a real tap does. A null button fails the test but returns
// only from here, so the caller runs on.
void Tap(CommonButton* button) {
  ASSERT_NE(button, nullptr);
  button->OnPointerDown();
  button->OnPointerClick();
}

// Opens popups through a real UI manager on a layer of its own, lets engine time pass, and counts
// the button callbacks and the screen events. The tests drive it with ShowPopup, Tap and RunFor,
// since opening, closing and flights all take time.
class LevelUpPopupTest : public testing::HostScene {
 protected:
  void SetUp() override {
    HostScene::SetUp();
    root_->SetActive(false);  // the field stays out of the popup's pictures
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    // The binding shares the fixture's own instance, so what the popup sends can be read back from
    // screens_.
    Containers::Project()->Bind<ISendScreenTrackingEventCommand>().FromInstance(screens_);
    ui_ = UIManager::Create();
    engine_.Step();  // the manager's start clears the layers of the scene before
    engine::RectTransform* layer = engine::CreateUiObject("PopupLayer");
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    auto* setter = layer->GetGameObject().AddComponent<UILayersSetter>();
    setter->layer = ELayers::GENERIC_POPUP;
    UiLayersManager::RegisterBuilder();
    // Has to come after the step that runs the manager's start. Set earlier, this layer would be
    // cleared with the old ones and the popup would have nowhere to go.
    UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>()->SetUiLayers({setter});
  }
  void TearDown() override {
    // The tables are static, and the experience test fills them; cleared here, they cannot reach
    // another test.
    FormulasManager::ClearTables();
    HostScene::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
  }

  // Looks only at the popup opened last and gives null both when none is open and when it is of
  // another type. One null check in a test therefore covers both.
  template <class P>
  P* Top() {
    auto opened = ui_->OpenedPopUps();
    if (opened.empty()) return nullptr;
    return dynamic_cast<P*>(&opened.back()->PresenterObject());
  }

  // Shows the popup and runs one second so that it is open before anyone reads it. The result is
  // null if something else is on top. The callback only counts, which lets tests tell "once" from
  // "twice".
  P_LevelUpPopup* ShowPopup(int32_t level, std::vector<Server::RewardInfo> rewards) {
    auto params = ObjectPool::Get<P_LevelUpPopupParams>();
    params->Level = level;
    params->Rewards = std::move(rewards);
    params->ButtonCallback = [this] { ++callbacks_; };
    ui_->Show(params);
    engine_.RunFor(1.0);
    return Top<P_LevelUpPopup>();
  }

  // A missing group gives -1, which matches neither the hidden 0 nor the shown 1, so an unbound
  // reference fails the check instead of passing as hidden.
  static float Alpha(const engine::Ref<engine::CanvasGroup>& group) {
    return group ? group->Alpha() : -1.0f;
  }

  UIManager* ui_ = nullptr;
  std::shared_ptr<RecordingScreens> screens_ = std::make_shared<RecordingScreens>();
  int callbacks_ = 0;
};

TEST_F(LevelUpPopupTest, EachRewardShowsItsValueOrBecomesAPage) {
  using T = Server::ERewardType;
  struct Case {
    const char* name;
    std::vector<Server::RewardInfo> rewards;
    std::string credits;  // empty: the group hidden
    std::string diamonds;
    std::string energy;
    size_t pages;
    const char* buttonKey;
  };
  // In the first row the currencies get a plus sign and the energy does not, since it is a new
  // maximum and not a gain. The two rewards without a place on the popup become pages, which turns
  // the button to "more". The other rows must show nothing and still leave a popup that can be
  // closed.
  const Case cases[] = {
      {"everything",
       {LevelReward(T::CURRENCY, R"({"Id":"CR","Amount":200})"),
        LevelReward(T::CURRENCY, R"({"Id":"HC","Amount":5})"), LevelReward(T::ENERGY_MAX, "30"),
        LevelReward(T::SQUAD_LIMIT_INCREASE, "5"), LevelReward(T::UNLOCKED_GAMEPLAYMODE, "TOURS")},
       "+200",
       "+5",
       "30",
       2,
       "common_button_more"},
      {"no hard currency shown at 0",
       {LevelReward(T::CURRENCY, R"({"Id":"HC","Amount":0})")},
       "",
       "",
       "",
       0,
       "common_button_ok"},
      {"another currency, a reward type of no page",
       {LevelReward(T::CURRENCY, R"({"Id":"XX","Amount":9})"), LevelReward(T::UNIT, "{}")},
       "",
       "",
       "",
       0,
       "common_button_ok"},
      {"a currency body that does not read",
       {LevelReward(T::CURRENCY, "not json")},
       "",
       "",
       "",
       0,
       "common_button_ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P_LevelUpPopup* popup = ShowPopup(7, c.rewards);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->level->Text(), "7");
    EXPECT_EQ(Alpha(popup->creditsCanvasGroup), c.credits.empty() ? 0.0f : 1.0f);
    if (!c.credits.empty()) EXPECT_EQ(popup->creditsWon->Text(), c.credits);
    EXPECT_EQ(Alpha(popup->diamondsCanvasGroup), c.diamonds.empty() ? 0.0f : 1.0f);
    if (!c.diamonds.empty()) EXPECT_EQ(popup->diamondsWon->Text(), c.diamonds);
    EXPECT_EQ(popup->energyMax->Text(), c.energy);
    EXPECT_EQ(popup->ExtraStepRewardsToShow().size(), c.pages);
    EXPECT_EQ(popup->ButtonKey(), c.buttonKey);
    // Closes without the button, and the callback still has to run: four rows make the four calls
    // checked after the loop. The row must also be gone before the next one opens, as Top reads
    // the last popup.
    popup->CloseAll();
    engine_.RunFor(3.0);
    EXPECT_TRUE(ui_->OpenedPopUps().empty());
  }
  EXPECT_EQ(callbacks_, 4);
  // Each showing sends its screen event; the game mode and the squad room theirs.
  EXPECT_EQ(std::count(screens_->screens.begin(), screens_->screens.end(), "Recompensa_SubirNivel"),
            4);
  // Only the first row has a squad-limit reward, hence one event in four showings. No button was
  // pressed there, so the event does not depend on tapping through the pages.
  EXPECT_EQ(
      std::count(screens_->screens.begin(), screens_->screens.end(), "Recompensa_ExtraEspacio"), 1);
}

TEST_F(LevelUpPopupTest, APageSaysWhatWasUnlocked) {
  using T = Server::ERewardType;
  struct Case {
    Server::RewardInfo reward;
    const char* message;
  };
  // The slot count and the speed are put into their sentences, "6" as "6 slots" and "2" as "x2".
  // The formation and the mode leave their data out, and the squad limit gets the plain form with
  // the number alone.
  const Case cases[] = {
      {LevelReward(T::UNLOCKED_LINEUP_SLOT, "6"), "Your line-up now has 6 slots."},
      {LevelReward(T::UNLOCKED_GAMEPLAY_SPEED, "2"), "A new match speed is unlocked: x2."},
      {LevelReward(T::FORMATION, R"({"id":"F442"})"), "A new formation is yours."},
      {LevelReward(T::UNLOCKED_GAMEPLAYMODE, "TOURS"), "A new game mode is open."},
      {LevelReward(T::SQUAD_LIMIT_INCREASE, "5"), "Unlocked: 5."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(P_LevelUpPopup::GetExtraRewardMessage(c.reward), c.message);
  }
}

// One press runs the chain: each page's close shows the next, and the last one's close flies the
// currencies and ends the popup.
TEST_F(LevelUpPopupTest, TheButtonGoesThroughThePagesThenFliesTheCurrenciesAndCloses) {
  using T = Server::ERewardType;
  // Currencies and pages are mixed on purpose: the pages must come out as 5 and then 8, with the
  // currencies between them passed over.
  P_LevelUpPopup* popup = ShowPopup(9, {LevelReward(T::CURRENCY, R"({"Id":"CR","Amount":200})"),
                                        LevelReward(T::SQUAD_LIMIT_INCREASE, "5"),
                                        LevelReward(T::CURRENCY, R"({"Id":"HC","Amount":5})"),
                                        LevelReward(T::SQUAD_LIMIT_INCREASE, "8")});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ButtonKey(), "common_button_more");
  Tap(popup->button.Get());
  for (const char* page : {"Unlocked: 5.", "Unlocked: 8."}) {
    SCOPED_TRACE(page);
    // Gives the page time to open, and the one before it time to go, before the top popup is read.
    engine_.RunFor(1.0);
    auto* shown = Top<P_Generic1ButtonPopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message->Text(), page);
    EXPECT_EQ(shown->title->Text(), "New unlock!");
    EXPECT_EQ(shown->buttonText->Text(), "Next");
    // The popup's own button waits for the page.
    Tap(popup->button.Get());
    // The press on the popup underneath must neither end it nor skip a page; the next round still
    // expects "Unlocked: 8.".
    EXPECT_EQ(callbacks_, 0);
    Tap(shown->button.Get());
  }
  // Read before any more time runs: with no page left to show, the key has already changed from
  // "more".
  EXPECT_EQ(popup->ButtonKey(), "common_button_ok");
  engine_.RunFor(5.0);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_TRUE(ui_->OpenedPopUps().empty());
}

// Without pages the button flies the currencies at once; a second press meanwhile does nothing.
TEST_F(LevelUpPopupTest, WithoutPagesTheButtonEndsThePopupOnce) {
  P_LevelUpPopup* popup =
      ShowPopup(5, {LevelReward(Server::ERewardType::CURRENCY, R"({"Id":"CR","Amount":50})")});
  ASSERT_NE(popup, nullptr);
  Tap(popup->button.Get());
  Tap(popup->button.Get());
  // A third request to end, after two presses. All three must come to a single callback.
  popup->CloseAll();
  engine_.RunFor(5.0);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_TRUE(ui_->OpenedPopUps().empty());
}

TEST_F(LevelUpPopupTest, ThePopupMatchesItsGoldenPicture) {
  using T = Server::ERewardType;
  // One reward for each group of the popup, plus one page so that the button is drawn in its
  // "more" state.
  P_LevelUpPopup* popup =
      ShowPopup(12, {LevelReward(T::CURRENCY, R"({"Id":"CR","Amount":500})"),
                     LevelReward(T::CURRENCY, R"({"Id":"HC","Amount":10})"),
                     LevelReward(T::ENERGY_MAX, "32"), LevelReward(T::SQUAD_LIMIT_INCREASE, "5")});
  ASSERT_NE(popup, nullptr);
  // Lets the opening animations come to rest; a picture taken in the middle of one would change
  // with the timing.
  engine_.RunFor(2.0);
  engine::testing_render::ExpectMatchesGolden(
      Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/level_up_popup.png");
  popup->CloseAll();
  engine_.RunFor(3.0);
}

// The experience block in a scene without the list-rewards popup: the level-up popup with the
// final level and the rewards, and the block done once its button closes it.
TEST_F(LevelUpPopupTest, TheExperienceBlockShowsItOnALevelUpWithoutTheListPopup) {
  Server::ClientBalancing balancing;
  balancing.userProgression.Constants.maxLevel = 40;
  balancing.userProgression.Constants.M = 1.0f;
  balancing.userProgression.Constants.N = 20.0f;
  balancing.userProgression.Constants.extraXP = 40.0f;
  // Must come before the first UserMaxXp below, which works from these tables.
  FormulasManager::SetTables(balancing);
  // This is the shared cache the block works with, not a copy. It is put at the start of level 3,
  // with a maximum from the same formula so that the two agree.
  auto progression = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>();
  progression->level = 3;
  progression->currentXP = 0;
  progression->maxXP = FormulasManager::UserMaxXp(3);
  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_PlayerProfileXp>(
      "ui", "PlayerProfileXp", LoadingAssetType::Synchronous);
  // The load is asked for as synchronous, but its promise is still awaited, for at most five
  // seconds, before the value is taken.
  engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled);
  std::shared_ptr<P_PlayerProfileXp> blockTemplate = load.Value();
  // Placed beside root_ and not under it: SetUp made root_ inactive, and a child of it would be
  // inactive too.
  P_PlayerProfileXp* block = ObjectPool::Get(*blockTemplate, root_->Parent());
  ASSERT_NE(block, nullptr);
  int done = 0;
  // Exactly what level 3 needs plus 5, so the block passes one threshold and ends in level 4.
  block->SetInfo(static_cast<float>(FormulasManager::UserMaxXp(3) + 5), [&] { ++done; },
                 {LevelReward(Server::ERewardType::CURRENCY, R"({"Id":"CR","Amount":100})")});
  engine_.RunFor(10.0);
  P_LevelUpPopup* popup = Top<P_LevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level->Text(), "4");
  EXPECT_EQ(popup->creditsWon->Text(), "+100");
  // The block has to wait for the popup: its callback may run only after the button has closed it,
  // and then once.
  EXPECT_EQ(done, 0);
  Tap(popup->button.Get());
  engine_.RunFor(5.0);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(ui_->OpenedPopUps().empty());
  // Hands the block back to the pool while the scene still stands, before TearDown takes it apart.
  ObjectPool::Recycle(block);
}

}  // namespace
}  // namespace zq
