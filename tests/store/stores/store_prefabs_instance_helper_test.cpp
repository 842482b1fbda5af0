// The real-money pack views from the shipped "shop" bundle: both templates load, an item gets
// the view of its kind (the offer one for an offer) with its title, reward and price, the
// instances go back to the pool with the helper, and the two views side by side match their
// golden picture.
#include "store/stores/store_prefabs_instance_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "store/stores/display_item_view_model.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

// A real-money item as the views read it.
class PackItem final : public IPurchasableStoreItem {
 public:
  // The id also serves as icon id and title key, so one string identifies the item wherever the
  // view shows it.
  PackItem(std::string id, bool offer) : id_(std::move(id)) {
    config_.CustomData.Offer.IsOffer = offer;
  }
  std::string Id() const override { return id_; }
  std::string IconId() const override { return id_; }
  std::string Type() const override { return "HC"; }
  std::string CurrencyCode() const override { return "EUR"; }
  // The price comes as finished text with a decimal comma. A view that formatted Cost() itself
  // could show something else, so the check on the price label proves that this text is passed
  // through.
  std::string CostText() const override { return "4,99 €"; }
  float Cost() const override { return 4.99f; }
  int32_t Reward() const override { return 200; }
  Promise<>& Purchase() override { return promise_; }
  void ApplyBundle() override {}
  bool HasConfig() const override { return true; }
  const PlayFabStoreConfig& Config() const override { return config_; }
  ConsumptionTypeEnum ConsumptionType() const override { return ConsumptionTypeEnum::Consumable; }

 private:
  std::string id_;
  PlayFabStoreConfig config_;
  Promise<> promise_;
};

class StorePrefabsInstanceHelperTest : public testing::ShippedUiFixture {
 protected:
};

TEST_F(StorePrefabsInstanceHelperTest, AnItemGetsTheViewOfItsKindWithItsTexts) {
  // Held by pointer so that the test can destroy the helper midway and look at what happens to its
  // views.
  auto helper = std::make_unique<StorePrefabsInstanceHelper>();
  bool initialized = false;
  helper->Initialize([&] { initialized = true; });
  // The templates load over several frames, so the engine has to run until the callback arrives.
  // The limit of 5.0 turns a load that never ends into a failure.
  ASSERT_TRUE(engine_.RunUntil([&] { return initialized; }, 5.0));
  EXPECT_TRUE(helper->IsInitialized());
  ASSERT_TRUE(helper->AdHocStandard().HasPrefab());
  ASSERT_TRUE(helper->AdHocOffer().HasPrefab());

  engine::RectTransform* shop = engine::CreateUiObject("Shop", nullptr);
  struct Case {
    const char* id;
    bool offer;
  };
  // One item of each kind goes through the same helper. Create chooses the template from the
  // item's offer flag, and the checks compare against c.offer so that each part is required in one
  // view and ruled out in the other.
  for (const Case& c : {Case{"starter_pack", false}, Case{"gems_offer", true}}) {
    SCOPED_TRACE(c.id);
    auto item = std::make_shared<PackItem>(c.id, c.offer);
    AP_BaseCurrencyPack* view = helper->Create(item, &shop->GetGameObject());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Parent(), &shop->GetGameObject());
    EXPECT_EQ(view->Item(), item);
    EXPECT_EQ(view->GetGameObject().FindChild("Ribbon") != nullptr, c.offer);
    // The labels are references bound in the template, so they are checked before they are read
    // below.
    ASSERT_TRUE(view->title && view->amount && view->price);
    EXPECT_EQ(view->title->Text(), c.id);  // the id is the title's text key
    EXPECT_EQ(view->amount->Text(), "200");
    EXPECT_EQ(view->price->Text(), "4,99 €");
    // The offer's "+X extra" label, bound and shown on the offer view only.
    EXPECT_EQ(view->offer && view->offer->GetGameObject().ActiveSelf(), c.offer);
    // The offer view buys like the standard one.
    ASSERT_TRUE(view->purchaseButton);
  }
  // One instance in each pool shows that the two kinds do not share a template.
  EXPECT_EQ(helper->AdHocStandard().GetAllInstances().size(), 1u);
  EXPECT_EQ(helper->AdHocOffer().GetAllInstances().size(), 1u);
  // The reference is taken while the helper still exists, since its pools cannot be asked after
  // the reset.
  engine::Ref<AP_BaseCurrencyPack> first = helper->AdHocStandard().GetAllInstances()[0];
  helper.reset();
  // The view must outlive the helper: it is parked for reuse, not destroyed.
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsParked());
}

