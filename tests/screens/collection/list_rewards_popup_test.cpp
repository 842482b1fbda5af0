// The list-rewards popup out of the packed "ui" bundle: the header by list kind, the entries
// (the energy refill listed only without a new maximum, while it still flies), the entry
// factory's table with a kind it does not know, the entries' appearance delays, one claim for a
// double tap, the particles before the close, and the golden picture of a level-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/ds_cache_catalog_formations.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "frame/locator/unique_instance_locator.h"
#include "screens/collection/list_rewards_popup.h"
#include "tests/screens/collection/collection_fixture.h"
#include "tests/ui/recorded_log.h"

namespace zq {
namespace {

using Server::ERewardType;

Reward Coins(const std::string& id, int32_t amount) {
  Reward reward;
  reward.Currency = Server::Currency{id, amount};
  return reward;
}

class ListRewardsPopupTest : public testing::CollectionFixture {
 protected:
  void SetUp() override {
    CollectionFixture::SetUp();
    presenter_ = std::make_shared<ListRewardsPopupPresenter>(
        model_, std::make_shared<RewardInfoEntryViewDataFactory>(),
        [this](std::shared_ptr<ListRewardsPopupViewParams> p) { ui_->Show(p); },
        [this](const std::vector<Server::Currency>& currencies,
               const std::vector<engine::Vector3>& origins, std::function<void()> done) {
          flown_ = currencies;
          origins_ = origins;
          finishParticles_ = std::move(done);
        });
  }

  ListRewardsPopupView* ShowLevelUp(std::vector<Reward> rewards,
                                    std::vector<Server::RewardInfo> others) {
    ListRewardsPopupOutputData data;
    data.RewardsType = RewardsType::LevelUp;
    data.TitleKey = "levelup_popup_title";
    data.DescriptionData = TextDescriptionData{"12"};
    presenter_->ShowPopup(data, rewards, others, [this] { ++closed_; });
    engine_.RunFor(0.05);
    return Top<ListRewardsPopupView>();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : model_->RewardsViewData) names.push_back(entry.NameText);
    return names;
  }

  std::shared_ptr<ListRewardsPopupModel> model_ = std::make_shared<ListRewardsPopupModel>();
  std::shared_ptr<ListRewardsPopupPresenter> presenter_;
  std::vector<Server::Currency> flown_;
  std::vector<engine::Vector3> origins_;
  std::function<void()> finishParticles_;
  int closed_ = 0;
};

TEST_F(ListRewardsPopupTest, AGrantedFormationJoinsThePlayersOnceAndShowsItsName) {
  // The level-up's formation as the server answers it: the instance it keeps for the player.
  auto catalog = std::make_shared<Formation>("2004", "Formation", "100000011110001110000110",
                                             std::vector<SynergyRule>{}, std::vector<SlotOffset>{},
                                             "formation_2004");
  ASSERT_TRUE(UniqueInstanceLocator::GetClass<DS_Cache_CatalogFormations>()
                  ->SetFormation("2004", catalog)
                  .IsSuccess());
  auto owned = UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>();
  DS_Cache_PlayerFormations::Formations before;
  owned->GetAllFormations(before);
  const Server::RewardInfo reward{
      ERewardType::FORMATION, R"({"itemInstanceId":"F77","itemType":"Formation","itemId":"2004"})"};
  RewardInfoEntryViewDataFactory factory;
  for (int shown = 0; shown < 2; ++shown) {
    auto entry = factory.GetEntryViewData(reward);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->NameText, Text("levelup_popup_new_formation"));
    EXPECT_EQ(entry->ValueText, Text("formation_2004"));
  }
  DS_Cache_PlayerFormations::Formations after;
  owned->GetAllFormations(after);
  EXPECT_EQ(after.size(), before.size() + 1);  // added by the first showing only
  std::shared_ptr<Formation> added;
  EXPECT_TRUE(owned->GetFormation("F77", added).IsSuccess());
}

TEST_F(ListRewardsPopupTest, TheEntryFactoryListsItsKindsAndNoOther) {
  struct Case {
    ERewardType type;
    const char* data;
    const char* nameKey;
    const char* value;
    bool icon;
  };
  const Case cases[] = {
      {ERewardType::ENERGY_MAX, "50", "levelup_pupup_energy_max", "50", true},
      {ERewardType::UNLOCKED_LINEUP_SLOT, "4", "levelup_popup_unlocked_lineup_slot", "+1", true},
      {ERewardType::FORMATION, "not json", "levelup_popup_new_formation", "not json", false},
      {ERewardType::UNLOCKED_GAMEPLAYMODE, "2", "levelup_popup_unlocked_gameplay_mode", "", true},
      {ERewardType::SQUAD_LIMIT_INCREASE, "", "levelup_popup_increase_squad_slot", "+1", true},
  };
  RewardInfoEntryViewDataFactory factory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameKey);
    auto entry = factory.GetEntryViewData({c.type, c.data});
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->RewardType, c.type);
    EXPECT_EQ(entry->NameText, Text(c.nameKey));
    EXPECT_EQ(entry->ValueText, c.value);
    EXPECT_EQ(entry->ToShowRewardIcon, c.icon);
    EXPECT_EQ(entry->Unit, nullptr);
  }
  testing::RecordedLog log;
  EXPECT_FALSE(factory.GetEntryViewData({ERewardType::ROULETTE, "{}"}).has_value());
  EXPECT_TRUE(log.Contains(ELogUtilType::Warning, "no entry for a reward of type 16"));
}

