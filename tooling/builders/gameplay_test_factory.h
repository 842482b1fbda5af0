// Sample cards, formations and line-ups:
// - UnitBuilder: a card of level 1, bronze frame and metal, one star, no experience, zero
//   catalog data, with an empty instance id and a base of the given id and item type "Unit";
//   Random() picks star 1-4, level 1 to star x 10 - 1, frame and metal bronze or silver and
//   random catalog modifiers.
// - SquadBuilder: 200 default cards with the ids "0" to "199" (made once and reused by later
//   builds), or one card per given id.
// - UnitFormationListBuilder: one entry per grid position of a slot mask (default
//   "101110001001010101010010"): a "1" takes the next given card under the next id, or a
//   default card of that id once the given ones run out; any other character an empty entry.
// - FormationBuilder: the formation "id" on "111011001001000100100101" with one synergy.
// - LineUpBuilder: a line-up of an id (0), a formation (the default one) and cards (a default
//   formation list on that formation's mask).
// GameplayTestFactory hands them out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "match/engine/formations/formation.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/units/unit.h"
#include "records/startup_records.h"
#include "tooling/builders/player_factory.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class UnitBuilder final : public TestDataBuilder<Unit> {
 public:
  UnitBuilder& WithId(std::string id) {
    id_ = std::move(id);
    return *this;
  }
  UnitBuilder& WithFrame(Server::EMetalType frame) {
    frame_ = frame;
    return *this;
  }
  UnitBuilder& WithMetal(Server::EMetalType metal) {
    metal_ = metal;
    return *this;
  }
  UnitBuilder& WithLevel(int32_t level) {
    level_ = level;
    return *this;
  }
  UnitBuilder& WithStar(int32_t star) {
    star_ = star;
    return *this;
  }
  UnitBuilder& WithXp(int32_t xp) {
    xp_ = xp;
    return *this;
  }
  UnitBuilder& WithCatalogUnitCustomData(Server::CatalogUnitCustomData data) {
    data_ = std::move(data);
    return *this;
  }
  UnitBuilder& Random();
  Unit Build() override;
  std::shared_ptr<Unit> BuildShared() { return std::make_shared<Unit>(Build()); }

 private:
  std::string id_;
  Server::EMetalType frame_ = Server::EMetalType::BRONZE;
  Server::EMetalType metal_ = Server::EMetalType::BRONZE;
  int32_t level_ = 1;
  int32_t star_ = 1;
  int32_t xp_ = 0;
  Server::CatalogUnitCustomData data_ = CatalogUnitCustomDataBuilder();
  std::mt19937 generator_{std::random_device{}()};
};

class SquadBuilder final : public TestDataBuilder<LineUp::Units> {
 public:
  SquadBuilder& WithSize(int32_t size) {
    size_ = size;
    return *this;
  }
  // Sets the ids and answers the squad of those ids at once.
  LineUp::Units WithIds(std::vector<std::string> ids);
  LineUp::Units Build() override;

 private:
  int32_t size_ = 200;
  std::optional<std::vector<std::string>> ids_;
  LineUp::Units units_;
};

class UnitFormationListBuilder final : public TestDataBuilder<LineUp::Units> {
 public:
  UnitFormationListBuilder& WithFormation(std::string positions) {
    positions_ = std::move(positions);
    return *this;
  }
  UnitFormationListBuilder& WithIds(std::vector<std::string> ids) {
    ids_ = std::move(ids);
    return *this;
  }
  UnitFormationListBuilder& FromUnits(LineUp::Units units) {
    units_ = std::move(units);
    return *this;
  }
  LineUp::Units Build() override;

 private:
  std::string positions_ = "101110001001010101010010";
  std::optional<std::vector<std::string>> ids_;
  LineUp::Units units_;
};

class FormationBuilder final : public TestDataBuilder<std::shared_ptr<Formation>> {
 public:
  FormationBuilder& WithId(std::string id) {
    id_ = std::move(id);
    return *this;
  }
  FormationBuilder& WithPositions(std::string positions) {
    positions_ = std::move(positions);
    return *this;
  }
  // The catalog record the formation is made from.
  Server::CatalogFormationCustomData CustomData() const;
  std::shared_ptr<Formation> Build() override;

 private:
  std::string id_ = "id";
  std::string positions_ = "111011001001000100100101";
};

class LineUpBuilder final : public TestDataBuilder<std::shared_ptr<LineUp>> {
 public:
  LineUpBuilder& WithId(int32_t id) {
    id_ = id;
    return *this;
  }
  LineUpBuilder& WithFormation(std::shared_ptr<Formation> formation) {
    formation_ = std::move(formation);
    return *this;
  }
  LineUpBuilder& WithUnits(LineUp::Units units) {
    units_ = std::move(units);
    return *this;
  }
  std::shared_ptr<LineUp> Build() override;

 private:
  int32_t id_ = 0;
  std::shared_ptr<Formation> formation_;
  std::optional<LineUp::Units> units_;
};

class GameplayTestFactory {
 public:
  static UnitBuilder Unit() { return {}; }
  static UnitBuilder Unit(std::string pUnitId, Server::EMetalType pFrame, Server::EMetalType pMetal,
                          int32_t pLevel, int32_t pStar, Server::EUnitType pUnitType) {
    UnitBuilder builder;
    builder.WithId(std::move(pUnitId))
        .WithFrame(pFrame)
        .WithMetal(pMetal)
        .WithLevel(pLevel)
        .WithStar(pStar)
        .WithCatalogUnitCustomData(CatalogUnitCustomDataBuilder().WithType(pUnitType));
    return builder;
  }
  static CatalogUnitCustomDataBuilder CatalogUnitCustomData() { return {}; }
  static UnitFormationListBuilder UnitFormationList() { return {}; }
  static FormationBuilder Formation() { return {}; }
  static SquadBuilder Squad() { return {}; }
  static LineUpBuilder LineUp() { return {}; }
};

}  // namespace zq
