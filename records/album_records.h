// Album records: the album settings of the initial data and the player's collected cards.
#pragma once

#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

struct SeasonUiConfiguration {
  std::string id;
  std::string titleTextKey;
  ZQ_RECORD(SeasonUiConfiguration, ZQ_FIELD(id), ZQ_FIELD(titleTextKey))
};

struct AlbumConfiguration {
  bool featureEnabled = false;
  std::vector<std::string> clubsOrder;  // club ids in display order
  std::vector<SeasonUiConfiguration> seasonsUiConfig;
  ZQ_RECORD(AlbumConfiguration, ZQ_FIELD(featureEnabled), ZQ_FIELD(clubsOrder),
            ZQ_FIELD(seasonsUiConfig))
};

struct AlbumUnitData {
  std::string id;
  EMetalType metal{};
  ZQ_RECORD(AlbumUnitData, ZQ_FIELD(id), ZQ_FIELD(metal))
};

struct SeasonData {
  std::string id;
  std::vector<AlbumUnitData> units;
  ZQ_RECORD(SeasonData, ZQ_FIELD(id), ZQ_FIELD(units))
};

// The key is spelled shouldShowFistTimePopUp on the wire.
struct AlbumData {
  bool shouldShowFistTimePopUp = false;
  std::vector<SeasonData> seasonData;
  ZQ_RECORD(AlbumData, ZQ_FIELD(shouldShowFistTimePopUp), ZQ_FIELD(seasonData))
};

struct GetUserAlbumDataResponse : ServerResponse {
  AlbumData albumData;
  ZQ_RECORD_DERIVED(GetUserAlbumDataResponse, ServerResponse, ZQ_FIELD(albumData))
};

}  // namespace zq::Server
