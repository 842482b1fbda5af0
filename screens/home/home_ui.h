// Small helpers the home screens share: localized texts, sounds, the scene's signal bus and
// labels that may be missing from a template.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/audio/sound.h"
#include "frame/localization/i_localization_manager.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"

namespace engine {
class GameObject;
}

namespace zq {
class ISceneLoader;
class UIManager;
class Unit;
}  // namespace zq

namespace zq::home {

// The key's text in the current language, or the key when no tables are loaded (tests).
std::string Text(const std::string& key);
std::string Text(const std::string& key, const std::vector<TagValuePair>& vars);
// Plays a sound through the project's audio, when there is one.
void Play(Sound sound);
// The current scene container's signal bus, or null.
std::shared_ptr<di::SignalBus> SceneBus();
// The registered scene loader, or null.
std::shared_ptr<ISceneLoader> SceneLoader();
// Whether the current language is written right to left.
bool RightToLeft();
// Sets the text, right to left in Arabic.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text);
// Alpha 1, interactable and blocking raycasts, or the opposite (nothing for a null group).
void SetGroupVisible(const engine::Ref<engine::CanvasGroup>& group, bool visible);

// The current scene's UI manager, or null.
UIManager* Ui();

// A colour as the eight hex digits (RRGGBBAA) of a rich-text colour tag.
std::string Hex8(const engine::Color& c);

// Makes the home scene's header buttons interactable or not (nothing outside the home scene).
void SetHeaderButtons(bool interactable);

// Sends the screen-tracking event of a screen about a unit (its full name as the label).
void TrackUnitScreen(const std::string& screen, const std::shared_ptr<Unit>& unit);

// Activates or deactivates an object that may be missing from a template.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown);

}  // namespace zq::home
