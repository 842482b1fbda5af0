// Small helpers the competition screens share: localized texts, sounds, labels and canvas groups
// that a template may lack, and the scene's UI manager.
#pragma once

#include <string>
#include <vector>

#include "frame/audio/sound.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "ui/manager/uc_show_window.h"

namespace zq {
class UIManager;
}

namespace zq::competition {

// The bundle of the leagues' panels and their entries.
inline constexpr const char* kLeaguesBundle = "leagues";

// The key's text in the current language, or the key when no tables are loaded (tests).
std::string Text(const std::string& key);
std::string Text(const std::string& key, const std::vector<TagValuePair>& vars);
// Plays a sound through the project's audio, when there is one.
void Play(Sound sound);
// Sets the text, right to left in Arabic (nothing for a missing label).
void SetText(const engine::Ref<engine::Label>& label, const std::string& text);
// Alpha 1, interactable and blocking raycasts, or alpha 0 and neither (nothing for a null group).
void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible);
// The scene's UI manager, or null outside a scene that has one.
UIManager* Ui();
// Shows a presenter through the scene's show-window use case (nothing without one).
template <class M>
void ShowWindow(std::shared_ptr<M> params) {
  if (auto show = Containers::TryResolve<IUC_ShowWindow>()) show->Show(std::move(params));
}
void TrackScreen(const std::string& screenName);
void TrackInteraction(const std::string& action);

}  // namespace zq::competition
