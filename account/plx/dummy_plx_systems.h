// The consent platform's stand-alone systems: they make no call and answer at once, for a
// composition without the platform (PlxInstaller::InstallDummyPlx).
//
// - DummyAuthenticationSystem: UserId and AdvertisementId are plain settable values, empty at
//   first; Login and UpdateUserData succeed; the access token is empty (no type, no token,
//   expiry 0); there is no platform configuration.
// - DummyLegalConditionsSystem: an acceptance succeeds; the last and the pending policy are none.
// - DummyLegalConsentsSystem: an acceptance succeeds; the player's and the pending consents are
//   an empty list.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/plx/i_authentication_system.h"
#include "account/plx/i_legal_conditions_system.h"
#include "account/plx/i_legal_consents_system.h"

namespace zq {

class DummyAuthenticationSystem final : public IAuthenticationSystem {
 public:
  const std::string& UserId() const override { return userId_; }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  const std::string& AdvertisementId() const override { return advertisementId_; }
  void SetAdvertisementId(std::string id) { advertisementId_ = std::move(id); }
  std::shared_ptr<PlxConfiguration> GetPlxConfiguration() const override { return nullptr; }
  void Login(Done onSuccess, Failed onError) override {
    if (onSuccess) onSuccess();
  }
  void GetAccessToken(std::function<void(const AccessToken&)> onSuccess, Failed onError) override {
    if (onSuccess) onSuccess(AccessToken{});
  }
  void UpdateUserData(Done onSuccess, Failed onError) override {
    if (onSuccess) onSuccess();
  }

 private:
  std::string userId_;
  std::string advertisementId_;
};

class DummyLegalConditionsSystem final : public ILegalConditionsSystem {
 public:
  void AcceptLegalCondition(const LegalCondition& legalCondition, std::function<void()> onSuccess,
                            Failed onError) override {
    if (onSuccess) onSuccess();
  }
  void GetLastLegalCondition(Answer onSuccess, Failed onError) override {
    if (onSuccess) onSuccess(LegalConditionsToAccept{});
  }
  void GetPendingLegalConditionsToAccept(Answer onSuccess, Failed onError) override {
    if (onSuccess) onSuccess(LegalConditionsToAccept{});
  }
};

class DummyLegalConsentsSystem final : public ILegalConsentsSystem {
 public:
  void AcceptConsents(const Consents& consents, std::function<void()> onSuccess,
                      Failed onError) override {
    if (onSuccess) onSuccess();
  }
  void GetUserConsents(Answer onSuccess, Failed onError) override {
    if (onSuccess) onSuccess(Consents{});
  }
  void GetPendingConsentsToAccept(Answer onSuccess, Failed onError) override {
    if (onSuccess) onSuccess(Consents{});
  }
};

}  // namespace zq
