/*
 * Gives the shop's views texts, time, sound and visibility through calls that tolerate a missing
 * service or component. The lookups of localization and time ask whether a builder is registered
 * before fetching the instance, and fall back to the key or to the device's clock. KeptText is the
 * one helper with state: it keeps a looked-up template and refills it for each new value.
 */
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
  // Set along with each text, since the language may have changed since the label was last filled.
  label->SetRightToLeft(RightToLeft());
}

// The tag "time" gives the placeholder "%{time}"; it is never empty, so the search in With moves
// forward at each match.
KeptText::KeptText(std::string key, std::string tag)
    : key_(std::move(key)), placeholder_("%{" + tag + "}") {}

const std::string& KeptText::With(const std::string& value) {
  std::shared_ptr<ILocalizationManager> manager;
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    manager = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  }
  const EGameLanguages language = manager ? manager->currentLanguage() : EGameLanguages::en_GB;
  const uint64_t version = manager ? manager->TextsVersion() : 0;
  // `looked_up_` is needed for the first call: without a manager, the initial fields already equal
  // the current state and the template would stay empty. The stored manager pointer is only
  // compared, never followed.
  if (!looked_up_ || manager.get() != manager_ || language != language_ ||
      version != texts_version_) {
    // With no tags to fill the manager gives the table's text (or what it says when there is
    // none), line breaks made: the value holds none, so filling it in afterwards is the same.
    template_ = manager ? manager->GetText(key_) : key_;
    manager_ = manager.get();
    language_ = language;
    texts_version_ = version;
    looked_up_ = true;
  }
  text_.clear();
  size_t from = 0;
  // `from` moves through the template, not the result, so a placeholder inside `value` is copied
  // as it is and not filled in again. The returned reference holds the text until the next call.
  for (size_t at = template_.find(placeholder_); at != std::string::npos;
       at = template_.find(placeholder_, from)) {
    text_.append(template_, from, at - from);
    text_.append(value);
    from = at + placeholder_.size();
  }
  text_.append(template_, from, std::string::npos);
  return text_;
}

void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible) {
  if (!group) return;
  group->SetAlpha(visible ? 1.f : 0.f);
  // Transparency alone would leave an invisible group catching taps, so all three change together.
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

}  // namespace zq::shop
