/*
 * Fills a pooled one-button popup with localised texts and shows it; both injected services are
 * used without a null check, so they must be set.
 */
#include "economy/leagues/uc_show_league_not_active_popup.h"

#include "frame/pool/object_pool.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

void UC_ShowLeagueNotActivePopup::ShowPopup(std::function<void()> buttonCallback,
                                            std::function<void()> buttonCloseCallback) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = localization_->GetText("league_not_active_error_title");
  params->Message = localization_->GetText("league_not_active_error_description");
  params->ButtonText = localization_->GetText("common_button_ok");
  // Both callbacks are moved, not copied, so the arguments must not be used after this.
  params->ButtonCallback = std::move(buttonCallback);
  params->ButtonCloseCallback = std::move(buttonCloseCallback);
  showWindow_->Show(params);
}

}  // namespace zq
