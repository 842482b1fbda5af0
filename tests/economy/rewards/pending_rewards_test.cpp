/*
 * Checks how a reward left pending is resumed: a one-button popup is shown first, and the reward
 * takes effect only once that popup is closed. The fixture joins the real consumer to a recording
 * window, a recording list popup and a factory that picks the resumer for the kind of reward. A
 * test calls Consume and then ClosePopup, and compares the client's balances with the server's or
 * with their earlier values. The pending reward sits in a shared cache, which is empty again after
 * a successful resume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/rewards/uc_consume_pending_rewards.h"
#include "economy/rewards/uc_resume_multiple_rewards.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_flow_fixture.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

using Server::ERewardType;

// Keeps the rewards of each call and drops the closing callback without running it, so nothing
// that waits for this popup to close will happen in these tests.
class RecordingListPopup final : public IShowListRewardsPopupOutput {
 public:
  void ShowPopup(const ListRewardsPopupOutputData&, const std::vector<Reward>& r,
                 const std::vector<Server::RewardInfo>&, std::function<void()>) override {
    shown.push_back(r);
  }
  std::vector<std::vector<Reward>> shown;
};

class PendingRewardsTest : public testing::EconomyFlowFixture {
 protected:
  // The base fixture is set up first, and the recorders and resumers are built on top of it.
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    window_ = std::make_shared<testing::RecordingShowWindow>();
    listPopup_ = std::make_shared<RecordingListPopup>();
    // Takes a function that supplies the popup instead of the popup itself.
    auto show = std::make_shared<UC_ShowListRewardsPopup>([this] { return listPopup_; });
    PendingRewardResumers resumers;
    // The shared pointer is captured by value, so the use case lives as long as the resumer does.
    // Each reward gets a new resume object.
    resumers.multipleRewards = [show](const Server::RewardInfo& reward) {
      std::make_shared<UC_ResumeMultipleRewards>(show)->Resume(reward);
    };
    // Just counts, since the tests only need to know whether and when the prize wheel would
    // resume.
    resumers.roulette = [this](const Server::RewardInfo&) { ++roulettes_; };
    factory_ = std::make_shared<ConsumePendingRewardsFactory>(resumers);
  }
  // Each call makes a new consumer, but the window is shared, so popups from earlier calls stay in
  // its record. The localization returns the key as the text, which lets tests compare titles with
  // keys.
  std::shared_ptr<UC_ConsumePendingRewards> Consumer() {
    return std::make_shared<UC_ConsumePendingRewards>(
        window_, std::make_shared<testing::KeyLocalization>(), factory_);
  }
  std::shared_ptr<Server::RewardInfo> Pending() {
    return UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData;
  }
  // Answers -1 both when the read does not succeed and when the currency is null, so a missing
  // currency cannot be mistaken for a balance of zero.
  int32_t ClientBalance(const std::string& id) {
    int32_t amount = -1;
    ObjectPool::Get<UC_GetPlayerCurrency>()->GetCurrency(id).OnSuccess(
        [&](const std::shared_ptr<PlayerDataCurrency>& c) { amount = c ? c->amount : -1; });
    return amount;
  }
  // Goes through the server's currencies, so one that only the client holds would not be noticed
  // here.
  void ExpectBalancesEqualTheServers() {
    for (const Server::PlayerDataCurrency& currency : ServerState().currencies) {
      EXPECT_EQ(ClientBalance(currency.Id), currency.Value) << currency.Id;
    }
  }
  // Closes the last resume popup shown.
  void ClosePopup() {
    // The record grows with every popup, so the last entry is the newest. A failed assertion here
    // leaves only this helper, and the calling test goes on.
    auto popups = window_->Shown<Generic1ButtonPopupParams>();
    ASSERT_FALSE(popups.empty());
    ASSERT_TRUE(popups.back()->ButtonCloseCallback);
    popups.back()->ButtonCloseCallback();
    Settle();
  }

  std::shared_ptr<testing::RecordingShowWindow> window_;
  std::shared_ptr<RecordingListPopup> listPopup_;
  std::shared_ptr<ConsumePendingRewardsFactory> factory_;
  int roulettes_ = 0;
};

TEST_F(PendingRewardsTest, TheWelcomePackIsAppliedOnceAndTheBalancesMatchTheServer) {
  // The test keeps its own pointer to the reward. It is needed further down, where the same reward
  // is offered again after the cache has dropped it.
  std::shared_ptr<Server::RewardInfo> pending = Pending();
  ASSERT_NE(pending, nullptr);
  ASSERT_EQ(pending->type, ERewardType::MULTIPLE_REWARDS);
  const int32_t credits = ClientBalance("CR");
  ASSERT_GT(Balance(ServerState(), "CR"), credits);  // the pack is on the server only

  Consumer()->Consume(*pending);
  auto popups = window_->Shown<Generic1ButtonPopupParams>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Title, "resume_rewards_title");
  EXPECT_EQ(popups[0]->ButtonText, "resume_rewards_button");
  EXPECT_EQ(ClientBalance("CR"), credits);  // nothing before the popup closes
  ClosePopup();

  ExpectBalancesEqualTheServers();
  EXPECT_EQ(Pending(), nullptr);
  ASSERT_EQ(listPopup_->shown.size(), 1u);
  ASSERT_FALSE(listPopup_->shown[0].empty());
  ASSERT_TRUE(listPopup_->shown[0][0].Currency.has_value());
  EXPECT_EQ(listPopup_->shown[0][0].Currency->Id, "CR");
  // The card must show the gain and not the new total. With 50 credits before and 150 on the
  // server, for example, the amount would have to be 100.
  EXPECT_EQ(listPopup_->shown[0][0].Currency->Amount, Balance(ServerState(), "CR") - credits);

  // The same reward offered again (a second popup closed) changes nothing.
  Consumer()->Consume(*pending);
  // Closing the second popup runs the resume again. The balances still match and no second list of
  // rewards appears, so a repeat does not pay out twice.
  ClosePopup();
  ExpectBalancesEqualTheServers();
  EXPECT_EQ(listPopup_->shown.size(), 1u);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(PendingRewardsTest, ABadSetOfRewardsChangesNothingAndAnUnknownKindShowsNoPopup) {
  const int32_t credits = ClientBalance("CR");
  // The bodies are a valid credit next to a negative amount, a valid credit next to the unknown
  // kind 99, and text that is not JSON. The valid entry comes first on purpose: if entries were
  // applied one by one, 100 credits would already be paid before the bad one was reached.
  const std::vector<std::string> bodies = {
      R"({"rewards":[{"type":3,"data":"{\"Id\":\"CR\",\"Amount\":100}"},)"
      R"({"type":3,"data":"{\"Id\":\"HC\",\"Amount\":-5}"}]})",
      R"({"rewards":[{"type":3,"data":"{\"Id\":\"CR\",\"Amount\":100}"},{"type":99,"data":"{}"}]})",
      "not json"};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    // Emptied in each round, so that exactly one error is expected for each body.
    fatal_.clear();
    auto bad = std::make_shared<Server::RewardInfo>(
        Server::RewardInfo{ERewardType::MULTIPLE_REWARDS, body});
    // The cache holds the very object that is consumed, as it would for a reward that came from
    // the server.
    UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData = bad;
    Consumer()->Consume(*bad);
    ClosePopup();
    EXPECT_EQ(fatal_.size(), 1u);
    EXPECT_EQ(ClientBalance("CR"), credits);
    EXPECT_TRUE(listPopup_->shown.empty());
  }

  // A kind that cannot be resumed: no popup. The prize wheel resumes when its popup closes.
  const size_t shown = window_->shown.size();
  // No resumer exists for this kind, so the popup count taken just before must not change.
  Consumer()->Consume(Server::RewardInfo{ERewardType::FORMATION, "{}"});
  EXPECT_EQ(window_->shown.size(), shown);
  Consumer()->Consume(Server::RewardInfo{ERewardType::ROULETTE, "{}"});
  // Consume alone must not start the wheel; the count rises to 1 only after the popup is closed.
  EXPECT_EQ(roulettes_, 0);
  ClosePopup();
  EXPECT_EQ(roulettes_, 1);
}

}  // namespace
}  // namespace zq
