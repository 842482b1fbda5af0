// The server's error-code table: the number every cloud-script reply carries in its
// `errorCode` field. Values travel as plain integers, so a reply may hold a number that is not
// a member; `EErrorCodesName` prints such a number as itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq::Server {

enum class EErrorCodes : int32_t {
  SUCCESS = 0,
  INVALID_TITLE_DATA = 1,
  INVALID_PLAYER_INVENTORY = 2,
  INVALID_CATALOG = 3,
  INVALID_PLAYER_CURRENCIES = 4,
  INVALID_PLAYER_DATA = 5,
  UNIT_WITH_EMPTY_CUSTOM_DATA = 6,
  UNIT_NOT_FOUND_IN_PLAYER_INVENTORY = 7,
  UNIT_NOT_FOUND_IN_CATALOG = 8,
  PLAYER_INVENTORY_TOO_SMALL = 9,
  NOT_ENOUGH_UNITS = 10,
  INVALID_UNIT_TO_IMPROVE = 11,
  UNIT_TO_IMPROVE_IS_IN_SACRIFICE_LIST = 12,
  UNIT_IS_MAX_LEVEL = 13,
  UNIT_IS_NOT_MAX_LEVEL = 14,
  INVALID_UNIT_TO_RANKUP = 15,
  INVALID_UNIT_TO_PROMOTE = 16,
  UNIT_TO_PROMOTE_IS_IN_SACRIFICE_LIST = 17,
  NOT_ENOUGH_CURRENCY = 18,
  NO_MORE_UNITS_TO_AWARD = 19,
  INVALID_PLAYER_LINEUPS = 20,
  INVALID_INPUT = 21,
  INVALID_OPPONENT = 22,
  INVALID_OPPONENT_LINEUP = 23,
  INVALID_PLAYER_LINEUP = 24,
  CHEAT_ERROR = 25,
  TIMED_REWARD_NOT_FOUND = 26,
  TIMED_REWARD_NOT_UNLOCKED_YET = 27,
  INVALID_MATCH_TYPE = 28,
  INVALID_MATCH_ID = 29,
  INVALID_TOUR_DATA = 30,
  INVALID_TOUR_STAGE = 31,
  INVALID_TOUR_DIFFICULTY = 32,
  INVALID_TOUR_ID = 33,
  NOT_ENOUGH_ENERGY = 34,
  INVALID_GACHA_DATA = 35,
  INVALID_GACHA_ID = 36,
  INVALID_REWARD_DROP = 37,
  GACHA_REWARD_IS_EMPTY = 38,
  LEADERBOARD_SMALLER_THAN_REQUESTED = 39,
  UNIT_HAS_NO_5_STARS = 40,
  UNIT_XP_IS_NOT_AT_ITS_MAX = 41,
  INVALID_SHOP_PACKAGE = 42,
  INVALID_LEADERBOARD = 43,
  CHEAT_NOT_ENABLED = 44,
  UNITS_TO_SACRIFICE_IS_0 = 45,
  PLAYER_HAS_FULL_ENERGY = 46,
  LEAGUE_NOT_ACTIVE = 47,
  PUSH_NOT_VALID_TO_SEND = 48,
  UNKNOWN = 9999,
};

// The member's name, or an empty view when the number is not a member.
std::string_view EErrorCodesMemberName(EErrorCodes code);
// The member's name, or the number in decimal when it is not a member.
std::string EErrorCodesName(EErrorCodes code);

}  // namespace zq::Server
