// UserAlbum: what the album panel shows of one season: the catalog's season (its clubs and their
// cards), what the player owns of it (the server's season data) and the order of the clubs on
// the page. Two albums are equal when they show the same catalog season object, equal season
// data and the same club order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/album.h"
#include "records/album_records.h"

namespace zq {

struct UserAlbum {
  UserAlbum(std::shared_ptr<const Season> seasonConfig, Server::SeasonData seasonUserData,
            std::shared_ptr<const std::vector<std::string>> clubsOrder)
      : SeasonConfig(std::move(seasonConfig)),
        SeasonUserData(std::move(seasonUserData)),
        ClubsOrder(std::move(clubsOrder)) {}

  bool Equals(const UserAlbum& other) const {
    return SeasonConfig == other.SeasonConfig &&
           Server::ToJsonText(SeasonUserData) == Server::ToJsonText(other.SeasonUserData) &&
           ClubsOrder == other.ClubsOrder;
  }

  std::shared_ptr<const Season> SeasonConfig;
  Server::SeasonData SeasonUserData;
  std::shared_ptr<const std::vector<std::string>> ClubsOrder;
};

}  // namespace zq
