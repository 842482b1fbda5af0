/*
 * Carries an announcement from the repository into a popup, asks the server to mark it read and
 * writes the answer back. Answers and popup closings arrive later through callbacks, which hold a
 * weak pointer to the use case's alive_ flag and do nothing once the use case is gone. The popup
 * use case also numbers its showings, so that a late callback of an earlier popup cannot touch the
 * state of the current one. Forced announcements form a chain in which the closed callback of one
 * popup opens the next, so a path that failed to run that callback would end the chain.
 */
#include "screens/home/announcements.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "screens/home/home_ui.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// Looks for an unread entry only: one that is held but already read counts as unknown, so OnMarked
// logs it and leaves the repository alone. Null entries are skipped.
bool Knows(IR_Announcements& announcements, const std::string& id) {
  for (const auto& entity : announcements.GetAllAnnouncements()) {
    if (entity && entity->AnnouncementId() == id && !entity->State().isRead) return true;
  }
  return false;
}

}  // namespace

// --- UC_MarkAnnouncementAsRead

void UC_MarkAnnouncementAsRead::MarkNewAsRead(const std::string& newId,
                                              std::function<void()> onSuccess) {
  onSuccess_ = std::move(onSuccess);
  auto request = std::make_shared<Server::MarkAnnouncementAsReadRequest>();
  request->AnnouncementId = newId;
  std::weak_ptr<bool> alive = alive_;
  // A failed call goes to the fatal error handler and does not reach OnMarked, so onSuccess_ does
  // not run for it.
  ObjectPool::Get<COM_CallMethodOnServer<Server::MarkAnnouncementAsReadResponse>>()
      ->Call(ServerMethods::MarkAnnouncementAsRead, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([this, alive](const Server::MarkAnnouncementAsReadResponse& response) {
        if (alive.expired()) return;
        OnMarked(response.announcementState);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Telemetry and onSuccess_ run whether or not the repository knows the announcement. The popup
// depends on that: if it was closed early, this callback is what takes its waiting screen down.
void UC_MarkAnnouncementAsRead::OnMarked(const Server::AnnouncementState& state) {
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(AnnouncementReadTelemetryEvent(state.id, state.title));
  }
  if (!announcements_ || !Knows(*announcements_, state.id)) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "The server marked an announcement this player does not hold unread");
  } else {
    announcements_->UpdateAnnouncementAsRead(state);
  }
  if (onSuccess_) onSuccess_();
}

// --- UC_ShowAnnouncementPopup

void UC_ShowAnnouncementPopup::Show(std::shared_ptr<AnnouncementEntity> announcement,
                                    std::function<void()> onClosedCallback,
                                    std::function<void()> onMarkedAsReadCallback,
                                    std::function<void(Server::AnnouncementActions)> onAction) {
  waitingToClose = false;
  onClosed_ = std::move(onClosedCallback);
  onMarkedAsRead_ = std::move(onMarkedAsReadCallback);
  onActionExecuted_ = std::move(onAction);
  // Each showing gets its own number, captured by its callbacks. If showing 1 is still open when
  // Show runs again, showing_ becomes 2 and a late callback carrying 1 is dropped.
  const uint64_t showing = ++showing_;
  std::weak_ptr<bool> alive = alive_;
  const Server::AnnouncementState& state = announcement->State();
  // Set before the request goes out, so that an answer arriving during the call can clear it and
  // is not overwritten afterwards.
  waitingToBeMarkedAsRead = state.canBeMarkedAsRead && !state.isRead;
  if (waitingToBeMarkedAsRead && mark_) {
    mark_->MarkNewAsRead(state.id, [this, alive, showing] {
      if (!alive.expired()) OnMarked(showing);
    });
  }
  std::shared_ptr<IShowAnnouncementPopupOutpout> output = output_ ? output_() : nullptr;
  // Without a port the popup counts as closed straight away, but by the usual path, so a mark
  // still under way is waited for here too.
  if (!output) {
    OnPopupClosed(showing);
    return;
  }
  output->ShowPopup(
      AnnouncementPopupOutputData{std::move(announcement)},
      [this, alive, showing] {
        if (!alive.expired()) OnPopupClosed(showing);
      },
      onActionExecuted_);
}

// Closing and the server's answer can come in either order. Answer first: the flag is already
// false and the closed callback runs here. Closing first: waitingToClose is set and OnMarked runs
// the callback later.
void UC_ShowAnnouncementPopup::OnPopupClosed(uint64_t showing) {
  if (showing != showing_) return;
  if (waitingToBeMarkedAsRead) {
    waitingToClose = true;
    if (IUIManager* ui = uiManager_ ? uiManager_() : nullptr) ui->ShowWaitingToServerScreen();
    return;
  }
  // Runs a copy, because the callback may call Show again, which replaces onClosed_ while it would
  // still be executing.
  if (auto closed = onClosed_) closed();
}

void UC_ShowAnnouncementPopup::OnMarked(uint64_t showing) {
  if (showing != showing_) return;
  waitingToBeMarkedAsRead = false;
  // Copied before the closed callback runs: that callback may show the next announcement and
  // overwrite the member, and the call at the end must still be the one for this announcement.
  auto marked = onMarkedAsRead_;
  if (waitingToClose) {
    // The flag is cleared and the waiting screen hidden before the closed callback, since the next
    // showing may set the flag and raise the screen again, and that must stay.
    waitingToClose = false;
    if (IUIManager* ui = uiManager_ ? uiManager_() : nullptr) ui->HideWaitingToServerScreen();
    if (auto closed = onClosed_) closed();
  }
  if (marked) marked();
}

// --- UC_ShowAnnouncementsScreen

void UC_ShowAnnouncementsScreen::Show(std::function<void()> onClosedCallback) {
  AnnouncementsScreenOutputData data;
  if (announcements_) data.Announcements = announcements_->GetAllAnnouncements();
  std::shared_ptr<IShowAnnouncementsScreenOutput> output = output_ ? output_() : nullptr;
  if (!output) {
    if (onClosedCallback) onClosedCallback();
    return;
  }
  output->ShowScreen(data, std::move(onClosedCallback));
}

// --- UC_ShowForcedAnnouncements

void UC_ShowForcedAnnouncements::ShowAnnouncements() {
  counterAnnouncementsShown = 0;
  std::shared_ptr<IR_Announcements> repository = announcements_ ? announcements_() : nullptr;
  // The list is taken once and kept for the whole run, so entries that become read along the way
  // do not shift the index.
  announcementsToShow = repository ? repository->GetNotReadForceShowAnnouncements()
                                   : DS_Cache_Announcements::Entities();
  if (announcementsToShow.empty()) return;
  ShowNext();
}

// Null entries are passed over by calling itself again. With three entries and the second null,
// the first shows at counter 1, its closing skips the second at counter 2 and shows the third at
// counter 3, and the last closing finds 3 >= 3 and stops.
void UC_ShowForcedAnnouncements::ShowNext() {
  if (counterAnnouncementsShown >= static_cast<int32_t>(announcementsToShow.size())) return;
  std::shared_ptr<AnnouncementEntity> next =
      announcementsToShow[static_cast<size_t>(counterAnnouncementsShown)];
  // Advanced before the popup is shown, because a popup that closes at once re-enters ShowNext
  // from inside Show and would otherwise get the same entry again.
  ++counterAnnouncementsShown;
  if (!next || !popup_) {
    ShowNext();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  popup_->Show(
      next,
      [this, alive] {
        if (!alive.expired()) ShowNext();
      },
      nullptr, nullptr);
}

// --- LoggingAnnouncementOutputs

void LoggingAnnouncementOutputs::ShowScreen(const AnnouncementsScreenOutputData& data,
                                            std::function<void()> onClosedCallback) {
  LoggerUtil::Log(LoggerTags::Default, "Announcements screen asked ({0} announcements)",
                  static_cast<int32_t>(data.Announcements.size()));
  if (onClosedCallback) onClosedCallback();
}

// Closes at once only without a UI manager or an entity. Otherwise the closed callback is handed
// to the popup as its close callback, and the OK button itself does nothing more. The action
// callback is not used.
void LoggingAnnouncementOutputs::ShowPopup(const AnnouncementPopupOutputData& data,
                                           std::function<void()> onPopupClosedCallback,
                                           std::function<void(Server::AnnouncementActions)>) {
  const std::string id = data.Entity ? data.Entity->AnnouncementId() : std::string();
  LoggerUtil::Log(LoggerTags::Default, "Announcement {0} shown", id);
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui || !data.Entity) {
    if (onPopupClosedCallback) onPopupClosedCallback();
    return;
  }
  // Until the announcement popup is built: its title and text in the one-button popup.
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = home::Text(data.Entity->State().title);
  params->Message = home::Text(data.Entity->State().expanded.text);
  params->ButtonText = home::Text("common_button_ok");
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = std::move(onPopupClosedCallback);
  ui->Show(params);
}

}  // namespace zq
