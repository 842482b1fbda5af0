// The opponent selection of a league match on the embedded server: the re-roll button as the
// league's state says, one re-roll at a time, and each way a re-roll can fail: short of the
// price (the go-to-shop popup, the panel open), the league over (the panel closed) and any
// other failure (nothing changes, the button back).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/leagues/uc_enroll_league.h"
#include "frame/locator/containers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/league_opponent_selection_model.h"
#include "screens/home/match_panels.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_flow_fixture.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

constexpr int64_t kDuringLeagues = 1767300000000;
constexpr const char* kGold = "league_s3_gold";  // enrolled, re-rolls left

// A re-roll that ends when the test says so.
class HeldReRoll final : public ILeagueReRollOpponents {
 public:
  Promise<>& ReRoll(const std::string& leagueId) override {
    leagues.push_back(leagueId);
    promises.push_back(std::make_unique<Promise<>>());
    return *promises.back();
  }
  std::vector<std::string> leagues;
  std::vector<std::unique_ptr<Promise<>>> promises;
};

class OpponentSelectionPanelTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    nowMillis_ = kDuringLeagues;
    EconomyFlowFixture::SetUp();
    Containers::Project()->Bind<ILeagueReRollOpponents>().FromInstance(reRoll_);
    Containers::Project()->Unbind<IUC_ShowWindow>();
    Containers::Project()->Bind<IUC_ShowWindow>().FromInstance(window_);
    engine::GameObject* object = engine_.CreateGameObject("OpponentSelectionPanel");
    object->AddComponent<engine::RectTransform>();
    panel_ = object->AddComponent<P_OpponentSelectionPanel>();
  }
  void OpenLeague() {
    auto params = std::make_shared<OpponentSelectionPanelParams>();
    params->MatchType = Server::EMatchType::LEAGUE;
    params->MatchExtraData = kGold;
    params->EnergyCost = 1;
    panel_->Show(params);
    Settle();
    ASSERT_TRUE(panel_->IsShown());
    ASSERT_FALSE(panel_->IsLoading()) << "the league's opponents came";
  }
  bool ReRollEnabled() const {
    const auto& data = panel_->Model()->ReRollButtonData.Value();
    return data && data->ButtonEnabled;
  }

  std::shared_ptr<HeldReRoll> reRoll_ = std::make_shared<HeldReRoll>();
  std::shared_ptr<testing::RecordingShowWindow> window_ =
      std::make_shared<testing::RecordingShowWindow>();
  P_OpponentSelectionPanel* panel_ = nullptr;
};

TEST_F(OpponentSelectionPanelTest, ALeaguesReRollButtonShowsAndRunsOneReRollAtATime) {
  OpenLeague();
  const ReRollButtonCanvasGroupData shown{1.f, true, true};
  EXPECT_EQ(panel_->Model()->ReRollButtonCanvasGroupData.Value(), shown);
  ASSERT_TRUE(panel_->Model()->ReRollButtonData.Value());
  EXPECT_EQ(panel_->Model()->ReRollButtonData.Value()->ReRollText,
            "league_opponents_button_reroll");
  EXPECT_TRUE(ReRollEnabled());

  // A double tap pays once: the second press finds the button off and the re-roll running.
  EXPECT_TRUE(panel_->Model()->ReRollButtonPressed.Execute());
  EXPECT_FALSE(ReRollEnabled());
  panel_->Model()->ReRollButtonPressed.Execute();
  EXPECT_EQ(reRoll_->leagues, std::vector<std::string>{kGold});

  // Done: the panel makes way for new opponents.
  reRoll_->promises.back()->Fulfill();
  EXPECT_FALSE(panel_->IsShown());
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(OpponentSelectionPanelTest, AFailedReRollIsToldByItsCodeAndLeavesThePanelAsItWas) {
  struct Case {
    const char* name;
    ZqErrorCode code;
    bool goToShop;
    bool panelStays;
  };
  const Case cases[] = {
      {"short of the price", ZqErrorCode::NotEnoughtCurrency, true, true},
      {"any other failure", ZqErrorCode::ExecuteCloudScriptError, false, true},
      // The use case has shown the league-not-active popup: the panel goes.
      {"the league is over", ZqErrorCode::LeagueNotActive, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->shown.clear();
    OpenLeague();
    const auto opponents = panel_->Opponents();
    panel_->Model()->ReRollButtonPressed.Execute();
    ASSERT_FALSE(reRoll_->promises.empty());
    reRoll_->promises.back()->ReportFail(ZqError(c.code));
    const auto popups = window_->Shown<Generic2ButtonsPopupParams>();
    if (c.goToShop) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0]->Title, "currency_not_enough_credits_title");
    } else {
      EXPECT_TRUE(popups.empty());
    }
    EXPECT_EQ(panel_->IsShown(), c.panelStays);
    if (c.panelStays) {
      EXPECT_EQ(panel_->Opponents(), opponents) << "the same opponents";
      EXPECT_TRUE(ReRollEnabled()) << "the button is back";
      panel_->Close();
    }
    Settle();
  }
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
