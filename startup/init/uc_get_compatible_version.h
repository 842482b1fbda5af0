// UC_GetCompatibleVersion: the versions in force for this start. It asks the server
// ("GetPlayerCompatibilityVersion"), then, in this order, stores the cloud-script revision the
// server declares compatible and the current season in the server data (the cloud-script caller
// pins that revision), sets the client's compatibility from the minimum client version, sets
// the asset version, and fires CompatibleVersionChangedSignal on the project container's bus.
// `onEnded` runs once the asset version is set. A failed call or asset-version step goes to
// `onFailed` when given, else to the fatal-error handler; `onEnded` does not run then.
//
//   Containers::Resolve<IUC_GetCompatibleVersion>()->GetCompatibleVersion([] { ... }, {});
//
// Bound as a transient in the Init scene's container.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "frame/errors/zq_error.h"

namespace zq {

// The versions in force, to whoever follows them (project container's bus, optional).
struct CompatibleVersionChangedSignal {
  CompatibleVersionChangedSignal() = default;
  CompatibleVersionChangedSignal(int compatibleVersionServer, std::string assetVersion,
                                 std::string clientVersion)
      : CompatibleVersionServer(compatibleVersionServer),
        AssetVersion(std::move(assetVersion)),
        ClientVersion(std::move(clientVersion)) {}
  int CompatibleVersionServer = 0;
  std::string AssetVersion;
  std::string ClientVersion;
};

class IUC_GetCompatibleVersion {
 public:
  virtual ~IUC_GetCompatibleVersion() = default;
  virtual void GetCompatibleVersion(std::function<void()> onEnded,
                                    std::function<void(const ZqError&)> onFailed) = 0;
};

class UC_GetCompatibleVersion final : public IUC_GetCompatibleVersion {
 public:
  void GetCompatibleVersion(std::function<void()> onEnded,
                            std::function<void(const ZqError&)> onFailed) override;
};

}  // namespace zq
