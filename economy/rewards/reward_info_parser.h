// RewardInfoParser: reads the bodies of a server reward list by their types, before anything is
// applied, so that a list holding one bad entry changes nothing:
//
//   ParsedRewards parsed;
//   if (ZqError bad = RewardInfoParser::Parse(reply.rewards, parsed); !bad.IsSuccess()) ...
//
// CURRENCY, UNIT, USER_XP and FANS are read into their records (the last XP and fans reward
// win); BOXED_GACHA rewards are kept as they are for the gacha flow; the other kinds the game
// knows are kept unread in `others`. A type the game does not know, a body that does not read,
// a currency without code or with a negative amount, and negative XP or fans are an
// InvalidItemType error naming the entry.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/errors/zq_error.h"
#include "records/shared_values.h"

namespace zq {

struct ParsedRewards {
  std::vector<Server::Currency> currencies;
  std::vector<Server::Unit> units;
  std::optional<Server::UserXpRewardnfo> xp;
  std::optional<Server::FansRewardInfo> fans;
  std::vector<Server::RewardInfo> boxedGachas;
  std::vector<Server::RewardInfo> others;
};

class RewardInfoParser {
 public:
  static ZqError Parse(const std::vector<Server::RewardInfo>& rewards, ParsedRewards& out);
  // Whether the game knows the type.
  static bool IsKnownType(Server::ERewardType type);
  static ZqError ReadCurrency(const Server::RewardInfo& reward, Server::Currency& currency);
  static ZqError ReadUnit(const Server::RewardInfo& reward, Server::Unit& unit);
};

}  // namespace zq
