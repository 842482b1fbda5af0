// The encounter entry on its shipped template: what a difficulty shows by the stages played and
// the game modes unlocked (play, restart once the last stage is played, or the locked text), and
// what play hands on (the claim completed, then the next stage with its energy); and the tour
// entry above them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "economy/claims/i_claimable_manager.h"
#include "economy/claims/uc_claim_completed.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/competition/competition_components.h"
#include "screens/competition/p_tour_panel.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

using Server::ETourDifficulty;

// Spawns the encounter and tour entries from their templates against two recorders bound in the
// project container, then checks what the widgets show and what they report outward. SetUp binds
// the recorders, sets the unlocked game modes and loads the encounter template before Entry()
// spawns anything from it. A tap on play reaches the claims recorder first and then the callback
// that fills played_. Badges come and go in the badge recorder as a tour opens, closes and is
// recycled. Both recorders write a claim as "id|group", so one string compare covers both parts.
struct RecordingClaims final : IUC_ClaimCompleted {
  // The claim is noted before the callback runs, and the callback runs before this returns, so a
  // test can read what play handed on right after the tap, without an engine step.
  void ClaimCompleted(const Server::Claim& claim, Callback callback) override {
    completed.push_back(claim.id + "|" + claim.groupName.Value);
    if (callback) callback();
  }
  // Passes a null callback on to the overload above, whose check skips it, so both ways of
  // completing a claim land in the same list.
  void ClaimCompleted(const Server::Claim& claim) override { ClaimCompleted(claim, nullptr); }
  void GroupCompleted(const Server::ClaimGroup&) override {}
  // The callback is dropped, so nothing that waits for a completed group would go on in these
  // tests.
  void GroupCompleted(const Server::ClaimGroup&, Callback) override {}
  std::vector<std::string> completed;
};

// The badges registered now, by claim: what the claim manager would turn on.
struct RecordingBadges final : IClaimableManager {
  void AddCreatedClaimable(IClaimable* claimable) override {
    const Server::Claim claim = claimable->GetClaim();
    alive.insert(claim.id + "|" + claim.groupName.Value);
  }
  // The key is built anew from what the claimable reports now. If its claim changed after it was
  // added, the erase looks for the new key and the old one stays in alive, which the badge test
  // then sees as a leftover.
  void RemoveDestroyedClaimable(IClaimable* claimable) override {
    const Server::Claim claim = claimable->GetClaim();
    alive.erase(claim.id + "|" + claim.groupName.Value);
  }
  // Never answers, so no badge graphic arrives here; only the registrations are under test.
  void GetClaimGraphicPrefab(const AssetBundlePath&, base::Callback<void(ClaimGraphic*)>) override {
  }
  // A multiset, so a claim registered twice counts twice and no longer equals the expected badges.
  std::multiset<std::string> alive;
};

