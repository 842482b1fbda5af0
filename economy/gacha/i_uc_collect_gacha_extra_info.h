// IUC_CollectGachaExtraInfo: what a gacha collect does with the reply's extraInfo text.
// UC_NullCollectGachaExtraInfo ignores it (premium and tiered gachas); the timed and daily
// gachas' handler reads it as their restarted timer.
#pragma once

#include <string>

namespace zq {

class IUC_CollectGachaExtraInfo {
 public:
  virtual ~IUC_CollectGachaExtraInfo() = default;
  virtual void CollectGachaExtraInfo(const std::string& extraInfo) = 0;
};

class UC_NullCollectGachaExtraInfo final : public IUC_CollectGachaExtraInfo {
 public:
  void CollectGachaExtraInfo(const std::string&) override {}
};

}  // namespace zq
