// DS_Cache_HalfTime: the substitutions of the match being played, set up when its half time
// begins: the substitutions left and allowed, the instance ids of the units that started the
// match (the initial units) and the units changed at this half time. Setting the substitutions
// left, and the set-up, raise OnAvailableSubstitutionsUpdated (also for an unchanged value).
//
// It lives in the Gameplay scene's container (single), so each match scene starts with a fresh
// one and none outlives its scene; R_HalfTime is the plain repository over it, made per
// resolution. Code outside the container reaches the scene's cache through Current():
//
//   if (auto halfTime = DS_Cache_HalfTime::Current()) halfTime->AddChangedUnit(id);
//
// Current() is null outside a Gameplay scene (no container binds the cache).
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/event.h"

namespace zq {

class IDS_Cache_HalfTime {
 public:
  virtual ~IDS_Cache_HalfTime() = default;
  virtual base::Event<void(int)>& OnAvailableSubstitutionsUpdatedHandler() = 0;
  virtual int MaxSubstitutions() const = 0;
  virtual void SetMaxSubstitutions(int maximum) = 0;
  virtual int AvailableSubstitutions() const = 0;
  virtual void SetAvailableSubstitutions(int available) = 0;
  // Appends (duplicates allowed).
  virtual void AddChangedUnit(const std::string& id) = 0;
  virtual bool ContainsUnitOnChangedUnits(const std::string& id) const = 0;
  // Removes the first occurrence.
  virtual void RemoveChangedUnit(const std::string& id) = 0;
  // Empties the changed-unit list.
  virtual void Clear() = 0;
  // Stores the initial units and the substitutions left (raising the event), then the maximum;
  // the changed-unit list stays as it is.
  virtual void Setup(std::set<std::string> initialUnitInstanceIds, int availableSubstitutions,
                     int maxSubstitutions) = 0;
  virtual bool ContainsUnitOnInitialUnits(const std::string& id) const = 0;
};

class DS_Cache_HalfTime final : public IDS_Cache_HalfTime {
 public:
  // The cache of the current scene's container, or null when it binds none.
  static std::shared_ptr<IDS_Cache_HalfTime> Current();

  base::Event<void(int)>& OnAvailableSubstitutionsUpdatedHandler() override {
    return OnAvailableSubstitutionsUpdated;
  }
  int MaxSubstitutions() const override { return maxSubstitutions_; }
  void SetMaxSubstitutions(int maximum) override { maxSubstitutions_ = maximum; }
  int AvailableSubstitutions() const override { return _availableSubstitutions; }
  void SetAvailableSubstitutions(int available) override {
    _availableSubstitutions = available;
    OnAvailableSubstitutionsUpdated.Raise(_availableSubstitutions);
  }
  void AddChangedUnit(const std::string& id) override { _changedUnits.push_back(id); }
  bool ContainsUnitOnChangedUnits(const std::string& id) const override {
    return std::find(_changedUnits.begin(), _changedUnits.end(), id) != _changedUnits.end();
  }
  void RemoveChangedUnit(const std::string& id) override {
    auto found = std::find(_changedUnits.begin(), _changedUnits.end(), id);
    if (found != _changedUnits.end()) _changedUnits.erase(found);
  }
  void Clear() override { _changedUnits.clear(); }
  void Setup(std::set<std::string> initialUnitInstanceIds, int availableSubstitutions,
             int maxSubstitutions) override {
    _initialUnitInstanceIds = std::move(initialUnitInstanceIds);
    SetAvailableSubstitutions(availableSubstitutions);
    maxSubstitutions_ = maxSubstitutions;
  }
  bool ContainsUnitOnInitialUnits(const std::string& id) const override {
    return _initialUnitInstanceIds.contains(id);
  }
  const std::set<std::string>& InitialUnits() const { return _initialUnitInstanceIds; }
  const std::vector<std::string>& ChangedUnits() const { return _changedUnits; }

  base::Event<void(int)> OnAvailableSubstitutionsUpdated;

 private:
  std::vector<std::string> _changedUnits;
  int _availableSubstitutions = 0;
  std::set<std::string> _initialUnitInstanceIds;
  int maxSubstitutions_ = 0;
};

// The repository over the scene's half-time cache, which it takes when it is made.
class IR_HalfTime {
 public:
  virtual ~IR_HalfTime() = default;
  virtual int AvailableSubstitutions() const = 0;
  virtual void SetAvailableSubstitutions(int available) = 0;
  virtual int MaxSubstitutions() const = 0;
  virtual void SetMaxSubstitutions(int maximum) = 0;
  virtual void SetupHalfTime(std::set<std::string> initialUnitInstanceIds,
                             int availableSubstitutions, int maxSubstitutions) = 0;
  virtual bool ContainsUnitOnChangedUnits(const std::string& id) const = 0;
  virtual bool ContainsUnitOnInitialUnits(const std::string& id) const = 0;
  virtual void AddChangedUnit(const std::string& id) = 0;
  virtual void RemoveChangedUnit(const std::string& id) = 0;
};

class R_HalfTime final : public IR_HalfTime {
 public:
  // The scene's cache (DS_Cache_HalfTime::Current()); outside a Gameplay scene one of its own.
  R_HalfTime();
  explicit R_HalfTime(std::shared_ptr<IDS_Cache_HalfTime> cache);

  int AvailableSubstitutions() const override { return cache_->AvailableSubstitutions(); }
  void SetAvailableSubstitutions(int available) override {
    cache_->SetAvailableSubstitutions(available);
  }
  int MaxSubstitutions() const override { return cache_->MaxSubstitutions(); }
  void SetMaxSubstitutions(int maximum) override { cache_->SetMaxSubstitutions(maximum); }
  void SetupHalfTime(std::set<std::string> initialUnitInstanceIds, int availableSubstitutions,
                     int maxSubstitutions) override {
    cache_->Setup(std::move(initialUnitInstanceIds), availableSubstitutions, maxSubstitutions);
  }
  bool ContainsUnitOnChangedUnits(const std::string& id) const override {
    return cache_->ContainsUnitOnChangedUnits(id);
  }
  bool ContainsUnitOnInitialUnits(const std::string& id) const override {
    return cache_->ContainsUnitOnInitialUnits(id);
  }
  void AddChangedUnit(const std::string& id) override { cache_->AddChangedUnit(id); }
  void RemoveChangedUnit(const std::string& id) override { cache_->RemoveChangedUnit(id); }

 private:
  std::shared_ptr<IDS_Cache_HalfTime> cache_;
};

}  // namespace zq
