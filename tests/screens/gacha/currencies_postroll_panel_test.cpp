// The currency post-roll: the video button by the server's doubling state and the video's
// readiness, a doubling that raises the amount shown and takes the button away, a skipped video
// that leaves everything as it was, and continue calling the close once.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/logging/logger_util.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/uc_double_reward.h"
#include "frame/localization/localization_manager.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/p_currencies_postroll_panel.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

// Advertisement manager whose only live part is the ready flag, which a test may change at any
// moment. ShowVideo calls nothing back, because in these tests the outcome of a video comes from
// InstantDoubling.
class ReadyAds final : public IAdvertisementManager {
 public:
  void ShowVideo(const std::string&, std::function<void()>,
                 std::function<void(AdvertisementResult)>) override {}
  void LoadAdOnCache() override {}
  bool IsAdvertisementInitialized() const override { return true; }
  bool AdvertisementIsSupported() const override { return true; }
  void InitializeAds(bool) override {}
  bool IsAdvertisementReady(const std::string&) const override { return ready; }
  bool ready = true;
};

// Doubles at once, or reports a skipped video.
class InstantDoubling final : public IUC_DoubleReward {
 public:
  // Answers before it returns, so a test can check the panel straight after OnWatchVideo. One
  // callback runs per request, either the skip or the doubling, and the last one is left unused.
  void DoubleReward(const std::string& adId, const Server::GachaRequest& request,
                    OnDoubled onDoubled, std::function<void()> onSkipped,
                    std::function<void()>) override {
    // Noted before the skip is looked at, so skipped requests are listed too.
    asked.push_back(adId + "/" + request.gachaId);
    if (skip) {
      if (onSkipped) onSkipped();
      return;
    }
    Server::DoublerRewardState state;
    state.state = Server::EDoublerRewardState::AlreadyDoubled;
    // Fixed amounts, whatever was asked. They fit the 100 that Show puts in the panel's currency.
    state.oldAmount = 100;
    state.newAmount = 200;
    onDoubled(state, Server::RewardInfo{});
  }
  bool skip = false;
  std::vector<std::string> asked;
};

