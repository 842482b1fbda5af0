/*
 * Reads server reward bodies into typed records. Parse handles a whole list through the shared
 * Read, ReadCurrency and ReadUnit helpers, while the two display methods handle one reward and
 * pass the result to a callback. A unit takes a further step through the catalog, which turns the
 * server record into a Unit; its callback waits in onUnitParsed_ until the catalog's promise
 * settles. RewardInfoParserCommand picks the display method by reward type.
 */
#include "economy/rewards/reward_info_parser.h"

#include <string>
#include <vector>

#include "backend/catalog/r_catalog.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/currency_type.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

namespace {

ZqError Bad(const Server::RewardInfo& reward, const std::string& why) {
  return ZqError(
      ZqErrorCode::InvalidItemType,
      "Reward of type " + std::to_string(static_cast<int32_t>(reward.type)) + ": " + why);
}

// Writes out only when the whole body reads; on an error it keeps what it held.
template <class T>
ZqError Read(const Server::RewardInfo& reward, T& out) {
  Server::Result<T> read = reward.ReadDataAs<T>();
  if (!read) return Bad(reward, "its data does not read: " + read.Error().ToString());
  out = std::move(*read);
  return ZqError(ZqErrorCode::Success);
}

}  // namespace

// Relies on the types being numbered without gaps from NONE to MULTIPLE_REWARDS. A type added
// after the last one counts as unknown until the upper bound is moved.
bool RewardInfoParser::IsKnownType(Server::ERewardType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= static_cast<int32_t>(Server::ERewardType::NONE) &&
         value <= static_cast<int32_t>(Server::ERewardType::MULTIPLE_REWARDS);
}

ZqError RewardInfoParser::ReadCurrency(const Server::RewardInfo& reward,
                                       Server::Currency& currency) {
  if (ZqError error = Read(reward, currency); !error.IsSuccess()) return error;
  // From here on currency already holds the body that was read, even if a check fails, so callers
  // use it only after success.
  if (currency.Id.empty()) return Bad(reward, "a currency without code");
  // An amount of 0 passes.
  if (currency.Amount < 0) {
    return Bad(reward,
               "a negative amount " + std::to_string(currency.Amount) + " of " + currency.Id);
  }
  return ZqError(ZqErrorCode::Success);
}

ZqError RewardInfoParser::ReadUnit(const Server::RewardInfo& reward, Server::Unit& unit) {
  if (ZqError error = Read(reward, unit); !error.IsSuccess()) return error;
  // Stricter than ParseRewardUnit, which accepts a unit that has no instance id yet.
  if (unit.unitId.empty() || unit.instanceId.empty()) {
    return Bad(reward, "a unit without catalog or instance id");
  }
  return ZqError(ZqErrorCode::Success);
}

ZqError RewardInfoParser::Parse(const std::vector<Server::RewardInfo>& rewards,
                                ParsedRewards& out) {
  // Results gather in this local. If the third of three entries is bad, the first two are dropped
  // with it and out keeps its earlier contents.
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
        // Assigned, not added: entries of 50 and then 30 experience leave 30.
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
        // NONE lies inside the known range, so it is kept in others and not refused.
        if (!IsKnownType(reward.type))
          return Bad(reward, "a kind of reward the game does not know");
        parsed.others.push_back(reward);
        break;
    }
  }
  // Replaces out as a whole; nothing from an earlier list is merged in.
  out = std::move(parsed);
  return ZqError(ZqErrorCode::Success);
}

namespace {

// Tries the code of each currency numbered from RM to ADS. The match is exact, letter case
// included, and a currency numbered outside that span is not found.
bool IsGameCurrency(const std::string& id) {
  for (int32_t n = static_cast<int32_t>(CurrencyType::RM);
       n <= static_cast<int32_t>(CurrencyType::ADS); ++n) {
    if (CurrencyCode(static_cast<CurrencyType>(n)) == id) return true;
  }
  return false;
}

}  // namespace

ZqError RewardInfoParser::ParseRewardCurrency(const Server::RewardInfo& rewardInfo,
                                              const OnCurrencyParsed& onCurrencyParsed) const {
  Server::Currency currency;
  ZqError error = ReadCurrency(rewardInfo, currency);
  // Parse does not make this check, so a currency it accepted can still be refused for display.
  if (error.IsSuccess() && !IsGameCurrency(currency.Id)) {
    error = Bad(rewardInfo, "an unknown currency code " + currency.Id);
  }
  if (!error.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Items, "The reward is not shown: {0}", error.ToString());
    return error;
  }
  // With an empty callback the reward is only checked.
  if (onCurrencyParsed) onCurrencyParsed(currency);
  return error;
}

ZqError RewardInfoParser::ParseRewardUnit(const Server::RewardInfo& rewardInfo,
                                          OnUnitParsed onUnitParsed) {
  Server::Unit record;
  // A prize not yet granted (a wheel's slot) has no instance id yet: the card needs only the
  // catalog's.
  ZqError error = Read(rewardInfo, record);
  if (error.IsSuccess() && record.unitId.empty())
    error = Bad(rewardInfo, "a unit without catalog id");
  if (!error.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Items, "The reward is not shown: {0}", error.ToString());
    return error;
  }
  // Stored before the request, because a catalog that answers at once runs the success handler
  // while it is being attached below, and that handler takes the callback from here.
  onUnitParsed_ = std::move(onUnitParsed);
  const std::vector<Server::Unit> records{record};
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(records)
      .OnSuccess([this](const std::vector<std::shared_ptr<Unit>>& units) {
        // Moved out and cleared before it is called, so a callback that starts another parse on
        // this parser does not have its new callback wiped.
        OnUnitParsed callback = std::move(onUnitParsed_);
        onUnitParsed_ = nullptr;
        // One record was asked for, so only the first unit matters; an empty list and a null unit
        // are treated alike.
        if (units.empty() || !units.front()) {
          EconomyFatalError::Report(
              ZqError(ZqErrorCode::InvalidItemType, "A rewarded unit the catalog does not hold"));
          return;
        }
        if (callback) callback(units.front());
      })
      .OnFail([this](const ZqError& error) {
        onUnitParsed_ = nullptr;
        EconomyFatalError::Report(error);
      });
  // Success means that the body was read and the catalog was asked. A catalog failure goes to
  // EconomyFatalError and does not show in this result.
  return ZqError(ZqErrorCode::Success);
}

void RewardInfoParserCommand::Execute(const Server::RewardInfo& reward,
                                      RewardInfoParser::OnUnitParsed onUnit,
                                      RewardInfoParser::OnCurrencyParsed onCurrency) {
  RewardInfoParser parser;
  switch (reward.type) {
    case Server::ERewardType::CURRENCY:
      // The returned error can be dropped, since the parse method has logged it.
      parser.ParseRewardCurrency(reward, onCurrency);
      return;
    case Server::ERewardType::UNIT:
      // The catalog answers from its cache, so the parser is done before it goes.
      parser.ParseRewardUnit(reward, std::move(onUnit));
      return;
    default:
      LoggerUtil::LogWarning(LoggerTags::Items, "A reward of type {0} has no card; skipped",
                             static_cast<int32_t>(reward.type));
  }
}

}  // namespace zq
