// DS_Net_AssetURL: asks the backend for the download URL of a content key (method "Get",
// through the content delivery network), as a pooled network source. A backend refusal calls
// the failure callback with ZqError {PlayFabAPICallError, the backend's message}; network
// failures are retried by the web request system. The source recycles itself once either
// callback has run.
#pragma once

#include <functional>
#include <string>

#include "backend/cloudscript/net_base.h"
#include "frame/errors/zq_error.h"

namespace zq {

class DS_Net_AssetURL final : public Net_Base {
 public:
  void GetURL(const std::string& key, std::function<void(const std::string&)> success,
              std::function<void(const ZqError&)> fail);

 private:
  void OnRecycled() override;

  std::function<void(const std::string&)> successCallback;
  std::function<void(const ZqError&)> failCallback;
};

}  // namespace zq
