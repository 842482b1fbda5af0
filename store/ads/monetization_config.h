// MonetizationConfig: the advertising SDK's application key (from the SDK settings, never a
// constant) and whether the SDK runs in its testing mode.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class TestMode : int32_t { Enable = 0, Disable = 1 };

struct MonetizationConfig {
  MonetizationConfig(std::string key, TestMode testMode)
      : Key(std::move(key)), TestModeEnabled(testMode == TestMode::Enable) {}
  std::string Key;
  bool TestModeEnabled;
};

}  // namespace zq
