// The album of the current season: AlbumPanelPresenter (the show-album use case's output) turns
// the player's album into AlbumPanelModel's club entries and shows AlbumPanelView. Every club of
// the catalog's season is an entry with its cards, collected ones with their portrait and the
// metal they were collected at, the others unknown; ClubsOrder says which clubs show and in
// which order (a club it names that the season lacks is skipped, logged). One club is open at a
// time: opening one closes the open one at once, without animation.
//
// AlbumUnitComparer: the cards' order in a club: a present card before a missing (null) one,
// then by position (goalkeepers first), then by power, rising.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/album.h"
#include "base/ordered_map.h"
#include "economy/album/uc_show_album.h"
#include "records/album_records.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class IDS_Cache_CatalogUnits;

class AlbumUnitComparer {
 public:
  // Negative, 0 or positive as a goes before, with or after b.
  static int Compare(const AlbumUnit* a, const AlbumUnit* b);
  static int AlbumUnitPositionComparer(EUnitType a, EUnitType b);
  static int AlbumUnitPowerComparer(float a, float b);
};

struct AlbumUnitEntryViewData {
  void SetData(bool isUnlocked, Server::EMetalType metal, std::string photoId,
               std::string playerNameText);
  std::string PlayerNameText;
  std::string PhotoId;
  Server::EMetalType Metal = Server::EMetalType::BRONZE;
  bool IsUnlocked = false;
};

struct AlbumClubEntryViewData {
  void SetData(std::string clubId, int32_t unlockedUnitsCount, int32_t totalUnits,
               std::vector<AlbumUnitEntryViewData> albumUnitEntriesViewData,
               std::string clubNameText, std::string playersCounterText);
  // Runs the toggle's handler (the select button).
  void ShowClubButtonPressed() const {
    if (OnShowClubButtonPressed) OnShowClubButtonPressed();
  }
  // Sets the open flag and tells the entry's view.
  void SetIsOpen(bool open);

  std::string ClubNameText;
  std::string ClubId;
  int32_t UnlockedUnitsCount = 0;
  int32_t TotalUnits = 0;
  std::string UnlockedUnitsText;
  bool ForceAnimation = false;
  bool IsOpen = false;
  std::vector<AlbumUnitEntryViewData> AlbumUnitEntriesViewData;
  std::function<void()> OnShowClubButtonPressed;
  // The entry's view, told of each change of IsOpen.
  std::function<void(bool)> OnIsOpenChanged;
};

struct AlbumPanelModel {
  std::string SeasonText;
  std::string CurrentOpenedClubId;
  std::vector<std::string> ClubsOrder;
  base::OrderedMap<std::string, std::shared_ptr<AlbumClubEntryViewData>> AlbumClubEntriesViewData;
  bool IsOpen = false;
  std::function<void()> BackButtonPressed;
  // The view, told when the album closes.
  std::function<void(bool)> OnIsOpenChanged;
};

class AlbumPanelViewParams final : public AUiPresenterParams {
 public:
  AlbumPanelViewParams() : AUiPresenterParams("album", "AlbumPanel", ELayers::UPPER_PANEL) {}
  std::shared_ptr<AlbumPanelModel> Model;

 protected:
  void ResetParams() override { Model.reset(); }
};

class AlbumPanelPresenter final : public IShowAlbumOutput {
 public:
  AlbumPanelPresenter(std::shared_ptr<AlbumPanelModel> model,
                      std::shared_ptr<IDS_Cache_CatalogUnits> catalog);

  void ShowAlbum(const UserAlbum& album, const Server::AlbumConfiguration& configuration) override;
  // How the panel is shown (the UI manager; tests replace it).
  std::function<void(std::shared_ptr<AlbumPanelViewParams>)> showWindow;

  const std::shared_ptr<AlbumPanelModel>& Model() const { return model_; }

 private:
  std::shared_ptr<AlbumClubEntryViewData> PrepareClubViewData(const Season& season,
                                                              const std::string& clubId,
                                                              const UserAlbum& album);
  void ToggleOpenClub(const std::shared_ptr<AlbumClubEntryViewData>& entry);
  void UpdateClubEntriesVisibility(const std::string& openedClubId);
  void CloseAlbumPanel();

  std::shared_ptr<AlbumPanelModel> model_;
  std::shared_ptr<IDS_Cache_CatalogUnits> catalog_;
};

}  // namespace zq
