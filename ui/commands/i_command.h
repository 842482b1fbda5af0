// ICommand: one action a banner, an announcement, a tutorial step or a shop shortcut carries,
// run when the player taps. Executing a command does not change it, so it can run again.
#pragma once

namespace zq {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

}  // namespace zq
