/*
 * Copies name, nacionality, level and the three result counts field by field; fields not set here
 * keep their defaults.
 */
#include "match/engine/gameplay/match_gameplay_info.h"

namespace zq {

PlayerMatchStats ToPlayerMatchStats(const Server::PlayerStats& stats) {
  PlayerMatchStats out;
  out.smallProfile.name = stats.name;
  out.smallProfile.nacionality = stats.nacionality;
  out.smallProfile.level = stats.level;
  out.victories = stats.victories;
  out.draws = stats.draws;
  out.losses = stats.defeats;
  return out;
}

}  // namespace zq
