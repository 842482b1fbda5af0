// AudioServiceInstaller: gives the audio package the game's names (VelmoraAudio::DefineContent)
// and binds IAudio to VelmoraAudio as a single instance of the project container.
#pragma once

#include "platform/di/installer.h"

namespace zq {

class AudioServiceInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
