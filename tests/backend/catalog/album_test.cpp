/*
 * Tests the album, a nested store that leads from a season id to its clubs and from a club id to
 * its entries. The tests fill it through AddUnitToAlbum, which creates a missing season or club on
 * the way, and read it back by the same ids. Duplicates are told by the entry object, not by the
 * card's id, and looking up an unknown id throws.
 */
#include "backend/catalog/album.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zq {
namespace {

// Sets just the id. Two calls with the same id give two separate cards.
std::shared_ptr<UnitBase> Card(const std::string& id) {
  auto card = std::make_shared<UnitBase>();
  card->id = id;
  return card;
}

TEST(AlbumTest, EntriesAreGroupedBySeasonAndClubAndKeptOncePerObject) {
  Album album;
  auto entry = std::make_shared<AlbumUnit>(Card("1000"), Rarity::BRONZE);
  album.AddUnitToAlbum("2026", "club_a", entry);
  album.AddUnitToAlbum("2026", "club_a", entry);  // the same object: once
  // Built separately for the same card: both kept.
  album.AddUnitToAlbum("2026", "club_a", std::make_shared<AlbumUnit>(Card("1000"), Rarity::GOLD));
  album.AddUnitToAlbum("2026", "club_b", std::make_shared<AlbumUnit>(Card("1001"), Rarity::BRONZE));
  album.AddUnitToAlbum("2025", "club_a", std::make_shared<AlbumUnit>(Card("900"), Rarity::BRONZE));

  EXPECT_EQ(album.SeasonCount(), 2u);
  EXPECT_EQ(album.GetNumberOfUnitsFromClub("2026", "club_a"), 2u);
  // Compares pointers: the first entry added stays in front and is the same object.
  EXPECT_EQ(album.GetAllUnitsFromClub("2026", "club_a").front(), entry);
  EXPECT_EQ(album.GetNumberOfUnitsFromClub("2026", "club_b"), 1u);
  const Season& season = album.GetSeason("2026");
  EXPECT_TRUE(season.IsClubCreated("club_b"));
  EXPECT_FALSE(season.IsClubCreated("club_c"));
  // Clubs in the order first seen.
  std::vector<std::string> clubs;
  for (const auto& [id, club] : season.GetAllClubs()) clubs.push_back(id);
  EXPECT_EQ(clubs, (std::vector<std::string>{"club_a", "club_b"}));
  EXPECT_TRUE(season.GetClub("club_a").IsUnitCreated(entry));
}

TEST(AlbumTest, UnknownIdsAndADuplicateSeasonAreRefused) {
  Album album;
  EXPECT_FALSE(album.IsSeasonCreated("2026"));
  album.AddSeason("2026");
  EXPECT_TRUE(album.IsSeasonCreated("2026"));
  EXPECT_EQ(album.GetSeason("2026").GetAllClubs().size(), 0u);
  // Adding a season explicitly is strict about duplicates, whereas AddUnitToAlbum accepts a season
  // that exists.
  EXPECT_THROW(album.AddSeason("2026"), std::invalid_argument);
  EXPECT_THROW(album.GetSeason("1999"), std::out_of_range);
  EXPECT_THROW(album.GetSeason("2026").GetClub("nobody"), std::out_of_range);
  // A season added empty takes entries later.
  album.AddUnitToAlbum("2026", "club_a", std::make_shared<AlbumUnit>(Card("1"), Rarity::BRONZE));
  EXPECT_EQ(album.GetNumberOfUnitsFromClub("2026", "club_a"), 1u);
}

}  // namespace
}  // namespace zq