class TourEncounterEntryTest : public testing::ShippedUiFixture {
 protected:
  // Recorders and unlocks are in place before the first entry is spawned, so an entry finds them
  // whether it looks them up when created or when filled.
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterCompetitionComponents();
    Containers::Project()->Bind<IUC_ClaimCompleted>().FromInstance(claims_);
    Containers::Project()->Bind<IClaimableManager>().FromInstance(badges_);
    // BEGINNER goes with ToursEncounter1 and EASY with ToursEncounter2, as the claim ids below
    // show, so these two are open and HARD stays locked.
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>()->gameModes = {"ToursEncounter1",
                                                                            "ToursEncounter2"};
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_TourEncounterEntry>(
        "ui", "TourEncounterEntry", LoadingAssetType::Synchronous);
    // Runs the engine until the load settles either way. A load still pending when this gives up
    // fails the next assertion.
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    prefab_ = load.Value();
    parent_ = engine::CreateUiObject("Encounters", nullptr);
  }
  // Spawns an entry for tour T1 where just the difficulty and the played records vary, and lets
  // the engine take one step before the caller reads it.
  P_TourEncounterEntry* Entry(ETourDifficulty difficulty,
                              const std::vector<Server::TourFullId>& played) {
    auto* entry = ObjectPool::Get<P_TourEncounterEntry>(*prefab_, &parent_->GetGameObject(), false);
    // Energy cost 7 and 10 stages. Stages count from 0, so stage 9 is the last one.
    Server::TourEncounter encounter{difficulty, 7, 10, "tour_enc_1"};
    entry->SetInfo("T1", encounter, played,
                   [this](const TourToPlayData& data) { played_.push_back(data); });
    engine_.Step();
    return entry;
  }

  std::shared_ptr<P_TourEncounterEntry> prefab_;
  engine::RectTransform* parent_ = nullptr;
  // The container is given these same objects, so the tests read directly what the entries
  // reported.
  std::shared_ptr<RecordingClaims> claims_ = std::make_shared<RecordingClaims>();
  std::shared_ptr<RecordingBadges> badges_ = std::make_shared<RecordingBadges>();
  // Appended to, never overwritten, so a stage handed on twice shows up in the size.
  std::vector<TourToPlayData> played_;
};

TEST_F(TourEncounterEntryTest, TheStagesPlayedAndTheUnlocksChooseBetweenPlayRestartAndLocked) {
  // Exactly one of play, restart and locked is true in each row. The next stage is checked in all
  // rows, also where it cannot be played.
  struct Case {
    const char* name;
    ETourDifficulty difficulty;
    std::vector<Server::TourFullId> played;
    bool play;
    bool restart;
    bool locked;
    int32_t next;
  };
  // The next stage is the matching record's stage plus one: 8 gives 9, still playable, while 9
  // gives 10, which equals the stage count and means restart. T2's record does not count for T1,
  // so that row stays at 0. The HARD row has its last stage played too, and being locked wins over
  // restart.
  const std::vector<Case> cases = {
      {"nothing played", ETourDifficulty::BEGINNER, {}, true, false, false, 0},
      {"another tour's record",
       ETourDifficulty::BEGINNER,
       {{"T2", ETourDifficulty::BEGINNER, 9}},
       true,
       false,
       false,
       0},
      {"stage 8 of 10",
       ETourDifficulty::EASY,
       {{"T1", ETourDifficulty::EASY, 8}},
       true,
       false,
       false,
       9},
      {"the last stage played",
       ETourDifficulty::EASY,
       {{"T1", ETourDifficulty::EASY, 9}},
       false,
       true,
       false,
       10},
      {"not unlocked",
       ETourDifficulty::HARD,
       {{"T1", ETourDifficulty::HARD, 9}},
       false,
       false,
       true,
       10},
  };
  for (const Case& c : cases) {
    P_TourEncounterEntry* entry = Entry(c.difficulty, c.played);
    EXPECT_EQ(entry->PlayShown(), c.play) << c.name;
    EXPECT_EQ(entry->RestartShown(), c.restart) << c.name;
    EXPECT_EQ(entry->Locked(), c.locked) << c.name;
    EXPECT_EQ(entry->NextStage().tourFullId.stage, c.next) << c.name;
    // Showing the right button is not enough: the one that is not offered must refuse input as
    // well, so the canvas groups are held to the same flags.
    EXPECT_EQ(entry->playButtonCanvasGroup->Interactable(), c.play) << c.name;
    EXPECT_EQ(entry->restartButtonCanvasGroup->Interactable(), c.restart) << c.name;
    // The key ends in the difficulty's name, and HARD is the only locked row, hence the fixed
    // text. An unlocked entry must leave the field empty.
    EXPECT_EQ(entry->lockedFeedbackText->Text(), c.locked ? "tour_locked_HARD" : "") << c.name;
    EXPECT_EQ(entry->energyTextField->Text(), "7") << c.name;
    // Back in the pool before the next row, whose entry may be this same object, so SetInfo has to
    // replace all that this row showed.
    entry->ForceRecycle();
  }
}

