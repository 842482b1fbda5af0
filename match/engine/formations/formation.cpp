/*
 * Builds formations from catalog records, hands out player instances of them, and checks or fills
 * line-ups against their usable slots. The mask constructor turns the mask text into slot flags
 * plus an ascending slot list, and the catalog-record constructor first reads rules and offsets,
 * then delegates to it. Instances share those objects through shared pointers, rules included.
 * Both line-up methods read the flags and use SeatedIds to keep a catalog id from being seated
 * twice.
 */
#include "match/engine/formations/formation.h"

#include <array>
#include <string_view>

#include "match/engine/formations/synergy_target.h"
#include "match/engine/units/unit.h"

namespace zq {

namespace {
constexpr int kSize = GlobalValues::Formation::FORMATION_SIZE;

// The card ids already seated: at most one per slot, so a short list beats a hashed set.
class SeatedIds {
 public:
  // The stored views point into the ids of the units being seated, so those units must stay alive
  // while the list is in use.
  bool Contains(std::string_view id) const {
    for (int i = 0; i < count_; ++i) {
      if (ids_[i] == id) return true;
    }
    return false;
  }
  // False when the id is already there.
  bool Insert(std::string_view id) {
    // There is no capacity check: both callers insert at most one id per slot, so count_ cannot
    // pass kSize.
    if (Contains(id)) return false;
    ids_[count_++] = id;
    return true;
  }

