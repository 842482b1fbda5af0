// IStreamingAssetsFacade: whether a file lies in the application's shipped-files folder.
// StreamingAssetsFacade is its implementation on the engine's shipped-files reader.
#pragma once

#include <string>

namespace zq {

class IStreamingAssetsFacade {
 public:
  virtual ~IStreamingAssetsFacade() = default;
  virtual void Initialize() = 0;
  virtual bool FileExists(const std::string& bundleName) = 0;
};

class StreamingAssetsFacade final : public IStreamingAssetsFacade {
 public:
  void Initialize() override;
  bool FileExists(const std::string& bundleName) override;
};

}  // namespace zq
