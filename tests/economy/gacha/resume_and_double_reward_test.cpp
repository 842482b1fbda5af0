/*
 * Takes premium wheels and boxed gachas through their use cases against the fixture's server, and
 * checks what the player is shown and paid. A wheel is paid, stopped, perhaps doubled by a video,
 * collected and completed, in that order. The resume tests put a stored reward in the shared
 * R_RewardInfo, follow it to a recording screen or panel and check that it is forgotten
 * afterwards. Replies arrive while the engine runs, so results are read after RunUntil or Settle.
 * The waiting screen's counters run on through the whole test and are compared as differences.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "economy/gacha/gacha_screen_params.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_double_reward.h"
#include "economy/gacha/uc_resume_boxed_gacha.h"
#include "economy/gacha/uc_resume_roulette.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"
#include "tests/economy/gacha/fake_advertisement_manager.h"

namespace zq {
namespace {

// Keeps the parameters alive after the call, so that a test can read them and run their close
// callback later.
class RecordingRouletteScreen final : public IShowRouletteScreen {
 public:
  void ShowRoulette(std::shared_ptr<RouletteScreenParams> params) override {
    shown.push_back(std::move(params));
  }
  std::vector<std::shared_ptr<RouletteScreenParams>> shown;
};

class RecordingBoxedGachaPanel final : public IShowBoxedGachaPanel {
 public:
  void ShowBoxedGacha(std::shared_ptr<BoxedGachaPanelParams> params) override {
    shown.push_back(std::move(params));
  }
  std::vector<std::shared_ptr<BoxedGachaPanelParams>> shown;
};

// Closes at once, as the player would.
class ClosingNoVideoPopup final : public INoVideoRewardPopup {
 public:
  // Calls back from within Show, so the doubling goes on without a click and its caller has to be
  // ready for the answer before Show returns.
  void Show(std::function<void()> onClosed) override {
    ++shown;
    if (onClosed) onClosed();
  }
  int shown = 0;
};

// The shipped title with a fixed seed, 3 premium tokens and a premium wheel whose every slot is
// 70 CR, so that each prize can be doubled.
class ResumeAndDoubleRewardTest : public testing::EconomyFlowFixture {
 protected:
  // The changed title has to be on disk and the clock set before the fixture's own SetUp, which
  // starts the game with them.
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    contentFolder_ =
        std::filesystem::temp_directory_path() / ("zq_resume_double_" + std::to_string(::getpid()));
    std::filesystem::create_directories(contentFolder_);
    nlohmann::json title;
    // A relative path: the tests have to be started from the folder that holds "content".
    std::ifstream("content/server/title.json") >> title;
    title["gachaSeed"] = 5;
    // The table has a single entry, so its weight doesn't matter and every draw gives 70 CR. The
    // extra pair of braces makes the value of "weighted" an array with one object in it.
    title["dropTables"]["wheel_premium"] = {
        {"weighted", {{{"weight", 1}, {"type", 3}, {"currency", {{"Id", "CR"}, {"Amount", 70}}}}}}};
    for (nlohmann::json& c : title["initialData"]["currencies"]) {
      if (c["Id"] == "PGC") c["Value"] = 3;
    }
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the start-up reads it.
    std::ofstream(contentFolder_ / "title.json") << title.dump();
    nowMillis_ = 1767300000000;  // while the premium gacha is on its schedule
    EconomyFlowFixture::SetUp();
  }
  // The fixture is taken down first, so that the folder is not removed while the game still runs
  // on it.
  void TearDown() override {
    EconomyFlowFixture::TearDown();
    std::filesystem::remove_all(contentFolder_);
  }

  // Pays and stops a wheel of premium_s3: its 70 CR can be doubled while it is shown.
  void StopAPrize() {
    std::optional<Server::RouletteGachaInfo> wheel;
    // The use case is a temporary that is gone after this statement, while RunUntil allows up to 3
    // s for the reply.
    UC_CollectGacha().Pay(
        {"premium_s3", "Premium"}, [&](const Server::RouletteGachaInfo& w) { wheel = w; },
        std::make_shared<UC_NullCollectGachaExtraInfo>());
    ASSERT_TRUE(engine_.RunUntil([&] { return wheel.has_value(); }, 3.0));
    bool stopped = false;
    UC_StopRoulette().Stop("premium_s3", [&](Server::ERouletteState) { stopped = true; });
    ASSERT_TRUE(engine_.RunUntil([&] { return stopped; }, 3.0));
  }
  // Collects the stopped wheel's prize, doubled or not.
  void CollectThePrize() {
    std::optional<Server::CollectGachaItemResponse> item;
    UC_CollectGachaItem().Collect("premium_s3",
                                  [&](const Server::CollectGachaItemResponse& r) { item = r; });
    ASSERT_TRUE(engine_.RunUntil([&] { return item.has_value(); }, 3.0));
  }
  // Comes after the prize is collected and before the same gacha is paid for again.
  void CompleteTheWheel() {
    bool done = false;
    UC_CompleteGacha().Complete("premium_s3",
                                [&](const std::vector<Server::RewardInfo>&) { done = true; });
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 3.0));
  }

  // Shared with the use cases. A test sets `next` before each call to choose how the video ends.
  std::shared_ptr<testing::FakeAdvertisementManager> ads_ =
      std::make_shared<testing::FakeAdvertisementManager>();
  std::shared_ptr<ClosingNoVideoPopup> popup_ = std::make_shared<ClosingNoVideoPopup>();
};

TEST_F(ResumeAndDoubleRewardTest, EachWayAVideoEndsDoublesOrNotAndASecondDoublingIsRefused) {
  struct Case {
    AdvertisementResult video;
    bool doubled;
    bool popup;
  };
  // A skipped and a failed video on the first prize, then a finished one; the second prize
  // with no video available at all.
  const std::vector<Case> cases = {{AdvertisementResult::Skipped, false, false},
                                   {AdvertisementResult::Failed, false, false},
                                   {AdvertisementResult::Finished, true, false},
                                   {AdvertisementResult::AdNotFound, true, true}};
  StopAPrize();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.video));
    if (c.video == AdvertisementResult::AdNotFound) {
      // The doubled prize is paid doubled, once, at its collection.
      const int32_t beforeCollect = Balance(ServerState(), "CR");
      CollectThePrize();
      EXPECT_EQ(Balance(ServerState(), "CR"), beforeCollect + 140);
      CompleteTheWheel();
      StopAPrize();
    }
    const int32_t crBefore = Balance(ServerState(), "CR");
    const int cachedBefore = ads_->cached;
    const int hidesBefore = waiting_->hides;
    ads_->next = c.video;
    // New in every round, so a callback run in an earlier round can't count in this one.
    int skipped = 0, failed = 0;
    std::optional<Server::DoublerRewardState> state;
    std::optional<Server::RewardInfo> reward;
    UC_DoubleReward(ads_, popup_, waiting_)
        .DoubleReward(
            "rv_double", {"premium_s3", "Premium"},
            [&](const Server::DoublerRewardState& s, const Server::RewardInfo& r) {
              state = s;
              reward = r;
            },
            [&] { ++skipped; }, [&] { ++failed; });
    // The callbacks write to locals of this round, so they have to be finished before the round
    // ends.
    Settle();
    EXPECT_EQ(ads_->shown.back(), "rv_double");
    EXPECT_GT(waiting_->hides, hidesBefore);  // the video's start took the waiting screen down
    // The popup's counter is never reset. Comparing it with 1 works because the row that shows the
    // popup is the last one.
    EXPECT_EQ(popup_->shown, c.popup ? 1 : 0);
    // With no video available the prize is doubled all the same, after the popup is closed.
    EXPECT_EQ(state.has_value(), c.doubled);
    EXPECT_EQ(skipped, c.video == AdvertisementResult::Skipped ? 1 : 0);
    EXPECT_EQ(failed, c.video == AdvertisementResult::Failed ? 1 : 0);
    EXPECT_EQ(Balance(ServerState(), "CR"), crBefore);  // paid when collected
    // Another video is fetched only after a doubling, with or without a video shown.
    EXPECT_EQ(ads_->cached, cachedBefore + (c.doubled ? 1 : 0));
    if (c.doubled) {
      EXPECT_EQ(state->state, Server::EDoublerRewardState::AlreadyDoubled);
      EXPECT_EQ(state->oldAmount, 70);
      EXPECT_EQ(state->newAmount, 140);
      // The reward handed to the callback already carries the doubled amount, so it can be shown
      // as it is.
      auto currency = reward->ReadDataAs<Server::Currency>();
      ASSERT_TRUE(currency.Ok());
      EXPECT_EQ(currency->Amount, 140);
    }
  }
  EXPECT_TRUE(fatal_.empty());

  // The same prize again: the server refuses, the refusal goes to the fatal handler and the
  // balance stays.
  const int32_t crBefore = Balance(ServerState(), "CR");
  // The prize doubled in the last round has not been collected yet, so this call meets the same
  // prize again. The video itself ends well, which leaves the server as the one that refuses.
  ads_->next = AdvertisementResult::Finished;
  bool doubledAgain = false;
  // The callbacks for a skipped and a failed video are left null, as a finished video needs
  // neither.
  UC_DoubleReward(ads_, popup_, waiting_)
      .DoubleReward(
          "rv_double", {"premium_s3", "Premium"},
          [&](const Server::DoublerRewardState&, const Server::RewardInfo&) {
            doubledAgain = true;
          },
          nullptr, nullptr);
  Settle();
  EXPECT_FALSE(doubledAgain);
  // The list was empty before this call, so the one entry comes from the refusal.
  EXPECT_EQ(fatal_.size(), 1u);
  EXPECT_EQ(Balance(ServerState(), "CR"), crBefore);
}

TEST_F(ResumeAndDoubleRewardTest, AResumedWheelOpensItsScreenWhereItStoppedAndForgetsTheReward) {
  // A wheel paid and left before it was stopped: the server holds it open.
  std::optional<Server::RouletteGachaInfo> paid;
  UC_CollectGacha().Pay(
      {"premium_s3", "Premium"}, [&](const Server::RouletteGachaInfo& w) { paid = w; },
      std::make_shared<UC_NullCollectGachaExtraInfo>());
  ASSERT_TRUE(engine_.RunUntil([&] { return paid.has_value(); }, 3.0));
  const Server::RewardInfo stored = ServerState().resumeRewardInfo;
  ASSERT_EQ(stored.type, Server::ERewardType::ROULETTE);
  // Put there by hand before the resume, so that the null at the end shows it was removed and not
  // just missing.
  ObjectPool::Get<R_RewardInfo>()->SetRewardInfo(stored);

  auto screen = std::make_shared<RecordingRouletteScreen>();
  Settle();  // the earlier calls' waiting screens have gone
  const int shows = waiting_->shows;
  const int hides = waiting_->hides;
  UC_ResumeRoulette([screen] { return screen; }, waiting_,
                    [](std::function<void(const RouletteLibrary&)> onLoaded,
                       std::function<void(const ZqError&)>) {
                      RouletteLibrary library;
                      // A value to recognise the library by: finding 7 in the screen's parameters
                      // shows that the loaded library was passed on.
                      library._radius = 7.f;
                      onLoaded(library);
                    })
      .ResumeRoulette(stored);
  Settle();
  ASSERT_EQ(screen->shown.size(), 1u);
  const RouletteScreenParams& params = *screen->shown[0];
  EXPECT_EQ(params.RouletteGachaInfo.gachaId, "premium_s3");
  EXPECT_EQ(params.RouletteGachaInfo.state, Server::ERouletteState::WaitingToStop);
  // The same slot as when the wheel was paid, so resuming does not draw a new prize.
  EXPECT_EQ(params.RouletteGachaInfo.resultItemIndex, paid->resultItemIndex);
  EXPECT_EQ(params.Library._radius, 7.f);
  // Checked first, because calling an empty std::function throws.
  ASSERT_TRUE(params.OnClose);
  params.OnClose();
  EXPECT_EQ(ObjectPool::Get<R_RewardInfo>()->GetLastReward(), nullptr);
  // One show and one hide: the resume puts the waiting screen up once and takes it down again.
  EXPECT_EQ(waiting_->shows, shows + 1);
  EXPECT_EQ(waiting_->hides, hides + 1);
}

TEST_F(ResumeAndDoubleRewardTest, AResumedWheelStopsAtAFailedStepWithTheWaitingScreenDown) {
  Server::RouletteGachaInfo wheel;
  wheel.gachaId = "premium_s3";
  // A wheel with little more than its id is enough to be read. Its content plays no part in the
  // steps that fail here.
  const Server::RewardInfo good{Server::ERewardType::ROULETTE, Server::ToJsonText(wheel)};
  auto screen = std::make_shared<RecordingRouletteScreen>();
  // Calls only the failure callback, and does so at once, which leaves the wheel without its
  // library.
  auto failingLoad = [](std::function<void(const RouletteLibrary&)>,
                        std::function<void(const ZqError&)> onFailed) {
    onFailed(ZqError(ZqErrorCode::AssetNotFoundInBundle, "Could not find RouletteDefaultLibrary"));
  };
  auto okLoad = [](std::function<void(const RouletteLibrary&)> onLoaded,
                   std::function<void(const ZqError&)>) { onLoaded(RouletteLibrary()); };
  struct Case {
    const char* name;
    Server::RewardInfo reward;
    UC_ResumeRoulette::LibraryLoader load;
    bool screenThere;
    int waitingShown;
  };
  // The rows show the order of the steps. An unreadable wheel stops before the waiting screen goes
  // up, so 0 shows are expected, while a missing library or a missing screen is met after it, so 1
  // is.
  const std::vector<Case> cases = {
      {"unreadable wheel", {Server::ERewardType::ROULETTE, "{not json"}, okLoad, true, 0},
      {"settings missing", good, failingLoad, true, 1},
      {"no screen", good, okLoad, false, 1},
  };
  Settle();  // the start-up calls' waiting screens have gone
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectPool::Get<R_RewardInfo>()->SetRewardInfo(c.reward);
    const int shows = waiting_->shows;
    const int hides = waiting_->hides;
    UC_ResumeRoulette(
        [screen, there = c.screenThere]() -> std::shared_ptr<IShowRouletteScreen> {
          return there ? screen : nullptr;
        },
        waiting_, c.load)
        .ResumeRoulette(c.reward);
    Settle();
    EXPECT_TRUE(screen->shown.empty());
    EXPECT_EQ(waiting_->shows - shows, c.waitingShown);
    // The hides match the shows in each row, so no failure leaves the waiting screen up.
    EXPECT_EQ(waiting_->hides - hides, c.waitingShown);
    // The reward is forgotten all the same: the next initial data brings it back.
    EXPECT_EQ(ObjectPool::Get<R_RewardInfo>()->GetLastReward(), nullptr);
  }
  // None of these failures reaches the fatal handler, so the player can go on playing.
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(ResumeAndDoubleRewardTest, AResumedBoxOpensItsPanelWithTheVideoOnlyWhenNotWatched) {
  // The shipped first box, its cards in the catalog.
  Server::RewardInfo box;
  // Takes a real box from the server's title, so the panel's content can be compared with data the
  // game ships. If there were several boxes, the last would be used.
  for (const Server::RewardInfo& gacha : ServerState().titleData.gachas) {
    if (gacha.type == Server::ERewardType::BOXED_GACHA) box = gacha;
  }
  ASSERT_EQ(box.type, Server::ERewardType::BOXED_GACHA);
  auto panel = std::make_shared<RecordingBoxedGachaPanel>();
  // Both rounds use the same box and differ only in whether its video was watched, so a change in
  // CanWatchVideo can come from nothing else.
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen);
    auto info = box.ReadDataAs<Server::BoxedGachaInfo>();
    ASSERT_TRUE(info.Ok());
    info->hasSeenVideo = seen;
    // The changed box is written back to JSON text, because the use case reads the reward in the
    // form in which it is stored.
    const Server::RewardInfo reward{Server::ERewardType::BOXED_GACHA, Server::ToJsonText(*info)};
    ObjectPool::Get<R_RewardInfo>()->SetRewardInfo(reward);
    UC_ResumeBoxedGacha([panel] { return panel; }).ResumeBoxedGacha(reward);
    Settle();
    ASSERT_FALSE(panel->shown.empty());
    // The panel keeps the parameters of both rounds, so the latest is at the back.
    const BoxedGachaPanelParams& params = *panel->shown.back();
    EXPECT_EQ(params.BoxContent.size(), info->boxedGachaContent.size());
    ASSERT_EQ(params.AwardedUnits.size(), 1u);
    EXPECT_EQ(params.AwardedUnits[0]->instanceId, info->awardedUnits[0].instanceId);
    EXPECT_EQ(params.AwardedUnitsUiIndexes, info->awardedUnitsUIIndexes);
    EXPECT_EQ(params.CanWatchVideo, !seen);
    EXPECT_EQ(params.FreeGachaPull, info->hasFreePulls);
    EXPECT_EQ(params.AdPlacementIdToShow, "rv_box");
    EXPECT_EQ(ObjectPool::Get<R_RewardInfo>()->GetLastReward(), nullptr);
  }
  EXPECT_EQ(panel->shown.size(), 2u);
  // A box whose cards do not read shows nothing.
  UC_ResumeBoxedGacha([panel] {
    return panel;
  }).ResumeBoxedGacha({Server::ERewardType::BOXED_GACHA, "[]"});
  Settle();
  EXPECT_EQ(panel->shown.size(), 2u);
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
