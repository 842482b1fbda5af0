/*
 * Turns a metal into its card background by using the metal's number, less one, as an index into a
 * list loaded from the asset.
 */
#include "ui/libraries/album_panel_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {

engine::Sprite AlbumPanelResources::GetCardMetal(Server::EMetalType metal) const {
  const int32_t value = static_cast<int32_t>(metal);
  // Metals count from 1 and the list from 0, so value 3 becomes index 2.
  if (value < 1 || value > 3) {
    ReportLibraryError("metal: no card background for the metal " + std::to_string(value));
    return {};
  }
  const size_t index = static_cast<size_t>(value - 1);
  // The list's length comes from the asset, so a metal in range can still lack an entry: with two
  // backgrounds, metal 3 gives index 2 and ends here.
  if (index >= _cardsBackgrounds.size()) {
    ReportLibraryError("AlbumPanelResources: the asset has no card background for the metal " +
                       std::to_string(value));
    return {};
  }
  return _cardsBackgrounds[index];
}

void AlbumPanelResources::DescribeLibraryFields(LibraryFieldList<AlbumPanelResources>& f) {
  f.Add("_unknownCard", &AlbumPanelResources::_unknownCard)
      .Add("_cardsBackgrounds", &AlbumPanelResources::_cardsBackgrounds)
      .Add("_selectedClub", &AlbumPanelResources::_selectedClub)
      .Add("_unSelectedClub", &AlbumPanelResources::_unSelectedClub);
}

std::optional<AlbumPanelLibrary> AlbumPanelLibrary::FromJson(std::string_view text,
                                                             std::string* error) {
  return ReadLibraryJson<AlbumPanelLibrary>(text, error);
}

}  // namespace zq
