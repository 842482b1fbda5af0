// P_BoxedGachaPanel: the boxed gacha ("ui"/"BoxedGachaPanel", layer UPPER_PANEL). The box's cards
// lie face up in the template's slots; the server has already chosen which of them the player
// gets and in which order. The cards pop in, the first touch turns them face down and shuffles
// them (BoxedGachaShuffle; a second touch skips), then each pick reveals the next awarded card,
// whatever slot was picked, tells the server the slot ("RegisterBoxedGachaCardPullIndex") and
// shows the card's post-roll. Once the awarded cards are used up the player may buy one more
// pick with hard currency (the price grows with each purchase), take one for a video, or a free
// one while the first box is pending. Back ends the box on the server ("EndBoxedGacha"), which
// grants the cards, and then the panel closes, showing the rate-the-app popup when it is due.
//
//   BoxedGachaPanelOutput().ShowBoxedGacha(params);   // through the UI manager
//
// A box the panel cannot show (no cards, more cards than slots, more awarded cards than cards)
// is refused with an error line and the panel closes at once (OnClose runs, so the caller goes
// on); nothing is ended, so the box stays on the server.
// Earlier picks of a resumed box (AwardedUnitsUiIndexes) show face up in their slots, the k-th
// listed slot with the k-th awarded card; a slot listed twice or outside the box is skipped with
// an error line.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "economy/gacha/gacha_screen_params.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "screens/gacha/boxed_gacha_shuffle.h"
#include "screens/gacha/p_boxed_gacha_card_container.h"
#include "ui/buttons/common_button.h"
#include "ui/libraries/boxed_gacha_animation_params.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

// What the panel asks of the screens around it (the home header, the store's ad-hoc offer);
// bound in the scene container where those screens live.
class IBoxedGachaPanelSurroundings {
 public:
  virtual ~IBoxedGachaPanelSurroundings() = default;
  virtual void SetHeaderButtonsInteractable(bool interactable) = 0;
  // The real-money packs offered when the player lacks `price` hard currency.
  virtual void ShowAdHocOffer(bool& hasAlreadyRequestedAdHocStore, int32_t price) = 0;
};

class BoxedGachaPanelPresenterParams final : public AUiPresenterParams {
 public:
  BoxedGachaPanelPresenterParams()
      : AUiPresenterParams("ui", "BoxedGachaPanel", ELayers::UPPER_PANEL) {}
  std::shared_ptr<BoxedGachaPanelParams> Panel;

 protected:
  void ResetParams() override { Panel.reset(); }
};

// The gacha use cases' output port: shows the panel through the scene's UI manager.
class BoxedGachaPanelOutput final : public IShowBoxedGachaPanel {
 public:
  void ShowBoxedGacha(std::shared_ptr<BoxedGachaPanelParams> params) override;
};

// Which of the panel's navigation buttons show, from where the picks stand.
struct BoxedGachaNavigation {
  struct State {
    int32_t unitsLeft = 0;       // awarded cards not yet revealed
    bool allRegistered = false;  // the server holds every revealed card's slot
    bool boxEmpty = false;       // every card of the box is turned
    bool canWatchVideo = false;
    bool hasVideoAvailable = false;
    bool freeGachaPull = false;
    bool canPayToWin = false;
  };
  bool waiting = false;  // the waiting screen, until the registrations arrive
  bool freePull = false;
  bool hardCurrency = false;
  bool back = false;

  static BoxedGachaNavigation Decide(const State& s);
  bool operator==(const BoxedGachaNavigation&) const = default;
};

class P_BoxedGachaPanel : public AUiPresenter<BoxedGachaPanelPresenterParams> {
 public:
  static constexpr const char* kAnimationParamsBundle = "libraries";
  static constexpr const char* kAnimationParamsAsset = "BoxedGachaAnimationParams";
  static constexpr const char* kScreenName = "MejorarJugadores";
  static constexpr const char* kPickScreenName = "MejorarJugadores_Elegir";
  // The stages reported to the UI manager's screen changes.
  static constexpr const char* kStageFaceUp = "BoxedGachaFaceUp";
  static constexpr const char* kStageShuffle = "BoxedGachaShuffle";
  static constexpr const char* kStagePicking = "BoxedGachaPicking";
  static constexpr const char* kStageExtraPicks = "BoxedGachaExtraPicks";

  static void DescribeFields(engine::FieldList<P_BoxedGachaPanel>& f);

  CommonButton* defaultBackButton() override { return _backButton.Get(); }
  void Show(std::shared_ptr<BoxedGachaPanelPresenterParams> popupParameters) override;
  void Close() override;
  void OnRecycled() override;

