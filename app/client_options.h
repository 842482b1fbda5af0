// The command line of zq-client.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zq {

struct ClientOptions {
  // Stop after this many frames (none: run until stopped).
  std::optional<int64_t> frames;
  // Fixed frames of 1/60 s, run back to back without waiting for the wall clock.
  bool fast = false;
  // Preferences, bundle cache and local backend state.
  std::string dataDir;
  bool help = false;
};

struct ClientOptionsParse {
  ClientOptions options;
  std::string error;  // empty when the command line was understood
};

// `environment` looks up XDG_DATA_HOME and HOME for the default data folder.
ClientOptionsParse ParseClientOptions(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& environment);

std::string ClientUsage();

}  // namespace zq
