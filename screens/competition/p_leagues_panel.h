// The leagues panel (template "LeaguePanel" of bundle "leagues"): two tabs, the running leagues
// and the finished ones waiting for their rewards, each league a card (P_LeagueEntry,
// "LeagueEntry") with its name, header picture, card requirements, win streak, fans multiplier,
// the current milestone's rewards in a carousel (P_MilestoneCarousel) and a countdown to the
// league's end. The cards come from the scene's LeaguesPanelModel; every change of its list
// rebuilds them. A finished league waiting when the panel opens shows a notice whose closing
// selects the finished tab.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/scroll_rect.h"
#include "screens/competition/leagues_panel_model.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/widgets/p_type_selector_tab.h"

namespace zq {

// The carousel's turn: the item shown, moving on (cyclically) every item's timeVisible seconds,
// only when there is more than one item.
class MilestoneRotation {
 public:
  void Reset(size_t count, float timeVisible);
  // Advances by `seconds`; true when the item shown changed.
  bool Advance(float seconds);
  size_t Current() const { return current_; }

 private:
  size_t count_ = 0;
  size_t current_ = 0;
  float timeVisible_ = 5.f;
  float elapsed_ = 0.f;
};

// The carousel of the current milestone's rewards: one reward card at a time.
class P_MilestoneCarousel : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_MilestoneCarousel>& f) {
    f.Add("slot", &P_MilestoneCarousel::slot).Add("group", &P_MilestoneCarousel::group);
  }

  // Shows the items (alpha 1), or hides the carousel (alpha 0) when there are none.
  void Configure(const std::optional<std::vector<MilestoneCarouselConfiguration>>& items);
  void HideCarousel();
  size_t CurrentIndex() const { return rotation_.Current(); }
  bool Rotating() const { return rotating_; }
  P_CurrencyLayout* Card() const { return card_; }
  P_UnitLayout* UnitCard() const { return unitCard_; }

  engine::Ref<engine::GameObject> slot;
  engine::Ref<engine::CanvasGroup> group;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ShowItem(size_t index);

  std::vector<MilestoneCarouselConfiguration> items_;
  MilestoneRotation rotation_;
  void ShowCurrency(const Server::Currency& currency);
  void ShowUnit(size_t index);
  void FitInSlot(engine::GameObject& card);

  std::shared_ptr<P_CurrencyLayout> currencyPrefab_;
  P_CurrencyLayout* card_ = nullptr;
  bool rotating_ = false;
  bool loadingCard_ = false;
  // The unit rewards' cards: the template, the card and each item's unit from the catalog.
  std::shared_ptr<P_UnitLayout> unitPrefab_;
  P_UnitLayout* unitCard_ = nullptr;
  std::vector<std::shared_ptr<Unit>> units_;
  bool loadingUnitCard_ = false;
  uint64_t configured_ = 0;
};

// Tabs paired with their content groups: the selected tab's content is shown and takes input,
// the others are hidden.
class P_LeaguesTabSelector : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_LeaguesTabSelector>& f) {
    f.Add("tabs", &P_LeaguesTabSelector::tabs).Add("contents", &P_LeaguesTabSelector::contents);
  }

  void Setup(const std::string& tabTextKey, std::function<void(ETabNames)> onSelected);
  void OnTabSelected(int tabIndex);
  void OnTabSelected(P_TypeSelectorTab& tab);
  P_TypeSelectorTab* SelectedTab() const { return selected_.Get(); }

  std::vector<engine::Ref<P_TypeSelectorTab>> tabs;
  std::vector<engine::Ref<engine::CanvasGroup>> contents;

 private:
  engine::Ref<P_TypeSelectorTab> selected_;
  std::function<void(ETabNames)> onSelected_;
  std::string tabTextKey_;
  bool applyingLooks_ = false;
};

class P_LeagueEntry : public PoolableComponent {
 public:
  static constexpr int kStarsPerRow = 5;

  static void DescribeFields(engine::FieldList<P_LeagueEntry>& f) {
    f.Add("finishedContainer", &P_LeagueEntry::finishedContainer)
        .Add("notFinishedContainer", &P_LeagueEntry::notFinishedContainer)
        .Add("enrolledContainer", &P_LeagueEntry::enrolledContainer)
        .Add("notEnrolledContainer", &P_LeagueEntry::notEnrolledContainer)
        .Add("milestoneProgressText", &P_LeagueEntry::milestoneProgressText)
        .Add("milestoneStatusText", &P_LeagueEntry::milestoneStatusText)
        .Add("milestonesCompletedIcon", &P_LeagueEntry::milestonesCompletedIcon)
        .Add("milestoneCarousel", &P_LeagueEntry::milestoneCarousel)
        .Add("streakText", &P_LeagueEntry::streakText)
        .Add("fansMultiplierText", &P_LeagueEntry::fansMultiplierText)
        .Add("finishedFansWonText", &P_LeagueEntry::finishedFansWonText)
        .Add("nameText", &P_LeagueEntry::nameText)
        .Add("descriptionText", &P_LeagueEntry::descriptionText)
        .Add("descriptionGroup", &P_LeagueEntry::descriptionGroup)
        .Add("headerImage", &P_LeagueEntry::headerImage)
        .Add("headerInfoIcon", &P_LeagueEntry::headerInfoIcon)
        .Add("cooldownText", &P_LeagueEntry::cooldownText)
        .Add("cooldownGroup", &P_LeagueEntry::cooldownGroup)
        .Add("requirementsGroup", &P_LeagueEntry::requirementsGroup)
        .Add("minCardRequirement", &P_LeagueEntry::minCardRequirement)
        .Add("maxCardRequirement", &P_LeagueEntry::maxCardRequirement)
        .Add("minStars", &P_LeagueEntry::minStars)
        .Add("maxStars", &P_LeagueEntry::maxStars)
        .Add("headerButton", &P_LeagueEntry::headerButton)
        .Add("viewRewardsButton", &P_LeagueEntry::viewRewardsButton)
        .Add("leaderboardButton", &P_LeagueEntry::leaderboardButton)
        .Add("finishedLeaderboardButton", &P_LeagueEntry::finishedLeaderboardButton)
        .Add("continueButton", &P_LeagueEntry::continueButton)
        .Add("enterButton", &P_LeagueEntry::enterButton)
        .Add("collectButton", &P_LeagueEntry::collectButton);
  }