TEST_F(TourEncounterEntryTest, PlayCompletesTheEncountersClaimThenHandsOnTheNextStage) {
  P_TourEncounterEntry* entry = Entry(ETourDifficulty::EASY, {{"T1", ETourDifficulty::EASY, 3}});
  entry->OnPlayClick();
  ASSERT_EQ(claims_->completed.size(), 1u);
  // The claim id is the tour's id followed by the encounter's game mode, "T1" + "ToursEncounter2",
  // with Tour as the group.
  EXPECT_EQ(claims_->completed[0], "T1ToursEncounter2|Tour");
  ASSERT_EQ(played_.size(), 1u);
  EXPECT_EQ(played_[0].tourFullId.id, "T1");
  EXPECT_EQ(played_[0].tourFullId.difficulty, ETourDifficulty::EASY);
  // Stage 3 is the one played, so 3 + 1 is handed on, at the encounter's own cost of 7.
  EXPECT_EQ(played_[0].tourFullId.stage, 4);
  EXPECT_EQ(played_[0].energyCost, 7);

  // A completed or a locked encounter plays nothing, whatever taps it.
  for (P_TourEncounterEntry* other :
       {Entry(ETourDifficulty::EASY, {{"T1", ETourDifficulty::EASY, 9}}),
        Entry(ETourDifficulty::HARD, {})}) {
    // The handler is called directly, past the button's canvas group, so the entry itself has to
    // refuse. The counts below still hold just the first tap.
    other->OnPlayClick();
  }
  EXPECT_EQ(played_.size(), 1u);
  EXPECT_EQ(claims_->completed.size(), 1u);
}

// The tour entry: its countdown on the engine's clock, its encounters one per difficulty, and the
// header's tap opening and closing it.
TEST_F(TourEncounterEntryTest, ATourCountsDownOnTheEngineClockAndItsHeaderOpensAndClosesIt) {
  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_TourEntry>(
      "ui", "TourEntry", LoadingAssetType::Synchronous);
  engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
  auto* entry = ObjectPool::Get<P_TourEntry>(*load.Value(), &parent_->GetGameObject(), false);
  Server::Tour tour;
  tour.id = "T1";
  tour.imageId = "tour_world_img";
  tour.titleKey = "tour_world_title";
  // The start is in milliseconds and the duration in seconds. Starting at the present moment
  // leaves the whole duration, 3547 s, still to run.
  tour.startTime = base::ToUnixMillis(base::UtcNow());
  tour.durationInSeconds = 3600 - 53;  // 59 min 7 s
  tour.encounters = {{ETourDifficulty::BEGINNER, 5, 10, "tour_enc_0"},
                     {ETourDifficulty::EASY, 7, 10, "tour_enc_1"}};
  int selected = 0;
  // Counts header taps of both kinds; the one that opens and the one that closes make the 2
  // expected below.
  entry->OnTourSelected = [&](P_TourEntry*) { ++selected; };
  entry->SetInfo(tour, {}, nullptr, [](const TourToPlayData&) {});
  engine_.Step();
  EXPECT_EQ(entry->timerTextField->Text(), "tour_timeleft_minutes");
  EXPECT_EQ(entry->TimerText(), "tour_timeleft_minutes");
  // The tolerance covers the engine time that passes between setting the start and reading the
  // countdown.
  EXPECT_NEAR(entry->SecondsLeft(), 3547.0, 1.0);
  ASSERT_EQ(entry->Encounters().size(), 2u);
  EXPECT_EQ(entry->Encounters()[1]->NextStage().tourFullId.difficulty, ETourDifficulty::EASY);
  // Compared as a difference, so the check does not depend on how much time had already gone by.
  const double before = entry->SecondsLeft();
  engine_.RunFor(2.0);
  EXPECT_NEAR(before - entry->SecondsLeft(), 2.0, 0.1);

  // The closed height is measured, not written down, so a change to the template's sizes does not
  // break the test. Opening must exceed it and closing must return to exactly this value, both
  // without an engine step after the tap.
  const float closed = entry->layout->PreferredHeight();
  EXPECT_FALSE(entry->IsOpen());
  entry->OnTourButtonClick();
  EXPECT_TRUE(entry->IsOpen());
  EXPECT_TRUE(entry->encounterContainer->ActiveSelf());
  EXPECT_GT(entry->layout->PreferredHeight(), closed);
  entry->OnTourButtonClick();
  EXPECT_FALSE(entry->IsOpen());
  EXPECT_EQ(entry->layout->PreferredHeight(), closed);
  EXPECT_EQ(selected, 2);

  // Back in the pool it forgets the tour and its encounters.
  entry->ForceRecycle();
  EXPECT_TRUE(entry->Encounters().empty());
  EXPECT_EQ(entry->TourInfo().id, "");
}

