// DS_Cache_PlayerFormations: the formations the player owns, by instance id and in order (the
// same objects in both). One instance through UniqueInstanceLocator::GetClass. OnFormationUpdated
// is raised with the list after every store; a restart drops its listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "match/engine/formations/formation.h"

namespace zq {

class DS_Cache_PlayerFormations final : public IUniqueInstance {
 public:
  using Formations = std::vector<std::shared_ptr<Formation>>;

  DS_Cache_PlayerFormations() {
    playerFormationsDic.reserve(20);
    playerFormationsList.reserve(20);
  }

  base::Event<void(const Formations&)> OnFormationUpdated;

  // Replaces everything; of two formations with one instance id the first stays.
  ZqError SetFormations(const Formations& formations) {
    playerFormationsDic.clear();
    playerFormationsList.clear();
    for (const auto& formation : formations) Add(formation);
    OnFormationUpdated.Raise(playerFormationsList);
    return ZqError::Success;
  }
  ZqError SetFormation(const std::shared_ptr<Formation>& formation) {
    Add(formation);
    OnFormationUpdated.Raise(playerFormationsList);
    return ZqError::Success;
  }
  ZqError GetFormation(const std::string& instanceId, std::shared_ptr<Formation>& formation) const {
    formation = nullptr;
    if (instanceId.empty()) {
      return ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary, "Formation ID has no value.");
    }
    auto found = playerFormationsDic.find(instanceId);
    if (found == playerFormationsDic.end()) {
      return ZqError(
          ZqErrorCode::FormationDoesNotExistOnDictionary,
          "Formation ID: " + instanceId + ", does not exist on the Player's formation pool.");
    }
    formation = found->second;
    return ZqError::Success;
  }
  // Appends every owned formation to `formations`.
  ZqError GetAllFormations(Formations& formations) const {
    formations.insert(formations.end(), playerFormationsList.begin(), playerFormationsList.end());
    return ZqError::Success;
  }
  // Diagnostics: each formation's text followed by ", ".
  static std::string AllFormationsToString(const Formations& formations) {
    std::string text;
    for (const auto& formation : formations) {
      if (formation) text += formation->ToString();
      text += ", ";
    }
    return text;
  }
  void Clear() override {
    OnFormationUpdated.Clear();
    playerFormationsDic.clear();
    playerFormationsList.clear();
  }

 private:
  void Add(const std::shared_ptr<Formation>& formation) {
    if (!formation || playerFormationsDic.contains(formation->instanceId)) return;
    playerFormationsDic.emplace(formation->instanceId, formation);
    playerFormationsList.push_back(formation);
  }

  std::unordered_map<std::string, std::shared_ptr<Formation>> playerFormationsDic;
  Formations playerFormationsList;
};

}  // namespace zq
