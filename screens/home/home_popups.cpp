/*
 * Answers the home screens' popup requests. Buy energy and leagues go to a bound service, while
 * competition, rate-the-app and tours go to the scene's UI manager with a parameter object from
 * the pool. Where neither is found, a log line is all that remains. Requests that carry a callback
 * run it at once if no popup takes them over, so the flow waiting on them goes on.
 */
#include "screens/home/home_popups.h"

#include "account/rate/rate_my_app_popup.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/competition_panel_params.h"

namespace zq {

void LoggingHomePopups::ShowBuyEnergy(const BuyEnergyPopupParams& params) {
  if (auto popup = Containers::TryResolve<IShowBuyEnergyPopup>()) {
    // The popup gets the whole params, OnClose included, so this path must not run OnClose itself:
    // the caller would be told of a close while the popup is still up.
    popup->Show(params);
    return;
  }
  LoggerUtil::Log(LoggerTags::Default, "Buy-energy popup asked ({0}, cost {1})", params.TitleKey,
                  params.MatchCost);
  if (params.OnClose) params.OnClose();
}

void LoggingHomePopups::ShowSetName(std::function<void()> onDisplayNameUpdated) {
  // The name the login gave stays; the player counts as having chosen it.
  LoggerUtil::Log(LoggerTags::Default, "Set-name popup asked; the given name is kept");
  if (onDisplayNameUpdated) onDisplayNameUpdated();
}

void LoggingHomePopups::ShowSettings() {
  LoggerUtil::Log(LoggerTags::Default, "Settings popup asked");
}

void LoggingHomePopups::ShowCompetition() {
  LoggerUtil::Log(LoggerTags::Default, "Competition panel asked");
  // A scene without a UI manager gives null here, and the request ends with the log line above.
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->Show(ObjectPool::Get<CompetitionPanelParams>());
  }
}

void LoggingHomePopups::ShowRateMyApp() {
  // Here the log line is only the fallback, while the competition and tours requests are logged
  // whether or not they can be shown.
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->Show(ObjectPool::Get<RateMyAppPopUpParams>());
    return;
  }
  LoggerUtil::Log(LoggerTags::Default, "Rate-the-app popup asked, no UI to show it on");
}

void LoggingHomePopups::ShowToursPanel() {
  LoggerUtil::Log(LoggerTags::Default, "Tours panel asked");
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->Show(ObjectPool::Get<TourPanelParams>());
  }
}

void LoggingHomePopups::ShowLeaguesPanel() {
  LoggerUtil::Log(LoggerTags::Default, "Leagues panel asked");
  if (auto leagues = Containers::TryResolve<IShowLeaguesPanel>()) leagues->Show();
}

void LoggingListRewardsOutput::ShowPopup(const ListRewardsPopupOutputData&,
                                         const std::vector<Reward>& rewards,
                                         const std::vector<Server::RewardInfo>& notParsed,
                                         std::function<void()> onPopupClosedCallback) {
  // Rewards that could not be parsed are counted too: 3 parsed and 1 not parsed are logged as 4.
  LoggerUtil::Log(LoggerTags::Default, "Rewards popup asked ({0} rewards)",
                  static_cast<int32_t>(rewards.size() + notParsed.size()));
  // Run before ShowPopup returns, so a caller must have its own state ready before it asks for the
  // popup.
  if (onPopupClosedCallback) onPopupClosedCallback();
}

}  // namespace zq
