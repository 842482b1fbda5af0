/*
 * Connects a screen element's badge to its claim. Awake fixes the claim and requests the template,
 * enabling and disabling register and unregister, and the manager answers through On and Off.
 * Those two also record the wanted state, which OnTemplateLoaded applies once there is a template
 * to copy.
 */
#include "economy/claims/claimable.h"

#include "backend/assets/asset_bundle_path.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"

namespace zq {

void Claimable::Awake() {
  cachedClaim = Server::Claim{claimId, {group}, {}};
  if (di::Container* project = Containers::Project()) {
    ClaimManager = project->TryResolve<IClaimableManager>();
  }
  if (!ClaimManager || claimGraphicAsset.empty()) return;
  AssetBundlePath path(std::make_shared<AssetBundleName>(claimGraphicBundle),
                       std::make_shared<AssetPrebafName>(claimGraphicAsset));
  // The template may arrive after Awake has returned, so the callback checks the reference before
  // using the badge.
  engine::Ref<Claimable> self = this;
  ClaimManager->GetClaimGraphicPrefab(path, [self](ClaimGraphic* loaded) {
    if (self) self->OnTemplateLoaded(loaded);
  });
}

void Claimable::OnTemplateLoaded(ClaimGraphic* loaded) {
  claimGraphicTemplate_ = loaded;
  if (hasToTurnOnWhenLoaded) {
    On();
  } else {
    Off();
  }
}

void Claimable::OnEnable() {
  AddToManagerWhenEnabled();
}

void Claimable::OnDisable() {
  Unregister();
}

void Claimable::OnDestroy() {
  Unregister();
}

void Claimable::AddToManagerWhenEnabled() {
  Register();
}

void Claimable::Register() {
  if (!ClaimManager) return;
  registered_ = true;
  ClaimManager->AddCreatedClaimable(this);
}

void Claimable::Unregister() {
  // The flag makes a repeated call harmless, as when OnDestroy follows OnDisable.
  if (!ClaimManager || !registered_) return;
  registered_ = false;
  ClaimManager->RemoveDestroyedClaimable(this);
}

void Claimable::On() {
  hasToTurnOnWhenLoaded = true;
  if (claimGraphicTemplate_ == nullptr) return;
  // The copy is made on the first On and reused; Off merely hides it.
  if (!instance) {
    instance = ObjectPool::Get<ClaimGraphic>(*claimGraphicTemplate_, &GetGameObject(), false);
    if (!instance) return;
    const engine::GameObject* parent = GetGameObject().Parent();
    // A parent "Slot" and a template "Badge" give "SlotBadge"; without a parent the name is
    // "Badge".
    instance->GetGameObject().SetName((parent ? parent->Name() : std::string()) +
                                      claimGraphicTemplate_->GetGameObject().Name());
  }
  instance->Set(true);
}

void Claimable::Off() {
  hasToTurnOnWhenLoaded = false;
  if (instance) instance->Set(false);
}

bool Claimable::IsOn() const {
  return instance && instance->GetGameObject().ActiveSelf();
}

void RegisterClaimComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<ClaimGraphic>("ClaimGraphic");
  registry.Register<Claimable>("Claimable");
  registry.Register<DynamicClaimable>("DynamicClaimable");
}

void DynamicClaimable::SetIdAndGroup(const std::string& id,
                                     const Server::ClaimGroups::GroupName& groupName) {
  // Must precede the new claim, since the manager finds the entry to remove through GetClaim.
  Unregister();
  claimId = id;
  group = groupName.Value;
  cachedClaim = Server::Claim{claimId, groupName, {}};
  Register();
}

void DynamicClaimable::Clear() {
  Unregister();
  claimId.clear();
  group.clear();
  cachedClaim = Server::Claim{};
  // Also drops a pending wish to show, so a template arriving later stays hidden.
  Off();
}

}  // namespace zq
