// UC_ShowLeagueNotActivePopup: the one-button popup that says a league is no longer played
// ("league_not_active_error_title", "league_not_active_error_description", "common_button_ok"),
// with the caller's button and close callbacks.
#pragma once

#include <functional>
#include <memory>

#include "frame/localization/i_localization_manager.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

class IShowLeagueNotActivePopup {
 public:
  virtual ~IShowLeagueNotActivePopup() = default;
  virtual void ShowPopup(std::function<void()> buttonCallback,
                         std::function<void()> buttonCloseCallback) = 0;
};

class UC_ShowLeagueNotActivePopup final : public IShowLeagueNotActivePopup {
 public:
  UC_ShowLeagueNotActivePopup(std::shared_ptr<IUC_ShowWindow> showWindow,
                              std::shared_ptr<ILocalizationManager> localization)
      : showWindow_(std::move(showWindow)), localization_(std::move(localization)) {}

  void ShowPopup(std::function<void()> buttonCallback,
                 std::function<void()> buttonCloseCallback) override;

 private:
  std::shared_ptr<IUC_ShowWindow> showWindow_;
  std::shared_ptr<ILocalizationManager> localization_;
};

}  // namespace zq
