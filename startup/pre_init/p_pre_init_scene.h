// P_PreInitScene: the PreInit scene's script. It reads the saved settings, starts localization
// with the shipped tables and the saved language, starts the device link, and then asks for
// Init whether the device link succeeded or not. It never reports itself ready: the loading
// screen stays up until the Init scene hides it.
#pragma once

#include <string>

#include "frame/scenes/a_scene_script.h"

namespace zq {

class P_PreInitScene : public ASceneScript {
 public:
  // The built-in resource that holds the shipped localization tables.
  static constexpr const char* kDefaultLocalizationResource = "Localization/LocalizationTexts";

  void Initialize(std::function<void()> pOnComplete) override;

  std::string _localization = kDefaultLocalizationResource;
};

}  // namespace zq
