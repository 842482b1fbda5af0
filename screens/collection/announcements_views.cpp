/*
 * Puts the announcements list and the popup on screen from their models and passes taps back to
 * them. Show connects the model's callbacks to the view, and OnRecycled clears them before letting
 * the model go. The list rebuilds its thumbnails when the template has loaded and when the
 * presenter calls UpdateThumbnails. Neither view closes itself on a tap: the presenter acts and
 * answers through OnClosed.
 */
#include "screens/collection/announcements_views.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/layout_group.h"
#include "screens/collection/collection_ui.h"

namespace zq {

namespace {

// An empty reference is ignored, and a part without a LayoutElement only changes its active state.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (!object) return;
  object->SetActive(shown);
  // A hidden part takes no room in the list.
  if (auto* element = object->GetComponent<engine::LayoutElement>()) {
    element->SetIgnoreLayout(!shown);
  }
}

}  // namespace

// --- thumbnail

void AnnoucementThumbnailView::SetUp(const AnnouncementThumbnailViewData& data) {
  id_ = data.Id;
  collection::SetText(_title, data.Title);
  collection::SetText(_timestamp, data.Timestamp);
  // The two groups take opposite alphas, so a thumbnail shows either its read or its unread look.
  if (_readCanvasGroup) _readCanvasGroup->SetAlpha(data.IsRead ? VISIBLE_ALPHA : NOT_VISIBLE_ALPHA);
  if (_notReadCanvasGroup) {
    _notReadCanvasGroup->SetAlpha(data.IsRead ? NOT_VISIBLE_ALPHA : VISIBLE_ALPHA);
  }
  if (_openAnnouncementButton) {
    _openAnnouncementButton->RemoveListeners();
    // The function and the id are copied because data is an element of the model's vector, which
    // the presenter replaces at each refresh.
    auto expand = data.ExpandAnnouncementPressed;
    std::string id = data.Id;
    _openAnnouncementButton->AddListener(base::Callback<void()>([expand, id] {
      if (expand) expand(id);
    }));
  }
}

// --- screen

void AnnouncementsScreenView::Show(std::shared_ptr<AnnouncementsScreenViewParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  model_ = Params()->Model;
  if (_backButton) {
    _backButton->RemoveListeners();
    _backButton->AddListener(base::Callback<void()>([this] {
      if (model_ && model_->BackButtonPressed) model_->BackButtonPressed();
    }));
  }
  if (!model_) return;
  engine::Ref<AnnouncementsScreenView> self(this);
  model_->OnClosed = [self] {
    if (self) self->Close();
  };
  // UpdateComponents uses model_ without a test, so OnRecycled must clear this callback before it
  // drops the model.
  model_->UpdateThumbnails = [self] {
    if (!self) return;
    self->UpdateComponents();
    self->InstantiateThumbnails();
  };
  // Runs before the load, so the empty text and the divider are set even when the template is
  // missing.
  UpdateComponents();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<AnnoucementThumbnailView>("announcements", "AnnouncementThumbnail",
                                            LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<AnnoucementThumbnailView>& thumbnail) {
        if (!self) return;
        self->thumbnailTemplate_ = thumbnail;
        self->InstantiateThumbnails();
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "Announcements: no thumbnail template: {0}",
                             error.ToString());
      });
  AnimateOnDataLoaded();
}

void AnnouncementsScreenView::UpdateComponents() {
  size_t read = 0;
  size_t unread = 0;
  for (const auto& thumbnail : model_->AnnouncementsThumbnails) {
    ++(thumbnail.IsRead ? read : unread);
  }
  SetShown(_noAnnouncementsText, read + unread == 0);
  // The divider needs both kinds: 3 unread and 0 read show neither the divider nor the text, while
  // 0 and 0 show the text alone.
  SetShown(_dividerImage, read > 0 && unread > 0);
}

// Starts from an empty list, so a refresh adds no duplicates. Each kind has its own container and
// keeps the model's order within it; an entry without a container or a usable copy is skipped.
void AnnouncementsScreenView::InstantiateThumbnails() {
  RecycleThumbnails();
  if (!model_ || !thumbnailTemplate_) return;
  for (const AnnouncementThumbnailViewData& data : model_->AnnouncementsThumbnails) {
    engine::GameObject* parent =
        data.IsRead ? _thumbnailsReadContainer.Get() : _thumbnailsNotReadContainer.Get();
    if (parent == nullptr) continue;
    engine::GameObject* copy = engine::Instantiate(thumbnailTemplate_->GetGameObject(), parent);
    auto* view = copy ? copy->GetComponent<AnnoucementThumbnailView>() : nullptr;
    if (view == nullptr) continue;
    copy->SetName("Announcement_" + data.Id);
    if (view->_openAnnouncementButton) {
      view->_openAnnouncementButton->GetGameObject().SetName("OpenAnnouncement_" + data.Id);
    }
    view->SetUp(data);
    thumbnails_.emplace_back(view);
  }
}

void AnnouncementsScreenView::RecycleThumbnails() {
  for (auto& thumbnail : thumbnails_) {
    if (thumbnail) engine::Destroy(&thumbnail->GetGameObject());
  }
  thumbnails_.clear();
}

void AnnouncementsScreenView::OnRecycled() {
  AUiPresenter::OnRecycled();
  RecycleThumbnails();
  // The presenter shares this model, so a later close or refresh must find no callback into the
  // recycled view.
  if (model_) {
    model_->OnClosed = nullptr;
    model_->UpdateThumbnails = nullptr;
  }
  model_.reset();
  if (_backButton) _backButton->RemoveListeners();
}

// --- popup

void AnnouncementPopupView::Show(std::shared_ptr<AnnouncementPopupViewParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  model_ = Params()->Model;
  if (!model_) return;
  engine::Ref<AnnouncementPopupView> self(this);
  model_->OnClosed = [self] {
    if (self) self->Close();
  };
  const AnnouncementPopupViewData& data = model_->ViewData;
  collection::SetText(_titleText, data.TitleText);
  collection::SetText(_publishTime, data.PublishTime);
  if (_descriptionImage) {
    // An empty name hides the image, which also removes a picture left from an earlier
    // announcement.
    const bool image = !data.ImageSprite.empty();
    SetShown(engine::Ref<engine::GameObject>(&_descriptionImage->GetGameObject()), image);
    if (image) {
      engine::Sprite sprite;
      sprite.name = data.ImageSprite;
      _descriptionImage->SetSprite(sprite);
    }
  }
  collection::SetText(_descriptionText, data.DescriptionText);
  collection::SetText(_actionButtonText, data.ButtonActionText);
  // The listeners hold the model themselves, so they do not depend on model_, which OnRecycled
  // resets.
  auto model = model_;
  if (_closeButton) {
    _closeButton->RemoveListeners();
    _closeButton->AddListener(base::Callback<void()>([model] {
      if (model->CloseButtonPressed) model->CloseButtonPressed();
    }));
  }
  if (_actionButton) {
    _actionButton->RemoveListeners();
    _actionButton->AddListener(base::Callback<void()>([model] {
      if (model->ActionButtonPressed) model->ActionButtonPressed();
    }));
  }
  AnimateOnDataLoaded();
}

void AnnouncementPopupView::OnRecycled() {
  AUiPresenter::OnRecycled();
  if (model_) model_->OnClosed = nullptr;
  model_.reset();
  // Removing the listeners also releases the references to the model that they hold besides
  // model_.
  if (_closeButton) _closeButton->RemoveListeners();
  if (_actionButton) _actionButton->RemoveListeners();
}

}  // namespace zq
