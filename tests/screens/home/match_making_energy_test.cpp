// The matchmaking panel's play button against the embedded server on the fake clock: the energy
// a paid match needs is tested on the balances the server answers after a synchronisation, not
// on what the local cache held before it; a free match asks nothing; a tour that ended asks
// nothing and leads back to the tours; a league the server says is over gives the energy back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/currencies/r_player_currencies.h"
#include "economy/leagues/uc_show_league_not_active_popup.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_popups.h"
#include "screens/home/match_panels.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_fixture.h"
#include "tests/economy/economy_flow_fixture.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

// Keeps the energy popup's parameters, with their OnClose, so a test can check the cost and then
// close the popup as the player would. The two panels a match can lead back to are noted by a
// short name, and the other popups do nothing.
class EnergyPopups final : public IHomePopups {
 public:
  void ShowBuyEnergy(const BuyEnergyPopupParams& params) override { buyEnergy.push_back(params); }
  void ShowSetName(std::function<void()>) override {}
  void ShowSettings() override {}
  void ShowCompetition() override {}
  void ShowRateMyApp() override {}
  void ShowToursPanel() override { panels.push_back("tours"); }
  void ShowLeaguesPanel() override { panels.push_back("leagues"); }
  std::vector<BuyEnergyPopupParams> buyEnergy;
  std::vector<std::string> panels;
};

// Keeps only the close callback, the second one, and does not run it. The test decides when the
// popup closes and can look at the balances before that.
class RecordingNotActivePopup final : public IShowLeagueNotActivePopup {
 public:
  void ShowPopup(std::function<void()>, std::function<void()> close) override {
    closes.push_back(std::move(close));
  }
  std::vector<std::function<void()>> closes;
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
    // All bindings are in place before the panel is made, so it finds these recorders whenever it
    // looks them up.
    Containers::Project()->Bind<IHomePopups>().FromInstance(popups_);
    Containers::Project()->Bind<IShowLeagueNotActivePopup>().FromInstance(notActive_);
    // The base fixture's window binding is removed before this one goes in, so popups opened
    // through it land in window_, where the tour test reads them.
    Containers::Project()->Unbind<IUC_ShowWindow>();
    Containers::Project()->Bind<IUC_ShowWindow>().FromInstance(window_);
    engine::GameObject* object = engine_.CreateGameObject("MatchMakingPanel");
    object->AddComponent<engine::RectTransform>();
    panel_ = object->AddComponent<P_MatchMakingPanel>();
  }
  void Open(int32_t localEnergy, int32_t cost,
            Server::EMatchType type = Server::EMatchType::EXIBITION, const std::string& extra = "",
            double tourEnd = 1e9) {
    // Sets the local cache only. The server keeps its own balance, which is how a test makes the
    // two disagree.
    ObjectPool::Get<R_PlayerCurrencies>()->SetCurrencies(
        {Balance("CR", 100), Balance("EN", localEnergy)});
    auto params = std::make_shared<MatchMakingPanelParams>();
    params->MatchType = type;
    params->MatchExtraData = extra;
    params->RealTimeToEndTour = tourEnd;
    params->EnergyCost = cost;
    params->PreMatchData = std::make_shared<Server::GetMatchOpponentsResponse>();
    // One blank opponent is enough for the panel to offer the play button, which the last line of
    // this method checks.
    params->PreMatchData->opponentData.resize(1);
    panel_->Show(params);
    ASSERT_TRUE(panel_->IsPlayInteractable());
  }
  int32_t ServerEnergy() {
    // Asks the server itself and not the cache. The -1 stands for an answer without "EN", so a
    // missing currency is not mistaken for an empty one.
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
    // A currency missing from the cache reads as -1, apart from a real balance of 0, which the
    // paid match test expects.
    return value ? value->amount : -1;
  }

  std::shared_ptr<EnergyPopups> popups_ = std::make_shared<EnergyPopups>();
  std::shared_ptr<RecordingNotActivePopup> notActive_ = std::make_shared<RecordingNotActivePopup>();
  std::shared_ptr<testing::RecordingShowWindow> window_ =
      std::make_shared<testing::RecordingShowWindow>();
  P_MatchMakingPanel* panel_ = nullptr;
};

TEST_F(MatchMakingEnergyTest, ThePaidMatchIsTestedOnTheServersBalanceAfterTheSync) {
  // The balance is read and not assumed, and both costs are derived from it. With 10 on the
  // server, the first case asks 11 and must fail although the cache says 100; the second asks 10
  // and must start although the cache says 0.
  const int32_t server = ServerEnergy();
  // With a balance of 0 the second case would cost nothing and take the path of a free match,
  // which does not synchronise.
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
    // The recorder is shared by the cases, and the check below counts exactly one popup for its
    // own case.
    popups_->buyEnergy.clear();
    Open(c.localEnergy, c.cost);
    panel_->OnPlayMatchClicked();
    EXPECT_TRUE(panel_->IsWaitingForSync());
    EXPECT_EQ(LocalEnergy(), c.localEnergy) << "nothing is read before the server answers";
    // Lets the server's answer arrive. Up to here the panel waits and the cache still holds the
    // amount set by Open.
    Settle();
    EXPECT_FALSE(panel_->IsWaitingForSync());
    if (c.starts) {
      EXPECT_TRUE(popups_->buyEnergy.empty());
      // The cache started this case at 0 as well. It took the server's balance with the sync, and
      // the cost, which is that whole balance, brought it back to 0.
      EXPECT_EQ(LocalEnergy(), 0) << "the cost is spent from the server's balance";
    } else {
      ASSERT_EQ(popups_->buyEnergy.size(), 1u);
      EXPECT_EQ(popups_->buyEnergy[0].MatchCost, c.cost);
      // The sync replaced the 100 in the cache with the server's amount, and nothing was taken
      // from it.
      EXPECT_EQ(LocalEnergy(), server);
      EXPECT_FALSE(panel_->IsPlayInteractable());
      // The play button stays blocked while the energy popup is open; closing the popup is what
      // frees it.
      popups_->buyEnergy[0].OnClose();
      EXPECT_TRUE(panel_->IsPlayInteractable());
      // The same panel serves the next case, so it is closed and left to finish before Open shows
      // it again.
      panel_->Close();
      Settle();
    }
  }
}

