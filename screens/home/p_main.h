// The home screen of the hub: P_Main (tab Home, template "Main_Screen") with its three ways into
// play (exhibition, competition, album), the profile bar at its top and the news carousel.
//
// P_ProfileBar shows the display name (cut to 25 characters), the level and experience bar and
// the squad's best unit; it reports ready once both the name and the progression have been read
// (a failed read is logged and counts as read, so Home always leaves its loading screen). A player
// not yet initialized, or without a name, is asked for one; the chosen name initializes the
// player on the server.
//
// P_BestUnit is the portrait of a unit from bundle "unit_pictures", with the placeholder for a
// unit without a picture; the opponent selection and matchmaking panels reuse it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/unit.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "records/shared_values.h"
#include "screens/home/banners.h"
#include "ui/animators/rect_transform_animator.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_screen.h"

namespace zq {

class P_BestUnit : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_BestUnit>& f) {
    f.Add("avatarImage", &P_BestUnit::avatarImage);
  }
  // The portrait named `unitId` (a unit's photo id), else the placeholder.
  void Setup(const std::string& unitId);
  void Clear();

  engine::Ref<engine::Image> avatarImage;
};

class P_ProfileBar : public engine::Component {
 public:
  static constexpr int32_t kMaxNameLength = 25;

  static void DescribeFields(engine::FieldList<P_ProfileBar>& f) {
    f.Add("bestUnit", &P_ProfileBar::bestUnit)
        .Add("userName", &P_ProfileBar::userName)
        .Add("userLevel", &P_ProfileBar::userLevel)
        .Add("xpBarFill", &P_ProfileBar::xpBarFill)
        .Add("rectTransformAnimator", &P_ProfileBar::rectTransformAnimator)
        .Add("openPositionY", &P_ProfileBar::openPositionY)
        .Add("closedPositionY", &P_ProfileBar::closedPositionY)
        .Add("settingsButton", &P_ProfileBar::settingsButton)
        .Add("announcementsButton", &P_ProfileBar::announcementsButton)
        .Add("announcementsClaimImage", &P_ProfileBar::announcementsClaimImage);
  }

  void Setup(std::function<void()> onSetupComplete);
  void Show(std::function<void()> callback);
  void Hide(std::function<void()> callback);
  void Clear();

  // The name as the bar shows it: cut to 25 characters (24 and "..." when longer).
  static std::string ShownName(const std::string& name);
  void ShowProgression(const Server::UserProgression& progression);
  void RefreshAnnouncementsDot();

  engine::Ref<P_BestUnit> bestUnit;
  engine::Ref<engine::Label> userName;
  engine::Ref<engine::Label> userLevel;
  engine::Ref<engine::RectTransform> xpBarFill;
  engine::Ref<RectTransformAnimator> rectTransformAnimator;
  float openPositionY = -112.f;
  float closedPositionY = 200.f;
  engine::Ref<CommonButton> settingsButton;
  engine::Ref<CommonButton> announcementsButton;
  engine::Ref<engine::GameObject> announcementsClaimImage;

 protected:
  void OnDestroy() override { Clear(); }

 private:
  void UpdateDisplayName(const std::string& name);
  void UpdateProgression(const Server::UserProgression& progression);
  void UpdateSquad(const std::vector<std::shared_ptr<Unit>>& squad);
  void OnNameUpdated();
  void OnSettings();
  void OnAnnouncements();
  void TryReportReady();

  bool hasPlayerName = false;
  bool hasPlayerProgress = false;
  std::function<void()> OnSetupComplete;
  std::function<void()> showHideCallback;
  bool subscribed_ = false;
  uint64_t setup_ = 0;
};

class P_Main : public AScreen {
 public:
  static void DescribeFields(engine::FieldList<P_Main>& f) {
    DescribeScreenFields(f);
    f.Add("profileBar", &P_Main::profileBar)
        .Add("exhibitionButton", &P_Main::exhibitionButton)
        .Add("competitionButton", &P_Main::competitionButton)
        .Add("albumButton", &P_Main::albumButton)
        .Add("newsContainer", &P_Main::newsContainer);
  }

  void Setup(std::function<void()> pOnSetupCompleteCallback) override;
  void OnBeginShow(int pSectionIndex) override;
  void OnEndShow() override;
  void OnBeginHide() override;
  void OnSceneExit() override;

  engine::Ref<P_ProfileBar> profileBar;
  engine::Ref<CommonButton> exhibitionButton;
  engine::Ref<CommonButton> competitionButton;
  engine::Ref<CommonButton> albumButton;
  engine::Ref<NewsContainer> newsContainer;

 protected:
  void Awake() override;

 private:
  void OnExhibition();
  void OnCompetition();
  void OnAlbum();

  std::function<void()> OnSetupComplete;
};

}  // namespace zq
