// SplashManager: plays the intro videos of the Splash scene in turn, then loads the Loading
// scene in single mode (straight through the engine: the scene loader does not exist yet).
//
// A video counts as ended once its frame index reaches its frame count minus 3. A clip that is not
// prepared yet (frame count 0) never counts as ended; one of fewer than three frames ends at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/video_player.h"

namespace zq {

class SplashManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::VideoPlayer>> _videoPlayers;
  int32_t _currentVideo = 0;

  // Whether the Loading scene has been asked for.
  bool LoadRequested() const { return loadRequested_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void PlayCurrent();
  void LoadNextScene();

  bool started_ = false;
  bool loadRequested_ = false;
};

// LoadSceneOnVideoEnd: when its video player reaches the end of its clip, loads `_sceneToLoad`
// in single mode.
class LoadSceneOnVideoEnd : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> _videoPlayer;
  int32_t _sceneToLoad = 1;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  base::EventHandle subscription_;
};

}  // namespace zq
