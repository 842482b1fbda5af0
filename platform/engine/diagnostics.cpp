/*
 * Passes engine error lines to one process-wide sink, or to stderr while that sink is empty.
 */
#include "platform/engine/diagnostics.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
EngineErrorSink& Sink() {
  static EngineErrorSink sink;
  return sink;
}
}  // namespace

void ReportEngineError(std::string_view message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  std::fprintf(stderr, "[engine] %.*s\n", static_cast<int>(message.size()), message.data());
}

EngineErrorSink SetEngineErrorSink(EngineErrorSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

ScopedEngineErrorCapture::ScopedEngineErrorCapture() {
  // Keeps the sink it displaced for the destructor to put back, so captures that nest must end in
  // reverse order.
  previous_ = SetEngineErrorSink([this](std::string_view m) { messages_.emplace_back(m); });
}

ScopedEngineErrorCapture::~ScopedEngineErrorCapture() {
  SetEngineErrorSink(std::move(previous_));
}

}  // namespace engine
