#include "backend/catalog/r_catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/ds_cache_catalog_formations.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/catalog/catalog_conversions.h"
#include "match/engine/formations/formation.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

// The shipped title's catalog, read as the client reads it.
Server::SmallCatalog ShippedCatalog() {
  std::ifstream file("content/server/title.json", std::ios::binary);
  nlohmann::json title = nlohmann::json::parse(file);
  Server::SmallCatalog catalog;
  EXPECT_TRUE(Server::FromJson(title["initialData"]["catalog"], catalog).Ok());
  return catalog;
}

Server::SmallInventoryItem Owned(const std::string& instanceId, const std::string& id) {
  Server::SmallInventoryItem item;
  item.itemInstanceId = instanceId;
  item.itemType = "Formation";
  item.itemId = id;
  return item;
}

class CatalogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  engine::TestEngine engine_;
};

TEST_F(CatalogTest, ABadEntryFailsTheWriteButTheOthersAreStored) {
  Server::SmallCatalog catalog = ShippedCatalog();
  ASSERT_GE(catalog.units.size(), 200u);
  ASSERT_FALSE(catalog.formations.empty());
  const size_t good = catalog.units.size();
  Server::CatalogUnit nameless = catalog.units.front();
  nameless.itemId = "";
  catalog.units.insert(catalog.units.begin(), nameless);

  ZqError failed;
  ObjectPool::Get<R_Catalog>()
      ->SetCatalogs(std::make_shared<const Server::SmallCatalog>(catalog))
      .OnSuccess([] { ADD_FAILURE() << "a refused entry reported as success"; })
      .OnFail([&](const ZqError& e) { failed = e; });
  EXPECT_EQ(failed.errorCode, ZqErrorCode::SettingUnitCatalogFailed);
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>()->GetAllUnits().size(), good);

  struct Lookup {
    std::string id;
    ZqErrorCode code;
  };
  for (const Lookup& l :
       std::vector<Lookup>{{catalog.units.back().itemId, ZqErrorCode::Success},
                           {"", ZqErrorCode::UnitDoesNotExistOnDictionary},
                           {"no_such", ZqErrorCode::UnitDoesNotExistOnDictionary}}) {
    SCOPED_TRACE(l.id);
    ZqError error = ZqError::Success;
    std::shared_ptr<UnitBase> found;
    ObjectPool::Get<R_Catalog>()
        ->GetUnitBase(l.id)
        .OnSuccess([&](const std::shared_ptr<UnitBase>& u) { found = u; })
        .OnFail([&](const ZqError& e) { error = e; });
    EXPECT_EQ(error.errorCode, l.code);
    EXPECT_EQ(found != nullptr, l.code == ZqErrorCode::Success);
  }
}

TEST_F(CatalogTest, OwnedFormationsAreCopiesAndAMissingOneReportsTheLastError) {
  Server::SmallCatalog catalog = ShippedCatalog();
  ObjectPool::Get<R_Catalog>()->SetCatalogs(std::make_shared<const Server::SmallCatalog>(catalog));
  const std::string id = catalog.formations.front().itemId;

  R_Catalog::Formations formations;
  ObjectPool::Get<R_Catalog>()
      ->GetFormations({Owned("A", id), Owned("B", id)})
      .OnSuccess([&](const R_Catalog::Formations& f) { formations = f; });
  ASSERT_EQ(formations.size(), 2u);
  EXPECT_NE(formations[0], formations[1]);
  EXPECT_EQ(formations[0]->instanceId, "A");
  EXPECT_EQ(formations[1]->instanceId, "B");

  ZqError failed;
  ObjectPool::Get<R_Catalog>()
      ->GetFormations({Owned("A", "first_missing"), Owned("B", id), Owned("C", "last_missing")})
      .OnFail([&](const ZqError& e) { failed = e; });
  EXPECT_EQ(failed.errorCode, ZqErrorCode::FormationDoesNotExistOnDictionary);
  EXPECT_NE(failed.errorDetails.find("last_missing"), std::string::npos) << failed;

  // Every repository taken above is back in the pool a tenth of a second later.
  engine_.RunFor(0.15);
  EXPECT_EQ(ObjectPool::ParkedCount<R_Catalog>(), 3u);
}

