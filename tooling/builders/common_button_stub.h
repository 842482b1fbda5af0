// CommonButtonStub: a common button whose wake-up and interactable switch do nothing, for
// checks that need a button in a hierarchy without its press feedback.
#pragma once

#include "ui/buttons/common_button.h"

namespace zq {

class CommonButtonStub : public CommonButton {
 public:
  void SetIsInteractable(bool) override {}

 protected:
  void Awake() override {}
};

}  // namespace zq
