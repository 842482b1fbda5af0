/*
 * Opens the album in two stages. Show checks the cached configuration and asks the server for the
 * player's data. OnAlbum continues with the reply: it stores the data, builds one UserAlbum and
 * passes it to the outputs.
 */
#include "economy/album/uc_show_album.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/pool/object_pool.h"

namespace zq {

void UC_ShowAlbum::Show() {
  const auto& configuration = services_.album->AlbumConfiguration;
  if (!configuration || !configuration->featureEnabled) {
    if (services_.notAvailablePopUp) services_.notAvailablePopUp->Show();
    return;
  }
  // The reply callback owns a reference to this object, so it outlives the wait; shared_from_this
  // requires that a shared_ptr already owns it.
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetUserAlbumDataResponse>>()
      ->Call(ServerMethods::GetUserAlbumData, std::make_shared<Server::ServerRequest>(),
             CallOptions::ShowWaitingServerScreen)
      .OnSuccess(
          [self](const Server::GetUserAlbumDataResponse& reply) { self->OnAlbum(reply.albumData); })
      .OnFail(EconomyFatalError::Report);
}

void UC_ShowAlbum::OnAlbum(const Server::AlbumData& data) {
  // Stored first, because GetSeasonById below reads the player's season from this cache.
  services_.album->SetSeasonInfo(data);
  std::shared_ptr<Server::AlbumConfiguration> configuration = services_.album->AlbumConfiguration;
  if (!configuration) return;
  const std::string season = services_.serverData->CurrentSeason();
  std::shared_ptr<const Season> seasonConfig;
  // The pointer to a catalog season owns nothing. UserAlbum::Equals compares addresses, so a
  // season created in the else branch differs on each opening.
  if (services_.catalog->IsSeasonCreated(season)) {
    // The catalog keeps its seasons for the whole run: the album points at them.
    seasonConfig = std::shared_ptr<const Season>(std::shared_ptr<void>(),
                                                 &services_.catalog->GetSeasonById(season));
  } else {
    seasonConfig = std::make_shared<Season>(season);
  }
  // The club order shares ownership of the configuration that contains it.
  const UserAlbum album(
      seasonConfig, services_.album->GetSeasonById(season),
      std::shared_ptr<const std::vector<std::string>>(configuration, &configuration->clubsOrder));
  if (services_.outputs) {
    for (const auto& output : services_.outputs()) {
      if (output) output->ShowAlbum(album, *configuration);
    }
  }
  if (services_.album->ShouldShowFistTimePopUp && services_.firstTimePopUp) {
    services_.firstTimePopUp->Show();
  }
}

}  // namespace zq
