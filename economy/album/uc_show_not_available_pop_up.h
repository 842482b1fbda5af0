// UC_ShowNotAvailablePopUp: the one-button popup that says the album is not available
// ("album_popup_title", "album_popup_description", "album_popup_button"); its callbacks do
// nothing.
#pragma once

#include <memory>

#include "frame/localization/i_localization_manager.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

class IShowNotAvailablePopUp {
 public:
  virtual ~IShowNotAvailablePopUp() = default;
  virtual void Show() = 0;
};

class UC_ShowNotAvailablePopUp final : public IShowNotAvailablePopUp {
 public:
  UC_ShowNotAvailablePopUp(std::shared_ptr<IUC_ShowWindow> showWindow,
                           std::shared_ptr<ILocalizationManager> localization)
      : showWindow_(std::move(showWindow)), localization_(std::move(localization)) {}
  void Show() override;

 private:
  std::shared_ptr<IUC_ShowWindow> showWindow_;
  std::shared_ptr<ILocalizationManager> localization_;
};

}  // namespace zq
