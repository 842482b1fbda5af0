/*
 * Looks up the text for the key and writes it to the label on the same game object; an empty key
 * leaves the label untouched.
 */
#include "screens/home/home_localized_text.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "screens/home/home_ui.h"

namespace zq {

void HomeLocalizedText::Refresh() {
  if (key.empty()) return;
  home::SetText(engine::Ref<engine::Label>(GetGameObject().GetComponent<engine::Label>()),
                home::Text(key));
}

}  // namespace zq
