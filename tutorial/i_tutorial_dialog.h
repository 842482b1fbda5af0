// ITutorialDialog: the speech box a chapter talks through. It shows a text at a position, reports
// the player's tap on to the next text (OnTextEnded), slides out on request and reports the end
// of that animation (OnTextHided); its full-screen blocker holds the input while a module puts
// its overlays in place. Hiding a hidden box reports nothing.
#pragma once

#include <string>

#include "base/event.h"

namespace zq {

struct TutorialVector3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

class ITutorialDialog {
 public:
  virtual ~ITutorialDialog() = default;
  base::Event<void()> OnTextEnded;
  base::Event<void()> OnTextHided;
  virtual void ShowText(const std::string& textToShow, TutorialVector3 textPosition) = 0;
  virtual void Hide() = 0;
  virtual void BlockUserInput(bool enable) = 0;
  // Whether the box is shown (a Hide then reports its end).
  virtual bool IsVisible() const = 0;
};

}  // namespace zq
