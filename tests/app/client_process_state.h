// What one run of the client leaves in the process (the containers, the located instances, the
// pools, the loaded bundles, the device id and the device stand-in), let go so that the next run
// in the same test program starts as a new process would.
#pragma once

#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"

namespace zq::testing {

inline void ForgetClientProcessState() {
  Containers::Reset();
  UniqueInstanceLocator::ClearAll();
  ObjectPool::Clear();
  engine::AssetBundle::UnloadAllAssetBundles(true);
  DS_Net_UserData::ResetDeviceIdForTesting();
  engine::Device::Reset();
}

}  // namespace zq::testing
