// GameplaySceneSetup: what holds while a match is on. Setup keeps the screen awake and records
// in the game state that a match is being played (so line-up changes made meanwhile are not
// written to the server); TearDown gives back the screen's sleep setting. Home clears the
// playing flag when it starts again.
#pragma once

namespace zq {

class GameplaySceneSetup {
 public:
  void Setup();
  void TearDown();
};

}  // namespace zq