  // The player's actions (the buttons and the cards call these).
  void OnContinuePressed();
  void OnCardSelected(int32_t slot);
  void RequestPayment();
  void ShowVideo();
  void OnBackButtonClicked();

  // What the panel shows, for tests and scripted runs.
  const BoxedGachaShuffle& Shuffle() const { return shuffle_; }
  const std::vector<engine::Ref<P_BoxedGachaCardContainer>>& Cards() const { return _gachaCards; }
  int32_t UnitsLeft() const { return static_cast<int32_t>(_unitsToAward.size()); }
  int32_t CardsPicked() const { return _cardsPicked; }
  int32_t UnitsGrantedByServer() const { return _unitsGrantedByServer; }
  int32_t UnitsToGrant() const { return _unitsToGrant; }
  int32_t SpinPrice() const { return _spinPrice; }
  const std::set<int32_t>& SelectedPositions() const { return _selectedPositions; }
  bool IsShownGroup(const engine::Ref<engine::CanvasGroup>& group) const;
  bool HardCurrencyShown() const { return IsShownGroup(_hardCurrencyCanvasGroup); }
  bool FreePullShown() const { return IsShownGroup(_freePullCanvasGroup); }
  bool BackShown() const { return IsShownGroup(_backCanvasGroup); }
  bool ContinueShown() const { return IsShownGroup(_continueCanvasGroup); }
  std::string MessageText() const;
  std::string HardCurrencyText() const;
  std::string FreePullText() const;
  bool Refused() const { return refused_; }
  bool WaitingForRegistrations() const { return waitingShown_; }

  engine::Ref<engine::Timeline> _hoverAnimation;
  engine::Ref<CommonButton> _hardCurrencyButton;
  engine::Ref<engine::Label> _hardCurrencyButtonText;
  engine::Ref<engine::CanvasGroup> _hardCurrencyCanvasGroup;
  engine::Ref<CommonButton> _freePullButton;
  engine::Ref<engine::Label> _freePullText;
  engine::Ref<engine::CanvasGroup> _freePullCanvasGroup;
  engine::Ref<CommonButton> _backButton;
  engine::Ref<engine::CanvasGroup> _backCanvasGroup;
  engine::Ref<CommonButton> _continueButton;
  engine::Ref<engine::CanvasGroup> _continueCanvasGroup;
  engine::Ref<engine::Label> _messageText;
  engine::Ref<engine::CanvasGroup> _messageCanvasGroup;
  std::vector<engine::Ref<P_BoxedGachaCardContainer>> _gachaCards;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Whether the box can be shown on this template; the reason otherwise.
  bool CheckBox(const BoxedGachaPanelParams& params, std::string& reason) const;
  void LoadAnimationParams();
  void OnPoppedIn();
  void OnShuffleStarted();
  void OnShuffleSkipped();
  void AfterShuffle();
  void OnRegistered();
  void OnPostRollClosed(int32_t slot);
  void UpdateNavigationButtons();
  void ShowPicksLeft(int32_t left);
  void EnableUnrevealedCards();
  void AddExtraUnits(const ExtraBoxedGachaResult& result);
  void OnEnded();
  void ReadHardCurrency();
  int32_t HardCurrency() const;
  void SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown);
  void SetGroupInteractable(const engine::Ref<engine::CanvasGroup>& group, bool interactable);
  void TrackScreen(const std::string& name);
  // Reports the panel's stage as a screen of its own (pictures of what the player sees); null
  // closes the current one.
  void ReportStage(const char* stage);
  std::string Text(const std::string& key, const std::string& tag = {},
                   const std::string& value = {}) const;

  BoxedGachaAnimationParams _animationParams;
  std::vector<engine::Vector2> _originalAnchoredPositions;
  int32_t _cardsPicked = 0;
  int32_t _unitsGrantedByServer = 0;
  int32_t _unitsToGrant = 0;
  std::vector<std::shared_ptr<Unit>> _unitsToAward;
  std::shared_ptr<Unit> _unitToReveal;
  int32_t _selectedPosition = -1;
  std::set<int32_t> _selectedPositions;
  bool _canPayToWin = false;
  int32_t _extraSpinHcPurchaseCount = 0;
  int32_t _spinPrice = 1;
  bool _canWatchVideo = false;
  bool _hasVideoAvailable = false;
  bool _freeGachaPull = false;
  std::shared_ptr<PlayerDataCurrency> _playerHardCurrency;
  bool _hasAlreadyRequestedAdHocStore = false;

  BoxedGachaShuffle shuffle_;
  uint64_t showing_ = 0;
  bool refused_ = false;
  bool ending_ = false;
  bool waitingShown_ = false;
  bool animationParamsLoaded_ = false;
  const char* stage_ = nullptr;
};

void RegisterBoxedGachaComponents();

}  // namespace zq
