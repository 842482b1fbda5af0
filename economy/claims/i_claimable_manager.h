// The three faces of the claim manager: IClaimableManager for the badges (register, unregister,
// fetch a badge template), IClaimCompletedManager for completing claims, IAddClaimManager
// (economy/common) for adding the claims a server reply carries.
#pragma once

#include <vector>

#include "backend/assets/asset_bundle_path.h"
#include "base/callback.h"
#include "economy/common/i_add_claim_manager.h"
#include "records/shared_values.h"

namespace zq {

class ClaimGraphic;
class IClaimable;

class IClaimableManager {
 public:
  virtual ~IClaimableManager() = default;
  virtual void AddCreatedClaimable(IClaimable* claimable) = 0;
  virtual void RemoveDestroyedClaimable(IClaimable* claimable) = 0;
  // Runs `callback` with the loaded template, at once when it is cached; never for a template
  // that fails to load.
  virtual void GetClaimGraphicPrefab(const AssetBundlePath& path,
                                     base::Callback<void(ClaimGraphic*)> callback) = 0;
};

class IClaimCompletedManager {
 public:
  virtual ~IClaimCompletedManager() = default;
  virtual void Setup() = 0;
  // True when something of the group was pending (and is now taken out).
  virtual bool GroupCompleted(const Server::ClaimGroup& group) = 0;
  // True when the claim was pending (and is now taken out).
  virtual bool ClaimCompleted(const Server::Claim& claim) = 0;
};

}  // namespace zq
