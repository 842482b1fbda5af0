// The upgrade animations on the fake clock: the level-up's timeline by number of sacrifices and
// its slots in the improved unit's metal, the power counted up at the timeline's marker, the
// post-roll once at the end (played out or skipped) with the header buttons by type, the close
// chain, the rank-up's merit icons by metal and the promotion's card by metal.
#include "screens/home/unit_upgrade_animations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/audio/i_audio.h"
#include "frame/audio/sound.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/improve_post_roll.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

// Puts the power marker at half the duration: a 1.4 s timeline starts the count at 0.7 s.
engine::TimelineAsset Asset(const std::string& name, double duration) {
  engine::TimelineAsset asset;
  asset.name = name;
  asset.duration = duration;
  asset.markers = {{AUnitUpgradeAnimationBase::kPowerMarker, duration / 2}};
  return asset;
}

// Rounds down to a whole number, the form in which the tests expect the counter to show power.
int Power(const Unit& unit) {
  return static_cast<int>(std::floor(unit.GetBasePower()));
}

// Records plays and stops in one list, so a test can check their order against each other. Fades,
// playlists and mute calls leave no trace in it.
class UpgradeSounds final : public IAudio {
 public:
  std::vector<std::string> calls;
  void PlaySound(Sound s) override { calls.push_back("play " + SoundName(s)); }
  void StopSound(Sound s) override { calls.push_back("stop " + SoundName(s)); }
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
};

// A level-up presenter built as its template is: five timelines, five slots, a counter, a skip
// button; the post-roll it asks for is kept here.
class LevelUpAnimationTest : public zq::testing::BalancingTest {
 protected:
  void SetUp() override {
    BalancingTest::SetUp();
    // The project container is set before the animation component is created, and audio_ is the
    // very instance bound, so a test can read its calls.
    auto project = std::make_shared<di::Container>();
    project->Bind<IAudio>().FromInstance(audio_);
    Containers::SetProject(project);
    root_ = engine_.CreateGameObject("FX_LevelUpPlayer");
    root_->AddComponent<engine::RectTransform>();
    anim_ = root_->AddComponent<UnitLevelUpAnimation>();
    // Index n - 1 holds the timeline for n sacrifices. The lengths differ, from 1.2 s for one to
    // 2.0 s for five, and each timeline gets a slot image beside it.
    for (int n = 1; n <= 5; ++n) {
      auto* object = engine_.CreateGameObject("Timeline" + std::to_string(n));
      object->SetParent(root_);
      auto* timeline = object->AddComponent<engine::Timeline>();
      timeline->SetAsset(Asset("Timeline" + std::to_string(n), 1.0 + 0.2 * n));
      anim_->timelineBySacrifice.emplace_back(timeline);
      auto* frame = engine_.CreateGameObject("Frame" + std::to_string(n));
      frame->SetParent(root_);
      frame->AddComponent<engine::RectTransform>();
      anim_->sacrificeFrames.emplace_back(frame->AddComponent<engine::Image>());
    }
    auto* counter = engine_.CreateGameObject("Power");
    counter->SetParent(root_);
    auto* label = counter->AddComponent<engine::Label>();
    // The counter and the label it writes to sit on the same object and are joined by hand, as no
    // template is loaded here.
    anim_->powerCounter = engine::Ref<TextIncrementer>(counter->AddComponent<TextIncrementer>());
    anim_->powerCounter->_textField = engine::Ref<engine::Label>(label);
    auto* skip = engine_.CreateGameObject("AnimationSkip");
    skip->SetParent(root_);
    anim_->skipButton = engine::Ref<CommonButton>(skip->AddComponent<CommonButton>());
    // Keeps the parameters instead of opening a panel, so a test can inspect them and call their
    // close callback itself.
    anim_->showPostRoll = [this](std::shared_ptr<ImprovePostRollPanelParams> params) {
      postRolls_.push_back(std::move(params));
    };
  }
  // Clears the static registries so that nothing registered here reaches the next test. The engine
  // is a member and is destroyed only after this has run.
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    Containers::Reset();
  }
  // Sacrifices are appended, so the count is right only if the pool hands out parameters with an
  // empty list. The test that shows one to five in turn would notice leftovers.
  void Show(size_t sacrifices) {
    auto params = ObjectPool::Get<UnitLevelUpAnimationParams>();
    params->UnitBefore = before_;
    params->UnitAfter = after_;
    for (size_t i = 0; i < sacrifices; ++i) {
      params->Sacrifices.push_back(
          MakeUnit("S" + std::to_string(i), "s", EUnitType::DEFENDER, 5, 5, 5, Rarity::BRONZE));
    }
    params->OnCloseCallback = [this] { ++closed_; };
    anim_->Show(params);
  }
  // Adds up booleans, so each active slot counts as one.
  int ActiveFrames() const {
    int n = 0;
    for (const auto& frame : anim_->sacrificeFrames) n += frame->GetGameObject().ActiveSelf();
    return n;
  }

  // Declared before the other members and so destroyed after them; root_ and anim_ are plain
  // pointers to objects it created.
  engine::TestEngine engine_;
  std::shared_ptr<UpgradeSounds> audio_ = std::make_shared<UpgradeSounds>();
  engine::GameObject* root_ = nullptr;
  UnitLevelUpAnimation* anim_ = nullptr;
  std::vector<std::shared_ptr<ImprovePostRollPanelParams>> postRolls_;
  // Counts calls of the close callback that Show passes in, which tells a closed animation from
  // one that has only reached its post-roll.
  int closed_ = 0;
  // A gold unit improved with bronze sacrifices.
  std::shared_ptr<Unit> before_ = MakeUnit("U", "u", EUnitType::FORWARD, 40, 30, 20, Rarity::GOLD);
  // Higher in all three stats than before_, so the start and end values of the counter can be told
  // apart.
  std::shared_ptr<Unit> after_ = MakeUnit("U", "u", EUnitType::FORWARD, 60, 45, 30, Rarity::GOLD);
};

