/*
 * Turns a redeem code into a free spin of a promotion's prize wheel. A call first gathers the
 * title's promotion, wheel and code pattern, then the player's redeem record, and brings that
 * record up to the current time. The running dates, cooldown, code and earlier use are then tested
 * in that order, and the first test to fail decides the error key. A wrong code saves only its
 * count; a good one hands the updated record to the gacha functions, to be saved with the opened
 * wheel.
 */
#include "server/promotions/promotion_functions.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/code_pattern_matcher.h"
#include "server/common/server_function.h"
#include "server/gacha/gacha_functions.h"
#include "server/player/player_state.h"
#include "server/player/promotion_redeems.h"

namespace zq {

namespace {

using Server::EErrorCodes;
using RedeemReply = ServerReply<Server::PromotionRedeemCodeResponse>;

// The server's side of a promotion, from the title's "promotionWheels".
struct PromotionWheel {
  std::string gachaId;
  std::vector<std::string> codes;  // the codes the title issued; empty: none redeems
  ZQ_RECORD(PromotionWheel, ZQ_FIELD(gachaId), ZQ_FIELD(codes))
};

// Two kinds of failure share the empty result: `why` stays empty when no entry has the id, and is
// filled when the entry exists but does not parse. The caller tells them apart to blame either the
// request or the title data.
std::optional<Server::Promotion> FindPromotion(const sdk::backend::Json& title,
                                               const std::string& id, std::string& why) {
  // The promotions are part of the initial data every player starts from.
  const auto initial = title.find("initialData");
  if (initial == title.end() || !initial->is_object()) return std::nullopt;
  const auto list = initial->find("promotions");
  if (list == initial->end() || !list->is_array()) return std::nullopt;
  for (const auto& entry : *list) {
    if (!entry.is_object() || !entry.contains("Id") || entry.at("Id") != id) continue;
    Server::Promotion promotion;
    if (Server::ParseResult read = Server::FromJson(ServerFunction::ToRecordJson(entry), promotion);
        !read) {
      why = "Title data: promotion " + id + ": " + read.ToString();
      return std::nullopt;
    }
    return promotion;
  }
  return std::nullopt;
}

// Builds the reply's view of a record at one moment. A redeem time equal to now already counts as
// available, which agrees with the cooldown test in PromotionRedeemCode.
Server::PromotionState StateOf(const std::string& id, const PlayerRedeems& redeems,
                               int64_t nowMillis) {
  Server::PromotionState state;
  state.Id = id;
  state.NextAvailable = redeems.NextAvailable;
  state.IsNextRedeemAvailable = redeems.NextAvailable <= nowMillis;
  state.InternalCooldown = redeems.InternalCooldown;
  return state;
}

// This is a successful reply that carries an error key, unlike RedeemReply::Refuse, which fails
// the call with an error code.
Server::PromotionRedeemCodeResponse Refused(const char* errorKey, Server::PromotionState state) {
  Server::PromotionRedeemCodeResponse response;
  response.ErrorKey = errorKey;
  response.PromotionState = std::move(state);
  return response;
}

}  // namespace

void PromotionFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::PromotionRedeemCodeRequest, Server::PromotionRedeemCodeResponse>(
      backend, "PromotionRedeemCode", &PromotionFunctions::PromotionRedeemCode);
}

