// Benchmarks of the match engine: one simulated half from a realistic pair of line-ups, and the
// full re-evaluation of a line-up after a change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "match/engine/lineup/line_up.h"
#include "match/engine/simulation/uc_match_runtime.h"

namespace {

using namespace zq;

// One character per slot, '1' where the slot is filled: {0, 2} starts "101" and goes on with
// zeros. Slots must lie in 0..23, as the index is not checked.
std::string Mask(const std::vector<int>& slots) {
  std::string m(24, '0');
  for (int s : slots) m[s] = '1';
  return m;
}

// A 4-4-2 with four synergy rules (three boosts between slots, one to a field area).
std::shared_ptr<LineUp> RealisticLineUp(int strength, const std::string& prefix) {
  // Slot 0 is the goalkeeper, 1 to 5 hold the four defenders, 11 to 15 the four midfielders, and
  // 21 and 23 the forwards.
  const std::vector<int> slots = {0, 1, 2, 4, 5, 11, 12, 14, 15, 21, 23};
  std::vector<SynergyRule> rules;
  // Every slot named in these rules is also in the list above. A change to the slots must be
  // carried into the rules, or a rule would name an empty position.
  rules.push_back(SynergyRule::Create(0, R"({"position":12,"metal":1,"stars":1})", 0,
                                      R"({"positionFrom":12,"stats":[2],"positionsTo":[11,14]})"));
  rules.push_back(SynergyRule::Create(0, R"({"position":2,"metal":1,"stars":1})", 0,
                                      R"({"positionFrom":2,"stats":[1],"positionsTo":[1,4,5]})"));
  rules.push_back(SynergyRule::Create(0, R"({"position":21,"metal":1,"stars":1})", 0,
                                      R"({"positionFrom":21,"stats":[0],"positionsTo":[23]})"));
  rules.push_back(SynergyRule::Create(0, R"({"position":15,"metal":1,"stars":1})", 1,
                                      R"({"positionFrom":15,"stats":[0,2],"areasTo":[1,2]})"));
  auto formation = std::make_shared<Formation>("442", "Formation", Mask(slots), std::move(rules),
                                               std::vector<SlotOffset>{});
  // Indexed by slot number like the mask, so both need the same length of 24; the thirteen unused
  // slots keep their default entry.
  LineUp::Units units(24);
  for (size_t i = 0; i < slots.size(); ++i) {
    int s = slots[i];
    auto u = std::make_shared<Unit>();
    // The prefix keeps the ids of the two teams apart, "pc0" against "oc0".
    u->id = prefix + "c" + std::to_string(i);
    u->instanceId = prefix + std::to_string(i);
    u->unitType = s == 0    ? EUnitType::GOALKEEPER
                  : s <= 5  ? EUnitType::DEFENDER
                  : s <= 15 ? EUnitType::MIDFIELDER
                            : EUnitType::FORWARD;
    // Values rise by 7 per unit, so no two units are equal: from strength 60 the first gets 60,
    // 71, 65 and the eleventh 130, 141, 135.
    int v = strength + static_cast<int>(i) * 7;
    u->SetNewUnitStats(v, v + 11, v + 5);
    units[s] = u;
  }
  return std::make_shared<LineUp>(0, formation, units);
}

void BM_SimulateHalf(benchmark::State& state) {
  MatchInput input;
  // The opponent is 4 points stronger in each stat of each unit, so the sides are close but not
  // identical.
  input.playerLineUp = RealisticLineUp(60, "p");
  input.opponentLineUp = RealisticLineUp(64, "o");
  // The fixed seed starts each run of the benchmark from the same random state. The generator is
  // made once, outside the timed loop, and shared by all iterations.
  input.random = std::make_shared<FGRandom>(20240601u);
  input.initialState = {EFieldAreas::MIDFIELD, EPlayerType::PLAYER, EGoalScored::NO};
  UC_MatchRuntime runtime;
  PredefinedMatchPlays none;
  for (auto _ : state) {
    auto half = runtime.RunMatch(input, none);
    // Keeps the result in use so that the optimizer cannot drop the simulation. Releasing the half
    // at the end of the iteration is part of the time.
    benchmark::DoNotOptimize(half);
  }
}
BENCHMARK(BM_SimulateHalf);

void BM_LineUpChange(benchmark::State& state) {
  auto lineUp = RealisticLineUp(60, "p");
  // Slots 11 and 14 are both filled, with first stats of 95 and 109, and both are targets of the
  // rule from slot 12, so the exchange touches units with different values.
  auto a = lineUp->GetUnitAtPosition(11);
  auto b = lineUp->GetUnitAtPosition(14);
  for (auto _ : state) {
    lineUp->SwapUnits(a, b, 11, 14);  // re-evaluates the whole line-up
    // Reading an area value after the swap gives the optimizer a result it must keep; the cost of
    // this read is included in the time.
    benchmark::DoNotOptimize(lineUp->GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::PASS));
  }
}
BENCHMARK(BM_LineUpChange);

}  // namespace

BENCHMARK_MAIN();
