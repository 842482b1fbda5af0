// The album panel's views: AlbumPanelView (the season's title, the back button, the club entries
// in the model's order), AlbumClubEntryView (a folding club: name, counter, crest, the select
// button, its cards while open) and AlbumUnitEntryView (one card: the portrait on the metal's
// background when collected, the unknown card otherwise). The looks come from the "album"
// bundle's AlbumPanelLibrary; the entries from its "ClubAlbumEntry" and "UnitAlbumEntry"
// templates.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "screens/collection/album_panel_presenter.h"
#include "ui/animators/open_close_animation.h"
#include "ui/buttons/common_button.h"
#include "ui/libraries/album_panel_library.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

class AlbumUnitEntryView : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<AlbumUnitEntryView>& f) {
    f.Add("_playerName", &AlbumUnitEntryView::_playerName)
        .Add("_playerPortrait", &AlbumUnitEntryView::_playerPortrait)
        .Add("_background", &AlbumUnitEntryView::_background);
  }
  void Configure(const AlbumUnitEntryViewData& data, const AlbumPanelResources& resources);

  engine::Ref<engine::Label> _playerName;
  engine::Ref<engine::Image> _playerPortrait;
  engine::Ref<engine::Image> _background;
};

class AlbumClubEntryView : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<AlbumClubEntryView>& f) {
    f.Add("_clubNameText", &AlbumClubEntryView::_clubNameText)
        .Add("_playersCountText", &AlbumClubEntryView::_playersCountText)
        .Add("_clubCrest", &AlbumClubEntryView::_clubCrest)
        .Add("_background", &AlbumClubEntryView::_background)
        .Add("_selectClub", &AlbumClubEntryView::_selectClub)
        .Add("_animation", &AlbumClubEntryView::_animation)
        .Add("_canvasGroup", &AlbumClubEntryView::_canvasGroup)
        .Add("_cardHeight", &AlbumClubEntryView::_cardHeight)
        .Add("_numberOfColumns", &AlbumClubEntryView::_numberOfColumns)
        .Add("_cardContainer", &AlbumClubEntryView::_cardContainer);
  }

  void Configure(std::shared_ptr<AlbumClubEntryViewData> data,
                 std::shared_ptr<const AlbumPanelResources> resources,
                 std::shared_ptr<AlbumUnitEntryView> cardTemplate);
  void Recycle();
  // The height of the open entry's cards: _cardHeight times the rows the cards fill.
  static float OpenHeight(int32_t totalUnits, int32_t numberOfColumns, float cardHeight);
  size_t CardCount() const { return cards_.size(); }
  const std::shared_ptr<AlbumClubEntryViewData>& Data() const { return data_; }

  engine::Ref<engine::Label> _clubNameText;
  engine::Ref<engine::Label> _playersCountText;
  engine::Ref<engine::Image> _clubCrest;
  engine::Ref<engine::Image> _background;
  engine::Ref<CommonButton> _selectClub;
  engine::Ref<OpenCloseAnimation> _animation;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _cardHeight = 300.f;
  int32_t _numberOfColumns = 4;
  engine::Ref<engine::GameObject> _cardContainer;

 private:
  void ToggleOpenState(bool open);
  void SetClubViewState(bool open);
  void SetOpenedAnimation();
  void RecyclePlayers();

  std::shared_ptr<AlbumClubEntryViewData> data_;
  std::shared_ptr<const AlbumPanelResources> resources_;
  std::shared_ptr<AlbumUnitEntryView> cardTemplate_;
  std::vector<engine::Ref<AlbumUnitEntryView>> cards_;
  uint64_t closing_ = 0;
};

class AlbumPanelView : public AUiPresenter<AlbumPanelViewParams> {
 public:
  static void DescribeFields(engine::FieldList<AlbumPanelView>& f) {
    f.Add("_seasonText", &AlbumPanelView::_seasonText)
        .Add("_backButton", &AlbumPanelView::_backButton)
        .Add("_clubsContainer", &AlbumPanelView::_clubsContainer);
  }

  CommonButton* defaultBackButton() override { return _backButton.Get(); }
  void Show(std::shared_ptr<AlbumPanelViewParams> parameters) override;
  void OnRecycled() override;

  // The club entries shown, in order.
  const std::vector<engine::Ref<AlbumClubEntryView>>& ClubEntries() const { return clubs_; }

  engine::Ref<engine::Label> _seasonText;
  engine::Ref<CommonButton> _backButton;
  engine::Ref<engine::GameObject> _clubsContainer;

 private:
  void InstantiateClubEntries();
  void RecycleClubEntries();
  void OnBackClicked();
  void ToggleOpenClosePanel(bool open);

  std::shared_ptr<AlbumPanelModel> model_;
  std::shared_ptr<const AlbumPanelResources> resources_;
  std::shared_ptr<AlbumClubEntryView> clubTemplate_;
  std::shared_ptr<AlbumUnitEntryView> cardTemplate_;
  std::vector<engine::Ref<AlbumClubEntryView>> clubs_;
};

}  // namespace zq
