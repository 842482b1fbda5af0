// The matchmaking panel's play button against the embedded server on the fake clock: the energy
// a paid match needs is tested on the balances the server answers after a synchronisation, not
// on what the local cache held before it; a free match asks nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/currencies/r_player_currencies.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_popups.h"
#include "screens/home/match_panels.h"
#include "tests/economy/economy_fixture.h"

namespace zq {
namespace {

class RecordingPopups final : public IHomePopups {
 public:
  void ShowBuyEnergy(const BuyEnergyPopupParams& params) override { buyEnergy.push_back(params); }
  void ShowSetName(std::function<void()>) override {}
  void ShowSettings() override {}
  void ShowCompetition() override {}
  void ShowRateMyApp() override {}
  void ShowToursPanel() override {}
  void ShowLeaguesPanel() override {}
  std::vector<BuyEnergyPopupParams> buyEnergy;
};

Server::PlayerDataCurrency Balance(const std::string& id, int32_t value) {
  Server::PlayerDataCurrency record;
  record.Id = id;
  record.Value = value;
  return record;
}

// A new player on the embedded server; the cache starts from `localEnergy`.
class MatchMakingEnergyTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    CallServer("GetInitialData");
    Containers::Project()->Bind<IHomePopups>().FromInstance(popups_);
    engine::GameObject* object = engine_.CreateGameObject("MatchMakingPanel");
    object->AddComponent<engine::RectTransform>();
    panel_ = object->AddComponent<P_MatchMakingPanel>();
  }
  void Open(int32_t localEnergy, int32_t cost) {
    ObjectPool::Get<R_PlayerCurrencies>()->SetCurrencies(
        {Balance("CR", 100), Balance("EN", localEnergy)});
    auto params = std::make_shared<MatchMakingPanelParams>();
    params->EnergyCost = cost;
    params->PreMatchData = std::make_shared<Server::GetMatchOpponentsResponse>();
    params->PreMatchData->opponentData.resize(1);
    panel_->Show(params);
    ASSERT_TRUE(panel_->IsPlayInteractable());
  }
  int32_t ServerEnergy() {
    for (const auto& currency :
         ReadServer<Server::SyncCurrencyResponse>("SyncCurrencies").Currencies) {
      if (currency.Id == "EN") return currency.Value;
    }
    return -1;
  }
  int32_t LocalEnergy() {
    std::shared_ptr<PlayerDataCurrency> value;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency("EN",
                                                                                         value);
    return value ? value->amount : -1;
  }

  std::shared_ptr<RecordingPopups> popups_ = std::make_shared<RecordingPopups>();
  P_MatchMakingPanel* panel_ = nullptr;
};

TEST_F(MatchMakingEnergyTest, ThePaidMatchIsTestedOnTheServersBalanceAfterTheSync) {
  const int32_t server = ServerEnergy();
  ASSERT_GT(server, 0);
  struct Case {
    const char* name;
    int32_t localEnergy;
    int32_t cost;
    bool starts;
  };
  // The start goes last: the server refuses it (no opponent was offered), which ends the run.
  const Case cases[] = {
      {"the cache holds enough, the server one too few", 100, server + 1, false},
      {"the cache holds nothing, the server exactly the cost", 0, server, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups_->buyEnergy.clear();
    Open(c.localEnergy, c.cost);
    panel_->OnPlayMatchClicked();
    EXPECT_TRUE(panel_->IsWaitingForSync());
    EXPECT_EQ(LocalEnergy(), c.localEnergy) << "nothing is read before the server answers";
    Settle();
    EXPECT_FALSE(panel_->IsWaitingForSync());
    if (c.starts) {
      EXPECT_TRUE(popups_->buyEnergy.empty());
      EXPECT_EQ(LocalEnergy(), 0) << "the cost is spent from the server's balance";
    } else {
      ASSERT_EQ(popups_->buyEnergy.size(), 1u);
      EXPECT_EQ(popups_->buyEnergy[0].MatchCost, c.cost);
      EXPECT_EQ(LocalEnergy(), server);
      EXPECT_FALSE(panel_->IsPlayInteractable());
      popups_->buyEnergy[0].OnClose();
      EXPECT_TRUE(panel_->IsPlayInteractable());
      panel_->Close();
      Settle();
    }
  }
}

TEST_F(MatchMakingEnergyTest, AFreeMatchStartsWithoutASyncAndSpendsNothing) {
  Open(7, 0);
  panel_->OnPlayMatchClicked();
  EXPECT_FALSE(panel_->IsWaitingForSync());
  Settle();
  EXPECT_TRUE(popups_->buyEnergy.empty());
  EXPECT_EQ(LocalEnergy(), 7);
}

}  // namespace
}  // namespace zq
