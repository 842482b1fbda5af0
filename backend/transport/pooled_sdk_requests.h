// Pooled request models of the backend client: each is the client's request model of the same
// name and a pooled object, so that callers take one from ObjectPool per call and register it
// with their network source (Net_Base), which recycles it with them.
//
//   auto request = ObjectPool::Get<ExecuteCloudScriptRequest>();
//   request->FunctionName = "GetServerTime";
//   RegisterRequest(request);
//
// Recycling clears every field: a reused model never carries the values of its previous use
// (an e-mail login model does not keep a password).
#pragma once

#include "frame/pool/poolable_class.h"
#include "platform/sdk/backend/models.h"

namespace zq {

template <class Model>
class PooledSdkRequest final : public Model, public PoolableClass {
 public:
  // The plain model, as the backend client takes it.
  const Model& AsModel() const { return *this; }

 private:
  void OnRecycled() override { static_cast<Model&>(*this) = Model{}; }
};

using ExecuteCloudScriptRequest = PooledSdkRequest<sdk::backend::ExecuteCloudScriptRequest>;
using GetContentDownloadUrlRequest = PooledSdkRequest<sdk::backend::GetContentDownloadUrlRequest>;
using LoginWithEmailAddressRequest = PooledSdkRequest<sdk::backend::LoginWithEmailAddressRequest>;
using LoginWithAndroidDeviceIDRequest =
    PooledSdkRequest<sdk::backend::LoginWithAndroidDeviceIDRequest>;
using LoginWithIOSDeviceIDRequest = PooledSdkRequest<sdk::backend::LoginWithIOSDeviceIDRequest>;
using LoginWithCustomIDRequest = PooledSdkRequest<sdk::backend::LoginWithCustomIDRequest>;
using LoginWithFacebookRequest = PooledSdkRequest<sdk::backend::LoginWithFacebookRequest>;
using LinkFacebookAccountRequest = PooledSdkRequest<sdk::backend::LinkFacebookAccountRequest>;
using LinkAndroidDeviceIDRequest = PooledSdkRequest<sdk::backend::LinkAndroidDeviceIDRequest>;
using LinkIOSDeviceIDRequest = PooledSdkRequest<sdk::backend::LinkIOSDeviceIDRequest>;
using LinkCustomIDRequest = PooledSdkRequest<sdk::backend::LinkCustomIDRequest>;

}  // namespace zq
