// IUseCaseExecutable: a popup a command may open by name. A scene binds each one in its
// container under the identifier the server data names (the Home scene: "UC_OpenStorePackPopup");
// Open takes the command's parameters text as it came from the server.
#pragma once

#include <string>

namespace zq {

class IUseCaseExecutable {
 public:
  virtual ~IUseCaseExecutable() = default;
  virtual void Open(const std::string& id) = 0;
};

}  // namespace zq