// Runs the shipped post-roll panel against a currency cache, an advertisement manager and a
// doubling use case that the test controls. SetUp loads the panel once as template_, and Show
// takes a pooled copy of it under root_, fills its parameters and ticks one frame. Results come
// back through doubledTo, closes and the cached balance.
class CurrenciesPostrollPanelTest : public testing::ShippedUiFixture {
 public:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterGachaScreenComponents();
    // The builders have to be registered before anything asks the locator for these classes, as
    // Cache() does a few lines down.
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    auto gems = std::make_shared<PlayerDataCurrency>();
    gems->name = "HC";
    // The starting balance, on which the amounts added by continue are counted.
    gems->amount = 50;
    auto dictionary = std::make_shared<IDS_Cache_PlayerCurrencies::CurrencyDictionary>();
    (*dictionary)["HC"] = gems;
    ASSERT_TRUE(Cache()->SetCurrencies(dictionary, {"HC"}).IsSuccess());
    Containers::Project()->Bind<IAdvertisementManager>().FromInstance(ads);
    Containers::Project()->Bind<IUC_DoubleReward>().FromInstance(doubling);
    for (const char* bundle : {"libraries", "currencies", "ui"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      // Waits only until the request is no longer pending; its result is not checked. The panel's
      // own load below is the one that must be fulfilled.
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_CurrenciesPostrollPanel>(
        "ui", "CurrenciesPostRollPanel", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    // A fatal failure in SetUp keeps the test body from running, so no test gets as far as using
    // an empty template_.
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    root_ = engine_.CreateGameObject("Canvas");
  }
  void TearDown() override {
    // The template is given up before the base fixture tears down what it was loaded with.
    template_.reset();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
  }
  static std::shared_ptr<IDS_Cache_PlayerCurrencies> Cache() {
    return UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  }
  // Returns -1 when the read fails or gives no currency, so that a lost entry is not taken for an
  // empty balance.
  static int32_t Gems() {
    std::shared_ptr<PlayerDataCurrency> gems;
    return Cache()->GetCurrency("HC", gems).IsSuccess() && gems ? gems->amount : -1;
  }
  // Shows a panel that has won 100 HC, with the given doubling state. Whether the video is offered
  // then also depends on ads->ready, which must be set before this call.
  P_CurrenciesPostrollPanel* Show(Server::EDoublerRewardState state) {
    P_CurrenciesPostrollPanel* panel = ObjectPool::Get(*template_, root_);
    auto params = ObjectPool::Get<CurrenciesPostrollPanelParams>();
    params->Currency = {"HC", 100};
    params->DoublerRewardState.state = state;
    params->DoublerRewardState.placementId = "rv_double";
    params->GachaId = "premium_s3";
    params->OnCurrencyDoubledCallback = [this](const Server::DoublerRewardState& s,
                                               const Server::RewardInfo&) {
      doubledTo.push_back(s.newAmount);
    };
    params->OnClose = [this] { ++closes; };
    panel->Show(params);
    engine_.Tick(1 / 60.f);
    return panel;
  }

  // The container is given these same objects, so changing ready or skip here takes effect without
  // binding again.
  std::shared_ptr<ReadyAds> ads = std::make_shared<ReadyAds>();
  std::shared_ptr<InstantDoubling> doubling = std::make_shared<InstantDoubling>();
  std::shared_ptr<P_CurrenciesPostrollPanel> template_;
  engine::GameObject* root_ = nullptr;
  std::vector<int32_t> doubledTo;
  int closes = 0;
};

TEST_F(CurrenciesPostrollPanelTest, TheVideoIsOfferedOnlyWhenTheServerAllowsItAndAVideoIsReady) {
  using S = Server::EDoublerRewardState;
  struct Case {
    S state;
    bool ready;
    bool offered;
  };
  // Only the fourth row meets both conditions; the others lack the server's leave, a ready video
  // or both.
  const Case cases[] = {{S::CanNotBeDoubled, true, false},
                        {S::AlreadyDoubled, true, false},
                        {S::CanBeDoubled, false, false},
                        {S::CanBeDoubled, true, true},
                        {S::CanNotBeDoubled, false, false}};
  for (const Case& c : cases) {
    // State and readiness in one number: the last digit is 1 when a video is ready.
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + (c.ready ? 1 : 0));
    ads->ready = c.ready;
    P_CurrenciesPostrollPanel* panel = Show(c.state);
    EXPECT_EQ(panel->IsVideoOffered(), c.offered);
    ASSERT_NE(panel->Card(), nullptr);
    // The won amount is shown whether or not the video is offered.
    EXPECT_EQ(panel->Card()->Currency().Amount, 100);
    // Back to the pool, so a later case may be given the same panel. The offered case is followed
    // by one that is not, which would show a button left on.
    panel->ForceRecycle();
  }
}

TEST_F(CurrenciesPostrollPanelTest, ADoublingRaisesTheAmountAndASkippedVideoChangesNothing) {
  P_CurrenciesPostrollPanel* panel = Show(Server::EDoublerRewardState::CanBeDoubled);
  // Set after Show, since the doubling reads it only when the video is asked for.
  doubling->skip = true;
  panel->OnWatchVideo();
  // The button survives a skip, and the second OnWatchVideo below depends on that.
  EXPECT_TRUE(panel->IsVideoOffered());
  EXPECT_EQ(panel->Card()->Currency().Amount, 100);
  EXPECT_TRUE(doubledTo.empty());
  doubling->skip = false;
  panel->OnWatchVideo();
  // Both presses sent the same placement and gacha; the skipped one is in the list as well.
  EXPECT_EQ(doubling->asked,
            (std::vector<std::string>{"rv_double/premium_s3", "rv_double/premium_s3"}));
  EXPECT_EQ(doubledTo, std::vector<int32_t>{200});
  EXPECT_EQ(panel->Card()->Currency().Amount, 200);
  EXPECT_FALSE(panel->IsVideoOffered());             // AlreadyDoubled
  EXPECT_EQ(panel->Params()->Currency.Amount, 200);  // what continue adds
  panel->OnContinue();
  // A second press may neither close again nor add the reward again.
  panel->OnContinue();
  EXPECT_EQ(closes, 1);
  // 250 in all: the doubled 200 replaces the original 100 instead of being added to it, which
  // would give 350.
  EXPECT_EQ(Gems(), 50 + 200);  // the doubled amount, once
}

// A currency the game has no card for (a newer server's, say) is still won: the panel tells the
// id in the log, shows no card, and continue adds the amount as for any other.
TEST_F(CurrenciesPostrollPanelTest, ACurrencyWithoutACardIsLoggedAndStillAdded) {
  // The player already holds 5, so the amount added at the end can be told from a balance merely
  // set to 30.
  auto tokens = std::make_shared<PlayerDataCurrency>();
  tokens->name = "XTK";
  tokens->amount = 5;
  auto dictionary = std::make_shared<IDS_Cache_PlayerCurrencies::CurrencyDictionary>();
  (*dictionary)["XTK"] = tokens;
  ASSERT_TRUE(Cache()->SetCurrencies(dictionary, {"XTK"}).IsSuccess());
  // The lines of the default tag are written here.
  std::vector<std::string> lines;
  LoggerUtil::Backend backend;
  // Holds a reference to lines, so this backend must be gone before lines is. The LogReset object
  // sees to that.
  backend.write = [&lines](ELogUtilType, const std::string& line, const void*) {
    lines.push_back(line);
  };
  // Settings that switch on errors, warnings and plain logs for the default tag, so the expected
  // line reaches write.
  backend.loadResource = [](std::string_view) -> std::optional<std::string> {
    return R"({"LoggerPropertiesEntries":[{"Tag":"Default","Color":[1,1,1,1],"Error":true,)"
           R"("Warning":true,"Log":true,"Verbose":false}]})";
  };
  LoggerUtil::ResetForTesting();
  LoggerUtil::SetBackend(backend);
  // Restores the logger however the test ends, a failed ASSERT included. It is declared after
  // lines and so is destroyed first, while the vector its backend writes to still exists.
  struct LogReset {
    ~LogReset() {
      LoggerUtil::SetBackend({});
      LoggerUtil::ResetForTesting();
    }
  } reset;

  P_CurrenciesPostrollPanel* panel = ObjectPool::Get(*template_, root_);
  auto params = ObjectPool::Get<CurrenciesPostrollPanelParams>();
  params->Currency = {"XTK", 30};
  params->OnClose = [this] { ++closes; };
  panel->Show(params);
  engine_.Tick(1 / 60.f);

  EXPECT_EQ(panel->Card(), nullptr);
  // Exactly one line: none would hide the missing card, and more would mean it is reported
  // repeatedly.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("No currency card for XTK: the reward of 30") !=
                                   std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(lines);
  panel->OnContinue();
  EXPECT_EQ(closes, 1);
  std::shared_ptr<PlayerDataCurrency> after;
  ASSERT_TRUE(Cache()->GetCurrency("XTK", after).IsSuccess());
  // 5 held and 30 won make 35, although no card was shown.
  EXPECT_EQ(after->amount, 5 + 30);
  panel->ForceRecycle();

  // The next post-roll of a known currency shows its card again.
  P_CurrenciesPostrollPanel* next = Show(Server::EDoublerRewardState::CanNotBeDoubled);
  ASSERT_NE(next->Card(), nullptr);
  EXPECT_EQ(next->Card()->Currency().Id, "HC");
}

}  // namespace
}  // namespace zq
