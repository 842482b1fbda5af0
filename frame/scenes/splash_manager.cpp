#include "frame/scenes/splash_manager.h"

#include "frame/logging/logger_util.h"
#include "frame/scenes/e_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace zq {

void SplashManager::OnEnable() {
  if (started_) return;
  started_ = true;
  _currentVideo = 0;
  PlayCurrent();
}

void SplashManager::PlayCurrent() {
  if (_currentVideo < 0 || _currentVideo >= static_cast<int32_t>(_videoPlayers.size())) return;
  engine::VideoPlayer* player = _videoPlayers[static_cast<size_t>(_currentVideo)].Get();
  if (!player) return;
  player->GetGameObject().SetActive(true);
  player->Play();
  LoggerUtil::Log(LoggerTags::Default, "Playing intro video {0} ({1})", _currentVideo,
                  player->Clip().name);
}

void SplashManager::Update() {
  if (loadRequested_) return;
  if (_videoPlayers.empty()) {
    LoadNextScene();
    return;
  }
  if (_currentVideo < 0 || _currentVideo >= static_cast<int32_t>(_videoPlayers.size())) return;
  engine::VideoPlayer* player = _videoPlayers[static_cast<size_t>(_currentVideo)].Get();
  if (!player) return;
  // A clip not prepared yet reads 0 frames and never counts as ended. A clip of fewer than
  // three frames ends at its first frame: the unsigned count minus 3 would wrap and never end.
  const uint64_t frameCount = player->FrameCount();
  if (frameCount == 0) return;
  const auto frame = static_cast<float>(player->Frame());
  const auto endFrame = static_cast<float>(frameCount >= 3 ? frameCount - 3 : 0);
  if (frame < endFrame) return;

  if (_currentVideo + 1 >= static_cast<int32_t>(_videoPlayers.size())) {
    LoadNextScene();
    return;
  }
  player->GetGameObject().SetActive(false);
  ++_currentVideo;
  PlayCurrent();
}

void SplashManager::LoadNextScene() {
  // Asked once: the Splash scene lives on until the load completes in a later frame.
  loadRequested_ = true;
  LoggerUtil::Log(LoggerTags::Navigation, "Intro videos done, loading {0}",
                  ESceneName(EScene::Loading));
  if (engine::Engine* current = engine::Engine::Current()) {
    current->LoadSceneAsync(static_cast<int>(EScene::Loading), engine::LoadSceneMode::Single);
  }
}

void LoadSceneOnVideoEnd::Start() {
  engine::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  subscription_ = player->LoopPointReached().Add([this](engine::VideoPlayer&) {
    if (engine::Engine* current = engine::Engine::Current()) {
      current->LoadSceneAsync(_sceneToLoad, engine::LoadSceneMode::Single);
    }
  });
}

void LoadSceneOnVideoEnd::OnDestroy() {
  if (engine::VideoPlayer* player = _videoPlayer.Get()) {
    if (subscription_) player->LoopPointReached().Remove(subscription_);
  }
}

}  // namespace zq
