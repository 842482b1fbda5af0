// ISceneLoader: scene switches and the parameters handed from one scene to the next. Reached
// with UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>() once the Loading scene has
// registered its builder.
//
//   loader->LoadScene(EScene::Gameplay, GameplayInfo{...});   // one parameter per type
//   ...                                                        // in the Gameplay scene:
//   std::optional<GameplayInfo> info = loader->GetSceneParams<GameplayInfo>();
//
// A parameter is handed out once: a second GetSceneParams<T>() gives nothing. A switch raises
// OnLoadingScene and OnBeforeSceneLoad when it starts and OnSceneLoaded when the new scene is the
// only one loaded, several frames later.
#pragma once

#include <any>
#include <optional>
#include <typeindex>
#include <utility>

#include "base/callback.h"
#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/scenes/e_scene.h"

namespace zq {

class ISceneLoader : public IUniqueInstance {
 public:
  using SceneHandler = base::Callback<void(EScene)>;

  virtual base::EventHandle AddOnBeforeSceneLoad(SceneHandler handler) = 0;
  virtual bool RemoveOnBeforeSceneLoad(const SceneHandler& handler) = 0;
  virtual base::EventHandle AddOnSceneLoaded(SceneHandler handler) = 0;
  virtual bool RemoveOnSceneLoaded(const SceneHandler& handler) = 0;
  virtual base::EventHandle AddOnLoadingScene(SceneHandler handler) = 0;
  virtual bool RemoveOnLoadingScene(const SceneHandler& handler) = 0;
  // Removes a subscription of any of the three events by the handle its Add returned.
  virtual bool RemoveSubscription(base::EventHandle handle) = 0;

  // Stores `pSceneParam` under T (replacing one stored earlier), then LoadScene(pScene).
  template <class T>
  void LoadScene(EScene pScene, T pSceneParam) {
    StoreSceneParam(std::type_index(typeid(T)), std::any(std::move(pSceneParam)));
    LoadScene(pScene);
  }
  // Starts a switch to pScene; returns at once.
  virtual void LoadScene(EScene pScene) = 0;

  // The parameter stored under T, removed as it is handed out; nothing when there is none.
  template <class T>
  std::optional<T> GetSceneParams() {
    std::any stored = TakeSceneParam(std::type_index(typeid(T)));
    if (!stored.has_value()) return std::nullopt;
    return std::any_cast<T>(std::move(stored));
  }

  // Whether a switch is under way.
  virtual bool IsSwitching() const = 0;

 protected:
  virtual void StoreSceneParam(std::type_index type, std::any value) = 0;
  virtual std::any TakeSceneParam(std::type_index type) = 0;
};

}  // namespace zq
