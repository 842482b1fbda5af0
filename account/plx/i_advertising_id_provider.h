// IAdvertisingIdProvider: the operating system's advertising identifier, asked asynchronously
// together with the tracking-enabled flag. Bound in the project container where the platform has
// one; where none is bound the platform cannot answer and the id is empty.
#pragma once

#include <functional>
#include <string>

namespace zq {

class IAdvertisingIdProvider {
 public:
  // The id, whether ad tracking is enabled, and the platform's error message (empty when none).
  using Answer = std::function<void(const std::string& advertisingId, bool trackingEnabled,
                                    const std::string& error)>;

  virtual ~IAdvertisingIdProvider() = default;
  // False when the platform cannot answer such a request; `answer` then never runs.
  virtual bool RequestAdvertisingIdAsync(Answer answer) = 0;
};

}  // namespace zq
