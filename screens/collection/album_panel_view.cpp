/*
 * Fills the album panel and its folding club entries from shared view data, and passes taps back
 * to that data. Showing the panel loads the looks and the card template first, then the club
 * template, whose arrival builds the entries. A tap on a club goes to its data, which answers
 * through OnIsOpenChanged; the entry then builds its cards and unfolds, or folds and destroys
 * them. The panel closes by the same round trip through its model. Callbacks stored in the data
 * hold the views by engine::Ref and test it, and recycling clears them.
 */
#include "screens/collection/album_panel_view.h"

#include <cmath>

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/collection/collection_ui.h"
#include "ui/cards/card_pictures.h"
#include "ui/navigation/bar_signals.h"
#include "ui/navigation/nav_bar_panel_helper.h"
#include "ui/navigation/top_currencies_panel_helper.h"

namespace zq {

namespace {

constexpr const char* kAlbumBundle = "album";

// Copies the template's whole game object under the parent and returns the wanted component of the
// copy. The result is empty when no copy was made or it has no T, so callers test it.
template <class T>
engine::Ref<T> Make(const T& original, engine::GameObject* parent) {
  engine::GameObject* copy = engine::Instantiate(original.GetGameObject(), parent);
  return engine::Ref<T>(copy ? copy->GetComponent<T>() : nullptr);
}

void DestroyObject(engine::Component* component) {
  if (component != nullptr) engine::Destroy(&component->GetGameObject());
}

}  // namespace

// --- card entry

void AlbumUnitEntryView::Configure(const AlbumUnitEntryViewData& data,
                                   const AlbumPanelResources& resources) {
  collection::SetText(_playerName, data.PlayerNameText);
  if (data.IsUnlocked) {
    if (_background) _background->SetSprite(resources.GetCardMetal(data.Metal));
    if (_playerPortrait) {
      _playerPortrait->GetGameObject().SetActive(true);
      // A portrait the bundle lacks falls back to the placeholder.
      CardPictures::ShowPortrait(_playerPortrait.Get(), data.PhotoId);
    }
  } else {
    if (_background) _background->SetSprite(resources.GetUnknownCard());
    if (_playerPortrait) _playerPortrait->GetGameObject().SetActive(false);
  }
}

// --- club entry

float AlbumClubEntryView::OpenHeight(int32_t totalUnits, int32_t numberOfColumns,
                                     float cardHeight) {
  if (numberOfColumns <= 0 || totalUnits <= 0) return 0.f;
  // Rounds up, so a part-filled last row gets its full height: 9 units in 4 columns give (9 + 3) /
  // 4 = 3 rows, 900 high with cards of 300, while 8 units give 11 / 4 = 2. The guard above keeps
  // zero columns out of the division.
  const int32_t rows = (totalUnits + numberOfColumns - 1) / numberOfColumns;
  return cardHeight * static_cast<float>(rows);
}

// The data must not be null. Without looks or a card template the entry can still open, but builds
// no cards.
void AlbumClubEntryView::Configure(std::shared_ptr<AlbumClubEntryViewData> data,
                                   std::shared_ptr<const AlbumPanelResources> resources,
                                   std::shared_ptr<AlbumUnitEntryView> cardTemplate) {
  data_ = std::move(data);
  resources_ = std::move(resources);
  cardTemplate_ = std::move(cardTemplate);
  if (_selectClub) {
    _selectClub->RemoveListeners();
    // The listener holds the data weakly, so the button does not keep it alive; a tap after the
    // data has gone does nothing.
    std::weak_ptr<AlbumClubEntryViewData> weak = data_;
    _selectClub->AddListener(base::Callback<void()>([weak] {
      if (auto entry = weak.lock()) entry->ShowClubButtonPressed();
    }));
  }
  engine::Ref<AlbumClubEntryView> self(this);
  data_->OnIsOpenChanged = [self](bool open) {
    if (self) self->ToggleOpenState(open);
  };
  collection::SetText(_playersCountText, data_->UnlockedUnitsText);
  collection::SetText(_clubNameText, data_->ClubNameText);
  CardPictures::ShowCrest(_clubCrest.Get(), data_->ClubId);
  if (_animation) {
    // The height comes from TotalUnits and not from cards_, which is empty until the club opens.
    _animation->SetupOpenHeight(OpenHeight(data_->TotalUnits, _numberOfColumns, _cardHeight));
  }
  data_->ForceAnimation = true;  // a new entry starts closed, without animation
  SetOpenedAnimation();
}

void AlbumClubEntryView::SetClubViewState(bool open) {
  if (!resources_) return;
  const ClubComponents& look = resources_->GetClubComponents(open);
  if (_canvasGroup) _canvasGroup->SetAlpha(look.ClubOpacity);
  if (_clubCrest) _clubCrest->SetColor(look.ClubCrestColor);
  if (_background) _background->SetSprite(look.Background);
}

void AlbumClubEntryView::ToggleOpenState(bool open) {
  if (!open) {
    SetOpenedAnimation();
    return;
  }
  ++closing_;  // a close still running no longer recycles the cards
  // An opening during a close finds the old cards still there; they must go first, or the cards
  // would appear twice.
  RecyclePlayers();
  if (cardTemplate_ && data_ && resources_ && _cardContainer) {
    for (const AlbumUnitEntryViewData& card : data_->AlbumUnitEntriesViewData) {
      engine::Ref<AlbumUnitEntryView> view = Make(*cardTemplate_, _cardContainer.Get());
      if (!view) continue;
      view->Configure(card, *resources_);
      cards_.push_back(view);
    }
  }
  SetClubViewState(true);
  // A close cut short by this opening no longer turns the button back on, so it happens here.
  if (_selectClub) _selectClub->SetIsInteractable(true);
  if (_animation) _animation->Open(false);
}

// Folds the entry. The look changes at once, but the cards stay for the animation and the button
// is off until the close has ended.
void AlbumClubEntryView::SetOpenedAnimation() {
  SetClubViewState(false);
  if (_selectClub) _selectClub->SetIsInteractable(false);
  const bool instant = data_ && data_->ForceAnimation;
  const uint64_t closing = ++closing_;
  engine::Ref<AlbumClubEntryView> self(this);
  auto completed = [self, closing] {
    // Only the latest close may finish. If this one took number 5 and an opening raised closing_
    // to 6, the numbers differ and the new cards stay.
    if (!self || self->closing_ != closing) return;
    self->RecyclePlayers();
    if (self->_selectClub) self->_selectClub->SetIsInteractable(true);
    if (self->data_) self->data_->ForceAnimation = false;
  };
  if (_animation) {
    _animation->Close(instant, completed);
  } else {
    // With no animation to report its end, the close finishes here; otherwise the cards would stay
    // and the button would remain off.
    completed();
  }
}

void AlbumClubEntryView::RecyclePlayers() {
  for (auto& card : cards_) DestroyObject(card.Get());
  cards_.clear();
}

// Detaches the entry before its object is destroyed. Raising closing_ turns a running close's
// callback into a no-op, and clearing OnIsOpenChanged stops data that the model still holds from
// calling this view.
void AlbumClubEntryView::Recycle() {
  ++closing_;
  if (_selectClub) _selectClub->RemoveListeners();
  RecyclePlayers();
  if (data_) data_->OnIsOpenChanged = nullptr;
  data_.reset();
}

// --- panel

void AlbumPanelView::Show(std::shared_ptr<AlbumPanelViewParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  model_ = Params()->Model;
  if (_backButton) {
    _backButton->RemoveListeners();
    _backButton->AddListener(base::Callback<void()>::Bind(this, &AlbumPanelView::OnBackClicked));
  }
  if (!model_) return;
  collection::SetText(_seasonText, model_->SeasonText);
  engine::Ref<AlbumPanelView> self(this);
  model_->OnIsOpenChanged = [self](bool open) {
    if (self) self->ToggleOpenClosePanel(open);
  };
  ToggleOpenClosePanel(true);
  // The looks and both templates, then the clubs.
  auto load = ObjectPool::Get<UC_LoadAsset>();
  // The order of the loads matters: the fallback below tests what this callback stored, and the
  // club callback hands both the looks and the card template to the entries.
  load->LoadAsset<engine::TextAsset>(kAlbumBundle, "AlbumPanelLibrary",
                                     LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<engine::TextAsset>& text) {
        if (!self || !text) return;
        std::string error;
        if (auto library = AlbumPanelLibrary::FromJson(text->Text(), &error)) {
          self->resources_ = std::make_shared<AlbumPanelResources>(library->AlbumPanelResources());
        } else {
          LoggerUtil::LogError(LoggerTags::Default, "AlbumPanelLibrary unreadable: {0}", error);
        }
      });
  // If the library is missing or unreadable, default-built looks or those of an earlier Show are
  // used, so the entries do not get a null pointer.
  if (!resources_) resources_ = std::make_shared<AlbumPanelResources>();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<AlbumUnitEntryView>(kAlbumBundle, "UnitAlbumEntry", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<AlbumUnitEntryView>& card) {
        if (self) self->cardTemplate_ = card;
      });
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<AlbumClubEntryView>(kAlbumBundle, "ClubAlbumEntry", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<AlbumClubEntryView>& club) {
        if (!self) return;
        self->clubTemplate_ = club;
        self->InstantiateClubEntries();
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "Album: no club entry template: {0}",
                             error.ToString());
      });
  AnimateOnDataLoaded();
}

