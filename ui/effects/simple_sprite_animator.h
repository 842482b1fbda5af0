// SimpleSpriteAnimator: plays sprites frame by frame on an image at framesPerSec, looping or
// stopping on the last frame. The first frame is the image's own until the animation wraps.
//
//   animator->frames = {spark0, spark1, spark2};
//   animator->StartAnimating();
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"

namespace zq {

class SimpleSpriteAnimator : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<SimpleSpriteAnimator>& f);

  void StartAnimating();
  void StopAnimating() { isAnimating = false; }
  bool IsAnimating() const { return isAnimating; }
  int32_t CurrentFrame() const { return currentFrame; }

  engine::Ref<engine::Image> image;
  std::vector<engine::Sprite> frames;
  float framesPerSec = 5.0f;
  bool loop = true;
  bool autoplayOnEnable = false;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float secondsPerFrame = 0.2f;
  float currentTime = 0.0f;
  int32_t currentFrame = 0;
  bool isAnimating = false;
};

}  // namespace zq