// Every shipped card is stored as the plain conversion makes it, and a second read of the catalog
// replaces the cards without adding album entries: each card sits once in its season and club,
// and each season carries its own id.
TEST_F(CatalogTest, EveryCardAsConvertedAndOnceInTheAlbumAfterASecondRead) {
  Server::SmallCatalog catalog = ShippedCatalog();
  ObjectPool::Get<R_Catalog>()->SetCatalogs(std::make_shared<const Server::SmallCatalog>(catalog));
  Server::SmallCatalog renamed = catalog;
  renamed.units.front().customData.name = "Renamed";
  ObjectPool::Get<R_Catalog>()->SetCatalogs(std::make_shared<const Server::SmallCatalog>(renamed));

  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  std::map<std::pair<std::string, std::string>, size_t> perClub;
  for (const Server::CatalogUnit& record : renamed.units) {
    SCOPED_TRACE(record.itemId);
    UnitBase expected;
    ASSERT_TRUE(CatalogConversions::ToUnitBase(record, expected).IsSuccess());
    std::shared_ptr<UnitBase> stored;
    ASSERT_TRUE(cache->GetUnitBase(record.itemId, stored).IsSuccess());
    EXPECT_EQ(stored->id, expected.id);
    EXPECT_EQ(stored->itemType, expected.itemType);
    EXPECT_EQ(stored->fullName(), expected.fullName());
    EXPECT_EQ(stored->alias, expected.alias);
    EXPECT_EQ(stored->photoID, expected.photoID);
    EXPECT_EQ(stored->collection, expected.collection);
    EXPECT_EQ(stored->year, expected.year);
    EXPECT_EQ(stored->club, expected.club);
    EXPECT_EQ(stored->nationality, expected.nationality);
    EXPECT_EQ(stored->unitType, expected.unitType);
    EXPECT_EQ(stored->GATK, expected.GATK);
    EXPECT_EQ(stored->SPASS, expected.SPASS);
    EXPECT_EQ(stored->XPMod, expected.XPMod);
    EXPECT_EQ(stored->appeal, expected.appeal);
    ++perClub[{expected.year, expected.club}];
  }
  EXPECT_EQ(cache->GetAllUnits().size(), renamed.units.size());
  for (const auto& [where, count] : perClub) {
    SCOPED_TRACE(where.first + "/" + where.second);
    ASSERT_TRUE(cache->IsSeasonCreated(where.first));
    const Season& season = cache->GetSeasonById(where.first);
    EXPECT_EQ(season.id, where.first);
    EXPECT_EQ(season.GetNumberOfUnitsFromClub(where.second), count);
  }
}

// The cards of one catalog share one block: a card still held after a later catalog replaced
// every card, its records released, keeps its own values, and so does its neighbour in the block;
// a card refused on the way leaves no empty card behind in its place.
TEST_F(CatalogTest, ACardHeldOutlivesTheCatalogThatMadeItWithItsOwnValues) {
  auto first = std::make_shared<Server::SmallCatalog>(ShippedCatalog());
  ASSERT_GE(first->units.size(), 3u);
  Server::CatalogUnit nameless = first->units[1];
  nameless.itemId = "";
  first->units.insert(first->units.begin() + 1, nameless);
  const Server::CatalogUnit before = first->units[0];
  const Server::CatalogUnit after = first->units[2];
  ObjectPool::Get<R_Catalog>()->SetCatalogs(first);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  std::shared_ptr<UnitBase> held;
  std::shared_ptr<UnitBase> neighbour;
  ASSERT_TRUE(cache->GetUnitBase(before.itemId, held).IsSuccess());
  ASSERT_TRUE(cache->GetUnitBase(after.itemId, neighbour).IsSuccess());
  EXPECT_EQ(neighbour->name, after.customData.name);

  Server::SmallCatalog second = ShippedCatalog();
  for (Server::CatalogUnit& record : second.units) record.customData.name = "Next";
  ObjectPool::Get<R_Catalog>()->SetCatalogs(std::make_shared<const Server::SmallCatalog>(second));
  first.reset();
  engine_.RunUntil([] { return false; }, 0.15);  // the repositories go back to the pool

  EXPECT_EQ(held->id, before.itemId);
  EXPECT_EQ(held->name, before.customData.name);
  EXPECT_EQ(held->surname, before.customData.surname);
  EXPECT_EQ(held->GATK, before.customData.GATK);
  EXPECT_EQ(neighbour->id, after.itemId);
  EXPECT_EQ(neighbour->alias, after.customData.alias);
  std::shared_ptr<UnitBase> current;
  ASSERT_TRUE(cache->GetUnitBase(before.itemId, current).IsSuccess());
  EXPECT_NE(current, held);
  EXPECT_EQ(current->name, "Next");
  for (const auto& card : cache->GetAllUnits()) EXPECT_FALSE(card->id.empty());
}

// What a new player receives from the shipped title is data the client takes without a complaint:
// every synergy of every formation can be read, every owned card's progression is one a card can
// have, and the player starts not yet initialised (the first start names the player first).
TEST(ShippedTitleTest, ANewPlayerStartsWithDataTheClientAccepts) {
  std::ifstream file("content/server/title.json", std::ios::binary);
  nlohmann::json title = nlohmann::json::parse(file);
  Server::GetInitialDataResponse start;
  ASSERT_TRUE(Server::FromJson(title["initialData"], start).Ok());
  ASSERT_FALSE(start.catalog.formations.empty());
  for (const Server::CatalogFormation& record : start.catalog.formations) {
    SCOPED_TRACE(record.itemId);
    std::vector<std::string> ruleErrors;
    Formation formation(record.itemId, record.itemType, record.customData, nullptr, &ruleErrors);
    EXPECT_TRUE(ruleErrors.empty()) << ruleErrors.front();
  }
  ASSERT_FALSE(start.inventory.units.empty());
  for (const Server::InventoryUnit& unit : start.inventory.units) {
    const Server::InventoryUnitCustomData& d = unit.customData;
    EXPECT_EQ(CatalogConversions::CheckProgression(d.level, d.xp, d.star, d.frame, d.metal), "")
        << unit.itemInstanceId;
  }
  EXPECT_FALSE(start.playerInitialized.isInitialized);
}

}  // namespace
}  // namespace zq
