// The popups the profile bar of the home screen opens whose screens live beside Home rather than
// in it: the set-name popup and the settings popup. The home screens look them up in the scene
// container and fall back to their own stand-ins when none is bound.
#pragma once

#include <functional>
#include <string>

namespace zq {

class IShowSetNamePopup {
 public:
  virtual ~IShowSetNamePopup() = default;
  // Opens the popup; `onDisplayNameUpdated` receives the name the backend accepted.
  virtual void ShowSetName(std::function<void(const std::string&)> onDisplayNameUpdated) = 0;
};

class IShowSettingsPopup {
 public:
  virtual ~IShowSettingsPopup() = default;
  virtual void ShowSettings() = 0;
};

}  // namespace zq
