/*
 * Checks what surrounds a change of units in a line-up: who may be picked at home and at half
 * time, the preview on a copy, the popup template, the stored swap and the news of how many
 * substitutions are left. Tests that need a line-up take number 1, and half-time state lives in a
 * cache that SetUp() binds in a scene container. The lists under test name the units to refuse, so
 * a helper turns them round into the units still on offer. Null entries in such a list stand for
 * empty slots and are counted apart.
 */
#include "economy/substitution/uc_generate_invalid_substitution_units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "backend/game_state/ds_cache_server_data.h"
#include "backend/match/ds_cache_half_time.h"
#include "economy/substitution/uc_available_substitutions_subscription.h"
#include "economy/substitution/uc_get_line_up_swap_unit.h"
#include "economy/substitution/uc_get_substitution_prefab_name.h"
#include "economy/substitution/uc_line_up_pre_substitution.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

// The shipped squad: line-up 1 (the active one) is the line-up in play.
class SubstitutionHelpersTest : public testing::EconomyFlowFixture {
 protected:
  using Units = std::vector<std::shared_ptr<Unit>>;

  void SetUp() override {
    EconomyFlowFixture::SetUp();
    // The Gameplay scene's container holds the half-time cache.
    auto scene = std::make_shared<di::Container>(Containers::Project());
    // AsSingle() keeps one cache for the scene, so what a test writes through HalfTime() is what
    // the use cases read.
    scene->Bind<IDS_Cache_HalfTime>().To<DS_Cache_HalfTime>().FromNew().AsSingle();
    Containers::SetScene(scene);
  }
  std::shared_ptr<IDS_Cache_HalfTime> HalfTime() { return DS_Cache_HalfTime::Current(); }
  // Returns a copy of the list, so a caller can walk it without depending on later changes to the
  // squad.
  Units SquadList() {
    const Units* squad = nullptr;
    Squad()->GetSquad(squad);
    return *squad;
  }
  // Squad units that stand in no slot of `lineUp`.
  Units Bench(const LineUp& lineUp) {
    // The bench keeps the squad's order, so front() and bench[0] name the same unit as long as
    // squad and line-up stay unchanged.
    Units bench;
    for (const auto& unit : SquadList()) {
      if (!lineUp.ContainsUnit(unit.get())) bench.push_back(unit);
    }
    return bench;
  }
  // The squad units a list does not refuse (by instance id).
  std::set<std::string> Allowed(const Units& invalid) {
    std::set<std::string> refused;
    for (const auto& unit : invalid) {
      // Entries for empty slots are null and have no instance id to collect.
      if (unit) refused.insert(unit->instanceId);
    }
    std::set<std::string> allowed;
    for (const auto& unit : SquadList()) {
      if (!refused.contains(unit->instanceId)) allowed.insert(unit->instanceId);
    }
    return allowed;
  }
  static size_t Empties(const Units& units) {
    return static_cast<size_t>(std::count(units.begin(), units.end(), nullptr));
  }
};

TEST_F(SubstitutionHelpersTest, AtHomeEveryUnitOnTheFieldButTheChosenOneIsRefused) {
  std::shared_ptr<LineUp> lineUp = CachedLineUp(1);
  const Units slots = lineUp->GetUnits();
  const auto found = std::find_if(slots.begin(), slots.end(), [](const auto& u) { return !!u; });
  ASSERT_NE(found, slots.end());
  const std::shared_ptr<Unit> chosen = *found;
  UC_GenerateInvalidSubstitutionUnits home;

  Units invalid;
  home.GenerateInvalidSubstitutionUnits(invalid, *lineUp, SquadList(), chosen);
  // GetUnits() returns an entry for each slot, empty ones included. The chosen unit's own slot
  // drops out, which makes the list one shorter.
  EXPECT_EQ(invalid.size(), slots.size() - 1);
  // The entry that dropped out held a unit, so the number of empty ones must not change.
  EXPECT_EQ(Empties(invalid), Empties(slots));
  std::set<std::string> allowed = Allowed(invalid);
  EXPECT_TRUE(allowed.contains(chosen->instanceId));
  for (const auto& unit : Bench(*lineUp)) EXPECT_TRUE(allowed.contains(unit->instanceId));
  // The bench plus the chosen unit and nobody else. With 20 units in the squad and 11 on the
  // field, for example, 9 are on the bench and 10 are allowed.
  EXPECT_EQ(allowed.size(), Bench(*lineUp).size() + 1);

  // An empty slot: one empty entry goes, every unit on the field stays refused.
  ASSERT_GT(Empties(slots), 0u);
  // The vector still holds the first result, so the size check below also shows that the call
  // replaces old content and does not add to it.
  home.GenerateInvalidSubstitutionUnits(invalid, *lineUp, SquadList(), nullptr);
  EXPECT_EQ(invalid.size(), slots.size() - 1);
  EXPECT_EQ(Empties(invalid), Empties(slots) - 1);
  // Without a chosen unit there is no one on the field to let through, so only the bench is left.
  EXPECT_EQ(Allowed(invalid).size(), Bench(*lineUp).size());
}

