// DS_Cache_HalfTime: the substitutions of the match being played, set up when its half time
// begins: the substitutions left and allowed, the instance ids of the units on the field when
// half time began (the initial units) and the initial units taken out since. Setting the
// substitutions left, and the set-up, raise OnAvailableSubstitutionsUpdated. One instance through
// UniqueInstanceLocator::GetClass.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/event.h"
#include "frame/locator/i_unique_instance.h"

namespace zq {

class DS_Cache_HalfTime final : public IUniqueInstance {
 public:
  base::Event<void(int)> OnAvailableSubstitutionsUpdated;

  void Setup(std::set<std::string> initialUnits, int available, int maximum) {
    initialUnits_ = std::move(initialUnits);
    changedUnits_.clear();
    MaxSubstitutions = maximum;
    SetAvailableSubstitutions(available);
  }
  int AvailableSubstitutions() const { return available_; }
  void SetAvailableSubstitutions(int available) {
    available_ = available;
    OnAvailableSubstitutionsUpdated.Raise(available_);
  }
  bool IsInitialUnit(const std::string& id) const { return initialUnits_.contains(id); }
  bool IsChangedUnit(const std::string& id) const {
    return std::find(changedUnits_.begin(), changedUnits_.end(), id) != changedUnits_.end();
  }
  void AddChangedUnit(const std::string& id) { changedUnits_.push_back(id); }
  void RemoveChangedUnit(const std::string& id) { std::erase(changedUnits_, id); }
  const std::set<std::string>& InitialUnits() const { return initialUnits_; }
  const std::vector<std::string>& ChangedUnits() const { return changedUnits_; }

  int MaxSubstitutions = 0;

  void Clear() override {
    OnAvailableSubstitutionsUpdated.Clear();
    initialUnits_.clear();
    changedUnits_.clear();
    available_ = 0;
    MaxSubstitutions = 0;
  }

 private:
  std::set<std::string> initialUnits_;
  std::vector<std::string> changedUnits_;
  int available_ = 0;
};

}  // namespace zq
