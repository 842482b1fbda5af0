/*
 * Simulates one half as a chain of plays, each worked out from the one before by a weighted roll
 * between the two line-ups. RunMatch stores the line-ups and the generator in members, lets Turn
 * choose the areas and stats to compare, and RollFor decides success. Those members are valid only
 * during a run: Turn and RollFor depend on them, and recycling clears them once the output is
 * built.
 */
#include "match/engine/simulation/uc_match_runtime.h"

#include <cstdint>

#include "match/engine/internal/float_convert.h"

namespace zq {

namespace {
// floor(1000 p) as a 32-bit integer; saturates like every float-to-int rule (NaN reads 0).
int32_t RollValue(float p) {
  // The factor of 1000 keeps three decimals of the area value: 2.5 weighs 2500, and anything under
  // 0.001 weighs 0.
  int32_t v = internal::FloorToInt(1000.0f * p);
  return v > 0 ? v : 0;  // a negative value weighs nothing
}
}  // namespace

std::shared_ptr<MatchTimeOutput> UC_MatchRuntime::RunMatch(
    const MatchInput& input, const PredefinedMatchPlays& predefinedPlays) {
  lineUps[EPlayerType::PLAYER] = input.playerLineUp;
  lineUps[EPlayerType::OPPONENT] = input.opponentLineUp;
  random = input.random;

  std::vector<PlayData> plays;
  plays.reserve(16);
  plays.push_back(input.initialState);
  const auto& scripted = predefinedPlays._plays();
  plays.insert(plays.end(), scripted.begin(), scripted.end());
  // Restarts from the initial play even when scripted plays were added.
  PlayData state = input.initialState;
  // With turnCount 5 and 2 scripted plays the list starts at 3 and 3 turns are simulated, giving
  // 6. A script that already fills the half is kept whole and nothing is simulated. The 64-bit sum
  // keeps turnCount + 1 from overflowing.
  while (static_cast<int64_t>(plays.size()) < static_cast<int64_t>(input.turnCount) + 1) {
    state = Turn(state);
    plays.push_back(state);
  }
  // Must be read before recycling, which resets random.
  uint32_t seed = random != nullptr ? random->GetSeed() : input.matchSeed;
  auto output = std::make_shared<MatchTimeOutput>(input.matchId, seed, input.playerLineUp,
                                                  input.opponentLineUp, std::move(plays));
  // Last step on this object: the output is complete by now, and no member may be used after the
  // runtime is handed back.
  if (RecycleMe) {
    RecycleMe();
  } else {
    OnRecycled();  // not taken from the pool
  }
  return output;
}

float UC_MatchRuntime::AreaValue(EPlayerType side, EFieldAreas area, EStatType stat) const {
  auto it = lineUps.find(side);
  if (it == lineUps.end() || it->second == nullptr) return 1.0f;  // the area minimum
  return it->second->GetFieldAreaValue(area, stat);
}

UC_MatchRuntime::PlayData UC_MatchRuntime::Turn(const PlayData& play) {
  EPlayerType attacker = play.ballControl;
  EPlayerType defender = OtherSide(attacker);
  // A goal play is followed by a restart for the side that conceded, without a roll, so it still
  // takes up one turn of the half.
  if (play.goalScored != EGoalScored::NO) {
    return {EFieldAreas::MIDFIELD, defender, EGoalScored::NO};
  }
  switch (play.fieldArea) {
    case EFieldAreas::DEFENSE: {
      bool ok = RollFor(AreaValue(attacker, EFieldAreas::DEFENSE, EStatType::PASS),
                        AreaValue(defender, EFieldAreas::ATTACK, EStatType::DEFENSE));
      if (ok) return {EFieldAreas::MIDFIELD, attacker, EGoalScored::NO};
      // A lost ball is seen from the new side, so the attacker's DEFENSE becomes the defender's
      // ATTACK. MIDFIELD stays as it is and ATTACK turns into DEFENSE below.
      return {EFieldAreas::ATTACK, defender, EGoalScored::NO};
    }
    case EFieldAreas::MIDFIELD: {
      bool ok = RollFor(AreaValue(attacker, EFieldAreas::MIDFIELD, EStatType::PASS),
                        AreaValue(defender, EFieldAreas::MIDFIELD, EStatType::DEFENSE));
      if (ok) return {EFieldAreas::ATTACK, attacker, EGoalScored::NO};
      return {EFieldAreas::MIDFIELD, defender, EGoalScored::NO};
    }
    case EFieldAreas::ATTACK: {
      bool ok = RollFor(AreaValue(attacker, EFieldAreas::ATTACK, EStatType::ATTACK),
                        AreaValue(defender, EFieldAreas::DEFENSE, EStatType::DEFENSE));
      if (ok) {
        EGoalScored goal =
            attacker == EPlayerType::PLAYER ? EGoalScored::PLAYER : EGoalScored::OPPONENT;
        return {EFieldAreas::ATTACK, attacker, goal};
      }
      return {EFieldAreas::DEFENSE, defender, EGoalScored::NO};
    }
  }
  return {play.fieldArea, attacker, EGoalScored::NO};
}

bool UC_MatchRuntime::RollFor(float p1, float p2) {
  int32_t a = RollValue(p1);
  int32_t b = RollValue(p2);
  // Without a generator only the certain case succeeds.
  if (random == nullptr) return b == 0;
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum <= INT32_MAX) {
    // Drawn before the zero test so that the roll uses up one number either way and later rolls
    // keep their place in the sequence. With a = 3000 and b = 1000, r runs from 0 to 3999 and 3001
    // of the 4000 values succeed; with a = 0 one value still does.
    int32_t r = random->NextInt(0, static_cast<int32_t>(sum));
    if (sum == 0) return true;  // both 0: the draw is taken, the roll is certain
    return r <= a;
  }
  // a + b does not fit 32 bits: the same single draw, reduced modulo the 64-bit sum, keeps the
  // chance at (a + 1) / (a + b) instead of the wrapped, negative range.
  int64_t r = static_cast<int64_t>(random->NextUInt() % static_cast<uint64_t>(sum));
  return r <= a;
}

void UC_MatchRuntime::OnRecycled() {
  lineUps.clear();
  random.reset();
}

}  // namespace zq
