/*
 * Lets a developer choose the server and the language before start-up goes on, and stores each
 * choice as an integer preference. Create builds the hidden panel; Initialize fills both lists
 * from the saved values and connects the handlers, which apply and save a pick as soon as it is
 * made. A list position, the enum's number and the saved integer are all the same value, so
 * reordering either enum changes what existing preferences mean.
 */
#include "startup/init/p_init_scene_dev_options.h"

#include <string>
#include <vector>

#include "frame/global/global_values.h"
#include "frame/localization/e_game_languages.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/prefs/preferences.h"
#include "startup/init/init_scene_view.h"

namespace zq {

P_InitSceneDevOptions* P_InitSceneDevOptions::Create(engine::GameObject* parent) {
  engine::GameObject* root = &InitSceneView::Panel("DevOptions", parent, {0.05f, 0.42f},
                                                   {0.95f, 0.6f}, {0.f, 0.f, 0.f, 0.7f})
                                  ->GetGameObject();
  auto* panel = root->AddComponent<P_InitSceneDevOptions>();
  panel->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  panel->currentServerText =
      InitSceneView::Text("CurrentServer", root, {0.f, 0.75f}, {1.f, 1.f}, 40);
  panel->serverSelector =
      InitSceneView::Text("ServerSelector", root, {0.f, 0.5f}, {0.5f, 0.75f}, 36)
          ->GetGameObject()
          .AddComponent<engine::Dropdown>();
  panel->languageSelector =
      InitSceneView::Text("LanguageSelector", root, {0.5f, 0.5f}, {1.f, 0.75f}, 36)
          ->GetGameObject()
          .AddComponent<engine::Dropdown>();
  // Each dropdown was added to the object that already carries its label, so the label found there
  // becomes the caption showing the selected entry.
  panel->serverSelector->SetCaptionText(
      panel->serverSelector->GetGameObject().GetComponent<engine::Label>());
  panel->languageSelector->SetCaptionText(
      panel->languageSelector->GetGameObject().GetComponent<engine::Label>());
  panel->continueButton =
      InitSceneView::Button("DevOptionsContinue", root, {0.25f, 0.05f}, {0.75f, 0.4f}, "Continue");
  InitSceneView::SetGroupVisible(panel->canvasGroup.Get(), false);
  return panel;
}

// May be called again: the panel is shown, the callback replaced and the lists refilled each time,
// while the handlers are connected only once.
void P_InitSceneDevOptions::Initialize(std::function<void()> pOnContinueCallback) {
  InitSceneView::SetGroupVisible(canvasGroup.Get(), true);
  onContinueClicked = std::move(pOnContinueCallback);
  engine::Preferences& prefs = engine::Preferences::Instance();

  // The fallback is applied but not saved; only a pick in the list writes the preference. Applying
  // it here means that pressing Continue without touching the list uses the server shown.
  const EServerEnvironment server =
      GlobalValues::Settings::ReadSavedServerEnvironment(prefs).value_or(
          EServerEnvironment::ReleaseCandidate);
  GlobalValues::Settings::SetServerEnvironment(server);
  if (currentServerText) currentServerText->SetText(EServerEnvironmentName(server));
  if (serverSelector) {
    std::vector<std::string> names;
    // Counting from 0 needs enum values without gaps, since the entry's position is later turned
    // back into the enum.
    for (int32_t i = 0; i < kServerEnvironmentCount; ++i) {
      names.push_back(EServerEnvironmentName(static_cast<EServerEnvironment>(i)));
    }
    serverSelector->ClearOptions();
    serverSelector->AddOptions(names);
    // Set without notifying: on a repeated Initialize the handler is already connected, and a
    // notification would save the fallback as if it had been picked.
    serverSelector->SetValueWithoutNotify(static_cast<int32_t>(server));
  }

  std::shared_ptr<ILocalizationManager> localization;
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  }
  // Without a localization manager the selection starts at entry 0, unless a valid saved language
  // replaces it below.
  int32_t language = localization ? static_cast<int32_t>(localization->currentLanguage()) : 0;
  if (prefs.HasKey(savedSelectedLanguage)) {
    const int32_t saved = prefs.GetInt(savedSelectedLanguage, language);
    // The saved number may not fit this build's list. Valid values run from 0 to
    // kGameLanguagesCount - 1, so the count itself is already refused and the language found above
    // stays selected.
    if (saved >= 0 && saved < kGameLanguagesCount) {
      language = saved;
    } else {
      LoggerUtil::LogWarning(LoggerTags::Default,
                             "Developer options: saved language {0} is no language: ignored",
                             saved);
    }
  }
  if (languageSelector) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < kGameLanguagesCount; ++i) {
      names.push_back(EGameLanguagesName(static_cast<EGameLanguages>(i)));
    }
    languageSelector->ClearOptions();
    languageSelector->AddOptions(names);
    languageSelector->SetValueWithoutNotify(language);
  }
  // Placed after the refilling so that this still happens on every call. Without the guard, a
  // second Initialize would make one press of Continue run the callback twice.
  if (handlersAdded_) return;
  handlersAdded_ = true;
  if (serverSelector) {
    serverSelector->OnValueChanged().Add(
        base::Callback<void(int32_t)>::Bind(this, &P_InitSceneDevOptions::OnServerSelected));
  }
  if (languageSelector) {
    languageSelector->OnValueChanged().Add(
        base::Callback<void(int32_t)>::Bind(this, &P_InitSceneDevOptions::OnLanguageSelected));
  }
  if (continueButton) {
    continueButton->AddListener(
        base::Callback<void()>::Bind(this, &P_InitSceneDevOptions::OnContinue));
  }
}

void P_InitSceneDevOptions::OnServerSelected(int32_t index) {
  const std::optional<EServerEnvironment> server = ServerEnvironmentFromInt(index);
  // An index that is no known environment changes neither the setting nor the preference.
  if (!server) return;
  GlobalValues::Settings::SetServerEnvironment(*server);
  engine::Preferences::Instance().SetInt(savedSelectedServer, index);
  if (currentServerText) currentServerText->SetText(EServerEnvironmentName(*server));
}

void P_InitSceneDevOptions::OnLanguageSelected(int32_t index) {
  if (index < 0 || index >= kGameLanguagesCount) return;
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->SetLanguage(
        static_cast<EGameLanguages>(index));
  }
  // Saved even when there is no localization manager to switch, so the next Initialize selects it
  // again.
  engine::Preferences::Instance().SetInt(savedSelectedLanguage, index);
}

void P_InitSceneDevOptions::OnContinue() {
  // The callback is kept after a press, so each further press runs it again;
  // P_InitScene::StartFlow ignores repeats through its flow_ check.
  if (onContinueClicked) onContinueClicked();
}

}  // namespace zq
