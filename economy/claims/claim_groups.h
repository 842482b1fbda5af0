// ClaimGroups: the six claim groups of the game, made once. A claim's id means, by group: a
// gacha id (Gacha), a tour or tour-encounter id (Tour), a line-up index in decimal
// (AvailableSlot), a unit instance id (Unit), a game speed number (GameplaySpeed) or a formation
// instance id (Formation).
#pragma once

#include "records/shared_values.h"

namespace zq {

class ClaimGroups {
 public:
  using GroupName = Server::ClaimGroups::GroupName;

  static inline const GroupName Gacha{"Gacha"};
  static inline const GroupName Tour{"Tour"};
  static inline const GroupName AvailableSlot{"AvailableSlot"};
  static inline const GroupName Unit{"Unit"};
  static inline const GroupName GameplaySpeed{"GameplaySpeed"};
  static inline const GroupName Formation{"Formation"};
};

}  // namespace zq
