/*
 * Shared helpers that look up their service at each call and do nothing, or fall back to a plain
 * value, when it is not registered. Texts and writing direction both come from the localization
 * manager, so a label set through SetText follows the current language. Screens can therefore run
 * with only part of the services present.
 */
#include "screens/competition/competition_ui.h"

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "ui/manager/ui_manager.h"

namespace zq::competition {

std::string Text(const std::string& key) {
  // HasBuilder is asked before the manager is fetched, so a missing registration gives back the
  // key itself.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

std::string Text(const std::string& key, const std::vector<TagValuePair>& vars) {
  // Without a manager the variables are dropped too, and the bare key is returned.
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
  // The direction is set with every text, not once, because a label can be reused after the
  // language has changed.
  label->SetRightToLeft(RightToLeft());
}

void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible) {
  if (!group) return;
  group->SetAlpha(visible ? 1.f : 0.f);
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

UIManager* Ui() {
  return UniqueInstanceLocator::PeekSceneComponent<UIManager>();
}

void TrackScreen(const std::string& screenName) {
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute(screenName, "");
  }
}

void TrackInteraction(const std::string& action) {
  if (auto command = Containers::TryResolve<ISendInteractionEventCommand>()) {
    command->Execute("Interacción", action, "");
  }
}

}  // namespace zq::competition
