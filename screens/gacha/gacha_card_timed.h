// P_TimedGachaItem: the card of a free gacha on a server-kept cooldown (the daily and the timed
// gacha, templates "DailyGachaItem" and "TimedGachaItem" of bundle "ui"). While the cooldown
// runs the card shows its countdown, rewritten only when the whole seconds left change; at its
// end the open button shows and a "Gacha" claim is raised (the same claim record each time).
// Opening reports the claim, pays on the server ("Daily" or "Timed"), shows the prize wheel
// with the server's result and starts the next countdown from the timer the reply carried.
//
//   auto* card = dailyPool->GetNewInstance(container);
//   card->SetInfo(info);     // fills the card, asks for its timer, starts the countdown
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/gacha/uc_get_timed_gachas.h"
#include "frame/pool/poolable_component.h"
#include "frame/time/timer.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "records/gacha_records.h"
#include "records/shared_values.h"
#include "ui/buttons/common_button.h"

namespace zq {

class P_TimedGachaItem : public PoolableComponent {
 public:
  static constexpr const char* kImagesBundle = "gacha_images";
  static constexpr const char* kFallbackImage = "gacha_timed_img_00";
  static constexpr const char* kReadyKey = "gacha_timed_button_ready";

  static void DescribeFields(engine::FieldList<P_TimedGachaItem>& f) {
    f.Add("titleText", &P_TimedGachaItem::titleText)
        .Add("descriptionText", &P_TimedGachaItem::descriptionText)
        .Add("buyButtonText", &P_TimedGachaItem::buyButtonText)
        .Add("timerText", &P_TimedGachaItem::timerText)
        .Add("iconImage", &P_TimedGachaItem::iconImage)
        .Add("timerCanvasGroup", &P_TimedGachaItem::timerCanvasGroup)
        .Add("buttonCanvasGroup", &P_TimedGachaItem::buttonCanvasGroup)
        .Add("buyButton", &P_TimedGachaItem::buyButton);
  }

  // The description's key and the request's configuration by gacha type.
  static const char* DescriptionKey(Server::ETimedGachaTypes type);
  static const char* Configuration(Server::ETimedGachaTypes type);
  static const char* InteractionAction(Server::ETimedGachaTypes type);
  // Whole hours of a cooldown, rounded down (never below 0).
  static int32_t Hours(int32_t secondsToWait);

  void SetInfo(const Server::TimedGachaInfo& pTimedInfo);
  void OnRecycled() override;
  // The open button's click.
  void CompleteClaim();

  const std::optional<GachaTimerInfo>& UserTimerInfo() const { return _userTimerInfo; }
  int32_t LastFrameSeconds() const { return _lastFrameSeconds; }

  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::Label> buyButtonText;
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::CanvasGroup> timerCanvasGroup;
  engine::Ref<engine::CanvasGroup> buttonCanvasGroup;
  engine::Ref<CommonButton> buyButton;

 protected:
  void Awake() override;

 private:
  void LoadPicture();
  void RequestTimer();
  void StartCountdown();
  void OnTimeLeft(std::chrono::milliseconds left);
  void OnCountdownEnded();
  void Pay();
  void OnPaid(const Server::RouletteGachaInfo& info, uint64_t generation);

  std::string _gachaId;
  std::string _iconId;
  Server::TimedGachaInfo _timedGacha;
  std::optional<GachaTimerInfo> _userTimerInfo;
  int32_t _lastFrameSeconds = 0;
  std::vector<Server::Claim> _cachedClaims;
  std::unique_ptr<Timer> _cooldownTimer;
  bool listening_ = false;
};

}  // namespace zq
