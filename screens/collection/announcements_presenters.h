// The announcements screen and the announcement popup. AnnouncementsScreenPresenter lists every
// announcement as a thumbnail, unread ones above the divider and read ones below (the newest
// first); a thumbnail opens AnnouncementPopupPresenter's popup, which shows the announcement and
// runs its action. The actions come from the server: AnnouncementActionFactory builds a command
// only for what the client trusts (a move to a screen of the bottom bar, an http or https
// address); anything else gets no command and the button only closes the popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/announcements/announcement_ports.h"
#include "records/announcement_records.h"
#include "ui/commands/i_command.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class AnnouncementActionFactory {
 public:
  // The command of the action, or null for None and for an action the client does not trust
  // (an unknown kind, a move to no screen of the bar, another scheme than http/https): logged.
  static std::unique_ptr<ICommand> GetActionToExecute(const Server::AnnouncementAction& action);
};

// "yyyy/MM/dd" of the announcement's publish time; empty (logged) when the server's text is no
// date-time.
std::string NicePublishTime(const AnnouncementEntity& entity);

struct AnnouncementThumbnailViewData {
  std::string Id;
  std::string Title;
  std::string Timestamp;
  bool IsRead = false;
  std::function<void(const std::string&)> ExpandAnnouncementPressed;
};

struct AnnouncementsScreenModel {
  bool IsOpen = false;
  std::vector<AnnouncementThumbnailViewData> AnnouncementsThumbnails;
  std::function<void()> BackButtonPressed;
  // The view: told to rebuild its thumbnails, and when the screen closes.
  std::function<void()> UpdateThumbnails;
  std::function<void()> OnClosed;
};

struct AnnouncementPopupViewData {
  std::string TitleText;
  std::string ImageSprite;  // empty: no image
  std::string DescriptionText;
  std::string PublishTime;
  std::string ButtonActionText;
};

struct AnnouncementPopupModel {
  bool IsOpen = false;
  AnnouncementPopupViewData ViewData;
  std::function<void()> CloseButtonPressed;
  std::function<void()> ActionButtonPressed;
  std::function<void()> OnClosed;
};

class AnnouncementsScreenViewParams final : public AUiPresenterParams {
 public:
  AnnouncementsScreenViewParams()
      : AUiPresenterParams("announcements", "AnnouncementsScreen", ELayers::UPPER_PANEL) {}
  std::shared_ptr<AnnouncementsScreenModel> Model;

 protected:
  void ResetParams() override { Model.reset(); }
};

class AnnouncementPopupViewParams final : public AUiPresenterParams {
 public:
  AnnouncementPopupViewParams()
      : AUiPresenterParams("announcements", "AnnouncementPopup", ELayers::GENERIC_POPUP) {}
  std::shared_ptr<AnnouncementPopupModel> Model;

 protected:
  void ResetParams() override { Model.reset(); }
};

using ShowWindowFunction = std::function<void(std::shared_ptr<AUiPresenterParams>)>;

class AnnouncementPopupPresenter final : public IShowAnnouncementPopupOutpout {
 public:
  AnnouncementPopupPresenter(std::shared_ptr<AnnouncementPopupModel> model,
                             ShowWindowFunction showWindow);
  void ShowPopup(const AnnouncementPopupOutputData& data,
                 std::function<void()> onPopupClosedCallback,
                 std::function<void(Server::AnnouncementActions)> onActionExecuted) override;

 private:
  void ExecuteAction();
  void Close();

  std::shared_ptr<AnnouncementPopupModel> model_;
  ShowWindowFunction showWindow_;
  std::shared_ptr<AnnouncementEntity> announcement_;
  std::unique_ptr<ICommand> command_;
  std::function<void()> onClosed_;
  std::function<void(Server::AnnouncementActions)> onActionExecuted_;
};

class AnnouncementsScreenPresenter final : public IShowAnnouncementsScreenOutput {
 public:
  AnnouncementsScreenPresenter(std::shared_ptr<AnnouncementsScreenModel> model,
                               ShowWindowFunction showWindow,
                               std::function<std::shared_ptr<IShowAnnouncementPopup>()> popup,
                               std::function<std::shared_ptr<IR_Announcements>()> announcements);
  void ShowScreen(const AnnouncementsScreenOutputData& data,
                  std::function<void()> onClosedCallback) override;

 private:
  void SetViewData();
  void ExpandAnnouncementThumbnail(const std::string& id);
  void UpdateThumbnails();
  void OnActionExecuted(Server::AnnouncementActions action);
  void CloseScreen();

  std::shared_ptr<AnnouncementsScreenModel> model_;
  ShowWindowFunction showWindow_;
  std::function<std::shared_ptr<IShowAnnouncementPopup>()> popup_;
  std::function<std::shared_ptr<IR_Announcements>()> announcements_;
  DS_Cache_Announcements::Entities list_;
  std::function<void()> onClosed_;
};

}  // namespace zq