  void Configure(std::shared_ptr<LeagueEntryViewData> entry,
                 std::shared_ptr<LeaguesPanelModel> model);
  void OnRecycled() override;

  const std::shared_ptr<LeagueEntryViewData>& Entry() const { return entry_; }
  double SecondsLeft() const { return secondsLeft_; }
  // The requirement sprites by metal; an unknown metal has none.
  static std::string CardRequirementSprite(Server::EMetalType metal);
  static std::string StarRequirementSprite(Server::EMetalType metal);

  engine::Ref<engine::GameObject> finishedContainer;
  engine::Ref<engine::GameObject> notFinishedContainer;
  engine::Ref<engine::GameObject> enrolledContainer;
  engine::Ref<engine::GameObject> notEnrolledContainer;
  engine::Ref<engine::Label> milestoneProgressText;
  engine::Ref<engine::Label> milestoneStatusText;
  engine::Ref<engine::Image> milestonesCompletedIcon;
  engine::Ref<P_MilestoneCarousel> milestoneCarousel;
  engine::Ref<engine::Label> streakText;
  engine::Ref<engine::Label> fansMultiplierText;
  engine::Ref<engine::Label> finishedFansWonText;
  engine::Ref<engine::Label> nameText;
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::CanvasGroup> descriptionGroup;
  engine::Ref<engine::Image> headerImage;
  engine::Ref<engine::Image> headerInfoIcon;
  engine::Ref<engine::Label> cooldownText;
  engine::Ref<engine::CanvasGroup> cooldownGroup;
  engine::Ref<engine::CanvasGroup> requirementsGroup;
  engine::Ref<engine::Image> minCardRequirement;
  engine::Ref<engine::Image> maxCardRequirement;
  std::vector<engine::Ref<engine::Image>> minStars;
  std::vector<engine::Ref<engine::Image>> maxStars;
  engine::Ref<CommonButton> headerButton;
  engine::Ref<CommonButton> viewRewardsButton;
  engine::Ref<CommonButton> leaderboardButton;
  engine::Ref<CommonButton> finishedLeaderboardButton;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<CommonButton> enterButton;
  engine::Ref<CommonButton> collectButton;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Raise(LeagueEntryCommand command);
  void ShowDescription(bool open);
  void ShowRequirements();
  void UpdateTimer();

  std::shared_ptr<LeagueEntryViewData> entry_;
  std::weak_ptr<LeaguesPanelModel> model_;
  double secondsLeft_ = 0;
  bool ticking_ = false;
};

class P_LeaguesPanel : public AUiPresenter<LeaguesPanelViewParams> {
 public:
  static constexpr int kCurrentTabIndex = 0;

  static void DescribeFields(engine::FieldList<P_LeaguesPanel>& f) {
    f.Add("tabSelector", &P_LeaguesPanel::tabSelector)
        .Add("backButton", &P_LeaguesPanel::backButton)
        .Add("notFinishedContainer", &P_LeaguesPanel::notFinishedContainer)
        .Add("notFinishedScroll", &P_LeaguesPanel::notFinishedScroll)
        .Add("finishedContainer", &P_LeaguesPanel::finishedContainer)
        .Add("finishedScroll", &P_LeaguesPanel::finishedScroll)
        .Add("finishedLeaguesTabIndex", &P_LeaguesPanel::finishedLeaguesTabIndex)
        .Add("emptyCurrentText", &P_LeaguesPanel::emptyCurrentText)
        .Add("emptyFinishedText", &P_LeaguesPanel::emptyFinishedText);
  }

  CommonButton* defaultBackButton() override { return backButton.Get(); }
  void Show(std::shared_ptr<LeaguesPanelViewParams> parameters) override;
  void OnRecycled() override;

  void OnBackClicked();
  void ForceClickOnFinishedLeaguesTab();
  const std::vector<engine::Ref<P_LeagueEntry>>& Cards() const;

  engine::Ref<P_LeaguesTabSelector> tabSelector;
  engine::Ref<CommonButton> backButton;
  engine::Ref<engine::GameObject> notFinishedContainer;
  engine::Ref<engine::ScrollRect> notFinishedScroll;
  engine::Ref<engine::GameObject> finishedContainer;
  engine::Ref<engine::ScrollRect> finishedScroll;
  int32_t finishedLeaguesTabIndex = 1;
  engine::Ref<engine::Label> emptyCurrentText;
  engine::Ref<engine::Label> emptyFinishedText;

 protected:
  void Awake() override;

 private:
  void BuildCards();
  void RecycleCards();
  void ShowLeaguesFinishedPendingToClaimPopup();

  std::shared_ptr<LeaguesPanelModel> model_;
  std::shared_ptr<PrefabPoolHelper<P_LeagueEntry>> cards_;
  uint64_t showing_ = 0;
};

}  // namespace zq
