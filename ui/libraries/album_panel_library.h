// AlbumPanelLibrary: the album panel's look: the unknown card, the card background of each metal
// and the selected and unselected club looks (AlbumPanelResources). Read from JSON
// ({"albumPanelResources": {"_unknownCard": ..., "_cardsBackgrounds": [bronze, silver, gold],
// "_selectedClub": {"Background": ..., "ClubCrestColor": ..., "ClubOpacity": 1}, ...}}).
//
// GetCardMetal of a metal outside bronze to gold, or one the asset has no background for, logs
// the error and gives the empty sprite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/shared_values.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct ClubComponents {
  engine::Sprite Background;
  engine::Color ClubCrestColor = engine::Color::White();
  float ClubOpacity = 1.0f;

  static void DescribeLibraryFields(LibraryFieldList<ClubComponents>& f) {
    f.Add("Background", &ClubComponents::Background)
        .Add("ClubCrestColor", &ClubComponents::ClubCrestColor)
        .Add("ClubOpacity", &ClubComponents::ClubOpacity);
  }
};

struct AlbumPanelResources {
  const engine::Sprite& GetUnknownCard() const { return _unknownCard; }
  const ClubComponents& GetClubComponents(bool clubIsSelected) const {
    return clubIsSelected ? _selectedClub : _unSelectedClub;
  }
  engine::Sprite GetCardMetal(Server::EMetalType metal) const;

  engine::Sprite _unknownCard;
  std::vector<engine::Sprite> _cardsBackgrounds;  // bronze, silver, gold
  ClubComponents _selectedClub;
  ClubComponents _unSelectedClub;

  static void DescribeLibraryFields(LibraryFieldList<AlbumPanelResources>& f);
};

class AlbumPanelLibrary {
 public:
  const zq::AlbumPanelResources& AlbumPanelResources() const { return albumPanelResources; }

  static std::optional<AlbumPanelLibrary> FromJson(std::string_view text, std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<AlbumPanelLibrary>& f) {
    f.Add("albumPanelResources", &AlbumPanelLibrary::albumPanelResources);
  }

  zq::AlbumPanelResources albumPanelResources;
};

}  // namespace zq
