// InitBundlesStep: lists the initial bundles, sums (in 64 bits) the sizes of those to download
// and, above the server's autoDownloadBytesSizeLimit, asks the player in the scene's two-button
// popup (accept downloads with visible progress, cancel restarts); at or below it downloads
// behind the waiting screen. Then loads every listed bundle. An empty list skips the load.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitBundlesStep final : public IInitStep {
 public:
  std::string Name() const override { return "asset bundles"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
