/*
 * Lets the screens use texts, sounds, telemetry and widgets without checking for each one first. A
 * missing service or widget turns the call into a fallback or into nothing. Services are looked up
 * on every call and not kept, so a change of language shows in the next text that is set.
 */
#include "screens/collection/collection_ui.h"

#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/telemetry/telemetry_system.h"
#include "ui/buttons/common_button.h"

namespace zq::collection {

std::string Text(const std::string& key) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

// Without a localization manager the key comes back as it is and vars are not used.
std::string Text(const std::string& key, const std::vector<TagValuePair>& vars) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key, vars);
}

void Play(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(sound);
}

void Stop(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopSound(sound);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  // The direction is set for every language, not only for Arabic, so that a reused label returns
  // to left to right after a language change.
  const bool rightToLeft =
      UniqueInstanceLocator::HasBuilder<ILocalizationManager>() &&
      UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->currentLanguage() ==
          EGameLanguages::ar_AE;
  label->SetRightToLeft(rightToLeft);
}

void Dispatch(const BaseTelemetryEvent& event) {
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) telemetry->Dispatch(event);
}

void Listen(const engine::Ref<CommonButton>& button, ButtonListener listener) {
  if (!button) return;
  // Clearing first keeps a view that is shown twice from running its listener twice for one press.
  button->RemoveListeners();
  button->AddListener(std::move(listener));
}

}  // namespace zq::collection
