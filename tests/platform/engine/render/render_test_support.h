// What the renderer's tests share: the folder of their sprites and golden pictures, and the
// number of warnings a drawing logged.
#pragma once

#include <string>

#include "platform/engine/log/log.h"

namespace engine::render::test_support {

inline const std::string kFixtures = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/render/";

inline int Warnings(const Log::Capture& log) {
  int n = 0;
  for (const Log::Line& line : log.Lines()) n += line.level == LogLevel::Warning ? 1 : 0;
  return n;
}

}  // namespace engine::render::test_support
