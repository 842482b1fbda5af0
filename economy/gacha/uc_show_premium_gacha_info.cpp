/*
 * Lets a premium gacha through a time check and a duplicate check before it is announced. Init
 * asks IsRunning about the schedule, then offers a new view model to the shared model, and calls
 * the outputs last. The order matters: the model's refusal is what stops a second announcement of
 * the same id.
 */
#include "economy/gacha/uc_show_premium_gacha_info.h"

#include <cmath>

#include "frame/logging/logger_util.h"

namespace zq {

namespace {
// Whole seconds from `from` to `to` (milliseconds), rounded to the nearest (halves to even).
// Taken in double precision, so that no schedule a reply holds can overflow the difference.
double RoundedSeconds(int64_t from, int64_t to) {
  return std::nearbyint((static_cast<double>(to) - static_cast<double>(from)) / 1000.0);
}
}  // namespace

UcShowPremiumGachaInfo::UcShowPremiumGachaInfo(std::shared_ptr<PremiumGachasModel> model,
                                               OutputsSource outputs, ServerClock serverTime)
    : model_(std::move(model)), outputs_(std::move(outputs)), serverTime_(std::move(serverTime)) {}

bool UcShowPremiumGachaInfo::IsRunning(const Server::Schedule& schedule, base::TimePoint now) {
  const int64_t at = base::ToUnixMillis(now);
  // The rounding shifts both edges by half a second: 500 ms after the start gives 0.5, rounded to
  // 0, so not started, while 501 ms gives 1. With 500 ms left the gacha already counts as
  // finished.
  const bool started = RoundedSeconds(schedule.start, at) > 0;
  const bool finished = RoundedSeconds(at, schedule.end) <= 0;
  return started && !finished;
}

void UcShowPremiumGachaInfo::Init(const Server::PremiumGachaInfo& info,
                                  std::shared_ptr<PremiumGachaPoolHelper> premiumGachaPoolHelper,
                                  engine::GameObject* gachaItemsContainer) {
  // A gacha without a schedule skips the check; without an injected clock, base::UtcNow() gives
  // the time.
  if (info.hasSchedule && !IsRunning(info.schedule, serverTime_ ? serverTime_() : base::UtcNow())) {
    return;
  }
  if (!model_ || !model_->AddPremiumGacha(std::make_shared<PremiumGachaViewModel>(info.gachaId))) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Premium gacha {0} is already shown", info.gachaId);
    return;
  }
  if (!outputs_) return;
  for (const std::shared_ptr<IShowPremiumGachaOutput>& output : outputs_()) {
    if (output) output->InitPremiumGacha(info, premiumGachaPoolHelper, gachaItemsContainer);
  }
}

}  // namespace zq
