// Redeem-code promotion records: the promotions of the initial data and the redeem call.
//
// The server also sends each promotion's database connection (`DbConnection`, with an endpoint
// and an access key). The client has no use for it, so it is not declared: it is never read,
// kept, written back or logged.
//
// CodeRegex and TermsAndConditionsUrl are server text; whoever compiles or opens them treats
// them as untrusted input.
#pragma once

#include <cstdint>
#include <string>

#include "records/gacha_records.h"
#include "records/record.h"
#include "records/server_base.h"

namespace zq::Server {

enum class PromotionTypes : int32_t { BasePromotion = 0 };

struct InternalRedeemCooldown {
  int32_t MaxRedeemsPerPeriod = 0;
  int32_t PeriodBetweenRedeems = 0;
  ZQ_RECORD(InternalRedeemCooldown, ZQ_FIELD(MaxRedeemsPerPeriod), ZQ_FIELD(PeriodBetweenRedeems))
};

// Times in ms.
struct Promotion {
  std::string Id;
  int64_t NextAvailable = 0;  // when the next code may be redeemed
  PromotionTypes Type{};
  ::zq::Server::InternalRedeemCooldown InternalRedeemCooldown;
  std::string CodeRegex;  // the pattern a code must match
  bool IsPromoAvailable = false;
  bool IsRedeemAvailable = false;
  bool IsDebug = false;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  std::string TermsAndConditionsUrl;
  int32_t TimeBetweenRedeems = 0;

  ZQ_RECORD(Promotion, ZQ_FIELD(Id), ZQ_FIELD(NextAvailable), ZQ_FIELD(Type),
            ZQ_FIELD(InternalRedeemCooldown), ZQ_FIELD(CodeRegex), ZQ_FIELD(IsPromoAvailable),
            ZQ_FIELD(IsRedeemAvailable), ZQ_FIELD(IsDebug), ZQ_FIELD(StartTime), ZQ_FIELD(EndTime),
            ZQ_FIELD(TermsAndConditionsUrl), ZQ_FIELD(TimeBetweenRedeems))
};

struct RedeemInternalCooldownState {
  int32_t FirstRedeemOfPeriod = 0;
  int32_t NumberOfRedeemsOnThisPeriod = 0;
  ZQ_RECORD(RedeemInternalCooldownState, ZQ_FIELD(FirstRedeemOfPeriod),
            ZQ_FIELD(NumberOfRedeemsOnThisPeriod))
};

struct PromotionState {
  std::string Id;
  int64_t NextAvailable = 0;
  bool IsNextRedeemAvailable = false;
  RedeemInternalCooldownState InternalCooldown;
  ZQ_RECORD(PromotionState, ZQ_FIELD(Id), ZQ_FIELD(NextAvailable), ZQ_FIELD(IsNextRedeemAvailable),
            ZQ_FIELD(InternalCooldown))
};

struct PromotionRedeemCodeRequest : ServerRequest {
  std::string PromotionId;
  std::string Code;
  ZQ_RECORD_DERIVED(PromotionRedeemCodeRequest, ServerRequest, ZQ_FIELD(PromotionId),
                    ZQ_FIELD(Code))
};

// The wheel won, or the localization key of the refusal, and the promotion's new state.
struct PromotionRedeemCodeResponse : ServerResponse {
  RouletteGachaInfo Roulette;
  std::string ErrorKey;
  ::zq::Server::PromotionState PromotionState;
  ZQ_RECORD_DERIVED(PromotionRedeemCodeResponse, ServerResponse, ZQ_FIELD(Roulette),
                    ZQ_FIELD(ErrorKey), ZQ_FIELD(PromotionState))
};

}  // namespace zq::Server
