/*
 * Fills a pooled one-button popup with localized texts and hands it to the window use case; it
 * makes no server call and changes no album state.
 */
#include "economy/album/uc_show_not_available_pop_up.h"

#include "frame/pool/object_pool.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

void UC_ShowNotAvailablePopUp::Show() {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = localization_->GetText("album_popup_title");
  params->Message = localization_->GetText("album_popup_description");
  params->ButtonText = localization_->GetText("album_popup_button");
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = [] {};
  showWindow_->Show(params);
}

}  // namespace zq
