// OpePackPopup: opens a popup through a use case the current scene binds by name. Its data is the
// JSON of an OpenPopupActionConfig whose ClassName is the identifier of an IUseCaseExecutable in
// the current scene container (the Home scene binds "UC_OpenStorePackPopup"); its parameters are
// handed to Open unchanged.
//
//   OpePackPopup(R"({"ClassName":"UC_OpenStorePackPopup"})", "pack_starter").Execute();
//
// Data that is not such JSON, or a name the scene does not bind (any scene but Home, or a name
// the client does not know), is refused with a log line and opens nothing.
#pragma once

#include <string>

#include "ui/commands/i_command.h"

namespace zq {

class OpePackPopup : public ICommand {
 public:
  OpePackPopup(std::string data, std::string parameters);

  void Execute() override;

 private:
  std::string _data;
  std::string _parameters;
};

}  // namespace zq
