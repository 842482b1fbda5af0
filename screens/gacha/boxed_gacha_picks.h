// IBoxedGachaPicks: what the boxed gacha panel asks of the server, one call per player action.
// BoxedGachaPicks is the game's: the boxed gacha use cases (registration, the hard-currency and
// the video or free pick, the end). The panel resolves the port from the containers and falls
// back to BoxedGachaPicks; tests bind their own to answer when they choose.
//
// Registration, payment and end failures go to the default fatal error handler inside the use
// cases (the flow cannot go on); a failed video or free pick reaches onFail.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/gacha/gacha_screen_params.h"
#include "frame/errors/zq_error.h"

namespace zq {

class IBoxedGachaPicks {
 public:
  using OnResult = std::function<void(const ExtraBoxedGachaResult&)>;
  using OnFail = std::function<void(const ZqError&)>;

  virtual ~IBoxedGachaPicks() = default;
  virtual void Register(int32_t slot, std::function<void()> onRegistered) = 0;
  virtual void PayHardCurrency(int32_t price, OnResult onResult) = 0;
  virtual void WatchVideo(const std::string& placement, OnResult onResult, OnFail onFail) = 0;
  virtual void End(std::function<void()> onEnded) = 0;
};

class BoxedGachaPicks final : public IBoxedGachaPicks {
 public:
  void Register(int32_t slot, std::function<void()> onRegistered) override;
  void PayHardCurrency(int32_t price, OnResult onResult) override;
  void WatchVideo(const std::string& placement, OnResult onResult, OnFail onFail) override;
  void End(std::function<void()> onEnded) override;

  // The port bound in the containers, else this class.
  static std::shared_ptr<IBoxedGachaPicks> Resolve();
};

}  // namespace zq