// Rebuilds the list from nothing, so a repeated call leaves no duplicates. ClubsOrder sets the
// order, and an id without data is passed over.
void AlbumPanelView::InstantiateClubEntries() {
  RecycleClubEntries();
  if (!model_ || !clubTemplate_ || !_clubsContainer) return;
  for (const std::string& clubId : model_->ClubsOrder) {
    auto found = model_->AlbumClubEntriesViewData.find(clubId);
    if (found == model_->AlbumClubEntriesViewData.end()) continue;
    engine::Ref<AlbumClubEntryView> entry = Make(*clubTemplate_, _clubsContainer.Get());
    if (!entry) continue;
    // Stable names a scripted run taps: "Club_<id>" is the club's select button.
    entry->GetGameObject().SetName("ClubEntry_" + clubId);
    if (entry->_selectClub) entry->_selectClub->GetGameObject().SetName("Club_" + clubId);
    entry->Configure(found->second, resources_, cardTemplate_);
    clubs_.push_back(entry);
  }
}

// Each entry is recycled before its object is destroyed, while the view can still release its
// cards and callbacks.
void AlbumPanelView::RecycleClubEntries() {
  for (auto& club : clubs_) {
    if (!club) continue;
    club->Recycle();
    DestroyObject(club.Get());
  }
  clubs_.clear();
}

void AlbumPanelView::OnBackClicked() {
  if (model_ && model_->BackButtonPressed) model_->BackButtonPressed();
}

// Closing brings back both bars that opening hid, and only then closes the presenter.
void AlbumPanelView::ToggleOpenClosePanel(bool open) {
  TopCurrenciesPanelHelper top;
  NavBarPanelHelper bar;
  if (open) {
    top.HideTopCurrenciesBar();
    bar.SetNavigationBottomBarStatus(bars::BottomNavBarSignal::AnimationType::Hide);
    return;
  }
  top.ShowTopCurrenciesBar();
  bar.SetNavigationBottomBarStatus(bars::BottomNavBarSignal::AnimationType::Show);
  Close();
}

void AlbumPanelView::OnRecycled() {
  AUiPresenter::OnRecycled();
  RecycleClubEntries();
  // The model may live on elsewhere, so its callback is cleared before this reference is dropped.
  // The looks and templates are kept.
  if (model_) model_->OnIsOpenChanged = nullptr;
  model_.reset();
  if (_backButton) _backButton->RemoveListeners();
}

}  // namespace zq
