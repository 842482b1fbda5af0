#include "economy/rewards/reward_info_parser.h"

#include <string>

namespace zq {

namespace {

ZqError Bad(const Server::RewardInfo& reward, const std::string& why) {
  return ZqError(
      ZqErrorCode::InvalidItemType,
      "Reward of type " + std::to_string(static_cast<int32_t>(reward.type)) + ": " + why);
}

template <class T>
ZqError Read(const Server::RewardInfo& reward, T& out) {
  Server::Result<T> read = reward.ReadDataAs<T>();
  if (!read) return Bad(reward, "its data does not read: " + read.Error().ToString());
  out = std::move(*read);
  return ZqError(ZqErrorCode::Success);
}

}  // namespace

bool RewardInfoParser::IsKnownType(Server::ERewardType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= static_cast<int32_t>(Server::ERewardType::NONE) &&
         value <= static_cast<int32_t>(Server::ERewardType::MULTIPLE_REWARDS);
}

ZqError RewardInfoParser::ReadCurrency(const Server::RewardInfo& reward,
                                       Server::Currency& currency) {
  if (ZqError error = Read(reward, currency); !error.IsSuccess()) return error;
  if (currency.Id.empty()) return Bad(reward, "a currency without code");
  if (currency.Amount < 0) {
    return Bad(reward,
               "a negative amount " + std::to_string(currency.Amount) + " of " + currency.Id);
  }
  return ZqError(ZqErrorCode::Success);
}

ZqError RewardInfoParser::ReadUnit(const Server::RewardInfo& reward, Server::Unit& unit) {
  if (ZqError error = Read(reward, unit); !error.IsSuccess()) return error;
  if (unit.unitId.empty() || unit.instanceId.empty()) {
    return Bad(reward, "a unit without catalog or instance id");
  }
  return ZqError(ZqErrorCode::Success);
}

ZqError RewardInfoParser::Parse(const std::vector<Server::RewardInfo>& rewards,
                                ParsedRewards& out) {
  ParsedRewards parsed;
  for (const Server::RewardInfo& reward : rewards) {
    switch (reward.type) {
      case Server::ERewardType::CURRENCY: {
        Server::Currency currency;
        if (ZqError e = ReadCurrency(reward, currency); !e.IsSuccess()) return e;
        parsed.currencies.push_back(std::move(currency));
        break;
      }
      case Server::ERewardType::UNIT: {
        Server::Unit unit;
        if (ZqError e = ReadUnit(reward, unit); !e.IsSuccess()) return e;
        parsed.units.push_back(std::move(unit));
        break;
      }
      case Server::ERewardType::USER_XP: {
        Server::UserXpRewardnfo xp;
        if (ZqError e = Read(reward, xp); !e.IsSuccess()) return e;
        if (xp.xp < 0) return Bad(reward, "negative experience " + std::to_string(xp.xp));
        parsed.xp = xp;
        break;
      }
      case Server::ERewardType::FANS: {
        Server::FansRewardInfo fans;
        if (ZqError e = Read(reward, fans); !e.IsSuccess()) return e;
        if (fans.fans < 0) return Bad(reward, "negative fans " + std::to_string(fans.fans));
        parsed.fans = fans;
        break;
      }
      case Server::ERewardType::BOXED_GACHA:
        parsed.boxedGachas.push_back(reward);
        break;
      default:
        if (!IsKnownType(reward.type))
          return Bad(reward, "a kind of reward the game does not know");
        parsed.others.push_back(reward);
        break;
    }
  }
  out = std::move(parsed);
  return ZqError(ZqErrorCode::Success);
}

}  // namespace zq
