/*
 * Copies the engine's touches into a member vector, whose capacity survives clearing, and gives
 * callers a pointer that stays valid while the helper lives.
 */
#include "ui/input/input_helper.h"

#include <memory>

#include "frame/locator/unique_instance_locator.h"

namespace zq {

void InputHelper::GetTouches(std::vector<engine::Touch>*& list) {
  touches.clear();
  const std::vector<engine::Touch>& current = engine::Input::Touches();
  touches.insert(touches.end(), current.begin(), current.end());
  list = &touches;
}

void InputHelper::RegisterBuilder() {
  UniqueInstanceLocator::RegisterClassBuilder<InputHelper>(
      [] { return std::make_shared<InputHelper>(); });
}

}  // namespace zq
