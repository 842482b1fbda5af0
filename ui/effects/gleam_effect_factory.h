// GleamEffectFactory: hands out gleams. A shared configuration has one gleam for every call to
// action that asks (kept here, found by the configuration's address, started and stopped by
// its owner); a private one gets a new pooled gleam each time, which RecycleGleam returns to
// the pool. Clear (on every restart) forgets the shared gleams. A unique instance behind
// IGleamEffectFactory; Get() registers its builder when nobody has.
#pragma once

#include <map>
#include <memory>

#include "frame/locator/i_unique_instance.h"
#include "ui/effects/gleam_effect.h"

namespace zq {

class IGleamEffectFactory : public IUniqueInstance {
 public:
  virtual std::shared_ptr<GleamEffect> GetGleamEffect(
      const std::shared_ptr<const GleamEffectConfiguration>& configuration) = 0;
  virtual void RecycleGleam(const std::shared_ptr<GleamEffect>& gleam) = 0;
};

class GleamEffectFactory final : public IGleamEffectFactory {
 public:
  std::shared_ptr<GleamEffect> GetGleamEffect(
      const std::shared_ptr<const GleamEffectConfiguration>& configuration) override;
  void RecycleGleam(const std::shared_ptr<GleamEffect>& gleam) override;
  void Clear() override;

  static void RegisterBuilder();
  // The locator's factory.
  static std::shared_ptr<IGleamEffectFactory> Get();

 private:
  struct SharedGleam {
    std::shared_ptr<const GleamEffectConfiguration> configuration;  // keeps the key alive
    std::shared_ptr<GleamEffect> gleam;
  };
  std::map<const GleamEffectConfiguration*, SharedGleam> _sharedEffects;
};

}  // namespace zq
