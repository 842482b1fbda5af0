// An advertisement manager whose next video ends as the test says, at once.
#pragma once

#include <string>
#include <vector>

#include "economy/energy/i_advertisement_manager.h"

namespace zq::testing {

class FakeAdvertisementManager final : public IAdvertisementManager {
 public:
  // Both callbacks run before this returns, started first and result second, and either may be
  // null. The placement is recorded whatever the outcome, so skipped and failed videos count as
  // shown.
  void ShowVideo(const std::string& placementId, std::function<void()> onStarted,
                 std::function<void(AdvertisementResult)> onResult) override {
    shown.push_back(placementId);
    if (onStarted) onStarted();
    if (onResult) onResult(next);
  }
  void LoadAdOnCache() override { ++cached; }
  bool IsAdvertisementInitialized() const override { return true; }
  bool AdvertisementIsSupported() const override { return true; }
  void InitializeAds(bool) override {}
  bool IsAdvertisementReady(const std::string&) const override { return true; }

  // Stays in force for later videos until a test changes it; it isn't reset after use.
  AdvertisementResult next = AdvertisementResult::Finished;
  std::vector<std::string> shown;
  int cached = 0;
};

}  // namespace zq::testing