RedeemReply PromotionFunctions::PromotionRedeemCode(
    const sdk::backend::CloudScriptContext& call,
    const Server::PromotionRedeemCodeRequest& request) {
  const sdk::backend::Json& title = call.backend.Title();
  std::string why;
  std::optional<Server::Promotion> promotion = FindPromotion(title, request.PromotionId, why);
  if (!promotion) {
    if (!why.empty()) return RedeemReply::Refuse(EErrorCodes::INVALID_TITLE_DATA, why);
    return RedeemReply::Refuse(EErrorCodes::INVALID_INPUT,
                               "No promotion '" + request.PromotionId + "'");
  }
  PromotionWheel wheel;
  // The wheel and the pattern are checked before the dates and the code, so broken title data is
  // reported whatever the player typed. The contains test must come before at(), which throws on a
  // missing key.
  const auto wheels = title.find("promotionWheels");
  if (wheels == title.end() || !wheels->is_object() || !wheels->contains(promotion->Id) ||
      !Server::FromJson(ServerFunction::ToRecordJson(wheels->at(promotion->Id)), wheel) ||
      wheel.gachaId.empty()) {
    return RedeemReply::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                               "Title data: promotion " + promotion->Id + " has no prize wheel");
  }
  std::string patternError;
  std::optional<base::CodePatternMatcher> matcher =
      base::CodePatternMatcher::Compile(promotion->CodeRegex, &patternError);
  if (!matcher) {
    return RedeemReply::Refuse(
        EErrorCodes::INVALID_TITLE_DATA,
        "Title data: promotion " + promotion->Id + " code pattern: " + patternError);
  }

  nlohmann::json section;
  if (PlayerState::Outcome read = PlayerState::LoadServerSection(
          call.backend, call.playFabId, PromotionRedeems::kSection, section);
      !read.Ok()) {
    return RedeemReply::Refuse(read.code, read.reason);
  }
  // The section holds one entry per promotion id. Starting from an object keeps the indexed writes
  // below valid, and writing back the whole section preserves the player's entries for other
  // promotions.
  if (!section.is_object()) section = nlohmann::json::object();
  PlayerRedeems redeems;
  if (section.contains(promotion->Id) && !Server::FromJson(section.at(promotion->Id), redeems)) {
    return RedeemReply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                               "Player state: the redeems of " + promotion->Id);
  }
  // The title's own next redeem time is the earliest for every player.
  redeems.NextAvailable = std::max(redeems.NextAvailable, promotion->NextAvailable);
  const int64_t now = call.nowMillis;
  // The period of the redeem limit, in seconds as the cooldown state keeps it.
  const int64_t nowSeconds = now / 1000;
  const int64_t period = promotion->InternalRedeemCooldown.PeriodBetweenRedeems;
  // The sum is made in 64 bits so that it cannot overflow. With a period of 3600 that began at
  // second 1000, second 4599 still belongs to it and second 4600 starts a new one. A period of
  // zero or less starts afresh on each call, so the count is back at 0 and the limit is not
  // reached.
  if (period <= 0 || nowSeconds >= int64_t{redeems.InternalCooldown.FirstRedeemOfPeriod} + period) {
    redeems.InternalCooldown.FirstRedeemOfPeriod = static_cast<int32_t>(nowSeconds);
    redeems.InternalCooldown.NumberOfRedeemsOnThisPeriod = 0;
  }
  // Taken after the period is brought up to date and before anything is counted. The refusals that
  // return it save nothing, and the next call works out the same period change again.
  const Server::PromotionState current = StateOf(promotion->Id, redeems, now);

  // The start is inclusive and the end exclusive; an EndTime of zero or less means the promotion
  // has no end.
  if (!promotion->IsPromoAvailable || now < promotion->StartTime ||
      (promotion->EndTime > 0 && now >= promotion->EndTime)) {
    return Refused(kErrorNotRunning, current);
  }
  const int32_t maxRedeems = promotion->InternalRedeemCooldown.MaxRedeemsPerPeriod;
  // This stands before the code test, so a code sent during a pause is neither checked nor counted
  // as a wrong try. A maximum of zero or less sets no limit.
  if (now < redeems.NextAvailable ||
      (maxRedeems > 0 && redeems.InternalCooldown.NumberOfRedeemsOnThisPeriod >= maxRedeems)) {
    return Refused(kErrorCooldown, current);
  }
  const std::string& code = request.Code;
  // The length test comes first, so the matcher is not run on an overlong code. Matching the
  // pattern is not enough: the code must also be in the issued list, character for character.
  if (code.empty() || code.size() > base::CodePatternMatcher::kMaxCodeLength ||
      !matcher->Matches(code) ||
      std::find(wheel.codes.begin(), wheel.codes.end(), code) == wheel.codes.end()) {
    // A wrong code counts; the last one allowed in a row pauses the player's redeems.
    if (++redeems.failedTries >= kMaxFailedTries) {
      // Tries one to four only raise the count. The fifth sets it back to 0 and moves the next
      // redeem 900,000 ms ahead, so after the pause the player has five tries again.
      redeems.failedTries = 0;
      redeems.NextAvailable = std::max(redeems.NextAvailable, now + kFailurePauseMillis);
    }
    section[promotion->Id] = Server::ToJson(redeems);
    // The game state is loaded only because Save needs it; the new count travels in the section.
    Server::GetInitialDataResponse state;
    if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
        !loaded.Ok()) {
      return RedeemReply::Refuse(loaded.code, loaded.reason);
    }
    if (PlayerState::Outcome saved =
            PlayerState::Save(call.backend, call.playFabId, state,
                              nlohmann::json{{PromotionRedeems::kSection, section}});
        !saved.Ok()) {
      return RedeemReply::Refuse(saved.code, saved.reason);
    }
    // The state is built anew here because `current` predates the pause that a fifth wrong code
    // may just have set.
    return Refused(kErrorInvalidCode, StateOf(promotion->Id, redeems, now));
  }
  // A code that was good once is not a wrong try: nothing is saved, and the count of failed tries
  // stays as it was.
  if (std::find(redeems.redeemedCodes.begin(), redeems.redeemedCodes.end(), code) !=
      redeems.redeemedCodes.end()) {
    return Refused(kErrorAlreadyUsed, current);
  }

  redeems.redeemedCodes.push_back(code);
  redeems.failedTries = 0;
  // The widening to 64 bits comes before the multiplication: 30 days is 2,592,000 seconds, and its
  // 2,592,000,000 ms would not fit 32 bits. A negative interval counts as zero.
  redeems.NextAvailable = now + int64_t{std::max(promotion->TimeBetweenRedeems, 0)} * 1000;
  ++redeems.InternalCooldown.NumberOfRedeemsOnThisPeriod;
  section[promotion->Id] = Server::ToJson(redeems);
  const Server::PromotionState after = StateOf(promotion->Id, redeems, now);
  Server::PromotionRedeemCodeResponse response;
  // The record is not saved separately here but passed along with the wheel. If opening fails, the
  // call is refused and these local changes are dropped.
  if (PlayerState::Outcome opened = GachaFunctions::OpenPrizeWheel(
          call, wheel.gachaId, nlohmann::json{{PromotionRedeems::kSection, section}},
          response.Roulette);
      !opened.Ok()) {
    return RedeemReply::Refuse(opened.code, opened.reason);
  }
  response.PromotionState = after;
  return response;
}

}  // namespace zq