TEST_F(ListRewardsPopupTest, TheHeaderFollowsTheListKind) {
  struct Case {
    RewardsType type;
    std::variant<TextDescriptionData, LeagueDescriptionData> description;
    std::string shown;
    bool cup;
    bool icon;
  };
  const std::vector<Case> cases = {
      {RewardsType::LevelUp, TextDescriptionData{"7"}, "7", false, false},
      {RewardsType::LeagueMilestone, LeagueDescriptionData{1500}, "1500", true, true},
      {RewardsType::LeagueClassification,
       TextDescriptionData{"league_popup_league_rewards_text_rewards"},
       Text("league_popup_league_rewards_text_rewards"), true, false},
  };
  for (const Case& c : cases) {
    ListRewardsPopupOutputData data;
    data.RewardsType = c.type;
    data.TitleKey = "levelup_popup_title";
    data.DescriptionData = c.description;
    presenter_->ShowPopup(data, {}, {}, nullptr);
    EXPECT_EQ(model_->ViewData.DescriptionText, c.shown);
    EXPECT_EQ(model_->ViewData.IsTitleCupImageEnabled, c.cup);
    EXPECT_EQ(model_->ViewData.IsDescriptionIconEnabled, c.icon);
    model_->ClaimButtonPressed();  // no currencies: closes at once
    EXPECT_FALSE(model_->IsOpen);
    engine_.RunFor(0.5);
  }
}

TEST_F(ListRewardsPopupTest, ALevelUpListsItsRewardsClaimsOnceAndClosesAfterTheParticles) {
  ListRewardsPopupView* popup =
      ShowLevelUp({Coins("CR", 150), Coins("EN", 30), Coins("HC", 5)},
                  {{ERewardType::ENERGY_MAX, "60"},
                   {ERewardType::SQUAD_LIMIT_INCREASE, ""},
                   {ERewardType::ROULETTE, "{}"}});  // no entry, the popup opens all the same
  ASSERT_NE(popup, nullptr);
  // The refilled energy has no entry: the new maximum stands for it.
  EXPECT_EQ(Names(), (std::vector<std::string>{Text("currency_name_CR"), Text("currency_name_HC"),
                                               Text("levelup_pupup_energy_max"),
                                               Text("levelup_popup_increase_squad_slot")}));
  EXPECT_EQ(model_->RewardsViewData[0].ValueText, "<sprite name=\"CR\"> + 150");
  EXPECT_EQ(model_->ViewData.DescriptionText, "12");
  ASSERT_EQ(popup->Entries().size(), 4u);
  // The coins' value: their icon beside " + 150" (the renderer draws no inline sprite).
  EXPECT_TRUE(popup->Entries()[0]->_currencyIcon->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->Entries()[0]->_valueText->Text(), " + 150");
  // Entry i appears after 0.2 s times i: at 0.3 s the first two show.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(popup->EntryDelay(i), 0.2f * static_cast<float>(i));
  engine_.RunFor(0.3);
  EXPECT_FLOAT_EQ(popup->Entries()[1]->_appearance->Alpha(), 1.f);
  EXPECT_FLOAT_EQ(popup->Entries()[2]->_appearance->Alpha(), 0.f);
  engine_.RunFor(0.6);
  EXPECT_FLOAT_EQ(popup->Entries()[3]->_appearance->Alpha(), 1.f);
  ExpectGolden("list_rewards_level_up");

  // The claim and the background in one go: one claim; every currency flies, the energy too.
  testing::Tap(popup->_claimButton.Get());
  testing::Tap(popup->_backgroundButton.Get());
  ASSERT_EQ(flown_.size(), 3u);
  EXPECT_EQ(flown_[1].Id, "EN");
  EXPECT_EQ(origins_.size(), 3u);
  EXPECT_TRUE(model_->IsOpen);
  EXPECT_EQ(closed_, 0);
  finishParticles_();
  EXPECT_EQ(closed_, 1);
  engine_.RunFor(1.0);
  EXPECT_EQ(Top<ListRewardsPopupView>(), nullptr);
}

}  // namespace
}  // namespace zq
