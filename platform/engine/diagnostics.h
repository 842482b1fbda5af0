// Where the engine reports what it refuses: bad template input, calls that cannot be honoured
// (a scene that is not registered, an asset destroyed). These are log lines, never exceptions.
//
// By default they go to stderr with an "[engine]" prefix; the application routes them to its
// logger, and tests capture them with ScopedEngineErrorCapture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using EngineErrorSink = std::function<void(std::string_view message)>;

void ReportEngineError(std::string_view message);
// Replaces the sink; an empty function restores stderr. Returns the previous sink.
EngineErrorSink SetEngineErrorSink(EngineErrorSink sink);

// Collects the engine's error lines while it lives (tests).
class ScopedEngineErrorCapture {
 public:
  ScopedEngineErrorCapture();
  ~ScopedEngineErrorCapture();
  ScopedEngineErrorCapture(const ScopedEngineErrorCapture&) = delete;
  ScopedEngineErrorCapture& operator=(const ScopedEngineErrorCapture&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  EngineErrorSink previous_;
};

}  // namespace engine
