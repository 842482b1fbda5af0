/*
 * Drives the announcements list and the popup for a single announcement, each through a model
 * shared with its view. The list turns its entities into thumbnails; a tap finds the entity again
 * by id and hands it to a popup together with two callbacks. The popup builds the action's command
 * when it is shown and runs it when the action button is pressed. IsOpen guards both presenters,
 * so late taps and repeated closes have no effect.
 */
#include "screens/collection/announcements_presenters.h"

#include "base/time.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "records/record.h"
#include "screens/collection/collection_ui.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/commands/open_url_command.h"

namespace zq {

using Server::AnnouncementActions;

// --- actions

std::unique_ptr<ICommand> AnnouncementActionFactory::GetActionToExecute(
    const Server::AnnouncementAction& action) {
  // The action's number comes from the server and may match no enumerator; with no default case,
  // such a value leaves the switch and reaches the warning at the end.
  switch (action.action) {
    case AnnouncementActions::None:
      return nullptr;
    case AnnouncementActions::MoveToScreen: {
      Server::MoveToScreenAction move;
      Server::ParseResult read = Server::FromJsonText(action.data, move);
      // The screen is compared as a number, since the parsed value need not be an enumerator. Shop
      // and LineUp themselves are accepted, a negative tab is not, and the tab has no upper limit
      // here.
      const auto screen = static_cast<int32_t>(move.screen);
      if (!read.Ok() || screen < static_cast<int32_t>(Server::NavBarTaps::Shop) ||
          screen > static_cast<int32_t>(Server::NavBarTaps::LineUp) || move.tab < 0) {
        LoggerUtil::LogWarning(LoggerTags::Default,
                               "Announcement: the move '{0}' names no screen of the bar",
                               action.data);
        return nullptr;
      }
      // The popup closes itself once the command has run, so the navigation is told to leave
      // popups alone.
      return std::make_unique<NavigateToScreen>(
          move.screen, move.tab, NavigateToScreen::NavigationOptions::DontClosePopups);
    }
    case AnnouncementActions::OpenUrl:
      if (!OpenUrlCommand::IsOpenable(action.data)) {
        LoggerUtil::LogWarning(LoggerTags::Default,
                               "Announcement: '{0}' is no http or https address", action.data);
        return nullptr;
      }
      return std::make_unique<OpenUrlCommand>(action.data);
  }
  LoggerUtil::LogWarning(LoggerTags::Default, "Announcement: unknown action {0}",
                         static_cast<int32_t>(action.action));
  return nullptr;
}

std::string NicePublishTime(const AnnouncementEntity& entity) {
  if (!entity.PublishTime()) {
    LoggerUtil::LogWarning(LoggerTags::Default, "Announcement {0}: '{1}' is no date-time",
                           entity.AnnouncementId(), entity.State().timestamp);
    return {};
  }
  return base::FormatTime(*entity.PublishTime(), "yyyy/MM/dd");
}

// --- popup

AnnouncementPopupPresenter::AnnouncementPopupPresenter(
    std::shared_ptr<AnnouncementPopupModel> model, ShowWindowFunction showWindow)
    : model_(std::move(model)), showWindow_(std::move(showWindow)) {
  // Both callbacks use a bare this, so the presenter must live as long as the model can call them.
  model_->CloseButtonPressed = [this] { Close(); };
  model_->ActionButtonPressed = [this] { ExecuteAction(); };
}

void AnnouncementPopupPresenter::ShowPopup(
    const AnnouncementPopupOutputData& data, std::function<void()> onPopupClosedCallback,
    std::function<void(AnnouncementActions)> onActionExecuted) {
  // Without an entity nothing changes, and neither callback is kept or called.
  if (!data.Entity) return;
  announcement_ = data.Entity;
  onClosed_ = std::move(onPopupClosedCallback);
  onActionExecuted_ = std::move(onActionExecuted);
  const Server::AnnouncementState& state = announcement_->State();
  command_ = AnnouncementActionFactory::GetActionToExecute(state.action);
  AnnouncementPopupViewData view;
  view.TitleText = state.thumbnail.text;
  view.DescriptionText = state.expanded.text;
  view.PublishTime = NicePublishTime(*announcement_);
  view.ButtonActionText = state.action.buttonTID.empty() ? collection::Text("common_button_ok")
                                                         : collection::Text(state.action.buttonTID);
  if (!state.expanded.image.empty()) {
    // A sprite of the "announcements" bundle; a bare name is its SVG.
    const std::string& image = state.expanded.image;
    // For example, "derby" becomes "announcements/derby.svg", while "derby.png" keeps its own
    // ending.
    view.ImageSprite =
        "announcements/" + image + (image.find('.') == std::string::npos ? ".svg" : std::string());
  }
  // The model must be complete before the window is shown: the view reads ViewData in its Show,
  // and the buttons work only while IsOpen is set.
  model_->IsOpen = true;
  model_->ViewData = std::move(view);
  collection::Play(Sound::LineCreation);
  auto params = ObjectPool::Get<AnnouncementPopupViewParams>();
  params->Model = model_;
  if (showWindow_) showWindow_(params);
  LoggerUtil::Log(LoggerTags::Default, "Announcement {0} shown", announcement_->AnnouncementId());
}

// With no command, the telemetry and the caller's callback are skipped too, and the button only
// closes the popup.
void AnnouncementPopupPresenter::ExecuteAction() {
  if (!model_->IsOpen) return;
  if (command_ && announcement_) {
    command_->Execute();
    if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
      telemetry->Dispatch(AnnouncementActionCompletedTelemetryEvent(announcement_->AnnouncementId(),
                                                                    announcement_->State().title));
    }
    // The caller hears of the action before the close. With the list's callbacks, a MoveToScreen
    // closes the list here, and the UpdateThumbnails that follows the popup's close finds it shut
    // and returns.
    if (onActionExecuted_) onActionExecuted_(announcement_->State().action.action);
  }
  Close();
}

