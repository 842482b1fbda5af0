// Claimable: the "new" badge a screen element carries for one claim (its id and group set in its
// template). Made, it asks the claim manager of the project container for its badge template;
// enabled, it registers with the manager, which turns it on while its claim, or a claim its id
// leads to, is pending; disabled, it unregisters. On makes the badge (the template's copy under
// this object, named after the parent and the template) and shows it; a badge turned on before
// its template has loaded shows when the template arrives.
//
// DynamicClaimable is the reusable badge of list items and cards: its id and group are set at
// run time (SetIdAndGroup) and it registers only then, not when enabled.
//
// Without a claim manager (no project container binds one) a badge stays off.
#pragma once

#include <memory>
#include <string>

#include "economy/claims/claim_graphic.h"
#include "economy/claims/i_claimable.h"
#include "economy/claims/i_claimable_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"

namespace zq {

class Claimable : public engine::Component, public IClaimable {
 public:
  static void DescribeFields(engine::FieldList<Claimable>& f) {
    f.Add("claimGraphicBundle", &Claimable::claimGraphicBundle)
        .Add("claimGraphicAsset", &Claimable::claimGraphicAsset)
        .Add("claimId", &Claimable::claimId)
        .Add("group", &Claimable::group);
  }

  Server::Claim GetClaim() override { return cachedClaim; }
  void On() override;
  void Off() override;
  bool IsOn() const;

  // The badge template's bundle and asset name, the claim's id and its group's value.
  std::string claimGraphicBundle;
  std::string claimGraphicAsset;
  std::string claimId;
  std::string group;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual void AddToManagerWhenEnabled();
  void Unregister();
  void Register();

  Server::Claim cachedClaim;
  std::shared_ptr<IClaimableManager> ClaimManager;

 private:
  void OnTemplateLoaded(ClaimGraphic* loaded);

  ClaimGraphic* claimGraphicTemplate_ = nullptr;
  engine::Ref<ClaimGraphic> instance;
  bool hasToTurnOnWhenLoaded = false;
  bool registered_ = false;
};

class DynamicClaimable final : public Claimable {
 public:
  static void DescribeFields(engine::FieldList<DynamicClaimable>& f) {
    using Field = std::string DynamicClaimable::*;
    f.Add("claimGraphicBundle", static_cast<Field>(&Claimable::claimGraphicBundle))
        .Add("claimGraphicAsset", static_cast<Field>(&Claimable::claimGraphicAsset));
  }

  // Unregisters, takes the new claim and registers again.
  void SetIdAndGroup(const std::string& id, const Server::ClaimGroups::GroupName& groupName);
  // Switches the badge off and unregisters it, so no claim turns it on until it is set again.
  void Clear();

 protected:
  void AddToManagerWhenEnabled() override {}
};

// Registers ClaimGraphic, Claimable and DynamicClaimable for templates.
void RegisterClaimComponents();

}  // namespace zq
