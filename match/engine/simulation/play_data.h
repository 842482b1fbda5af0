// PlayData: one play of a match half: where the ball is (seen from the side that has it), which
// side has it, and whether a goal falls in it.
#pragma once

#include <cstdint>
#include <string>

#include "frame/global/global_values.h"
#include "records/shared_values.h"

namespace zq {

// A side of a match; the same enumeration the server records carry.
using EPlayerType = Server::EPlayerType;
enum class EGoalScored : int32_t { NO = 0, PLAYER = 1, OPPONENT = 2 };

const char* ToString(EPlayerType side);
const char* ToString(EGoalScored goal);
inline EPlayerType OtherSide(EPlayerType side) {
  return side == EPlayerType::PLAYER ? EPlayerType::OPPONENT : EPlayerType::PLAYER;
}

struct PlayData {
  // DEFENSE is the side's own third, ATTACK the opponent's.
  EFieldAreas fieldArea = EFieldAreas::MIDFIELD;
  EPlayerType ballControl = EPlayerType::PLAYER;
  EGoalScored goalScored = EGoalScored::NO;

  bool operator==(const PlayData&) const = default;
  // "[PLAYER] MIDFIELD :: goalScored = NO".
  std::string ToString() const;
  // "makes a play in midfield".
  std::string ToMatchString() const;
};

}  // namespace zq
