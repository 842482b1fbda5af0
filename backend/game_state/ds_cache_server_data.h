// Run-time state several subsystems share. DS_Cache_ServerData (the cloud-script revision the
// server declared compatible, 0 meaning the live one, and the current season) is a
// project-container single behind R_ServerData and survives restarts. DS_Cache_GameState
// (whether a match is being played) sits behind the pooled R_GameState, DS_Cache_PlayerUnlocks
// (game speed and modes) behind the pooled R_PlayerUnlocks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "frame/storage/e_game_speed.h"
#include "records/startup_records.h"

namespace zq {

class IDS_Cache_ServerData {
 public:
  virtual ~IDS_Cache_ServerData() = default;
  virtual int32_t CompatibleVersionServer() const = 0;
  virtual void SetCompatibleVersionServer(int32_t value) = 0;
  virtual const std::string& CurrentSeason() const = 0;
  virtual void SetCurrentSeason(std::string value) = 0;
};
using IR_ServerData = IDS_Cache_ServerData;

class DS_Cache_ServerData final : public IDS_Cache_ServerData {
 public:
  int32_t CompatibleVersionServer() const override { return compatibleVersionServer_; }
  void SetCompatibleVersionServer(int32_t value) override { compatibleVersionServer_ = value; }
  const std::string& CurrentSeason() const override { return currentSeason_; }
  void SetCurrentSeason(std::string value) override { currentSeason_ = std::move(value); }

 private:
  int32_t compatibleVersionServer_ = 0;
  std::string currentSeason_;
};

class R_ServerData final : public IDS_Cache_ServerData {
 public:
  explicit R_ServerData(std::shared_ptr<IDS_Cache_ServerData> cache) : cache_(std::move(cache)) {}
  int32_t CompatibleVersionServer() const override { return cache_->CompatibleVersionServer(); }
  void SetCompatibleVersionServer(int32_t v) override { cache_->SetCompatibleVersionServer(v); }
  const std::string& CurrentSeason() const override { return cache_->CurrentSeason(); }
  void SetCurrentSeason(std::string v) override { cache_->SetCurrentSeason(std::move(v)); }

 private:
  std::shared_ptr<IDS_Cache_ServerData> cache_;
};

class DS_Cache_GameState final : public IUniqueInstance {
 public:
  bool IsPlayingMatch = false;
  void Clear() override { IsPlayingMatch = false; }
};

class R_GameState final : public PoolableClass {
 public:
  bool IsPlayingMatch() {
    ForceRecycle();
    return UniqueInstanceLocator::GetClass<DS_Cache_GameState>()->IsPlayingMatch;
  }
  void SetIsPlayingMatch(bool flag) {
    ForceRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_GameState>()->IsPlayingMatch = flag;
  }

 private:
  void OnRecycled() override {}
};

class DS_Cache_PlayerUnlocks final : public IUniqueInstance {
 public:
  // Raised with the whole list after every change of the game modes.
  base::Event<void(const std::vector<std::string>&)> OnGameModeUnlocked;
  EGameSpeed gameSpeed = EGameSpeed::NORMAL;
  std::vector<std::string> gameModes;

  // A speed the game does not have leaves the unlocked speed as it was (and is logged).
  void Setup(const Server::PlayerDataUnlock& unlocks) {
    if (unlocks.gameplaySpeed >= static_cast<int32_t>(EGameSpeed::PAUSED) &&
        unlocks.gameplaySpeed <= static_cast<int32_t>(EGameSpeed::QUAD)) {
      gameSpeed = static_cast<EGameSpeed>(unlocks.gameplaySpeed);
    } else {
      LoggerUtil::LogWarning(LoggerTags::Server,
                             "Unlocks :: gameplay speed " + std::to_string(unlocks.gameplaySpeed) +
                                 " is not 0..3, kept " +
                                 std::to_string(static_cast<int32_t>(gameSpeed)));
    }
    gameModes = unlocks.gameModes;
  }
  void SetGameModes(std::vector<std::string> modes) {
    gameModes = std::move(modes);
    OnGameModeUnlocked.Raise(gameModes);
  }
  void Clear() override {
    OnGameModeUnlocked.Clear();
    gameModes.clear();
    gameSpeed = EGameSpeed::NORMAL;
  }
};

class R_PlayerUnlocks final : public PoolableClass {
 public:
  Promise<>& Setup(const Server::PlayerDataUnlock& unlocks) {
    promise.Finally(DelayedRecycle);
    Cache()->Setup(unlocks);
    promise.Fulfill();
    return promise;
  }
  Promise<std::vector<std::string>>& GetGameModes() {
    promiseListString.Finally(DelayedRecycle);
    promiseListString.Fulfill(Cache()->gameModes);
    return promiseListString;
  }
  Promise<EGameSpeed>& GetGameSpeed() {
    promiseGameSpeed.Finally(DelayedRecycle);
    promiseGameSpeed.Fulfill(Cache()->gameSpeed);
    return promiseGameSpeed;
  }
  // Replaces the unlocked speed; no listener is told.
  Promise<>& SetGameSpeed(EGameSpeed speed) {
    promise.Finally(DelayedRecycle);
    Cache()->gameSpeed = speed;
    promise.Fulfill();
    return promise;
  }
  // Appends without a duplicate test and notifies the unlock listeners.
  Promise<>& SetGameMode(const std::string& mode) {
    promise.Finally(DelayedRecycle);
    auto modes = Cache()->gameModes;
    modes.push_back(mode);
    Cache()->SetGameModes(std::move(modes));
    promise.Fulfill();
    return promise;
  }

 private:
  static std::shared_ptr<DS_Cache_PlayerUnlocks> Cache() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>();
  }
  void OnRecycled() override {
    promise.Reset();
    promiseListString.Reset();
    promiseGameSpeed.Reset();
  }
  Promise<> promise;
  Promise<std::vector<std::string>> promiseListString;
  Promise<EGameSpeed> promiseGameSpeed;
};

}  // namespace zq