TEST_F(LevelUpAnimationTest, TheTimelineFollowsTheNumberOfSacrificesAndTheSlotsTheUnitsMetal) {
  // The same presenter is shown five times, so this also checks that each Show switches off the
  // timeline and slots of the one before.
  for (size_t count = 1; count <= 5; ++count) {
    SCOPED_TRACE(count);
    Show(count);
    for (size_t n = 1; n <= 5; ++n) {
      engine::Timeline* timeline = anim_->timelineBySacrifice[n - 1].Get();
      EXPECT_EQ(timeline->GetGameObject().ActiveSelf(), n == count);
      EXPECT_EQ(timeline->IsPlaying(), n == count);
    }
    EXPECT_EQ(anim_->PlayingTimeline(), anim_->TimelineFor(count));
    EXPECT_EQ(ActiveFrames(), static_cast<int>(count));
    // The slots in use are centred on the row.
    const auto x = [&](size_t i) {
      return anim_->sacrificeFrames[i]
          ->GetGameObject()
          .GetComponent<engine::RectTransform>()
          ->AnchoredPosition()
          .x;
    };
    // The first and last slots lie equally far from the middle. With three sacrifices they are at
    // minus and plus one spacing; with one, both formulas give 0.
    EXPECT_FLOAT_EQ(x(0), -anim_->sacrificeSpacing * static_cast<float>(count - 1) / 2.f);
    EXPECT_FLOAT_EQ(x(count - 1), anim_->sacrificeSpacing * static_cast<float>(count - 1) / 2.f);
    // The sacrifices are bronze; their slots take the improved unit's gold.
    EXPECT_EQ(anim_->sacrificeFrames[0]->GetColor(), anim_->goldColor);
    // Ends this round before the next: skip, close, then run past the hide timeout so that the
    // following Show does not meet a box still hiding.
    anim_->SkipAnimation();
    engine_.RunFrames(2);
    anim_->Close();
    engine_.RunFor(AUiPresenterBase::kHideTimeoutSeconds + 0.5);
  }
}

TEST_F(LevelUpAnimationTest, PlayedOutItCountsThePowerAndShowsThePostRollOnce) {
  Show(2);
  // The old power must be on the label right after Show, before any frame has run.
  EXPECT_EQ(anim_->powerCounter->_textField->Text(), std::to_string(Power(*before_)));
  EXPECT_TRUE(anim_->SkipEnabled());
  // The timeline lasts 1.4 s; the counter's 0.8 s start at its middle.
  ASSERT_TRUE(engine_.RunUntil([&] { return !postRolls_.empty(); }, 3.0));
  // The count runs from 0.7 s to about 1.5 s, slightly past the 1.4 s timeline, so it may still be
  // going when the post-roll arrives. The extra second lets it finish and would also reveal a
  // second post-roll.
  engine_.RunFor(1.0);
  EXPECT_EQ(anim_->powerCounter->CurrentValue(), Power(*after_));
  ASSERT_EQ(postRolls_.size(), 1u);
  const ImprovePostRollPanelParams& postRoll = *postRolls_[0];
  EXPECT_EQ(postRoll.UnitBefore, before_);
  EXPECT_EQ(postRoll.UnitAfter, after_);
  // True for a level-up only; the rank-up and promotion tests below expect false.
  EXPECT_TRUE(postRoll.EnableHeaderButtonsOnClose);
  EXPECT_FALSE(postRoll.AnimateComponents);
  EXPECT_FALSE(postRoll.ShowResultCard);
  EXPECT_EQ(postRoll.ContinueButtonTextKey, "common_button_ok");
  EXPECT_FALSE(anim_->SkipEnabled());
  // Skipping now does nothing more.
  anim_->SkipAnimation();
  engine_.RunFrames(3);
  EXPECT_EQ(postRolls_.size(), 1u);
  // The post-roll's close closes the animation, which hides the box.
  EXPECT_EQ(closed_, 0);
  // Called by hand, since no real panel exists to close. It must reach the callback given to Show
  // and hide the box at once, with no frame run in between.
  postRoll.OnCloseCallback();
  EXPECT_EQ(closed_, 1);
  EXPECT_FALSE(anim_->IsShown());
}

