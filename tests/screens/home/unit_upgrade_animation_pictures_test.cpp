// The promotion and rank-up animations from their shipped templates, drawn mid-timeline: the
// partner card and the card of the unit's metal for a promotion; the card, the six merit icons
// of the metal after and the new star for a rank-up.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "backend/assets/uc_load_asset.h"
#include "frame/localization/localization_manager.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/units/unit.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_bindings.h"
#include "screens/home/improve_post_roll.h"
#include "screens/home/unit_upgrade_animations.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/cards/card_pictures.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

// Ends in a slash because ExpectGolden appends the bare picture name to it.
const std::string kGoldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/home/";

// Each test instantiates one template under layer_, shows it with made-up units, runs the engine
// to a moment inside the timeline and compares a rendered frame with a stored picture.
class UpgradeAnimationPicturesTest : public zq::testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // The home components first: the bundles read their templates when registered.
    RegisterHomeComponents();
    ShippedUiFixture::SetUp();
    // These tables are static, so they stay set for the whole process until TearDown clears them.
    FormulasManager::SetTables(zq::testing::LoadBalancingFixture());
    CardPictures::ForgetLoggedMissing();
    // The card bundles loaded up front, as after start-up: card loads are synchronous then.
    for (const char* bundle : {"units", "libraries", "unit_pictures", "ui_flags", "ui_crests"}) {
      // Only the wait matters here: the result is not asserted, so a load that ends in any state
      // but Pending lets the loop move on, and five seconds is the limit.
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    // The texts in English, from the game's table.
    std::ifstream file(std::string(ZQ_SOURCE_DIR) +
                       "/content/bundles/localization/LocalizatedTexts.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto texts = LocalizationTexts::FromJson(text.str(), &error);
    // A fatal failure here leaves SetUp before layer_ exists; gtest then skips the test body but
    // still runs TearDown.
    ASSERT_TRUE(texts) << error;
    // The builder has to be registered before the next statement fetches the manager to initialise
    // it.
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->Init(*texts,
                                                                            EGameLanguages::en_GB);
    layer_ = engine::CreateUiObject("Layer");
    // ExpectGolden draws at 540 by 960, exactly half of this on both sides, so the layout keeps
    // its proportions in the picture.
    layer_->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
  }

  void TearDown() override {
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
    FormulasManager::ClearTables();
  }

  // Reports a failed load with EXPECT and returns null, since gtest's ASSERT macros cannot be used
  // in a function that returns a value. Callers must check for null before using the result.
  template <class T>
  T* Instantiate(const std::string& asset) {
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<T>("units", asset,
                                                               LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    if (load.State() != IBasePromise::EPromiseState::Fulfilled) return nullptr;
    T* made = engine::Instantiate(*load.Value(), &layer_->GetGameObject());
    // Replaces the opening of the post-roll with a count, so the tests can wait for the
    // animation's end without a panel being shown.
    made->showPostRoll = [this](std::shared_ptr<ImprovePostRollPanelParams>) { ++postRolls_; };
    return made;
  }

  // A failed render returns from this helper only; the calling test carries on to its next
  // statement.
  void ExpectGolden(const std::string& name) {
    engine::render::UiRenderer::Options options;
    options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
    engine::render::UiRenderer renderer(options);
    engine::render::Picture frame(540, 960);
    ASSERT_TRUE(renderer.Render(frame, true));
    engine::testing_render::ExpectMatchesGolden(frame, kGoldens + name);
  }

  engine::RectTransform* layer_ = nullptr;
  int postRolls_ = 0;
};

TEST_F(UpgradeAnimationPicturesTest, APromotionShowsThePartnerAndTheCardOfItsMetal) {
  auto* anim = Instantiate<UnitPromoteAnimation>("FX_PromotePlayer");
  ASSERT_NE(anim, nullptr);
  auto params = ObjectPool::Get<UnitPromotionAnimationParams>();
  params->UnitBefore = MakeUnit("U", "u", EUnitType::FORWARD, 80, 60, 40, Rarity::BRONZE, 5);
  // The unit that is promoted stands at its maximum level with five stars, and comes out silver
  // with one star.
  params->UnitBefore->level = params->UnitBefore->levelMax;
  params->UnitAfter = MakeUnit("U", "u", EUnitType::FORWARD, 90, 70, 50, Rarity::SILVER, 1);
  params->UnitToSacrifice = MakeUnit("P", "p", EUnitType::DEFENDER, 70, 50, 60, Rarity::BRONZE, 5);
  anim->Show(params);
  // One second in, the skip button must still be enabled, which shows the picture is taken before
  // the end.
  engine_.RunFor(1.0);
  EXPECT_TRUE(anim->SkipEnabled());
  EXPECT_TRUE(anim->bronzeToSilverCard->GetGameObject().ActiveSelf());
  EXPECT_FALSE(anim->silverToGoldCard->GetGameObject().ActiveSelf());
  ExpectGolden("promote_animation.png");
  // Waits for the count to be exactly one, so two post-rolls arriving in the same step would fail.
  ASSERT_TRUE(engine_.RunUntil([&] { return postRolls_ == 1; }, 3.0));
}

TEST_F(UpgradeAnimationPicturesTest, ARankUpShowsTheMeritsOfTheMetalAfterAndTheNewStar) {
  auto* anim = Instantiate<UnitRankUpAnimation>("FX_RankUpPlayer");
  ASSERT_NE(anim, nullptr);
  auto params = ObjectPool::Get<UnitRankUpAnimationParams>();
  params->UnitBefore = MakeUnit("U", "u", EUnitType::MIDFIELDER, 60, 70, 50, Rarity::GOLD, 2);
  params->UnitAfter = MakeUnit("U", "u", EUnitType::MIDFIELDER, 66, 77, 55, Rarity::GOLD, 3);
  anim->Show(params);
  engine_.RunFor(1.0);
  // Fatal, because the next line indexes the list.
  ASSERT_EQ(anim->meritImages.size(), 6u);
  // For gold the third slot is a silver defense merit, not a gold one.
  EXPECT_EQ(anim->meritImages[2]->GetSprite().name, "units/merit_silver_defense.svg");
  // The list starts at the second star, so the third star is at index 1.
  EXPECT_TRUE(anim->objectByStar[1]->ActiveSelf());
  ExpectGolden("rank_up_animation.png");
  ASSERT_TRUE(engine_.RunUntil([&] { return postRolls_ == 1; }, 3.0));
}

}  // namespace
}  // namespace zq
