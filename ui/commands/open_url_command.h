// OpenUrlCommand: asks the platform to open an address (the device's browser or the app that
// handles it). Only http and https addresses open; an address of any other scheme (or with
// spaces or control characters) comes from server data the client does not trust, and is
// refused with a log line.
#pragma once

#include <string>
#include <string_view>

#include "ui/commands/i_command.h"

namespace zq {

class OpenUrlCommand : public ICommand {
 public:
  explicit OpenUrlCommand(std::string url);

  void Execute() override;

  // Whether `url` is an absolute http or https address with something after the scheme.
  static bool IsOpenable(std::string_view url);

 private:
  std::string _url;
};

}  // namespace zq
