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
//
// The display half hands one reward to a callback as a card's data, before it returns:
//
//   RewardInfoParser parser;
//   parser.ParseRewardCurrency(reward, [](const Server::Currency& c) { card->SetCurrency(c); });
//   parser.ParseRewardUnit(reward, [](std::shared_ptr<Unit> unit) { ... });
//
// A body that does not read calls nothing and answers the error (logged once, Items tag); a unit
// the catalog does not hold goes to the fatal error handler, as the squad could not be shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "frame/errors/zq_error.h"
#include "match/engine/units/unit.h"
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

  using OnCurrencyParsed = std::function<void(const Server::Currency&)>;
  using OnUnitParsed = std::function<void(const std::shared_ptr<Unit>&)>;
  // The currency's code must be one of the game's currencies.
  ZqError ParseRewardCurrency(const Server::RewardInfo& rewardInfo,
                              const OnCurrencyParsed& onCurrencyParsed) const;
  ZqError ParseRewardUnit(const Server::RewardInfo& rewardInfo, OnUnitParsed onUnitParsed);

 private:
  // The unit parse under way (one at a time per parser).
  OnUnitParsed onUnitParsed_;
};

// IRewardInfoParserCommand: one reward to its callback by type, a new parser per call. A type
// that is neither CURRENCY nor UNIT calls neither and logs it: a reward list may hold any kind.
class IRewardInfoParserCommand {
 public:
  virtual ~IRewardInfoParserCommand() = default;
  virtual void Execute(const Server::RewardInfo& reward, RewardInfoParser::OnUnitParsed onUnit,
                       RewardInfoParser::OnCurrencyParsed onCurrency) = 0;
};

class RewardInfoParserCommand final : public IRewardInfoParserCommand {
 public:
  void Execute(const Server::RewardInfo& reward, RewardInfoParser::OnUnitParsed onUnit,
               RewardInfoParser::OnCurrencyParsed onCurrency) override;
};

}  // namespace zq
