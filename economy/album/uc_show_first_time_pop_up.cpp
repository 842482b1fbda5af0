/*
 * Shows the explanation popup and reports it as seen in the same call, without waiting for the
 * player to close it. The callbacks capture the shared services they need, not this object.
 */
#include "economy/album/uc_show_first_time_pop_up.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/pool/object_pool.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

void UC_ShowFirstTimePopUp::Show() {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = localization_->GetText("album_popup_information_title");
  params->Message = localization_->GetText("album_popup_information_description");
  params->ButtonText = localization_->GetText("album_popup_information_button_continue");
  params->ButtonCallback = [] {};
  // Audio is optional: with a null pointer the popup closes silently.
  params->ButtonCloseCallback = [audio = audio_] {
    if (audio) audio->PlaySound(Sound::Button);
  };
  showWindow_->Show(params);

  ObjectPool::Get<COM_CallMethodOnServer<Server::ServerResponse>>()
      ->Call(ServerMethods::SetAlbumShowFirstTimePopUpAsDone,
             std::make_shared<Server::ServerRequest>(), CallOptions::NoWaitingServerScreen)
      .OnSuccess([album = album_](const Server::ServerResponse&) {
        // Cleared only on success, so after a failed call the flag stays set and the next album
        // opening shows the popup again.
        album->ShouldShowFistTimePopUp = false;
      })
      .OnFail(EconomyFatalError::Report);
}

}  // namespace zq
