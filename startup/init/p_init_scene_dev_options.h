// P_InitSceneDevOptions: the developer options panel of the Init scene (development builds
// only): the backend's server environment and the language, picked before the start-up flow
// begins, and kept in the preferences store ("savedServer", "savedLanguage", integers) across
// restarts. Initialize shows the panel, applies the saved server at once (ReleaseCandidate when
// none is saved) and selects the saved language in its list (the current one when none is
// saved) without switching to it; picking a language switches the texts at once. Continue runs
// the callback given to Initialize; the panel stays up, and the flow it starts runs once.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"

namespace zq {

class P_InitSceneDevOptions : public engine::Component {
 public:
  static constexpr const char* savedSelectedServer = "savedServer";
  static constexpr const char* savedSelectedLanguage = "savedLanguage";

  // The panel's objects under `parent` ("DevOptions": "DevOptionsContinue", "ServerSelector",
  // "LanguageSelector"), hidden.
  static P_InitSceneDevOptions* Create(engine::GameObject* parent);

  void Initialize(std::function<void()> pOnContinueCallback);
  bool IsShown() const { return canvasGroup && canvasGroup->Alpha() == 1.f; }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<engine::Dropdown> languageSelector;
  engine::Ref<engine::Label> currentServerText;
  engine::Ref<engine::Dropdown> serverSelector;

 private:
  void OnServerSelected(int32_t index);
  void OnLanguageSelected(int32_t index);
  void OnContinue();

  std::function<void()> onContinueClicked;
  bool handlersAdded_ = false;
};

}  // namespace zq