TEST_F(StorePrefabsInstanceHelperTest, TheStandardAndTheOfferViewMatchTheirGoldenPicture) {
  auto helper = std::make_unique<StorePrefabsInstanceHelper>();
  bool initialized = false;
  helper->Initialize([&] { initialized = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return initialized; }, 5.0));

  engine::GameObject* root = engine_.CreateGameObject("Canvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  // The first view is placed at -260 and the second at -260 + 520 = 260, so they stand the same
  // distance either side of the anchor.
  float x = -260;
  for (bool offer : {false, true}) {
    auto item = std::make_shared<PackItem>(offer ? "gems_offer" : "starter_pack", offer);
    AP_BaseCurrencyPack* view = helper->Create(item, root);
    ASSERT_NE(view, nullptr);
    view->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
    x += 520;
  }
  engine::render::UiRenderer::Options options;
  // Paths start at the source folder, so the test does not depend on the directory it is run from.
  options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
  options.background = engine::Color(0.08f, 0.12f, 0.22f, 1.0f);
  engine::render::UiRenderer renderer(options);
  // The frame size and the background are part of the comparison; changing either calls for a new
  // golden picture.
  engine::render::Picture frame(540, 960);
  // A failed render ends the test here, because comparing an undrawn frame would only report a
  // misleading difference.
  ASSERT_TRUE(renderer.Render(frame, true));
  engine::testing_render::ExpectMatchesGolden(
      frame, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/shop_pack_views.png");
}

TEST(AP_BaseCurrencyPackTest, TheOffersAddedValueIsWrittenAsTheLanguageWritesNumbers) {
  struct Case {
    float value;
    EGameLanguages language;
    const char* text;
  };
  // Whole values carry no decimals in either language shown. For fractions only the separator
  // changes: 12.5 becomes "12,5" in Russian and stays "12.5" in Japanese. The fractions used are
  // exact in binary, so rounding plays no part.
  for (const Case& c :
       {Case{50.f, EGameLanguages::en_GB, "50"}, Case{50.f, EGameLanguages::de_DE, "50"},
        Case{0.5f, EGameLanguages::en_GB, "0.5"}, Case{0.5f, EGameLanguages::fr_FR, "0,5"},
        Case{12.5f, EGameLanguages::ru_RU, "12,5"}, Case{12.5f, EGameLanguages::ja_JP, "12.5"}}) {
    // The function needs no view, so number formatting is tested without loading the bundle.
    EXPECT_EQ(AP_BaseCurrencyPack::AddedValueText(c.value, c.language), c.text)
        << c.value << " in language " << static_cast<int>(c.language);
  }
}

TEST(DisplayItemViewModelTest, CarriesItsTextsAndBothCommands) {
  DisplayItemViewModel line("HC", "200", "pack_description");
  EXPECT_EQ(line.CurrencyId, "HC");
  EXPECT_EQ(line.CurrencyText, "200");
  EXPECT_EQ(line.Description, "pack_description");
  int32_t animated = 0;
  bool ended = false;
  // Both subscription handles are kept in locals, so they live past the Execute calls they listen
  // for.
  auto a = line.ExecuteGainCurrencyAnimation.Subscribe(
      [&](const Server::Currency& c) { animated = c.Amount; });
  auto b = line.OnGainCurrencyAnimationEnded.Subscribe([&] { ended = true; });
  // The values are checked right after Execute without an engine step, so the handlers must run
  // inside the call. The currency passed in reaches the first handler, which records its amount of
  // 200.
  EXPECT_TRUE(line.ExecuteGainCurrencyAnimation.Execute(Server::Currency{"HC", 200}));
  EXPECT_TRUE(line.OnGainCurrencyAnimationEnded.Execute());
  EXPECT_EQ(animated, 200);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace zq
