/*
 * Advances a frame index from accumulated frame time and puts the matching sprite on the image.
 * StartAnimating resets the clock and index, and isAnimating gates Update until a non-looping run
 * ends or StopAnimating is called.
 */
#include "ui/effects/simple_sprite_animator.h"

#include "platform/engine/time.h"

namespace zq {

void SimpleSpriteAnimator::DescribeFields(engine::FieldList<SimpleSpriteAnimator>& f) {
  f.Add("image", &SimpleSpriteAnimator::image)
      .Add("frames", &SimpleSpriteAnimator::frames)
      .Add("framesPerSec", &SimpleSpriteAnimator::framesPerSec)
      .Add("loop", &SimpleSpriteAnimator::loop)
      .Add("autoplayOnEnable", &SimpleSpriteAnimator::autoplayOnEnable);
}

void SimpleSpriteAnimator::OnEnable() {
  if (autoplayOnEnable) StartAnimating();
}

void SimpleSpriteAnimator::StartAnimating() {
  currentTime = 0.0f;
  currentFrame = 0;
  // A rate of zero or less would never advance: the animation then stays on its first frame.
  secondsPerFrame = framesPerSec > 0.0f ? 1.0f / framesPerSec : 0.0f;
  isAnimating = secondsPerFrame > 0.0f && !frames.empty();
}

void SimpleSpriteAnimator::Update() {
  if (!isAnimating) return;
  currentTime += engine::Time::DeltaTime();
  if (currentTime < secondsPerFrame) return;
  // The remainder is carried over to keep the average rate: at 5 frames per second, 0.23 s
  // advances one frame and leaves 0.03 s. A long delay still advances one frame per Update.
  currentTime -= secondsPerFrame;
  ++currentFrame;
  // Rate changes take effect from the next step; zero or less keeps the last interval.
  secondsPerFrame = framesPerSec > 0.0f ? 1.0f / framesPerSec : secondsPerFrame;
  if (currentFrame >= static_cast<int32_t>(frames.size())) {
    if (loop) {
      currentFrame = 0;
    } else {
      currentFrame = static_cast<int32_t>(frames.size()) - 1;
      isAnimating = false;
      return;
    }
  }
  if (engine::Image* target = image.Get()) {
    target->SetSprite(frames[static_cast<size_t>(currentFrame)]);
  }
}

}  // namespace zq