TEST_F(LevelUpAnimationTest, TheTimelinesMarkersPlayTheAbsorptionSounds) {
  // Index 1 is the timeline for two sacrifices, hence Show(2) below. The new asset has no power
  // marker, so the post-roll must come without one.
  anim_->timelineBySacrifice[1]->SetAsset({"Timeline2",
                                           2.0,
                                           {},
                                           {{AUnitUpgradeAnimationBase::kSacrificeMarker, 0.2},
                                            {AUnitUpgradeAnimationBase::kSacrificeMarker, 0.4},
                                            {AUnitUpgradeAnimationBase::kAbsorbStartMarker, 0.6},
                                            {AUnitUpgradeAnimationBase::kAbsorbEndMarker, 1.2}}});
  Show(2);
  ASSERT_TRUE(engine_.RunUntil([&] { return !postRolls_.empty(); }, 3.0));
  // Each sacrifice marker plays one sound, the absorb start plays the long one, and the absorb end
  // stops it before playing its closing sound. The last entry has no marker of its own. The whole
  // list is compared, so an extra or misplaced call fails.
  const std::vector<std::string> expected = {"play DistillUnit",     "play DistillUnit",
                                             "play LevelUpUnit",     "stop LevelUpUnit",
                                             "play LevelUpUnitStop", "play Shiny"};
  EXPECT_EQ(audio_->calls, expected);
}

TEST_F(LevelUpAnimationTest, ASkipClearsTheSacrificesAndShowsThePostRollOnceAtTheFinalPower) {
  Show(3);
  engine_.RunFrames(5);
  // The skip comes a few frames in, well before the timeline for three sacrifices ends at 1.6 s.
  // The checks that follow run no frame, so the button, slots and power text must change within
  // this call.
  anim_->SkipAnimation();
  EXPECT_FALSE(anim_->SkipEnabled());
  EXPECT_EQ(ActiveFrames(), 0);
  EXPECT_EQ(anim_->powerCounter->_textField->Text(), std::to_string(Power(*after_)));
  // Longer than the 1.6 s timeline: had the skip left it running, its normal end would add a
  // second post-roll here.
  engine_.RunFor(2.0);
  ASSERT_EQ(postRolls_.size(), 1u);
  // Skipping leads to the post-roll but does not close the animation.
  EXPECT_EQ(closed_, 0);
}

