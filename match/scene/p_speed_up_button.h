// P_SpeedUpButton: the match screen's game-speed button. A tap cycles through the speeds the
// player has unlocked (NORMAL -> DOUBLE -> QUAD -> NORMAL), completes that speed's claim badge
// (group GameplaySpeed, id "1" to "3") and then raises OnSpeedChange. The arrows show the speed:
// n of them, centred in the button. The button is interactable only when more than NORMAL is
// unlocked; a stored speed above the unlocked one is lowered to it (OnSpeedChange raised once).
#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "frame/errors/zq_error.h"
#include "frame/storage/e_game_speed.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "ui/buttons/common_button.h"

namespace zq {

class P_SpeedUpButton : public engine::Component {
 public:
  // Answers the fastest unlocked speed, or fails.
  using UnlockedSpeedQuery = std::function<void(std::function<void(EGameSpeed)> onSuccess,
                                                std::function<void(const ZqError&)> onFail)>;

  static void DescribeFields(engine::FieldList<P_SpeedUpButton>& f) {
    f.Add("button", &P_SpeedUpButton::button)
        .Add("ffImages", &P_SpeedUpButton::ffImages)
        .Add("spacing", &P_SpeedUpButton::spacing);
  }
  // The query every button uses; by default the player's unlocks (UC_GetUnlockedGameSpeed).
  static void SetUnlockedSpeedQuery(UnlockedSpeedQuery query);

  void Setup(EGameSpeed initialGameSpeed);
  void SetInteractable(bool interactable);
  bool CanBeInteractable() const { return fastestUnlockedSpeed > EGameSpeed::NORMAL; }
  void OnButtonClicked();

  base::Event<void(EGameSpeed)> OnSpeedChange;
  EGameSpeed currentGameSpeed = EGameSpeed::PAUSED;
  EGameSpeed fastestUnlockedSpeed = EGameSpeed::PAUSED;
  engine::Ref<CommonButton> button;
  std::vector<engine::Ref<engine::Image>> ffImages;
  float spacing = 2;
  float ffImageWidth = 0;
  float containerWidth = 0;
  EGameSpeed initialGameSpeed = EGameSpeed::PAUSED;

 private:
  void Awake() override;
  void OnGetGameSpeedSuccess(EGameSpeed speed);
  void OnGetGameSpeedFailed(const ZqError& error);
  void DoSetup();
  void UpdateFFImages();
  void CompleteClaim();

  bool listening_ = false;
};

}  // namespace zq