TEST_F(MatchMakingEnergyTest, AFreeMatchStartsWithoutASyncAndSpendsNothing) {
  // The cost of 0 is what makes the match free. The cache must still hold this 7 at the end: a
  // sync would write the server's balance over it, and spending would lower it.
  Open(7, 0);
  panel_->OnPlayMatchClicked();
  EXPECT_FALSE(panel_->IsWaitingForSync());
  Settle();
  EXPECT_TRUE(popups_->buyEnergy.empty());
  EXPECT_EQ(LocalEnergy(), 7);
}

TEST_F(MatchMakingEnergyTest, ATourThatEndedAsksNothingAndLeadsBackToTheTours) {
  const int32_t server = ServerEnergy();
  // The last argument puts the tour's end one second in the past. The cache starts at the server's
  // balance, so both can be held against the same number afterwards.
  Open(server, 5, Server::EMatchType::TOUR, R"({"id":"tour_world","difficulty":1,"stage":0})",
       -1.0);
  panel_->OnPlayMatchClicked();
  EXPECT_FALSE(panel_->IsWaitingForSync()) << "no call for a tour that is over";
  auto popups = window_->Shown<Generic1ButtonPopupParams>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Message, "tour_popup_not_available");
  // Plays the player closing the popup, which must open the tours and also close the matchmaking
  // panel.
  popups[0]->ButtonCloseCallback();
  EXPECT_EQ(popups_->panels, std::vector<std::string>{"tours"});
  EXPECT_FALSE(panel_->IsShown());
  // Gives any call that was sent by mistake time to reach the server before both balances are
  // read.
  Settle();
  EXPECT_EQ(LocalEnergy(), server);
  EXPECT_EQ(ServerEnergy(), server);
}

// A league match the server refuses with 47 (the fixture's clock stands before the shipped
// title's leagues, which run from 2026 on), on the caches the start-up fills.
class MatchMakingLeagueTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    Containers::Project()->Bind<IHomePopups>().FromInstance(popups_);
    Containers::Project()->Bind<IShowLeagueNotActivePopup>().FromInstance(notActive_);
    engine::GameObject* object = engine_.CreateGameObject("MatchMakingPanel");
    object->AddComponent<engine::RectTransform>();
    panel_ = object->AddComponent<P_MatchMakingPanel>();
  }
  // This Balance is the flow fixture's, which reads a currency out of a server state; the function
  // of the same name above builds a record.
  int32_t Energy(const Server::GetInitialDataResponse& state) { return Balance(state, "EN"); }
  int32_t LocalEnergy() {
    std::shared_ptr<PlayerDataCurrency> value;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency("EN",
                                                                                         value);
    return value ? value->amount : -1;
  }

  std::shared_ptr<EnergyPopups> popups_ = std::make_shared<EnergyPopups>();
  std::shared_ptr<RecordingNotActivePopup> notActive_ = std::make_shared<RecordingNotActivePopup>();
  P_MatchMakingPanel* panel_ = nullptr;
};

TEST_F(MatchMakingLeagueTest, ALeagueTheServerSaysIsOverGivesTheEnergyBack) {
  const int32_t server = Energy(ServerState());
  // The player must be able to pay the 5, or the energy popup would come up before the start is
  // ever asked. The next check makes sure that cache and server begin equal.
  ASSERT_GE(server, 5);
  ASSERT_EQ(LocalEnergy(), server);
  auto params = std::make_shared<MatchMakingPanelParams>();
  params->MatchType = Server::EMatchType::LEAGUE;
  params->MatchExtraData = R"({"leagueId":"league_s3_gold"})";
  params->EnergyCost = 5;
  params->PreMatchData = std::make_shared<Server::GetMatchOpponentsResponse>();
  params->PreMatchData->opponentData.resize(1);
  panel_->Show(params);
  panel_->OnPlayMatchClicked();
  // Covers the whole exchange, from the sync through the spending to the refused start.
  Settle();
  ASSERT_EQ(notActive_->closes.size(), 1u) << "the server refused the start with 47";
  // The energy does not come back with the refusal but when the popup is closed. From 20, the
  // cache would show 15 here and 20 after the close.
  EXPECT_EQ(LocalEnergy(), server - 5) << "spent while the start was asked";
  notActive_->closes[0]();
  Settle();
  EXPECT_EQ(LocalEnergy(), server) << "the energy back";
  // The server never took the cost, so giving it back is a matter of the local cache alone.
  EXPECT_EQ(Energy(ServerState()), server) << "the server spent nothing";
  EXPECT_EQ(popups_->panels, std::vector<std::string>{"leagues"});
  EXPECT_FALSE(panel_->IsShown());
  // The refusal is an expected answer with its own popup and must not be reported as a fatal error
  // too.
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
