// InputHelper: hands out the current frame's touches in one list it keeps and reuses, so a
// reader that looks every frame (the navigation bar) allocates nothing once the list has grown.
// A unique instance; Clear empties the list (at a restart).
//
//   std::vector<engine::Touch>* touches = nullptr;
//   helper->GetTouches(touches);   // touches points at the helper's list
//
// The list a caller holds is overwritten by the next GetTouches: copy what must outlive it.
#pragma once

#include <vector>

#include "frame/locator/i_unique_instance.h"
#include "platform/engine/ui/input.h"

namespace zq {

class InputHelper final : public IUniqueInstance {
 public:
  // Refills the helper's list with this frame's touches and points `list` at it.
  void GetTouches(std::vector<engine::Touch>*& list);
  void Clear() override { touches.clear(); }

  // Registers the builder of InputHelper with the unique-instance locator.
  static void RegisterBuilder();

 private:
  std::vector<engine::Touch> touches;
};

}  // namespace zq