// Needs no engine or fixture, because both functions under test are static.
TEST(RankUpAnimationTest, MeritIconsFollowTheMetalAfterTheRankUp) {
  using T = Server::EMeritType;
  using S = UnitRankUpAnimation::MeritSlot;
  constexpr Rarity B = Rarity::BRONZE, Si = Rarity::SILVER, G = Rarity::GOLD;
  struct Case {
    Rarity after;
    // Compared element by element, so the order of the slots is part of the rule and not just
    // their contents.
    std::array<S, 6> slots;
  };
  // Every row holds each stat twice. Bronze uses its own metal throughout, silver has three bronze
  // merits followed by three silver, and gold goes down in pairs: two gold, two silver, two
  // bronze.
  const Case cases[] = {
      {B,
       {{{B, T::Attack},
         {B, T::Attack},
         {B, T::Pass},
         {B, T::Pass},
         {B, T::Defense},
         {B, T::Defense}}}},
      {Si,
       {{{B, T::Attack},
         {B, T::Pass},
         {B, T::Defense},
         {Si, T::Attack},
         {Si, T::Pass},
         {Si, T::Defense}}}},
      {G,
       {{{G, T::Attack},
         {G, T::Pass},
         {Si, T::Defense},
         {Si, T::Attack},
         {B, T::Pass},
         {B, T::Defense}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitRankUpAnimation::MeritSlots(c.after), c.slots) << static_cast<int>(c.after);
  }
  // The sprite path is built from the metal and the merit type, both in lower case.
  EXPECT_EQ(UnitRankUpAnimation::MeritSprite({Si, T::Defense}), "units/merit_silver_defense.svg");
}

// Sets up no project container, unlike the level-up fixture, so its TearDown has none to reset.
class UpgradeAnimationFamilyTest : public zq::testing::BalancingTest {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  engine::TestEngine engine_;
};

TEST_F(UpgradeAnimationFamilyTest, ARankUpShowsTheNewStarsObjectAndLeavesTheHeaderAlone) {
  auto* root = engine_.CreateGameObject("FX_RankUpPlayer");
  root->AddComponent<engine::RectTransform>();
  auto* anim = root->AddComponent<UnitRankUpAnimation>();
  auto* tl = engine_.CreateGameObject("Timeline");
  tl->SetParent(root);
  anim->timeline = engine::Ref<engine::Timeline>(tl->AddComponent<engine::Timeline>());
  anim->timeline->SetAsset(Asset("RankUp", 1.0));
  // Stars 2 to 5 fill indices 0 to 3, so a star's object is at star - 2; there is no object for
  // the first star.
  for (int star = 2; star <= 5; ++star) {
    auto* object = engine_.CreateGameObject("Star" + std::to_string(star));
    object->SetParent(root);
    anim->objectByStar.emplace_back(object);
  }
  // Six images, one for each entry that MeritSlots returns.
  for (int i = 0; i < 6; ++i) {
    auto* object = engine_.CreateGameObject("Merit" + std::to_string(i));
    object->SetParent(root);
    anim->meritImages.emplace_back(object->AddComponent<engine::Image>());
  }
  std::vector<std::shared_ptr<ImprovePostRollPanelParams>> postRolls;
  // Captures a local list by reference, while the animation lives in the engine, which outlasts
  // the test body. The callback must therefore not run after the test returns.
  anim->showPostRoll = [&](std::shared_ptr<ImprovePostRollPanelParams> p) {
    postRolls.push_back(std::move(p));
  };
  auto params = ObjectPool::Get<UnitRankUpAnimationParams>();
  params->UnitBefore = MakeUnit("U", "u", EUnitType::FORWARD, 40, 30, 20, Rarity::SILVER, 2);
  params->UnitAfter = MakeUnit("U", "u", EUnitType::FORWARD, 44, 33, 22, Rarity::SILVER, 3);
  anim->Show(params);
  // The unit goes from two stars to three, so only index 3 - 2 = 1 is active.
  const bool expected[] = {false, true, false, false};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(anim->objectByStar[i]->ActiveSelf(), expected[i]) << i;
  // Index 3 is the first silver entry in the silver row, after the three bronze ones.
  EXPECT_EQ(anim->meritImages[3]->GetSprite().name, "units/merit_silver_attack.svg");
  ASSERT_TRUE(engine_.RunUntil([&] { return !postRolls.empty(); }, 3.0));
  EXPECT_FALSE(postRolls[0]->EnableHeaderButtonsOnClose);
}

TEST_F(UpgradeAnimationFamilyTest, APromotionMorphsTheCardOfItsMetalAndLeavesTheHeaderAlone) {
  auto* root = engine_.CreateGameObject("FX_PromotePlayer");
  root->AddComponent<engine::RectTransform>();
  auto* anim = root->AddComponent<UnitPromoteAnimation>();
  auto* a = engine_.CreateGameObject("BronzeToSilver");
  a->SetParent(root);
  anim->bronzeToSilverCard =
      engine::Ref<P_UnitCardContainer>(a->AddComponent<P_UnitCardContainer>());
  auto* b = engine_.CreateGameObject("SilverToGold");
  b->SetParent(root);
  anim->silverToGoldCard = engine::Ref<P_UnitCardContainer>(b->AddComponent<P_UnitCardContainer>());
  // The card is picked by the metal before the promotion: a bronze unit gets the bronze-to-silver
  // card. Gold has no case here.
  EXPECT_EQ(anim->MainCardFor(Rarity::BRONZE), anim->bronzeToSilverCard.Get());
  EXPECT_EQ(anim->MainCardFor(Rarity::SILVER), anim->silverToGoldCard.Get());
  std::vector<std::shared_ptr<ImprovePostRollPanelParams>> postRolls;
  anim->showPostRoll = [&](std::shared_ptr<ImprovePostRollPanelParams> p) {
    postRolls.push_back(std::move(p));
  };
  // Without a timeline in the template the promotion still ends in its post-roll.
  auto params = ObjectPool::Get<UnitPromotionAnimationParams>();
  params->UnitBefore = MakeUnit("U", "u", EUnitType::FORWARD, 40, 30, 20, Rarity::BRONZE, 5);
  params->UnitAfter = MakeUnit("U", "u", EUnitType::FORWARD, 50, 40, 30, Rarity::SILVER, 1);
  // With no timeline to wait for, the post-roll must be requested inside this call; the next line
  // checks it without running the engine.
  anim->Show(params);
  ASSERT_EQ(postRolls.size(), 1u);
  EXPECT_FALSE(postRolls[0]->EnableHeaderButtonsOnClose);
}

}  // namespace
}  // namespace zq
