// Small helpers the shop's screens and popups share: localized texts, sounds, labels and
// canvas groups that a template may lack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/time.h"
#include "frame/audio/sound.h"
#include "frame/localization/e_game_languages.h"
#include "frame/localization/i_localization_manager.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"

namespace zq::shop {

// The key's text in the current language, or the key when no tables are loaded (tests).
std::string Text(const std::string& key);
std::string Text(const std::string& key, const std::vector<TagValuePair>& vars);
// The server's clock as the client keeps it (the device clock before any is registered): every
// countdown of the shop reads it, as the server decides when a pack or a video comes and goes.
base::TimePoint ServerNow();
// Plays a sound through the project's audio, when there is one.
void Play(Sound sound);
// Sets the text, right to left in Arabic (nothing for a missing label).
void SetText(const engine::Ref<engine::Label>& label, const std::string& text);

// A localized text with one "%{tag}" filled in, made again and again in kept buffers (a
// countdown's each second): the table's text is looked up only at the first use and when the
// language or the texts change, and a value no longer than the one before allocates nothing.
class KeptText {
 public:
  KeptText(std::string key, std::string tag);
  // The key's text with every "%{tag}" replaced by `value`, as Text(key, {{tag, value}}) gives.
  const std::string& With(const std::string& value);

 private:
  std::string key_;
  std::string placeholder_;
  std::string template_;
  // What the template was looked up for: the manager, the language and its texts' version.
  const ILocalizationManager* manager_ = nullptr;
  bool looked_up_ = false;
  EGameLanguages language_ = EGameLanguages::en_GB;
  uint64_t texts_version_ = 0;
  std::string text_;
};
// Alpha 1, interactable and blocking raycasts, or the opposite (nothing for a null group).
void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible);

}  // namespace zq::shop
