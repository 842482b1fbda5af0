// The prize-wheel screen given wheels it cannot show: no items, 200 items, a stop outside the
// items, a body that is not JSON. Nothing is read past the items, a stop outside them goes to the
// fatal error handler, and the screen closes with its close callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/localization/localization_manager.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/p_roulette_screen.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

Server::RewardInfo Currency(const std::string& data) {
  Server::RewardInfo r;
  r.type = Server::ERewardType::CURRENCY;
  r.data = data;
  return r;
}

class RouletteScreenTest : public testing::ShippedUiFixture {
 public:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterGachaScreenComponents();
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    EconomyFatalError::SetHandler([this](const ZqError& e) { fatal.push_back(e); });
    for (const char* bundle : {"units", "libraries", "ui_shared", "currencies", "ui_roulette"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_RouletteScreen>(
        "ui_roulette", "RouletteScreen", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    root_ = engine_.CreateGameObject("Canvas");
  }
  void TearDown() override {
    EconomyFatalError::SetHandler(nullptr);
    template_.reset();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
  }
  // Shows the wheel; answers whether the screen closed itself.
  bool Show(const Server::RouletteGachaInfo& info) {
    P_RouletteScreen* screen = ObjectPool::Get(*template_, root_);
    EXPECT_NE(screen, nullptr);
    if (!screen) return false;
    auto params = ObjectPool::Get<RouletteScreenPresenterParams>();
    params->Screen = std::make_shared<RouletteScreenParams>();
    params->Screen->RouletteGachaInfo = info;
    bool closed = false;
    params->Screen->OnClose = [&closed] { closed = true; };
    screen->Show(params);
    engine_.Tick(1 / 60.f);
    last = screen;
    return closed;
  }

  std::shared_ptr<P_RouletteScreen> template_;
  engine::GameObject* root_ = nullptr;
  P_RouletteScreen* last = nullptr;
  std::vector<ZqError> fatal;
};

TEST_F(RouletteScreenTest, WheelsItCannotShowCloseItAndAStopOutsideIsFatal) {
  struct Case {
    const char* name;
    size_t items;
    int32_t stop;
    bool fatal;
  };
  const Case cases[] = {
      {"no items", 0, 0, false},
      {"200 items", 200, 3, false},
      {"a stop past the items", 8, 8, true},
      {"a negative stop", 8, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fatal.clear();
    Server::RouletteGachaInfo info;
    info.gachaId = "premium_s3";
    info.items.assign(c.items, Currency(R"({"Id":"CR","Amount":5})"));
    info.resultItemIndex = c.stop;
    EXPECT_TRUE(Show(info));
    EXPECT_EQ(fatal.size(), c.fatal ? 1u : 0u);
    EXPECT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Closed);
  }
}

TEST_F(RouletteScreenTest, BadItemsStayEmptySlotsAndTheWheelStillTurns) {
  Server::RouletteGachaInfo info;
  info.gachaId = "premium_s3";
  info.items = {Currency("not json"), Currency(R"({"Id":"ZZZ","Amount":5})"),
                Currency(R"({"Id":"HC","Amount":20})"), Server::RewardInfo{}};
  info.items[3].type = Server::ERewardType::FANS;
  info.resultItemIndex = 2;
  EXPECT_FALSE(Show(info));
  EXPECT_TRUE(fatal.empty());
  ASSERT_EQ(last->Slots().size(), 4u);
  int cards = 0;
  for (const auto& slot : last->Slots()) {
    ASSERT_TRUE(slot);
    cards += slot->GetGameObject().GetComponentInChildren<P_CurrencyLayout>() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(cards, 1);
  EXPECT_EQ(last->CurrentStep(), P_RouletteScreen::Step::SlowSpin);
  // Slots stand at 90-degree steps round the pivot.
  EXPECT_FLOAT_EQ(last->SlotYaw(1) - last->SlotYaw(0), 90.f);
}

}  // namespace
}  // namespace zq
