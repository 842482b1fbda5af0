/*
 * Free functions through which the home screens reach services, scene components and template
 * objects that may be absent. Nothing is cached here: a service is looked up again on each call,
 * so callers hold no stale pointer to one from an earlier scene. The null and HasBuilder checks
 * sit in these helpers so that the screens can call them unconditionally.
 */
#include "screens/home/home_ui.h"

#include <algorithm>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/e_game_languages.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/scenes/i_scene_loader.h"
#include "match/engine/units/unit.h"
#include "platform/engine/game_object.h"
#include "screens/home/p_home_scene.h"
#include "ui/manager/ui_manager.h"

namespace zq::home {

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

std::shared_ptr<di::SignalBus> SceneBus() {
  return Containers::TryResolve<di::SignalBus>();
}

std::shared_ptr<ISceneLoader> SceneLoader() {
  if (!UniqueInstanceLocator::HasBuilder<ISceneLoader>()) return nullptr;
  return UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
}

bool RightToLeft() {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return false;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->currentLanguage() ==
         EGameLanguages::ar_AE;
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  // The direction is set along with each text, so a label reused after a language change does not
  // keep the old one.
  label->SetRightToLeft(RightToLeft());
}

void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible) {
  if (!group) return;
  // The three settings change together, so a group hidden by its alpha does not go on taking
  // input.
  group->SetAlpha(visible ? 1.f : 0.f);
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

UIManager* Ui() {
  return UniqueInstanceLocator::PeekSceneComponent<UIManager>();
}

std::string Hex8(const engine::Color& c) {
  const auto channel = [](float v) {
    // Clamping keeps i within 0 to 255 and so both digit indexes within 0 to 15; adding 0.5 rounds
    // to nearest. A channel of 0.5 gives 128, written "80".
    const int i = static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    const char* digits = "0123456789ABCDEF";
    return std::string{digits[i / 16], digits[i % 16]};
  };
  return channel(c.r) + channel(c.g) + channel(c.b) + channel(c.a);
}

void SetHeaderButtons(bool interactable) {
  if (auto* home = UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>()) {
    home->SetHeaderButtonsInteractable(interactable);
  }
}

void TrackUnitScreen(const std::string& screen, const std::shared_ptr<Unit>& unit) {
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    // A null unit still sends the event, with an empty label.
    tracking->Execute(screen, unit ? unit->fullName() : std::string());
  }
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace zq::home
