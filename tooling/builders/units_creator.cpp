/*
 * Builds all the sample cards up front from one constant table and keeps them in a map by key.
 * Lookups and the full list hand out the same shared cards, not copies, so a change made through
 * one pointer shows in the others from this creator.
 */
#include "tooling/builders/units_creator.h"

#include <stdexcept>

#include "tooling/builders/gameplay_test_factory.h"

namespace zq {

namespace {

using Server::EMetalType;
using Server::EUnitType;

// One table row: the key, then the values passed to GameplayTestFactory::Unit. The key is never
// parsed, so it has to be kept in step with the other columns by hand.
struct Sample {
  const char* key;
  const char* unitId;
  EMetalType frame;
  EMetalType metal;
  int32_t level;
  int32_t star;
  EUnitType position;
};

constexpr EMetalType B = EMetalType::BRONZE;
constexpr EMetalType S = EMetalType::SILVER;

// Keys must be unique: for a repeated key the map would keep only the last row, while Keys() would
// list it twice.
const Sample kSamples[] = {
    {"1_BRONZE_BRONCE_1_1_GOALKEEPER", "1", B, B, 1, 1, EUnitType::GOALKEEPER},
    {"1_BRONZE_BRONCE_2_1_GOALKEEPER", "1", B, B, 2, 1, EUnitType::GOALKEEPER},
    {"1_BRONZE_SILVER_1_1_GOALKEEPER", "1", B, S, 1, 1, EUnitType::GOALKEEPER},
    {"1_SILVER_SILVER_1_1_GOALKEEPER", "1", S, S, 1, 1, EUnitType::GOALKEEPER},
    {"1_BRONZE_BRONCE_1_1_DEFENDER", "1", B, B, 1, 1, EUnitType::DEFENDER},
    {"1_BRONZE_BRONCE_2_1_DEFENDER", "1", B, B, 2, 1, EUnitType::DEFENDER},
    {"2_BRONZE_BRONCE_1_1_DEFENDER", "2", B, B, 1, 1, EUnitType::DEFENDER},
    {"2_BRONZE_BRONCE_2_1_DEFENDER", "2", B, B, 2, 1, EUnitType::DEFENDER},
    {"2_BRONZE_SILVER_1_1_DEFENDER", "2", B, S, 1, 1, EUnitType::DEFENDER},
    {"2_SILVER_SILVER_1_1_DEFENDER", "2", S, S, 1, 1, EUnitType::DEFENDER},
    {"2_BRONZE_BRONCE_1_1_GOALKEEPER", "2", B, B, 1, 1, EUnitType::GOALKEEPER},
    {"2_BRONZE_BRONCE_2_1_GOALKEEPER", "2", B, B, 2, 1, EUnitType::GOALKEEPER},
    {"2_BRONZE_SILVER_1_1_GOALKEEPER", "2", B, S, 1, 1, EUnitType::GOALKEEPER},
    {"2_SILVER_SILVER_1_1_GOALKEEPER", "2", S, S, 1, 1, EUnitType::GOALKEEPER},
    {"3_BRONZE_BRONCE_1_1_FORWARD", "3", B, B, 1, 1, EUnitType::FORWARD},
    {"3_BRONZE_BRONCE_1_1_GOALKEEPER", "3", B, B, 1, 1, EUnitType::GOALKEEPER},
};

}  // namespace

UnitsCreator::UnitsCreator() {
  for (const Sample& sample : kSamples) {
    units_[sample.key] = GameplayTestFactory::Unit(sample.unitId, sample.frame, sample.metal,
                                                   sample.level, sample.star, sample.position)
                             .BuildShared();
  }
}

std::shared_ptr<Unit> UnitsCreator::GetUnit(const std::string& key) const {
  auto found = units_.find(key);
  // operator[] would insert a null card for an unknown key and cannot be called on a const map,
  // hence find() and an explicit error.
  if (found == units_.end()) throw std::out_of_range("UnitsCreator: no sample unit " + key);
  return found->second;
}

std::vector<std::shared_ptr<Unit>> UnitsCreator::GetAllUnits() const {
  std::vector<std::shared_ptr<Unit>> all;
  // The map runs in string order, not table order: "1_BRONZE_BRONCE_1_1_DEFENDER" comes before
  // "1_BRONZE_BRONCE_1_1_GOALKEEPER", although the table has the goalkeeper first.
  for (const auto& [key, unit] : units_) all.push_back(unit);
  return all;
}

const std::vector<std::string>& UnitsCreator::Keys() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid. The order is the table's, so an index here does not match the same index in
  // GetAllUnits().
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list;
    for (const Sample& sample : kSamples) list.push_back(sample.key);
    return list;
  }();
  return keys;
}

}  // namespace zq
