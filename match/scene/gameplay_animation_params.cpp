/*
 * Loads the animation timings from a JSON object over the built-in defaults. FromJson hands each
 * field to a Reader, whose overloads check numbers and ease names, and looks at the collected
 * error once at the end. OrDefaults serves callers that may have no loaded parameters.
 */
#include "match/scene/gameplay_animation_params.h"

#include <nlohmann/json.hpp>

namespace zq {

namespace {

// Keeps only the first error: once it is set, later reads return without touching their field, so
// the message names the first bad key in reading order. It refers to the JSON object without
// owning it, so that object must outlive the reader.
struct Reader {
  const nlohmann::json& j;
  std::string error;

  void Read(const char* key, float& out) {
    auto it = j.find(key);
    // An absent key leaves the default in place, but a key present with null is an error, as null
    // is no number.
    if (it == j.end() || !error.empty()) return;
    if (!it->is_number()) {
      error = std::string(key) + ": expected a number";
      return;
    }
    out = it->get<float>();
  }
  void Read(const char* key, tween::Ease& out) {
    auto it = j.find(key);
    if (it == j.end() || !error.empty()) return;
    std::optional<tween::Ease> ease =
        it->is_string() ? tween::ParseEase(it->get<std::string>()) : std::nullopt;
    if (!ease) {
      error = std::string(key) + ": expected an ease name";
      return;
    }
    out = *ease;
  }
};

}  // namespace

std::optional<GameplayAnimationParams> GameplayAnimationParams::FromJson(std::string_view text,
                                                                         std::string* error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "GameplayAnimationParams: not a JSON object";
    return std::nullopt;
  }
  GameplayAnimationParams p;
  Reader r{j, {}};
// The field's own name becomes the JSON key, so renaming a field also changes the key it is read
// from. The field's type selects the overload.
#define ZQ_READ(name) r.Read(#name, p.name)
  ZQ_READ(baseGameSpeed);
  ZQ_READ(introCameraDelay);
  ZQ_READ(introCameraDuration);
  ZQ_READ(introCameraEase);
  ZQ_READ(introNameDelay);
  ZQ_READ(introNameDuration);
  ZQ_READ(introNameEase);
  ZQ_READ(introVSDelay);
  ZQ_READ(introVsDuration);
  ZQ_READ(introScaleVSEase);
  ZQ_READ(introAlphaVSEase);
  ZQ_READ(introOutroDelay);
  ZQ_READ(introOutroDuration);
  ZQ_READ(introFinishDuration);
  ZQ_READ(introFinishEase);
  ZQ_READ(teamIntroDelay);
  ZQ_READ(teamIntroDuration);
  ZQ_READ(teamIntroDelayRange);
  ZQ_READ(teamIntroEase);
  ZQ_READ(ballPositionDuration);
  ZQ_READ(ballScaleDuration);
  ZQ_READ(ballRotationDuration);
  ZQ_READ(ballRotationEase);
  ZQ_READ(endOfTimeDuration);
  ZQ_READ(endMatchTimeCameraDuration);
  ZQ_READ(endMatchTimeUnitPositionDuration);
  ZQ_READ(endMatchTimeUnitPositionEase);
  ZQ_READ(unitPositionDuration);
  ZQ_READ(unitPositionEase);
  ZQ_READ(unitMaxReactionDuration);
  ZQ_READ(unitBallControllGlowDuration);
  ZQ_READ(unitBallControllGlowEase);
  ZQ_READ(statCounterDuration);
  ZQ_READ(statCounterEase);
  ZQ_READ(statIconDuration);
  ZQ_READ(statIconEase);
  ZQ_READ(statBarDuration);
  ZQ_READ(statBarEase);
  ZQ_READ(cameraPositionDuration);
  ZQ_READ(cameraPositionEase);
  ZQ_READ(cameraFaintStep1PositionDuration);
  ZQ_READ(cameraFaintStep1PositionEase);
  ZQ_READ(cameraFaintStep2PositionDuration);
  ZQ_READ(cameraFaintStep2PositionEase);
#undef ZQ_READ
  if (!r.error.empty()) {
    if (error) *error = "GameplayAnimationParams: " + r.error;
    return std::nullopt;
  }
  return p;
}

// The result refers either to the caller's object, and is valid only while that object lives, or
// to one static set of defaults that is shared by all callers.
const GameplayAnimationParams& GameplayAnimationParams::OrDefaults(
    const std::shared_ptr<const GameplayAnimationParams>& params) {
  static const GameplayAnimationParams kDefaults;
  return params ? *params : kDefaults;
}

}  // namespace zq
