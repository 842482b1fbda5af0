/*
 * Takes a free gacha's card round a cycle: ask for the timer, count down, raise the claim, open,
 * pay, ask for the timer again. Each step is started by the callback of the one before, and
 * SetInfo starts the first. Cards are pooled, so requests note the PoolGeneration they were made
 * under, and a reply is ignored once the card no longer serves it. The button has two separate
 * switches: SetEnabled follows the countdown, SetIsInteractable follows an opening in progress.
 */
#include "screens/gacha/gacha_card_timed.h"

#include <cmath>

#include "backend/assets/uc_load_asset.h"
#include "economy/claims/claim_groups.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/common/i_add_claim_manager.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_timed_gacha_collect_gacha_extra_info.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/sprite_asset.h"
#include "screens/gacha/market_ui.h"

namespace zq {

const char* P_TimedGachaItem::DescriptionKey(Server::ETimedGachaTypes type) {
  // Here and in the two functions below, every type other than Daily is treated as timed.
  return type == Server::ETimedGachaTypes::Daily ? "gacha_description_dailyGacha"
                                                 : "gacha_description_timedGacha";
}

const char* P_TimedGachaItem::Configuration(Server::ETimedGachaTypes type) {
  return type == Server::ETimedGachaTypes::Daily ? "Daily" : "Timed";
}

const char* P_TimedGachaItem::InteractionAction(Server::ETimedGachaTypes type) {
  return type == Server::ETimedGachaTypes::Daily ? "AbrirGacha_Diario" : "AbrirGacha_Temporal";
}

int32_t P_TimedGachaItem::Hours(int32_t secondsToWait) {
  // Used for the description only: 86400 s reads as 24 hours and 5400 s as 1. The countdown works
  // from the seconds themselves.
  return secondsToWait > 0 ? secondsToWait / 3600 : 0;
}

void P_TimedGachaItem::Awake() {
  // The flag keeps the click to one listener however often Awake runs. OnRecycled removes neither,
  // so a reused card still answers its button.
  if (buyButton && !listening_) {
    buyButton->AddListener(base::Callback<void()>::Bind(this, &P_TimedGachaItem::CompleteClaim));
    listening_ = true;
  }
}

void P_TimedGachaItem::SetInfo(const Server::TimedGachaInfo& pTimedInfo) {
  _timedGacha = pTimedInfo;
  _gachaId = pTimedInfo.gachaId;
  _iconId = pTimedInfo.imageId;
  // Zero makes the first update with time left draw, even if the card's previous gacha stopped on
  // the same second.
  _lastFrameSeconds = 0;
  if (pTimedInfo.secondsToWait < 0) {
    LoggerUtil::LogWarning(LoggerTags::Gacha, "Gacha '" + _gachaId + "' waits " +
                                                  std::to_string(pTimedInfo.secondsToWait) +
                                                  " s: shown as ready once its timer ends");
  }
  market::SetText(descriptionText,
                  market::Text(DescriptionKey(pTimedInfo.gachaType),
                               {{"hours", std::to_string(Hours(pTimedInfo.secondsToWait))}}));
  LoadPicture();
  RequestTimer();
}

void P_TimedGachaItem::LoadPicture() {
  if (!iconImage) return;
  // The handler keeps the image and not the card, and serves both loads below. The fallback
  // picture is asked for only when the first load fails; a null sprite is just logged and changes
  // nothing.
  engine::Ref<engine::Image> image = iconImage;
  auto set = [image](const std::shared_ptr<engine::SpriteAsset>& sprite) {
    if (!sprite) LoggerUtil::LogError(LoggerTags::Default, "Loaded sprite is null!");
    if (image && sprite) image->SetSprite(sprite->SpriteIn(kImagesBundle));
  };
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::SpriteAsset>(kImagesBundle, _iconId, LoadingAssetType::Synchronous)
      .OnSuccess(set)
      .OnFail([set](const ZqError&) {
        ObjectPool::Get<UC_LoadAsset>()
            ->LoadAsset<engine::SpriteAsset>(kImagesBundle, kFallbackImage,
                                             LoadingAssetType::Synchronous)
            .OnSuccess(set);
      });
}

void P_TimedGachaItem::RequestTimer() {
  // Noted now and compared when the reply comes: by then the card may have been recycled and given
  // to another gacha, whose countdown this timer must not start.
  const uint64_t generation = PoolGeneration();
  engine::Ref<P_TimedGachaItem> self(this);
  ObjectPool::Get<UC_GetTimedGachas>()
      ->GetTimedGacha(_gachaId)
      .OnSuccess([self, generation](const GachaTimerInfo& timer) {
        if (!self || !self->IsServing(generation)) return;
        self->_userTimerInfo = timer;
        self->StartCountdown();
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogWarning(LoggerTags::Gacha, error.ToString());
      });
}

void P_TimedGachaItem::StartCountdown() {
  if (!_userTimerInfo) return;
  if (buyButton) buyButton->SetEnabled(false);
  // The listeners capture a bare this, so the old timer is cleared before it is replaced and
  // cannot report alongside the new one.
  if (_cooldownTimer) _cooldownTimer->Clear();
  // A fresh timer each time: the end of the previous one dropped its listeners.
  _cooldownTimer = std::make_unique<Timer>();
  _cooldownTimer->OnUpdated.Add([this](std::chrono::milliseconds left) { OnTimeLeft(left); });
  _cooldownTimer->OnEnded.Add([this] { OnCountdownEnded(); });
  // Started only after both listeners are added, so no report of this countdown can be missed.
  _cooldownTimer->Init(_userTimerInfo->startTime, _userTimerInfo->secondsToWait);
}

void P_TimedGachaItem::OnTimeLeft(std::chrono::milliseconds left) {
  const int64_t ms = std::max<int64_t>(0, left.count());
  // Rounds up, so 1 ms and 1000 ms both give 1, 1001 ms gives 2, and 0 is reached only when no
  // time is left. The limit is applied before the cast to keep a very long wait within int32_t.
  const auto s = static_cast<int32_t>(std::min<int64_t>((ms + 999) / 1000, INT32_MAX));
  if (s == _lastFrameSeconds) return;
  _lastFrameSeconds = s;
  // Reverses what OnCountdownEnded did for the previous round. Interaction and raycasts are
  // switched off along with the alpha, so the hidden button is not left to take clicks.
  if (buttonCanvasGroup) {
    buttonCanvasGroup->SetAlpha(0.f);
    buttonCanvasGroup->SetInteractable(false);
    buttonCanvasGroup->SetBlocksRaycasts(false);
  }
  if (timerCanvasGroup) timerCanvasGroup->SetAlpha(1.f);
  market::SetText(timerText, market::TimeText(std::chrono::milliseconds(ms)));
}

void P_TimedGachaItem::OnCountdownEnded() {
  if (buyButton) buyButton->SetEnabled(true);
  if (_cachedClaims.empty())
    _cachedClaims.push_back(Server::Claim{_gachaId, ClaimGroups::Gacha, {}});
  if (auto claims = Containers::TryResolve<IAddClaimManager>()) claims->AddClaims(_cachedClaims);
  market::SetGroup(buttonCanvasGroup, true);
  if (timerCanvasGroup) timerCanvasGroup->SetAlpha(0.f);
  market::SetText(buyButtonText, market::Text(kReadyKey));
}

void P_TimedGachaItem::CompleteClaim() {
  market::Play(Sound::FreeRouletteButton);
  market::ShowWaiting();
  // Blocks a second tap while the claim and payment run. It is lifted when the wheel closes, when
  // the wheel cannot be shown, or when there is no collect to pay with.
  if (buyButton) buyButton->SetIsInteractable(false);
  const uint64_t generation = PoolGeneration();
  engine::Ref<P_TimedGachaItem> self(this);
  // Runs once the claim is reported, or at once if no claim service is registered. A card recycled
  // in between does not pay.
  auto pay = [self, generation] {
    if (self && self->IsServing(generation)) self->Pay();
  };
  market::SendInteraction(InteractionAction(_timedGacha.gachaType));
  if (auto claims = Containers::TryResolve<IUC_ClaimCompleted>()) {
    claims->ClaimCompleted(Server::Claim{_gachaId, ClaimGroups::Gacha, {}}, pay);
  } else {
    pay();
  }
}

void P_TimedGachaItem::Pay() {
  auto collect = Containers::TryResolve<IUC_CollectGacha>();
  if (!collect) {
    LoggerUtil::LogError(LoggerTags::Gacha, "No gacha collect to open '" + _gachaId + "'");
    // Undoes the waiting screen and the blocked button that CompleteClaim left, so the player can
    // try again.
    market::HideWaiting();
    if (buyButton) buyButton->SetIsInteractable(true);
    return;
  }
  Server::GachaRequest request;
  request.gachaId = _gachaId;
  request.gachaConfiguration = Configuration(_timedGacha.gachaType);
  const uint64_t generation = PoolGeneration();
  engine::Ref<P_TimedGachaItem> self(this);
  collect->Pay(
      request,
      [self, generation](const Server::RouletteGachaInfo& info) {
        if (self) self->OnPaid(info, generation);
      },
      std::make_shared<UC_TimedGachaCollectGachaExtraInfo>());
}

void P_TimedGachaItem::OnPaid(const Server::RouletteGachaInfo& info, uint64_t generation) {
  if (!IsServing(generation)) return;
  LoggerUtil::Log(LoggerTags::Gacha, "Gacha '" + _gachaId + "' opened");
  auto params = std::make_shared<RouletteScreenParams>();
  params->Library = market::LoadDefaultRouletteLibrary();
  params->RouletteGachaInfo = info;
  engine::Ref<P_TimedGachaItem> self(this);
  // The wheel may close after the card has been recycled. The generation test keeps it from
  // unlocking the button for another gacha's opening.
  params->OnClose = [self, generation] {
    if (self && self->IsServing(generation) && self->buyButton) {
      self->buyButton->SetIsInteractable(true);
    }
  };
  if (!market::ShowRoulette(params)) {
    market::HideWaiting();
    if (buyButton) buyButton->SetIsInteractable(true);
  }
  // The next countdown runs from the timer the reply stored.
  RequestTimer();
}

void P_TimedGachaItem::OnRecycled() {
  // The timer's listeners point straight at this card, so it has to stop here or it would go on
  // changing a card that is back in the pool.
  if (_cooldownTimer) _cooldownTimer->Clear();
  _cooldownTimer.reset();
  _userTimerInfo.reset();
  _timedGacha = {};
  _gachaId.clear();
  _lastFrameSeconds = 0;
}

}  // namespace zq
