#include "screens/shop/shop_ui.h"

#include <memory>

#include "frame/audio/i_audio.h"
#include "frame/localization/e_game_languages.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/i_server_time_system.h"

namespace zq::shop {

base::TimePoint ServerNow() {
  if (UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
  }
  return base::UtcNow();
}

std::string Text(const std::string& key) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

std::string Text(const std::string& key, const std::vector<TagValuePair>& vars) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key, vars);
}

void Play(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(sound);
}

namespace {

bool RightToLeft() {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return false;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->currentLanguage() ==
         EGameLanguages::ar_AE;
}

}  // namespace

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  label->SetRightToLeft(RightToLeft());
}

void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible) {
  if (!group) return;
  group->SetAlpha(visible ? 1.f : 0.f);
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

}  // namespace zq::shop
