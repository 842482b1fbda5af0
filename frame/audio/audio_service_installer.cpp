/*
 * Defines the audio names first and then binds the service, so the names are in place before the
 * container hands out IAudio.
 */
#include "frame/audio/audio_service_installer.h"

#include "frame/audio/velmora_audio.h"
#include "platform/engine/audio/audio_manager.h"

namespace zq {

void AudioServiceInstaller::InstallBindings() {
  VelmoraAudio::DefineContent(engine::AudioManager::Instance());
  GetContainer().Bind<IAudio>().To<VelmoraAudio>().AsSingle();
}

}  // namespace zq
