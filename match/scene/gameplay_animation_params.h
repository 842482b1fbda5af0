// GameplayAnimationParams: the timing of every match view (tokens, ball, camera, introduction,
// HUD) and of the match clock, with the game's defaults. Shipped as "GameplayAnimationParams" in
// bundle "gameplay" (a JSON object of the fields below; eases by name, "InOutQuad"); a key that
// is absent keeps its default.
//
//   auto params = GameplayAnimationParams::FromJson(text, &error);
//   float seconds = params->unitPositionDuration / speedScale;
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/ease.h"

namespace zq {

struct GameplayAnimationParams {
  using Ease = tween::Ease;

  // Match seconds per real second at speed scale 1.
  float baseGameSpeed = 30;
  float introCameraDelay = 1;
  float introCameraDuration = 3;
  Ease introCameraEase = Ease::Linear;
  float introNameDelay = 0.2f;
  float introNameDuration = 0.6f;
  Ease introNameEase = Ease::OutQuart;
  float introVSDelay = 0.8f;
  float introVsDuration = 0.4f;
  Ease introScaleVSEase = Ease::OutExpo;
  Ease introAlphaVSEase = Ease::Linear;
  float introOutroDelay = 0;
  float introOutroDuration = 0.8f;
  float introFinishDuration = 0.2f;
  Ease introFinishEase = Ease::InQuad;
  float teamIntroDelay = 2;
  float teamIntroDuration = 0.6f;
  float teamIntroDelayRange = 0.2f;
  Ease teamIntroEase = Ease::OutBack;
  float ballPositionDuration = 1;
  float ballScaleDuration = 1;
  float ballRotationDuration = 1;
  Ease ballRotationEase = Ease::InOutQuad;
  float endOfTimeDuration = 4;
  float endMatchTimeCameraDuration = 2;
  float endMatchTimeUnitPositionDuration = 6;
  Ease endMatchTimeUnitPositionEase = Ease::Linear;
  float unitPositionDuration = 1;
  Ease unitPositionEase = Ease::InOutQuad;
  float unitMaxReactionDuration = 0.5f;
  float unitBallControllGlowDuration = 0.3f;
  Ease unitBallControllGlowEase = Ease::InOutQuad;
  float statCounterDuration = 0.4f;
  Ease statCounterEase = Ease::OutQuad;
  float statIconDuration = 0.4f;
  Ease statIconEase = Ease::Linear;
  float statBarDuration = 0.4f;
  Ease statBarEase = Ease::OutQuad;
  float cameraPositionDuration = 1;
  Ease cameraPositionEase = Ease::InOutQuad;
  float cameraFaintStep1PositionDuration = 0.7f;
  Ease cameraFaintStep1PositionEase = Ease::OutBack;
  float cameraFaintStep2PositionDuration = 0.3f;
  Ease cameraFaintStep2PositionEase = Ease::OutQuad;

  // Nothing on a text that is no JSON object, a value of the wrong type or an unknown ease, with
  // the reason (naming the key) in *error.
  static std::optional<GameplayAnimationParams> FromJson(std::string_view text, std::string* error);
  // The given parameters, or the defaults when there are none.
  static const GameplayAnimationParams& OrDefaults(
      const std::shared_ptr<const GameplayAnimationParams>& params);
};

}  // namespace zq