void AnnouncementPopupPresenter::Close() {
  if (!model_->IsOpen) return;
  collection::Stop(Sound::LineCreation);
  // The flag drops before the callbacks run, so one that leads back here stops at the guard.
  model_->IsOpen = false;
  if (model_->OnClosed) model_->OnClosed();
  // The callback is moved out before it runs, so it may open another popup and store a new
  // onClosed_.
  if (auto closed = std::move(onClosed_)) closed();
}

// --- screen

AnnouncementsScreenPresenter::AnnouncementsScreenPresenter(
    std::shared_ptr<AnnouncementsScreenModel> model, ShowWindowFunction showWindow,
    std::function<std::shared_ptr<IShowAnnouncementPopup>()> popup,
    std::function<std::shared_ptr<IR_Announcements>()> announcements)
    : model_(std::move(model)),
      showWindow_(std::move(showWindow)),
      popup_(std::move(popup)),
      announcements_(std::move(announcements)) {
  model_->BackButtonPressed = [this] { CloseScreen(); };
}

void AnnouncementsScreenPresenter::ShowScreen(const AnnouncementsScreenOutputData& data,
                                              std::function<void()> onClosedCallback) {
  onClosed_ = std::move(onClosedCallback);
  list_ = data.Announcements;
  SetViewData();
  model_->IsOpen = true;
  auto params = ObjectPool::Get<AnnouncementsScreenViewParams>();
  params->Model = model_;
  if (showWindow_) showWindow_(params);
}

// Rebuilds the thumbnails in the order of list_, leaving out null entities. Read and unread ones
// stay mixed here; the view parts them by IsRead.
void AnnouncementsScreenPresenter::SetViewData() {
  std::vector<AnnouncementThumbnailViewData> thumbnails;
  thumbnails.reserve(list_.size());
  for (const auto& entity : list_) {
    if (!entity) continue;
    AnnouncementThumbnailViewData view;
    view.Id = entity->AnnouncementId();
    view.Title = entity->State().thumbnail.text;
    view.Timestamp = NicePublishTime(*entity);
    view.IsRead = entity->State().isRead;
    view.ExpandAnnouncementPressed = [this](const std::string& id) {
      ExpandAnnouncementThumbnail(id);
    };
    thumbnails.push_back(std::move(view));
  }
  model_->AnnouncementsThumbnails = std::move(thumbnails);
}

void AnnouncementsScreenPresenter::ExpandAnnouncementThumbnail(const std::string& id) {
  collection::Play(Sound::Button);
  std::shared_ptr<AnnouncementEntity> found;
  for (const auto& entity : list_) {
    if (entity && entity->AnnouncementId() == id) {
      // The shared pointer keeps the announcement alive even if list_ is replaced while the popup
      // is open.
      found = entity;
      break;
    }
  }
  // The popup is asked for at each tap. If there is none, or the id is no longer listed, the tap
  // only makes its sound.
  auto popup = popup_ ? popup_() : nullptr;
  if (!found || !popup) return;
  popup->Show(
      found, nullptr, [this] { UpdateThumbnails(); },
      [this](AnnouncementActions action) { OnActionExecuted(action); });
}

void AnnouncementsScreenPresenter::UpdateThumbnails() {
  if (!model_->IsOpen) return;
  // Without a source the old list_ stays, but the thumbnails are still rebuilt, because isRead is
  // taken afresh from the entities.
  if (auto announcements = announcements_ ? announcements_() : nullptr) {
    list_ = announcements->GetAllAnnouncements();
  }
  SetViewData();
  // The view reads the model as soon as it is told, so the new thumbnails must already be stored.
  if (model_->UpdateThumbnails) model_->UpdateThumbnails();
}

void AnnouncementsScreenPresenter::OnActionExecuted(AnnouncementActions action) {
  // A move leads to another screen, so the list gives way; after an opened address it stays.
  if (action == AnnouncementActions::MoveToScreen) CloseScreen();
}

// Closes in the popup's order: the flag drops first, then the view is told, then the caller, whose
// callback may show the screen again.
void AnnouncementsScreenPresenter::CloseScreen() {
  if (!model_->IsOpen) return;
  collection::Play(Sound::CancelExit);
  model_->IsOpen = false;
  if (model_->OnClosed) model_->OnClosed();
  if (auto closed = std::move(onClosed_)) closed();
}

}  // namespace zq
