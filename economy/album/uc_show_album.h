// UC_ShowAlbum: opens the album. With the feature disabled (or no album configuration) it shows
// the not-available popup and calls nothing. Otherwise it fetches the player's album
// ("GetUserAlbumData", with the waiting screen; a failure goes to the fatal error handler),
// stores it in the album cache, and hands every output the current season's UserAlbum (the
// catalog's season, an empty one when the catalog has no cards of it, with the player's data of
// it, empty when the player has none) and the configuration; the first-visit explanation popup
// follows when the album says so.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/content/ds_cache_content.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "economy/album/uc_show_first_time_pop_up.h"
#include "economy/album/uc_show_not_available_pop_up.h"
#include "economy/album/user_album.h"

namespace zq {

class IShowAlbumOutput {
 public:
  virtual ~IShowAlbumOutput() = default;
  virtual void ShowAlbum(const UserAlbum& album,
                         const Server::AlbumConfiguration& configuration) = 0;
};

class IShowAlbum {
 public:
  virtual ~IShowAlbum() = default;
  virtual void Show() = 0;
};

struct ShowAlbumServices {
  std::function<std::vector<std::shared_ptr<IShowAlbumOutput>>()> outputs;
  std::shared_ptr<IDS_Cache_AlbumCatalog> catalog;
  std::shared_ptr<DS_CacheAlbum> album;
  std::shared_ptr<IDS_Cache_ServerData> serverData;
  std::shared_ptr<IShowFirstTimePopUp> firstTimePopUp;
  std::shared_ptr<IShowNotAvailablePopUp> notAvailablePopUp;
};

class UC_ShowAlbum final : public IShowAlbum, public std::enable_shared_from_this<UC_ShowAlbum> {
 public:
  explicit UC_ShowAlbum(ShowAlbumServices services) : services_(std::move(services)) {}
  void Show() override;

 private:
  void OnAlbum(const Server::AlbumData& data);
  ShowAlbumServices services_;
};

}  // namespace zq
