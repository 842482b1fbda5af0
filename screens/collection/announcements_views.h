// The views of the announcements screen and popup: AnnouncementsScreenView (the unread thumbnails,
// the divider only when both read and unread ones are listed, the read thumbnails, the
// no-announcements text when there are none), AnnoucementThumbnailView (one thumbnail: its
// title, date and read look; tapping opens it) and AnnouncementPopupView (title, date, the
// optional image, text and the action button).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "screens/collection/announcements_presenters.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

// One row of the announcements list. SetUp gives it its content, and Id tells the owner which
// announcement the row stands for.
class AnnoucementThumbnailView : public engine::Component {
 public:
  // Alphas for a canvas group: 1 draws the group at full strength, 0 makes it invisible while its
  // game object stays in place.
  static constexpr float VISIBLE_ALPHA = 1.0f;
  static constexpr float NOT_VISIBLE_ALPHA = 0.0f;

  // Pairs each template field name with the member it fills. The strings are part of the template
  // format, so renaming one here means renaming it in the template as well, and a new Ref member
  // needs its own entry.
  static void DescribeFields(engine::FieldList<AnnoucementThumbnailView>& f) {
    f.Add("_title", &AnnoucementThumbnailView::_title)
        .Add("_timestamp", &AnnoucementThumbnailView::_timestamp)
        .Add("_openAnnouncementButton", &AnnoucementThumbnailView::_openAnnouncementButton)
        .Add("_notReadCanvasGroup", &AnnoucementThumbnailView::_notReadCanvasGroup)
        .Add("_readCanvasGroup", &AnnoucementThumbnailView::_readCanvasGroup);
  }
  void SetUp(const AnnouncementThumbnailViewData& data);
  // Returns a reference into the view. Copy it if the id is needed after the thumbnail may have
  // been destroyed.
  const std::string& Id() const { return id_; }

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _timestamp;
  engine::Ref<CommonButton> _openAnnouncementButton;
  // The unread and read looks are two separate groups, so one can be shown while the other is
  // hidden without touching the shared title and date.
  engine::Ref<engine::CanvasGroup> _notReadCanvasGroup;
  engine::Ref<engine::CanvasGroup> _readCanvasGroup;

 private:
  std::string id_;
};

class AnnouncementsScreenView : public AUiPresenter<AnnouncementsScreenViewParams> {
 public:
  static void DescribeFields(engine::FieldList<AnnouncementsScreenView>& f) {
    f.Add("_thumbnailsNotReadContainer", &AnnouncementsScreenView::_thumbnailsNotReadContainer)
        .Add("_thumbnailsReadContainer", &AnnouncementsScreenView::_thumbnailsReadContainer)
        .Add("_noAnnouncementsText", &AnnouncementsScreenView::_noAnnouncementsText)
        .Add("_dividerImage", &AnnouncementsScreenView::_dividerImage)
        .Add("_backButton", &AnnouncementsScreenView::_backButton);
  }

  // The screen's back button doubles as its default one. The pointer is borrowed from the Ref and
  // must not be deleted.
  CommonButton* defaultBackButton() override { return _backButton.Get(); }
  void Show(std::shared_ptr<AnnouncementsScreenViewParams> parameters) override;
  void OnRecycled() override;

  // Exposes the live list, not a copy. Don't keep iterators into it while thumbnails are being
  // made or recycled.
  const std::vector<engine::Ref<AnnoucementThumbnailView>>& Thumbnails() const {
    return thumbnails_;
  }

  engine::Ref<engine::GameObject> _thumbnailsNotReadContainer;
  engine::Ref<engine::GameObject> _thumbnailsReadContainer;
  engine::Ref<engine::GameObject> _noAnnouncementsText;
  engine::Ref<engine::GameObject> _dividerImage;
  engine::Ref<CommonButton> _backButton;

 private:
  void UpdateComponents();
  void InstantiateThumbnails();
  void RecycleThumbnails();

  // Held by shared pointer, so the model stays alive for as long as the view keeps it.
  std::shared_ptr<AnnouncementsScreenModel> model_;
  // The template is the source of the copies and is owned separately from them; the list below
  // holds Refs to thumbnail components.
  std::shared_ptr<AnnoucementThumbnailView> thumbnailTemplate_;
  std::vector<engine::Ref<AnnoucementThumbnailView>> thumbnails_;
};

class AnnouncementPopupView : public AUiPresenter<AnnouncementPopupViewParams> {
 public:
  static void DescribeFields(engine::FieldList<AnnouncementPopupView>& f) {
    f.Add("_titleText", &AnnouncementPopupView::_titleText)
        .Add("_publishTime", &AnnouncementPopupView::_publishTime)
        .Add("_descriptionImage", &AnnouncementPopupView::_descriptionImage)
        .Add("_descriptionText", &AnnouncementPopupView::_descriptionText)
        .Add("_closeButton", &AnnouncementPopupView::_closeButton)
        .Add("_actionButton", &AnnouncementPopupView::_actionButton)
        .Add("_actionButtonText", &AnnouncementPopupView::_actionButtonText);
  }

  // The popup has no separate back button: its close button takes that part.
  CommonButton* defaultBackButton() override { return _closeButton.Get(); }
  void Show(std::shared_ptr<AnnouncementPopupViewParams> parameters) override;
  void OnRecycled() override;

  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _publishTime;
  engine::Ref<engine::Image> _descriptionImage;
  engine::Ref<engine::Label> _descriptionText;
  engine::Ref<CommonButton> _closeButton;
  // The button and its caption are separate fields, because the text is set on the label and the
  // press is handled by the button.
  engine::Ref<CommonButton> _actionButton;
  engine::Ref<engine::Label> _actionButtonText;

 private:
  std::shared_ptr<AnnouncementPopupModel> model_;
};

}  // namespace zq
