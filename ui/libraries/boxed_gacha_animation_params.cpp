/*
 * Reads the animation's settings in two passes over the same text. The shared reader fills the
 * numbers listed in DescribeLibraryFields, then FromJson parses the text again and sets the eases
 * from their names. A failure in either pass gives no object at all.
 */
#include "ui/libraries/boxed_gacha_animation_params.h"

#include <utility>

namespace zq {

void BoxedGachaAnimationParams::DescribeLibraryFields(
    LibraryFieldList<BoxedGachaAnimationParams>& f) {
  using P = BoxedGachaAnimationParams;
  // The six eases are not in this list because FromJson reads them itself; a new number belongs
  // here, a new ease in the table there.
  f.Add("delayToStart", &P::delayToStart)
      .Add("initialPopInScale", &P::initialPopInScale)
      .Add("popInTime", &P::popInTime)
      .Add("popInDelay", &P::popInDelay)
      .Add("flipTimeFirst", &P::flipTimeFirst)
      .Add("flipTimeSecond", &P::flipTimeSecond)
      .Add("flipDelay", &P::flipDelay)
      .Add("moveOutTime", &P::moveOutTime)
      .Add("moveInTime", &P::moveInTime)
      .Add("moveBackTime", &P::moveBackTime)
      .Add("moveOutRandomTime", &P::moveOutRandomTime)
      .Add("moveOutScale", &P::moveOutScale)
      .Add("moveInScale", &P::moveInScale)
      .Add("moveBackScale", &P::moveBackScale)
      .Add("moveOutDelay", &P::moveOutDelay)
      .Add("moveInDelay", &P::moveInDelay)
      .Add("moveBackDelay", &P::moveBackDelay)
      .Add("minRotationAngle", &P::minRotationAngle)
      .Add("maxRotationAngle", &P::maxRotationAngle)
      .Add("minDistributionRandomAngle", &P::minDistributionRandomAngle);
}

std::optional<BoxedGachaAnimationParams> BoxedGachaAnimationParams::FromJson(std::string_view text,
                                                                             std::string* error) {
  std::optional<BoxedGachaAnimationParams> params =
      ReadLibraryJson<BoxedGachaAnimationParams>(text, error);
  if (!params) return std::nullopt;
  // The eases are written by name.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  // Each key is paired with the address of its member inside params, so a parsed ease is written
  // straight into the result.
  for (auto [key, member] : {std::pair{"popInEase", &params->popInEase},
                             {"flipEaseFirst", &params->flipEaseFirst},
                             {"flipEaseSecond", &params->flipEaseSecond},
                             {"moveOutEase", &params->moveOutEase},
                             {"moveInEase", &params->moveInEase},
                             {"moveBackEase", &params->moveBackEase}}) {
    auto found = root.find(key);
    // An absent key leaves the member's default in place.
    if (found == root.end()) continue;
    std::optional<tween::Ease> ease;
    // A value that is not a string, such as 3, leaves ease empty and so meets the same refusal as
    // an unknown name.
    if (found->is_string()) ease = tween::ParseEase(found->get<std::string>());
    if (!ease) {
      if (error) *error = std::string(key) + ": expected the name of an ease";
      return std::nullopt;
    }
    *member = *ease;
  }
  return params;
}

}  // namespace zq
