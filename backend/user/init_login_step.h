// InitLoginStep: the Init scene's backend login, as a component of that scene. On Start it logs
// in by device id (R_UserData) and logs the outcome under the Server tag: a new player created,
// an existing player found, or the login error. Done() and Succeeded() tell how it went.
#pragma once

#include "platform/engine/component.h"

namespace zq {

class InitLoginStep final : public engine::Component {
 public:
  bool Done() const { return done_; }
  bool Succeeded() const { return succeeded_; }

 protected:
  void Start() override;

 private:
  bool done_ = false;
  bool succeeded_ = false;
};

}  // namespace zq
