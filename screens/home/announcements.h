// The announcement use cases of the Home scene, single instances of its container:
//
//   forced->ShowAnnouncements();          // each unread forced one, one popup after the other
//   screen->Show([] { refreshDot(); });   // the announcements screen, every announcement
//   popup->Show(entity, onClosed, onMarkedAsRead, onAction);
//   mark->MarkNewAsRead(id, [] { ... });  // "MarkAnnouncementAsRead" on the server
//
// A popup of an announcement that can be marked and is not read asks the server to mark it as it
// opens. Closed before the server answers, it shows the waiting screen until the answer, and
// only then runs its closed callback (the next forced announcement). The mark keeps one success
// callback: a second request before the first answer replaces it. An answer the repository does
// not know (another player's announcement) is logged and changes nothing.
//
// The popup and the screen are shown through their output ports (IShowAnnouncementPopupOutpout,
// IShowAnnouncementsScreenOutput, economy/announcements/announcement_ports.h), looked up when
// needed; a scene without them closes at once (LoggingAnnouncementOutputs).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backend/content/ds_cache_content.h"
#include "economy/announcements/announcement_ports.h"
#include "records/announcement_records.h"

namespace zq {

class IUIManager;

class IMarkAnnouncementAsRead {
 public:
  virtual ~IMarkAnnouncementAsRead() = default;
  virtual void MarkNewAsRead(const std::string& newId, std::function<void()> onSuccess) = 0;
};

class IShowAnnouncementsScreen {
 public:
  virtual ~IShowAnnouncementsScreen() = default;
  virtual void Show(std::function<void()> onClosedCallback) = 0;
};

class IShowForcedAnnouncements {
 public:
  virtual ~IShowForcedAnnouncements() = default;
  virtual void ShowAnnouncements() = 0;
};

class UC_MarkAnnouncementAsRead final : public IMarkAnnouncementAsRead {
 public:
  explicit UC_MarkAnnouncementAsRead(std::shared_ptr<IR_Announcements> announcements)
      : announcements_(std::move(announcements)) {}
  void MarkNewAsRead(const std::string& newId, std::function<void()> onSuccess) override;

 private:
  void OnMarked(const Server::AnnouncementState& state);

  std::shared_ptr<IR_Announcements> announcements_;
  std::function<void()> onSuccess_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class UC_ShowAnnouncementPopup final : public IShowAnnouncementPopup {
 public:
  UC_ShowAnnouncementPopup(std::function<std::shared_ptr<IShowAnnouncementPopupOutpout>()> output,
                           std::shared_ptr<IMarkAnnouncementAsRead> mark,
                           std::function<IUIManager*()> uiManager)
      : output_(std::move(output)), mark_(std::move(mark)), uiManager_(std::move(uiManager)) {}
  void Show(std::shared_ptr<AnnouncementEntity> announcement,
            std::function<void()> onClosedCallback, std::function<void()> onMarkedAsReadCallback,
            std::function<void(Server::AnnouncementActions)> onActionExecuted) override;

  bool WaitingToBeMarkedAsRead() const { return waitingToBeMarkedAsRead; }
  bool WaitingToClose() const { return waitingToClose; }

 private:
  void OnPopupClosed(uint64_t showing);
  void OnMarked(uint64_t showing);

  std::function<std::shared_ptr<IShowAnnouncementPopupOutpout>()> output_;
  std::shared_ptr<IMarkAnnouncementAsRead> mark_;
  std::function<IUIManager*()> uiManager_;
  std::function<void()> onClosed_;
  std::function<void()> onMarkedAsRead_;
  std::function<void(Server::AnnouncementActions)> onActionExecuted_;
  bool waitingToBeMarkedAsRead = false;
  bool waitingToClose = false;
  uint64_t showing_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class UC_ShowAnnouncementsScreen final : public IShowAnnouncementsScreen {
 public:
  UC_ShowAnnouncementsScreen(
      std::function<std::shared_ptr<IShowAnnouncementsScreenOutput>()> output,
      std::shared_ptr<IR_Announcements> announcements)
      : output_(std::move(output)), announcements_(std::move(announcements)) {}
  void Show(std::function<void()> onClosedCallback) override;

 private:
  std::function<std::shared_ptr<IShowAnnouncementsScreenOutput>()> output_;
  std::shared_ptr<IR_Announcements> announcements_;
};

class UC_ShowForcedAnnouncements final : public IShowForcedAnnouncements {
 public:
  UC_ShowForcedAnnouncements(std::shared_ptr<IShowAnnouncementPopup> popup,
                             std::function<std::shared_ptr<IR_Announcements>()> announcements)
      : popup_(std::move(popup)), announcements_(std::move(announcements)) {}
  void ShowAnnouncements() override;
  int32_t CounterAnnouncementsShown() const { return counterAnnouncementsShown; }

 private:
  void ShowNext();

  std::shared_ptr<IShowAnnouncementPopup> popup_;
  std::function<std::shared_ptr<IR_Announcements>()> announcements_;
  DS_Cache_Announcements::Entities announcementsToShow;
  int32_t counterAnnouncementsShown = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The output ports until the announcement screens are built: each logs what it would show and
// closes at once.
class LoggingAnnouncementOutputs final : public IShowAnnouncementsScreenOutput,
                                         public IShowAnnouncementPopupOutpout {
 public:
  void ShowScreen(const AnnouncementsScreenOutputData& data,
                  std::function<void()> onClosedCallback) override;
  void ShowPopup(const AnnouncementPopupOutputData& data,
                 std::function<void()> onPopupClosedCallback,
                 std::function<void(Server::AnnouncementActions)> onActionExecuted) override;
};

}  // namespace zq
