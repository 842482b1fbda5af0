// Announcement and home-banner records. An action's `data` depends on its kind and is read in a
// second step: for MoveToScreen it is the JSON of a MoveToScreenAction, for OpenUrl the address
// as plain text (not JSON), for a banner's ExecuteUseCase the JSON of an OpenPopupActionConfig
// passed on with extraParameters unchanged.
//
// Class names and addresses in these records are server text: whoever acts on them does so only
// through a fixed list of the popups and hosts it knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"

namespace zq::Server {

enum class AnnouncementActions : int32_t { None = 0, MoveToScreen = 1, OpenUrl = 2 };
enum class BannerActions : int32_t { None = 0, MoveToScreen = 1, ExecuteUseCase = 2, OpenUrl = 3 };

// The tabs of the home navigation bar, as a MoveToScreenAction names them.
enum class NavBarTaps : int32_t {
  None = -1,
  Shop = 0,
  Market = 1,
  Home = 2,
  Squad = 3,
  LineUp = 4
};

struct AnnouncementThumbnail {
  std::string text;
  ZQ_RECORD(AnnouncementThumbnail, ZQ_FIELD(text))
};

struct AnnouncementExpanded {
  std::string image;
  std::string text;
  ZQ_RECORD(AnnouncementExpanded, ZQ_FIELD(image), ZQ_FIELD(text))
};

struct AnnouncementAction {
  AnnouncementActions action{};
  std::string data;
  std::string buttonTID;  // localization key of the button
  ZQ_RECORD(AnnouncementAction, ZQ_FIELD(action), ZQ_FIELD(data), ZQ_FIELD(buttonTID))
};

struct AnnouncementState {
  std::string id;
  std::string timestamp;
  std::string title;
  AnnouncementThumbnail thumbnail;
  AnnouncementExpanded expanded;
  AnnouncementAction action;
  bool canBeMarkedAsRead = false;
  bool isRead = false;
  bool forceShow = false;
  ZQ_RECORD(AnnouncementState, ZQ_FIELD(id), ZQ_FIELD(timestamp), ZQ_FIELD(title),
            ZQ_FIELD(thumbnail), ZQ_FIELD(expanded), ZQ_FIELD(action), ZQ_FIELD(canBeMarkedAsRead),
            ZQ_FIELD(isRead), ZQ_FIELD(forceShow))
};

// forceShow: shown at once on the home screen; onDemand: listed.
struct AnnouncementsNotReadData {
  std::vector<AnnouncementState> forceShow;
  std::vector<AnnouncementState> onDemand;
  ZQ_RECORD(AnnouncementsNotReadData, ZQ_FIELD(forceShow), ZQ_FIELD(onDemand))
};

struct AnnouncementsData {
  AnnouncementsNotReadData notRead;
  std::vector<AnnouncementState> read;
  ZQ_RECORD(AnnouncementsData, ZQ_FIELD(notRead), ZQ_FIELD(read))
};

struct MoveToScreenAction {
  NavBarTaps screen{};
  int32_t tab = 0;  // the section inside the screen
  ZQ_RECORD(MoveToScreenAction, ZQ_FIELD(screen), ZQ_FIELD(tab))
};

struct OpenPopupActionConfig {
  std::string ClassName;
  ZQ_RECORD(OpenPopupActionConfig, ZQ_FIELD(ClassName))
};

struct MarkAnnouncementAsReadRequest : ServerRequest {
  std::string AnnouncementId;
  ZQ_RECORD_DERIVED(MarkAnnouncementAsReadRequest, ServerRequest, ZQ_FIELD(AnnouncementId))
};

struct MarkAnnouncementAsReadResponse : ServerResponse {
  AnnouncementState announcementState;
  ZQ_RECORD_DERIVED(MarkAnnouncementAsReadResponse, ServerResponse, ZQ_FIELD(announcementState))
};

struct BannerAction {
  BannerActions action{};
  std::string data;
  std::string extraParameters;
  ZQ_RECORD(BannerAction, ZQ_FIELD(action), ZQ_FIELD(data), ZQ_FIELD(extraParameters))
};

// A home banner of the carousel.
struct BannerConfig {
  std::string id;
  int32_t timeVisible = 0;
  std::string descriptionKey;
  int32_t startTime = 0;
  int32_t endTime = 0;
  int32_t priority = 0;
  std::string assetName;  // the banner's image
  BannerAction action;
  ZQ_RECORD(BannerConfig, ZQ_FIELD(id), ZQ_FIELD(timeVisible), ZQ_FIELD(descriptionKey),
            ZQ_FIELD(startTime), ZQ_FIELD(endTime), ZQ_FIELD(priority), ZQ_FIELD(assetName),
            ZQ_FIELD(action))
};

}  // namespace zq::Server