TEST_F(SubstitutionHelpersTest, AtHalfTimeWithNoneLeftOnlyFreeChangesAreOffered) {
  // Half time began with line-up 1; its first unit was taken out for a bench unit and no
  // substitution is left.
  std::shared_ptr<LineUp> played = CachedLineUp(1)->Clone(1);
  std::set<std::string> initial = played->GetInstanceIdsSet();
  initial.erase("");
  const std::vector<int> used = played->formation()->validPositionIndexes();
  std::shared_ptr<Unit> out;
  int outSlot = -1;
  std::shared_ptr<Unit> stays;
  // The first filled slot gives the unit that is taken out and the second one gives the unit that
  // stays. Empty slots are skipped.
  for (int slot : used) {
    std::shared_ptr<Unit> unit = played->GetUnitAtPosition(slot);
    if (!unit) continue;
    if (!out) {
      out = unit;
      outSlot = slot;
    } else if (!stays) {
      stays = unit;
    }
  }
  ASSERT_TRUE(out && stays);
  const Units bench = Bench(*played);
  // Two are needed: one comes in, and the other never plays, to show which slots it is offered
  // for.
  ASSERT_GE(bench.size(), 2u);
  std::shared_ptr<Unit> cameIn = bench[0];
  std::shared_ptr<Unit> benched = bench[1];
  // `initial` was collected before the change below. Taken afterwards, it would count the incoming
  // unit as one that began the match.
  HalfTime()->Setup(initial, 0, 3);
  HalfTime()->AddChangedUnit(out->instanceId);
  // The field holds a clone and not the squad's own object, which is why the expected sets go by
  // instance id.
  played->SetUnit(cameIn->Clone(), outSlot);

  UC_GenerateInvalidSubstitutionUnitsHalfTime halfTime;
  struct Case {
    const char* name;
    std::shared_ptr<Unit> original;
    std::set<std::string> allowed;
  };
  // The bench was listed before the change and so already contains the unit that came in. Naming
  // it here as well does no harm, since a set keeps one of each.
  std::set<std::string> forCameIn = {out->instanceId, cameIn->instanceId};
  for (const auto& unit : bench) forCameIn.insert(unit->instanceId);
  const std::vector<Case> cases = {
      {"an initial unit: only the unit taken out, or itself",
       stays,
       {out->instanceId, stays->instanceId}},
      {"a unit that came in: also any unit neither initial nor on the field", cameIn, forCameIn},
      {"an empty slot: only the unit taken out", nullptr, {out->instanceId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Units invalid;
    halfTime.GenerateInvalidSubstitutionUnits(invalid, *played, SquadList(), c.original);
    // Unlike the home list, this one has no entries for empty slots in any of the three cases.
    EXPECT_EQ(Empties(invalid), 0u);
    EXPECT_EQ(Allowed(invalid), c.allowed);
  }
  // Makes sure the second case really covers a unit that neither began the match nor stands on the
  // field.
  EXPECT_TRUE(forCameIn.contains(benched->instanceId));

  // With one left, the half-time list is the home list.
  HalfTime()->SetAvailableSubstitutions(1);
  Units atHome;
  Units withOneLeft;
  UC_GenerateInvalidSubstitutionUnits().GenerateInvalidSubstitutionUnits(atHome, *played,
                                                                         SquadList(), stays);
  halfTime.GenerateInvalidSubstitutionUnits(withOneLeft, *played, SquadList(), stays);
  // Vectors of shared pointers compare by address, so both lists must hold the same objects in the
  // same order, empty entries included.
  EXPECT_EQ(withOneLeft, atHome);
}

TEST_F(SubstitutionHelpersTest, ThePreviewChangesOnlyTheCopyItIsGiven) {
  std::shared_ptr<LineUp> cached = CachedLineUp(1);
  const std::vector<std::string> before = cached->GetInstanceIds();
  std::shared_ptr<LineUp> copy = cached->Clone(1);
  const int slot = copy->formation()->validPositionIndexes().front();
  std::shared_ptr<Unit> incoming = Bench(*cached).front();
  UC_LineUpPreSubstitution preview;
  ASSERT_TRUE(preview.DoPreSubstitution(copy, incoming, slot));
  ASSERT_NE(copy->GetUnitAtPosition(slot), nullptr);
  EXPECT_EQ(copy->GetUnitAtPosition(slot)->instanceId, incoming->instanceId);
  EXPECT_NE(copy->GetUnitAtPosition(slot), incoming);  // a clone
  // The line-up in the cache still has the ids it had before, so the preview can be thrown away
  // without undoing anything.
  EXPECT_EQ(cached->GetInstanceIds(), before);
  // A slot out of range on either side, a missing unit and a missing line-up each give false.
  EXPECT_FALSE(preview.DoPreSubstitution(copy, incoming, 24));
  EXPECT_FALSE(preview.DoPreSubstitution(copy, incoming, -1));
  EXPECT_FALSE(preview.DoPreSubstitution(copy, nullptr, slot));
  EXPECT_FALSE(preview.DoPreSubstitution(nullptr, incoming, slot));
}

TEST_F(SubstitutionHelpersTest, ThePopupTemplateDependsOnWhetherAMatchIsPlayed) {
  // Asks again on each call, because the template is picked from the match flag as it stands at
  // that moment.
  auto path = [] {
    return ObjectPool::Get<UC_GetSubstitutionPrefabName>()->GetSubstitutionPrefabName();
  };
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(true);
  AssetBundlePath inMatch = path();
  EXPECT_EQ(inMatch.AssetBundleName()->Path(), "ui_half_time");
  EXPECT_EQ(inMatch.AssetPrefabName()->Path(), "HalfTimeSubstitution_Panel");
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(false);
  AssetBundlePath atHome = path();
  EXPECT_EQ(atHome.AssetBundleName()->Path(), "ui");
  EXPECT_EQ(atHome.AssetPrefabName()->Path(), "SubstitutionPopup");
}

TEST_F(SubstitutionHelpersTest, TheSwapUseCaseHandedOutSwapsAndStores) {
  std::shared_ptr<LineUp> lineUp = CachedLineUp(1);
  std::vector<std::shared_ptr<Unit>> onField;
  for (const auto& unit : lineUp->GetUnits()) {
    if (unit) onField.push_back(unit);
  }
  ASSERT_GE(onField.size(), 2u);
  // Both positions are read before the swap, so the checks can look into the old slots for the new
  // occupants.
  const int first = lineUp->GetUnitPosition(onField[0].get());
  const int second = lineUp->GetUnitPosition(onField[1].get());
  std::shared_ptr<IUC_LineUpSwapUnit> swap =
      ObjectPool::Get<UC_GetLineUpSwapUnit>()->GetLineUpSwapUnit();
  ASSERT_NE(swap, nullptr);
  bool done = false;
  swap->DoSwap(lineUp, onField[0], onField[1], "").OnSuccess([&] { done = true; });
  // Must be true before Settle(): the promise is fulfilled and the cache changed without waiting
  // for the server.
  EXPECT_TRUE(done);
  EXPECT_EQ(CachedLineUp(1)->GetUnitAtPosition(first)->instanceId, onField[1]->instanceId);
  EXPECT_EQ(CachedLineUp(1)->GetUnitAtPosition(second)->instanceId, onField[0]->instanceId);
  // Lets the server's answer arrive, so that an error from storing the line-up would show in
  // fatal_.
  Settle();
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(SubstitutionHelpersTest, TheAvailableSubstitutionsReachTheSubscriberUntilRemoved) {
  std::vector<int> heard;
  // Kept in a variable because Unsubscribe needs the same handler that was given to Subscribe.
  IUC_AvailableSubstitutionsSubscription::Handler onAvailable = [&](int n) { heard.push_back(n); };
  UC_AvailableSubstitutionsSubscription subscription;
  subscription.Subscribe(onAvailable);
  HalfTime()->Setup({"INST0011"}, 3, 3);
  HalfTime()->SetAvailableSubstitutions(2);
  subscription.Unsubscribe(onAvailable);
  HalfTime()->SetAvailableSubstitutions(1);
  // Setup announces 3 and the first change 2. The last change, to 1, comes after Unsubscribe and
  // is not heard. Subscribing alone reports nothing.
  EXPECT_EQ(heard, (std::vector<int>{3, 2}));
}

}  // namespace
}  // namespace zq
