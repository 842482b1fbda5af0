// UC_InitializeAppCenter: the Init scene's start of the crash-reporting hub. It resolves the
// hub's start-up component (AppCenterBehavior) from the project container and starts the hub
// unless it runs already. Bound transient in the Init scene's container; the start-up's finish
// step calls it once through IInitServices.
#pragma once

namespace zq {

class IInitializeAppCenter {
 public:
  virtual ~IInitializeAppCenter() = default;
  virtual void Initialize() = 0;
};

class UC_InitializeAppCenter final : public IInitializeAppCenter {
 public:
  void Initialize() override;
};

}  // namespace zq
