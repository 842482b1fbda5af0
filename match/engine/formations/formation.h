// Formation: which of the 24 line-up slots can hold a unit, and the formation's synergy rules.
//
// The catalog builds one Formation per catalog formation from its 24-character slot mask ('1'
// marks a usable slot). A player's instance of a formation shares the catalog object's slot flags,
// usable-slot list and rule list; those are never written through an instance: CopyFrom gives
// the formation its own copies. The mask alone decides how many units a valid line-up holds
// (masks with ten usable slots exist).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/global/global_values.h"
#include "match/engine/formations/synergy_rule.h"
#include "match/engine/units/item.h"
#include "records/startup_records.h"

namespace zq {

class ISynergyTarget;
class Unit;

// A 2D offset of a slot, added to its position by the field views.
struct SlotOffset {
  float x = 0;
  float y = 0;
  bool operator==(const SlotOffset&) const = default;
};

class Formation : public Item {
 public:
  using SlotFlags = std::array<bool, GlobalValues::Formation::FORMATION_SIZE>;
  using Units = std::vector<std::shared_ptr<Unit>>;
  // The localized text of a key; the app passes its localization manager's lookup.
  using TextLookup = std::function<std::string(const std::string& key)>;

  // The player's copy of the formation; empty on the catalog object until stamped.
  std::string instanceId;
  // "" until localized.
  std::string localizedName;
  // The catalog's slot mask.
  std::string positions;
  std::vector<SlotOffset> slotsOffset;

  Formation();
  // A catalog formation. A mask shorter than 24 characters leaves the missing slots unusable.
  Formation(std::string formationId, std::string_view itemTypeText, std::string slotMask,
            std::vector<SynergyRule> rules, std::vector<SlotOffset> offsets,
            std::string formationLocalizedName = "");
  // A catalog formation from its catalog record: the mask, the offsets and one rule per catalog
  // synergy, in order (a rule that cannot be read is kept, never applies, and its cause is
  // appended to *ruleErrors when given). The name is localize(LocalizationKey(id)); "" without a
  // lookup.
  Formation(std::string formationId, std::string_view itemTypeText,
            const Server::CatalogFormationCustomData& data, const TextLookup& localize = nullptr,
            std::vector<std::string>* ruleErrors = nullptr);
  // A player's instance of a catalog formation: shares its flags, usable slots and rules.
  Formation(std::string formationInstanceId, const Formation& catalogFormation);

  // The localization key of a formation's name: "formation_" + id.
  static std::string LocalizationKey(const std::string& formationId) {
    return "formation_" + formationId;
  }

  const SlotFlags& validPositions() const { return *validPositions_; }
  // The usable slots in ascending order.
  const std::vector<int>& validPositionIndexes() const { return *validPositionIndexes_; }
  std::vector<SynergyRule>& synergies() { return *synergies_; }
  const std::vector<SynergyRule>& synergies() const { return *synergies_; }
  bool IsValidPosition(int slot) const;

  void SetInstanceData(std::string formationInstanceId) {
    instanceId = std::move(formationInstanceId);
  }
  // TryValidateAndApply of every rule, in list order.
  void ApplyRules(ISynergyTarget& lineUp, std::vector<SynergyFeedbackData>& feedback);
  // Takes id, item type, mask, rule list (shared) and name, and its own copies of the other's
  // slot flags and usable slots.
  void CopyFrom(const Formation& other);

  // Exactly 24 entries, every usable slot holds a unit, every unusable slot is empty and no
  // catalog id occurs twice.
  bool AreValidUnitsForFormation(const Units& units) const;
  // Seats the units, in list order, into the usable slots in ascending order, skipping empty
  // entries and repeated catalog ids, filling what is left from squad. False (units unchanged)
  // when the usable slots cannot all be filled.
  bool SetValidUnitsForFormation(Units& units, const Units& squad) const;

  std::string ToString() const;

 private:
  std::shared_ptr<const SlotFlags> validPositions_;
  std::shared_ptr<const std::vector<int>> validPositionIndexes_;
  std::shared_ptr<std::vector<SynergyRule>> synergies_;
};

}  // namespace zq
