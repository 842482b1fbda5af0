// The ports between the announcement use cases of the Home scene and the screens that show
// announcements: what the announcements screen and the announcement popup are handed
// (IShowAnnouncementsScreenOutput, IShowAnnouncementPopupOutpout) and the popup's use case the
// screen opens an announcement with (IShowAnnouncementPopup).
#pragma once

#include <functional>
#include <memory>

#include "backend/content/ds_cache_content.h"
#include "records/announcement_records.h"

namespace zq {

struct AnnouncementPopupOutputData {
  std::shared_ptr<AnnouncementEntity> Entity;
};
struct AnnouncementsScreenOutputData {
  DS_Cache_Announcements::Entities Announcements;
};

class IShowAnnouncementsScreenOutput {
 public:
  virtual ~IShowAnnouncementsScreenOutput() = default;
  virtual void ShowScreen(const AnnouncementsScreenOutputData& data,
                          std::function<void()> onClosedCallback) = 0;
};

class IShowAnnouncementPopupOutpout {
 public:
  virtual ~IShowAnnouncementPopupOutpout() = default;
  virtual void ShowPopup(const AnnouncementPopupOutputData& data,
                         std::function<void()> onPopupClosedCallback,
                         std::function<void(Server::AnnouncementActions)> onActionExecuted) = 0;
};

class IShowAnnouncementPopup {
 public:
  virtual ~IShowAnnouncementPopup() = default;
  virtual void Show(std::shared_ptr<AnnouncementEntity> announcement,
                    std::function<void()> onClosedCallback,
                    std::function<void()> onMarkedAsReadCallback,
                    std::function<void(Server::AnnouncementActions)> onActionExecuted) = 0;
};

}  // namespace zq
