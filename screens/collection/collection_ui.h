// Small helpers the collection screens share: localized texts, sounds and labels that may be
// missing from a template.
#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "frame/audio/sound.h"
#include "frame/localization/i_localization_manager.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"

namespace zq {
class BaseTelemetryEvent;
class CommonButton;
}  // namespace zq

namespace zq::collection {

// The key's text in the current language, or the key when no tables are loaded (tests).
std::string Text(const std::string& key);
std::string Text(const std::string& key, const std::vector<TagValuePair>& vars);
// Plays a sound through the project's audio, when there is one.
void Play(Sound sound);
void Stop(Sound sound);
// Sets the text, right to left in Arabic (nothing for a missing label).
void SetText(const engine::Ref<engine::Label>& label, const std::string& text);

// Sends a telemetry event through the project's dispatcher, when there is one.
void Dispatch(const BaseTelemetryEvent& event);

// Makes the listener the button's only one (nothing for a missing button).
void Listen(const engine::Ref<CommonButton>& button, base::Callback<void()> listener);

}  // namespace zq::collection
