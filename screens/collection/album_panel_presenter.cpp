/*
 * Turns the player's album into the model the album panel shows, and keeps that model current
 * while clubs are unfolded. ShowAlbum rebuilds the club entries, the title and the club order,
 * then opens the window. From there control comes back through callbacks: an entry's button leads
 * to ToggleOpenClub, which folds the other clubs, and the model's back button leads to
 * CloseAlbumPanel. The model is shared with the view, so its state is set before the callback that
 * announces it runs.
 */
#include "screens/collection/album_panel_presenter.h"

#include <algorithm>
#include <charconv>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "screens/collection/collection_ui.h"

namespace zq {

namespace {

// The club id as the unfold event's number: 0, logged, for an id that is not a decimal number.
int32_t ClubNumber(const std::string& clubId) {
  int32_t value = 0;
  const char* end = clubId.data() + clubId.size();
  auto [at, error] = std::from_chars(clubId.data(), end, value);
  // from_chars stops at the first character that does not fit, so the end check is what rejects
  // "12a", which would otherwise pass as 12. A number too large for int32_t sets the error
  // instead.
  if (clubId.empty() || error != std::errc() || at != end) {
    LoggerUtil::LogWarning(LoggerTags::Default, "Album: the club id '{0}' is not a number", clubId);
    return 0;
  }
  return value;
}

}  // namespace

// --- comparer

int AlbumUnitComparer::AlbumUnitPositionComparer(EUnitType a, EUnitType b) {
  const auto x = static_cast<int32_t>(a);
  const auto y = static_cast<int32_t>(b);
  // Compared rather than subtracted, so no pair of values can overflow.
  return x < y ? -1 : (x > y ? 1 : 0);
}

int AlbumUnitComparer::AlbumUnitPowerComparer(float a, float b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int AlbumUnitComparer::Compare(const AlbumUnit* a, const AlbumUnit* b) {
  if (a == nullptr || b == nullptr) {
    // Two nulls count as equal and a null goes after any card, which keeps the order consistent
    // for sorting and the fields below from being read through null.
    if (a == b) return 0;
    return a == nullptr ? 1 : -1;
  }
  const int position = AlbumUnitPositionComparer(a->unitType, b->unitType);
  if (position != 0) return position;
  return AlbumUnitPowerComparer(a->power, b->power);
}

// --- view data

void AlbumUnitEntryViewData::SetData(bool isUnlocked, Server::EMetalType metal, std::string photoId,
                                     std::string playerNameText) {
  IsUnlocked = isUnlocked;
  Metal = metal;
  PhotoId = std::move(photoId);
  PlayerNameText = std::move(playerNameText);
}

void AlbumClubEntryViewData::SetData(std::string clubId, int32_t unlockedUnitsCount,
                                     int32_t totalUnits,
                                     std::vector<AlbumUnitEntryViewData> albumUnitEntriesViewData,
                                     std::string clubNameText, std::string playersCounterText) {
  ClubId = std::move(clubId);
  UnlockedUnitsCount = unlockedUnitsCount;
  TotalUnits = totalUnits;
  AlbumUnitEntriesViewData = std::move(albumUnitEntriesViewData);
  ClubNameText = std::move(clubNameText);
  UnlockedUnitsText = std::move(playersCounterText);
  // IsOpen and the two callbacks are left as they were; just the animation flag is reset with the
  // data.
  ForceAnimation = false;
}

void AlbumClubEntryViewData::SetIsOpen(bool open) {
  // Setting the state it already has tells the view nothing, so OnIsOpenChanged means a real
  // change.
  if (IsOpen == open) return;
  IsOpen = open;
  if (OnIsOpenChanged) OnIsOpenChanged(open);
}

// --- presenter

AlbumPanelPresenter::AlbumPanelPresenter(std::shared_ptr<AlbumPanelModel> model,
                                         std::shared_ptr<IDS_Cache_CatalogUnits> catalog)
    : model_(std::move(model)), catalog_(std::move(catalog)) {
  // The callback holds a bare this, so the presenter must live for as long as the model's back
  // button can be pressed.
  model_->BackButtonPressed = [this] { CloseAlbumPanel(); };
}

std::shared_ptr<AlbumClubEntryViewData> AlbumPanelPresenter::PrepareClubViewData(
    const Season& season, const std::string& clubId, const UserAlbum& album) {
  // The player's cards of this club and season, in the order the server gave them.
  std::vector<AlbumUnit> unlocked;
  for (const Server::AlbumUnitData& owned : album.SeasonUserData.units) {
    std::shared_ptr<UnitBase> card;
    // Without a catalog each owned card takes this path, leaving the club with nothing unlocked.
    if (!catalog_ || !catalog_->GetUnitBase(owned.id, card).IsSuccess() || !card) {
      LoggerUtil::LogWarning(LoggerTags::Default, "Album: the card {0} is not in the catalog",
                             owned.id);
      continue;
    }
    // The season's id is matched against the card's year, so a card of the same club from another
    // year is not counted.
    if (card->club != clubId || card->year != album.SeasonUserData.id) continue;
    unlocked.emplace_back(card, static_cast<Rarity>(owned.metal));
  }
  Club::Roster roster = season.GetAllUnitsFromClub(clubId);
  // Sorts the local roster; being stable, it keeps cards of equal position and power in the order
  // the season gave them.
  std::stable_sort(roster.begin(), roster.end(), [](const auto& a, const auto& b) {
    return AlbumUnitComparer::Compare(a.get(), b.get()) < 0;
  });
  std::vector<AlbumUnitEntryViewData> cards;
  cards.reserve(roster.size());
  for (const std::shared_ptr<AlbumUnit>& entry : roster) {
    if (!entry || !entry->unitBase) continue;
    // Starts at the roster's own card and moves to the player's copy when the ids match. Whether
    // the pointer moved is then the unlocked flag, and the metal comes from whichever card it ends
    // on.
    const AlbumUnit* shown = entry.get();
    for (const AlbumUnit& owned : unlocked) {
      if (owned.unitBase->id == entry->unitBase->id) {
        shown = &owned;
        break;
      }
    }
    AlbumUnitEntryViewData card;
    card.SetData(shown != entry.get(), static_cast<Server::EMetalType>(shown->unitMetal),
                 shown->unitBase->photoID, shown->unitBase->alias);
    cards.push_back(std::move(card));
  }
  const auto total = static_cast<int32_t>(season.GetNumberOfUnitsFromClub(clubId));
  // With 3 matching owned cards in a club of 11, the counter text receives units "3" and
  // totalUnits "11".
  const auto count = static_cast<int32_t>(unlocked.size());
  auto entry = std::make_shared<AlbumClubEntryViewData>();
  entry->SetData(
      clubId, count, total, std::move(cards), collection::Text("album_text_club_" + clubId),
      collection::Text("album_text_counter_value",
                       {{"units", std::to_string(count)}, {"totalUnits", std::to_string(total)}}));
  // The entry stores this callback itself, so capturing a shared_ptr would make it own itself and
  // never be freed.
  std::weak_ptr<AlbumClubEntryViewData> weak = entry;
  entry->OnShowClubButtonPressed = [this, weak] {
    if (auto self = weak.lock()) ToggleOpenClub(self);
  };
  return entry;
}

void AlbumPanelPresenter::ShowAlbum(const UserAlbum& album,
                                    const Server::AlbumConfiguration& configuration) {
  // Entries are built anew and start closed, so no club may remain recorded as open from an
  // earlier showing.
  model_->AlbumClubEntriesViewData.clear();
  model_->CurrentOpenedClubId.clear();
  if (album.SeasonConfig) {
    for (const auto& [clubId, club] : album.SeasonConfig->GetAllClubs()) {
      model_->AlbumClubEntriesViewData[clubId] =
          PrepareClubViewData(*album.SeasonConfig, clubId, album);
    }
  }
  // The season's title: the last configuration of its id.
  const Server::SeasonUiConfiguration* found = nullptr;
  for (const auto& season : configuration.seasonsUiConfig) {
    if (season.id == album.SeasonUserData.id) found = &season;
  }
  // A missing title does not stop the album: it is logged, the text is emptied and the panel still
  // opens.
  if (found == nullptr) {
    LoggerUtil::LogError(LoggerTags::Default, "No season found with id: {0}",
                         album.SeasonUserData.id);
    model_->SeasonText.clear();
  } else {
    model_->SeasonText = collection::Text(found->titleTextKey);
  }
  model_->ClubsOrder.clear();
  if (album.ClubsOrder) {
    for (const std::string& clubId : *album.ClubsOrder) {
      // Keeps each id in ClubsOrder backed by an entry in the map: order A, B, C with a season of
      // A and C gives A, C.
      if (!model_->AlbumClubEntriesViewData.contains(clubId)) {
        LoggerUtil::LogWarning(LoggerTags::Default,
                               "Album: the club {0} of the order is not in the season", clubId);
        continue;
      }
      model_->ClubsOrder.push_back(clubId);
    }
  }
  auto params = ObjectPool::Get<AlbumPanelViewParams>();
  params->Model = model_;
  // Set before showWindow, so a view created by that call already finds the model open.
  model_->IsOpen = true;
  if (showWindow) showWindow(params);
  collection::Dispatch(PlayerAlbumSectionTelemetryEvent());
}

void AlbumPanelPresenter::ToggleOpenClub(const std::shared_ptr<AlbumClubEntryViewData>& entry) {
  collection::Play(Sound::Button);
  entry->SetIsOpen(!entry->IsOpen);
  // A press that folds the club ends here: no other entry has to change, and the unfold event is
  // not sent.
  if (!entry->IsOpen) return;
  model_->CurrentOpenedClubId = entry->ClubId;
  UpdateClubEntriesVisibility(entry->ClubId);
  PlayerAlbumClubUnfoldTelemetryEvent::Club club;
  club.Id = ClubNumber(entry->ClubId);
  club.CurrentUnits = entry->UnlockedUnitsCount;
  club.MaxUnits = entry->TotalUnits;
  collection::Dispatch(PlayerAlbumClubUnfoldTelemetryEvent(club));
}

void AlbumPanelPresenter::UpdateClubEntriesVisibility(const std::string& openedClubId) {
  for (auto& [clubId, entry] : model_->AlbumClubEntriesViewData) {
    if (clubId == openedClubId || !entry->IsOpen) continue;
    // Set before SetIsOpen because that call runs the view's callback at once, and the view can
    // read the flag there.
    entry->ForceAnimation = true;
    entry->SetIsOpen(false);
  }
}

void AlbumPanelPresenter::CloseAlbumPanel() {
  model_->IsOpen = false;
  for (auto& [clubId, entry] : model_->AlbumClubEntriesViewData) {
    // The entries stay in the model after closing; with the handler gone, a late press on one does
    // nothing. ShowAlbum creates new entries with new handlers.
    entry->OnShowClubButtonPressed = nullptr;
  }
  collection::Play(Sound::CancelExit);
  if (model_->OnIsOpenChanged) model_->OnIsOpenChanged(false);
}

}  // namespace zq