// The badges of a tour and of its encounters follow the tour the pooled entries show now: the
// tour's own id and each encounter's id, all in group Tour, and none left behind once recycled.
TEST_F(TourEncounterEntryTest, TheBadgesOfATourAndItsEncountersFollowTheTourShown) {
  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_TourEntry>(
      "ui", "TourEntry", LoadingAssetType::Synchronous);
  engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
  auto* entry = ObjectPool::Get<P_TourEntry>(*load.Value(), &parent_->GetGameObject(), false);
  // Stops here if the template carries no badge for the tour itself, since the expected sets below
  // all contain it.
  ASSERT_TRUE(entry->_claimable);
  auto tour = [](const std::string& id) {
    Server::Tour t;
    t.id = id;
    t.imageId = "tour_world_img";
    t.startTime = base::ToUnixMillis(base::UtcNow());
    t.durationInSeconds = 3600;
    // BEGINNER and MEDIUM leave a gap on purpose: the badges must be ToursEncounter1 and
    // ToursEncounter3, so the number comes from the difficulty and not from the place in the list.
    t.encounters = {{ETourDifficulty::BEGINNER, 5, 10, "tour_enc_0"},
                    {ETourDifficulty::MEDIUM, 7, 10, "tour_enc_1"}};
    return t;
  };
  entry->SetInfo(tour("T1"), {}, nullptr, [](const TourToPlayData&) {});
  engine_.Step();
  const std::multiset<std::string> closed = {"T1|Tour"};
  const std::multiset<std::string> open = {"T1|Tour", "T1ToursEncounter1|Tour",
                                           "T1ToursEncounter3|Tour"};
  // The encounters' badges count while the tour is open, and again each time it opens.
  EXPECT_EQ(badges_->alive, closed);
  entry->OnTourButtonClick();
  EXPECT_EQ(badges_->alive, open);
  // Closing has to unregister the encounters' badges. Otherwise the next opening would add them a
  // second time and the multiset would differ from open.
  entry->OnTourButtonClick();
  EXPECT_EQ(badges_->alive, closed);
  entry->OnTourButtonClick();
  EXPECT_EQ(badges_->alive, open);

  // Recycled and taken again for another tour: only the new tour's badges are registered.
  entry->ForceRecycle();
  EXPECT_TRUE(badges_->alive.empty());
  // The pool may hand back the entry just recycled, so a T1 badge still registered would appear
  // beside those of T2.
  entry = ObjectPool::Get<P_TourEntry>(*load.Value(), &parent_->GetGameObject(), false);
  entry->SetInfo(tour("T2"), {}, nullptr, [](const TourToPlayData&) {});
  // Opened by call and not by a header tap, which has to register the encounters' badges just the
  // same.
  entry->SetOpenedState(true, true);
  engine_.Step();
  EXPECT_EQ(badges_->alive, (std::multiset<std::string>{"T2|Tour", "T2ToursEncounter1|Tour",
                                                        "T2ToursEncounter3|Tour"}));
}

}  // namespace
}  // namespace zq
