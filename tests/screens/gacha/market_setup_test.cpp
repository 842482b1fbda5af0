// The market's set-up on the packed bundles: its five card templates loaded in their order, a
// template that cannot be loaded handed to the fatal error handler, and the set-up's completion
// once the gacha list, the coins bar and the prize wheel's pre-warm are all done, whichever
// finishes last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/offers/ds_cache_offers.h"
#include "economy/gacha/gacha_screen_params.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_load_watcher.h"
#include "screens/gacha/market_bindings.h"
#include "screens/gacha/market_screen.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

// The pre-warm's wheel: kept, so that the test says when it is shown and closed.
struct HeldWheel final : IShowRouletteScreen {
  void ShowRoulette(std::shared_ptr<RouletteScreenParams> params) override {
    shown.push_back(std::move(params));
  }
  std::vector<std::shared_ptr<RouletteScreenParams>> shown;
};

const std::vector<std::string> kCardTemplates = {"PremiumGachaItem", "DailyGachaItem",
                                                 "TimedGachaItem", "TieredEntry", "RedeemCodeItem"};

class MarketSetupTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterMarketComponents();
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    Containers::Project()->Bind<IShowRouletteScreen>().FromInstance(wheel_);
    for (const char* bundle : {"ui", "ui_tiered_gacha"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    restart_ = GeneralUtils::OnRestart.Add([this] { ++restarts_; });
    UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
    market_ = engine_.CreateGameObject("Gacha_Screen")->AddComponent<P_Gacha>();
    market_->_redeemCodeItemsContainer = engine_.CreateGameObject("Redeem");
  }
  void TearDown() override {
    engine::SetAssetLoadWatcherForTesting(nullptr);
    GeneralUtils::OnRestart.Remove(restart_);
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
  }
  // `count` gachas of a kind the market does not show: each still takes a frame of the routine.
  static void SetGachas(size_t count) {
    Server::RewardInfo unknown;
    unknown.type = static_cast<Server::ERewardType>(99);
    unknown.data = "{}";
    UniqueInstanceLocator::GetClass<DS_Cache_Title_Gacha>()->availableGachas =
        std::vector<Server::RewardInfo>(count, unknown);
  }
  // The card templates loaded, in order ("bundle/asset", the bundle's plain name).
  void WatchCardLoads(std::string refused = {}) {
    engine::SetAssetLoadWatcherForTesting(
        [this, refused](const std::string& bundle, std::string_view asset) {
          for (const std::string& name : kCardTemplates) {
            if (asset != name) continue;
            const std::string plain = bundle.rfind("ui_tiered_gacha", 0) == 0 ? "ui_tiered_gacha"
                                      : bundle.rfind("ui", 0) == 0            ? "ui"
                                                                              : bundle;
            loads_.push_back(plain + "/" + name);
          }
          return refused.empty() || asset != refused;
        });
  }

  std::shared_ptr<HeldWheel> wheel_ = std::make_shared<HeldWheel>();
  P_Gacha* market_ = nullptr;
  std::vector<std::string> loads_;
  base::EventHandle restart_{};
  int restarts_ = 0;
};

TEST_F(MarketSetupTest, TheCardTemplatesLoadInOrderAndTheRedeemItemIsBuiltAtOnce) {
  SetGachas(0);
  WatchCardLoads();
  int completed = 0;
  market_->Setup([&] { ++completed; });
  EXPECT_EQ(loads_, (std::vector<std::string>{"ui/PremiumGachaItem", "ui/DailyGachaItem",
                                              "ui/TimedGachaItem", "ui_tiered_gacha/TieredEntry",
                                              "ui/RedeemCodeItem"}));
  EXPECT_NE(market_->RedeemItem(), nullptr);
  EXPECT_TRUE(market_->GachasSetupComplete());
  EXPECT_EQ(restarts_, 0);
  ASSERT_EQ(wheel_->shown.size(), 1u);
  wheel_->shown[0]->OnShow();
  wheel_->shown[0]->OnClose();
  EXPECT_EQ(completed, 1);
}

TEST_F(MarketSetupTest, ACardTemplateThatCannotBeLoadedGoesToTheFatalHandler) {
  // Each of the five in turn: the fatal handler (no UI manager here: the restart at once); the
  // loads after it still run, and the list is asked for only once the four card pools hold
  // their templates.
  for (size_t refused = 0; refused < kCardTemplates.size(); ++refused) {
    SCOPED_TRACE(kCardTemplates[refused]);
    loads_.clear();
    restarts_ = 0;
    wheel_->shown.clear();
    SetGachas(0);
    WatchCardLoads(kCardTemplates[refused]);
    int completed = 0;
    market_->Setup([&] { ++completed; });
    EXPECT_EQ(loads_.size(), kCardTemplates.size());
    EXPECT_EQ(restarts_, 1);
    EXPECT_EQ(market_->RedeemItem() != nullptr, refused != 4);
    EXPECT_EQ(market_->GachasSetupComplete(), refused == 4);
    engine_.RunFrames(3);
    if (!wheel_->shown.empty()) wheel_->shown[0]->OnClose();
    EXPECT_EQ(completed, refused == 4 ? 1 : 0);
  }
}

TEST_F(MarketSetupTest, TheSetupCompletesOnceWhenTheLastOfItsThreePartsIsDone) {
  // The coins bar always finishes inside Setup; the list's routine (one entry a frame, the
  // first at once) and the pre-warm's close finish in either order.
  struct Case {
    size_t gachas;
    int closeFrame;  // the frame after Setup at which the pre-warm closes; 0: inside Setup
    int completeFrame;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 3, 3}, Case{4, 0, 3}, Case{4, 1, 3}, Case{4, 3, 3},
                        Case{4, 6, 6}, Case{1, 2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.gachas << " gachas, closed at " << c.closeFrame);
    engine::GameObject* go = engine_.CreateGameObject("Gacha_Screen");
    P_Gacha* market = go->AddComponent<P_Gacha>();
    market->_redeemCodeItemsContainer = engine_.CreateGameObject("Redeem", go);
    wheel_->shown.clear();
    SetGachas(c.gachas);
    int completed = 0;
    int completedAt = -1;
    int frame = 0;
    market->Setup([&] {
      ++completed;
      completedAt = frame;
    });
    ASSERT_EQ(wheel_->shown.size(), 1u);
    const std::shared_ptr<RouletteScreenParams> prewarm = wheel_->shown[0];
    prewarm->OnShow();
    if (c.closeFrame == 0) prewarm->OnClose();
    for (frame = 1; frame <= 8; ++frame) {
      engine_.RunFrames(1);
      if (frame == c.closeFrame) prewarm->OnClose();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedAt, c.completeFrame);
    // A later set-up of the same market does not pre-warm the wheel again.
    wheel_->shown.clear();
    SetGachas(0);
    int again = 0;
    market->Setup([&] { ++again; });
    EXPECT_TRUE(wheel_->shown.empty());
    EXPECT_EQ(again, 1);
    engine::Destroy(go);
    engine_.RunFrames(1);
  }
}

}  // namespace
}  // namespace zq
