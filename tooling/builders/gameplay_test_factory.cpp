/*
 * Builds cards, squads, formations and line-ups for checks, each builder falling back on the ones
 * below it for what the caller left out. LineUpBuilder takes a default formation and then a card
 * list made for that formation's mask, and the list builders make their missing cards with
 * UnitBuilder. Ids that were not given are numbered from "0" on the first build and kept for later
 * ones.
 */
#include "tooling/builders/gameplay_test_factory.h"

namespace zq {

namespace {

std::vector<std::string> Numbered(size_t count) {
  std::vector<std::string> ids;
  ids.reserve(count);
  for (size_t i = 0; i < count; ++i) ids.push_back(std::to_string(i));
  return ids;
}

}  // namespace

UnitBuilder& UnitBuilder::Random() {
  std::uniform_int_distribution<int32_t> stars(1, 4);
  // Drawn before the level, whose upper bound depends on it: one star allows levels 1 to 9, four
  // stars 1 to 39.
  star_ = stars(generator_);
  std::uniform_int_distribution<int32_t> levels(1, star_ * 10 - 1);
  level_ = levels(generator_);
  std::uniform_int_distribution<int32_t> rarity(1, 2);
  metal_ = static_cast<Server::EMetalType>(rarity(generator_));
  frame_ = static_cast<Server::EMetalType>(rarity(generator_));
  // Saved first because the catalog data is replaced as a whole; only the unit type survives.
  const Server::EUnitType type = data_.type;
  data_ = CatalogUnitCustomDataBuilder().WithType(type).Random();
  return *this;
}

Unit UnitBuilder::Build() {
  UnitBase base(id_, "Unit", data_);
  // The instance id stays empty, as id_ belongs to the base. The casts carry the number over, so
  // Rarity and EMetalType have to number their values alike.
  return Unit("", base, level_, xp_, star_, static_cast<Rarity>(frame_),
              static_cast<Rarity>(metal_));
}

LineUp::Units SquadBuilder::WithIds(std::vector<std::string> ids) {
  ids_ = std::move(ids);
  return Build();
}

LineUp::Units SquadBuilder::Build() {
  // A negative size counts as 0. Once the ids exist, a later WithSize has no effect.
  if (!ids_) ids_ = Numbered(static_cast<size_t>(std::max(size_, 0)));
  units_.clear();
  for (const std::string& id : *ids_) units_.push_back(UnitBuilder().WithId(id).BuildShared());
  return units_;
}

LineUp::Units UnitFormationListBuilder::Build() {
  // One id per grid position, though only used positions take one: the mask "101" gives card "0",
  // an empty entry and card "1".
  if (!ids_) ids_ = Numbered(positions_.size());
  LineUp::Units list;
  list.reserve(positions_.size());
  size_t nextId = 0;
  size_t nextUnit = 0;
  for (char position : positions_) {
    if (position != '1') {
      list.push_back(nullptr);
      continue;
    }
    // More used positions than ids: the card keeps its own id.
    const std::string* id = nextId < ids_->size() ? &(*ids_)[nextId] : nullptr;
    ++nextId;
    std::shared_ptr<Unit> unit;
    // The id is set on a clone, not on the card the caller passed in. A null entry among the given
    // cards yields a default card and still uses up its turn.
    if (nextUnit < units_.size() && units_[nextUnit]) {
      unit = units_[nextUnit]->Clone();
      if (id) unit->id = *id;
    } else {
      unit = UnitBuilder().WithId(id ? *id : "").BuildShared();
    }
    ++nextUnit;
    list.push_back(std::move(unit));
  }
  return list;
}

Server::CatalogFormationCustomData FormationBuilder::CustomData() const {
  Server::CatalogFormationCustomData data;
  data.positions = positions_;
  Server::Synergy synergy;
  synergy.condition.type = static_cast<Server::ESynergyConditionType>(0);
  synergy.condition.balancingData = R"({"position":18,"metal":2,"stars":1})";
  synergy.modifier.type = static_cast<Server::ESynergyModifierType>(0);
  synergy.modifier.balancingData = R"({"stats":[0,1,2],"positionFrom":18,"positionsTo":[8]})";
  data.synergies.push_back(synergy);
  return data;
}

std::shared_ptr<Formation> FormationBuilder::Build() {
  return std::make_shared<Formation>(id_, "", CustomData());
}

std::shared_ptr<LineUp> LineUpBuilder::Build() {
  std::shared_ptr<Formation> formation = formation_ ? formation_ : FormationBuilder().Build();
  // Cards given by the caller are taken as they are, even an empty list; their count is not
  // compared with the mask here.
  LineUp::Units units =
      units_ ? *units_ : UnitFormationListBuilder().WithFormation(formation->positions).Build();
  return std::make_shared<LineUp>(id_, formation, units, false);
}

}  // namespace zq