 private:
  std::array<std::string_view, kSize> ids_;
  int count_ = 0;
};
}  // namespace

// An empty formation still owns real objects, with all flags false, so the accessors can
// dereference the pointers without a null check.
Formation::Formation()
    : Item(std::string(), EItemType::Formation),
      validPositions_(std::make_shared<SlotFlags>()),
      validPositionIndexes_(std::make_shared<std::vector<int>>()),
      synergies_(std::make_shared<std::vector<SynergyRule>>()) {}

Formation::Formation(std::string formationId, std::string_view itemTypeText, std::string slotMask,
                     std::vector<SynergyRule> rules, std::vector<SlotOffset> offsets,
                     std::string formationLocalizedName)
    : Item(std::move(formationId), itemTypeText),
      localizedName(std::move(formationLocalizedName)),
      positions(std::move(slotMask)),
      slotsOffset(std::move(offsets)) {
  auto flags = std::make_shared<SlotFlags>();
  auto indexes = std::make_shared<std::vector<int>>();
  indexes->reserve(GlobalValues::Formation::LINE_UP_SIZE);
  for (int i = 0; i < kSize; ++i) {
    // Only '1' makes a slot usable, and characters past the last slot are not read. The mask "101"
    // gives the slot list {0, 2}, with all later slots unusable.
    bool usable = i < static_cast<int>(positions.size()) && positions[i] == '1';
    (*flags)[i] = usable;
    if (usable) indexes->push_back(i);
  }
  validPositions_ = std::move(flags);
  validPositionIndexes_ = std::move(indexes);
  synergies_ = std::make_shared<std::vector<SynergyRule>>(std::move(rules));
}

namespace {

std::vector<SynergyRule> RulesOf(const Server::CatalogFormationCustomData& data,
                                 std::vector<std::string>* errors) {
  std::vector<SynergyRule> rules;
  rules.reserve(data.synergies.size());
  for (size_t i = 0; i < data.synergies.size(); ++i) {
    const Server::Synergy& s = data.synergies[i];
    std::vector<std::string> ruleErrors;
    // A rule goes into the list even when it could not be read, so rule i still matches catalog
    // synergy i. A bad third synergy is reported as, for example, "synergies[2].condition: unknown
    // condition type 7".
    rules.push_back(SynergyRule::Create(
        static_cast<int32_t>(s.condition.type), s.condition.balancingData,
        static_cast<int32_t>(s.modifier.type), s.modifier.balancingData, &ruleErrors));
    if (errors != nullptr) {
      for (std::string& e : ruleErrors) {
        errors->push_back("synergies[" + std::to_string(i) + "]." + std::move(e));
      }
    }
  }
  return rules;
}

std::vector<SlotOffset> OffsetsOf(const Server::CatalogFormationCustomData& data) {
  std::vector<SlotOffset> offsets;
  offsets.reserve(data.slotsOffset.size());
  for (const Server::Vector2& v : data.slotsOffset) offsets.push_back({v.x, v.y});
  return offsets;
}

}  // namespace

Formation::Formation(std::string formationId, std::string_view itemTypeText,
                     const Server::CatalogFormationCustomData& data, const TextLookup& localize,
                     std::vector<std::string>* ruleErrors)
    : Formation(formationId, itemTypeText, data.positions, RulesOf(data, ruleErrors),
                OffsetsOf(data)) {
  // The name is set after delegation because the key is built from the id the base class now
  // holds.
  if (localize) localizedName = localize(LocalizationKey(id));
}

// The item id stays the catalog's, so instances of one formation share an id and differ by
// instanceId. Copying the three pointers makes an instance cheap, however many rules there are.
Formation::Formation(std::string formationInstanceId, const Formation& catalogFormation)
    : Item(catalogFormation.id, catalogFormation.itemType),
      instanceId(std::move(formationInstanceId)),
      localizedName(catalogFormation.localizedName),
      positions(catalogFormation.positions),
      slotsOffset(catalogFormation.slotsOffset),
      validPositions_(catalogFormation.validPositions_),
      validPositionIndexes_(catalogFormation.validPositionIndexes_),
      synergies_(catalogFormation.synergies_) {}

bool Formation::IsValidPosition(int slot) const {
  // The range test must come first, since it keeps a bad slot from indexing the array.
  return slot >= 0 && slot < kSize && (*validPositions_)[slot];
}

void Formation::ApplyRules(ISynergyTarget& lineUp, std::vector<SynergyFeedbackData>& feedback) {
  // Rules are not const here because evaluation rewrites their working lists. Each rule runs on
  // the line-up as the earlier ones left it.
  for (SynergyRule& rule : *synergies_) rule.TryValidateAndApply(lineUp, feedback);
}

void Formation::CopyFrom(const Formation& other) {
  if (this == &other) return;
  Item::CopyFrom(other);
  positions = other.positions;
  synergies_ = other.synergies_;
  localizedName = other.localizedName;
  // New objects replace the old ones instead of being written into them, so formations that shared
  // the old flags and slot list see no change.
  validPositionIndexes_ = std::make_shared<std::vector<int>>(*other.validPositionIndexes_);
  validPositions_ = std::make_shared<SlotFlags>(*other.validPositions_);
}

bool Formation::AreValidUnitsForFormation(const Units& units) const {
  if (static_cast<int>(units.size()) != kSize) return false;
  SeatedIds ids;
  for (int i = 0; i < kSize; ++i) {
    const Unit* u = units[i].get();
    // One comparison covers both failures: a usable slot left empty and a unit standing in an
    // unusable slot.
    if ((*validPositions_)[i] != (u != nullptr)) return false;
    if (u != nullptr && !ids.Insert(u->id)) return false;
  }
  return true;
}

bool Formation::SetValidUnitsForFormation(Units& units, const Units& squad) const {
  // The line-up is built apart from units, so a failed fill can return without having touched the
  // caller's list.
  Units result(kSize);
  SeatedIds used;
  // The cursors only move forward and are kept between slots. That loses nothing, because an entry
  // passed over is empty or already seated. With units A, empty, A, B, squad B, C and three usable
  // slots, the result is A, B, C.
  size_t unitCursor = 0;
  size_t squadCursor = 0;
  for (int slot = 0; slot < kSize; ++slot) {
    if (!(*validPositions_)[slot]) continue;
    std::shared_ptr<Unit> taken;
    while (taken == nullptr && unitCursor < units.size()) {
      const auto& u = units[unitCursor++];
      if (u != nullptr && !used.Contains(u->id)) taken = u;
    }
    while (taken == nullptr && squadCursor < squad.size()) {
      const auto& u = squad[squadCursor++];
      if (u != nullptr && !used.Contains(u->id)) taken = u;
    }
    if (taken == nullptr) return false;
    // The id is recorded before the move, which leaves taken null. The view stays valid because
    // the unit itself does not move.
    used.Insert(taken->id);
    result[slot] = std::move(taken);
  }
  units = std::move(result);
  return true;
}

std::string Formation::ToString() const {
  return "[Formation] :: Id(" + id + "), InstanceId(" + instanceId + "), Name(" + localizedName +
         "), Positions(" + positions + ")";
}

}  // namespace zq
