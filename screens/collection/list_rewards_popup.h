// The list-rewards popup: a titled list of what the player just received (a level-up, a league
// milestone, a league classification), claimed with one button (or the background), the
// currencies flying into the header before it closes. ListRewardsPopupPresenter is the
// list-rewards use case's output; RewardInfoEntryViewDataFactory makes the entries of the
// rewards the use case could not read as a unit or a currency. A reward of a kind the factory
// does not know gets no entry (logged) and the popup still opens: the caller waits for its close.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/rewards/list_rewards_popup_output_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/libraries/currency_icon_library.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

struct RewardEntryViewData {
  Server::ERewardType RewardType = Server::ERewardType::NONE;
  std::string NameText;
  std::string ValueText;
  bool ToShowRewardIcon = false;
  std::shared_ptr<::zq::Unit> Unit;
};

class IRewardInfoEntryViewDataFactory {
 public:
  virtual ~IRewardInfoEntryViewDataFactory() = default;
  // The entry of the reward, or nothing (logged) for a kind the popup does not list.
  virtual std::optional<RewardEntryViewData> GetEntryViewData(const Server::RewardInfo& reward) = 0;
};

class RewardInfoEntryViewDataFactory final : public IRewardInfoEntryViewDataFactory {
 public:
  std::optional<RewardEntryViewData> GetEntryViewData(const Server::RewardInfo& reward) override;
};

struct ListRewardsPopupViewData {
  bool IsTitleCupImageEnabled = false;
  std::string TitleText;
  std::string DescriptionText;
  bool IsDescriptionIconEnabled = false;
  engine::Vector3 ClaimCurrenciesParticlesOrigin{};
};

struct ListRewardsPopupModel {
  bool IsOpen = false;
  ListRewardsPopupViewData ViewData;
  std::vector<RewardEntryViewData> RewardsViewData;
  std::function<void()> ClaimButtonPressed;
  std::function<void()> BackButtonPressed;
  // The view: stores the claim button's position in the view data; closes.
  std::function<void()> UpdateClaimCurrenciesPosition;
  std::function<void()> OnClosed;
};

class ListRewardsPopupViewParams final : public AUiPresenterParams {
 public:
  ListRewardsPopupViewParams()
      : AUiPresenterParams("ui", "ListRewardsPopup", ELayers::GENERIC_POPUP) {}
  std::shared_ptr<ListRewardsPopupModel> Model;

 protected:
  void ResetParams() override { Model.reset(); }
};

class ListRewardsPopupPresenter final : public IShowListRewardsPopupOutput {
 public:
  using Particles = std::function<void(const std::vector<Server::Currency>&,
                                       const std::vector<engine::Vector3>&, std::function<void()>)>;

  ListRewardsPopupPresenter(std::shared_ptr<ListRewardsPopupModel> model,
                            std::shared_ptr<IRewardInfoEntryViewDataFactory> factory,
                            std::function<void(std::shared_ptr<ListRewardsPopupViewParams>)> show,
                            Particles particles);

  void ShowPopup(const ListRewardsPopupOutputData& outputData, const std::vector<Reward>& rewards,
                 const std::vector<Server::RewardInfo>& notParsed,
                 std::function<void()> onPopupClosedCallback) override;

 private:
  void ClaimRewards();
  void Close();

  std::shared_ptr<ListRewardsPopupModel> model_;
  std::shared_ptr<IRewardInfoEntryViewDataFactory> factory_;
  std::function<void(std::shared_ptr<ListRewardsPopupViewParams>)> show_;
  Particles particles_;
  std::vector<Server::Currency> currencies_;
  std::function<void()> onClosed_;
  bool _areRewardsClaimed = false;
};

class RewardPopupEntryView : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<RewardPopupEntryView>& f) {
    f.Add("_nameText", &RewardPopupEntryView::_nameText)
        .Add("_valueText", &RewardPopupEntryView::_valueText)
        .Add("_valueIcon", &RewardPopupEntryView::_valueIcon)
        .Add("_currencyIcon", &RewardPopupEntryView::_currencyIcon)
        .Add("_appearance", &RewardPopupEntryView::_appearance);
  }
  // The renderer draws no inline sprites: a value that starts with one shows that currency's
  // icon beside the rest of the text.
  void SetReward(const RewardEntryViewData& data, const CurrencyIconLibrary* icons);

  engine::Ref<engine::Label> _nameText;
  engine::Ref<engine::Label> _valueText;
  engine::Ref<engine::Image> _valueIcon;
  engine::Ref<engine::Image> _currencyIcon;
  // Hidden until the entry's turn to appear.
  engine::Ref<engine::CanvasGroup> _appearance;
};

class ListRewardsPopupView : public AUiPresenter<ListRewardsPopupViewParams> {
 public:
  static void DescribeFields(engine::FieldList<ListRewardsPopupView>& f) {
    f.Add("_titleCupImage", &ListRewardsPopupView::_titleCupImage)
        .Add("_titleText", &ListRewardsPopupView::_titleText)
        .Add("_descriptionText", &ListRewardsPopupView::_descriptionText)
        .Add("_descriptionIconImage", &ListRewardsPopupView::_descriptionIconImage)
        .Add("_rewardsParent", &ListRewardsPopupView::_rewardsParent)
        .Add("_claimButton", &ListRewardsPopupView::_claimButton)
        .Add("_backgroundButton", &ListRewardsPopupView::_backgroundButton)
        .Add("_showRewardDelay", &ListRewardsPopupView::_showRewardDelay);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<ListRewardsPopupViewParams> parameters) override;
  void OnRecycled() override;

  // When entry `index` appears, in seconds after the entries are made.
  float EntryDelay(size_t index) const { return _showRewardDelay * static_cast<float>(index); }
  const std::vector<engine::Ref<RewardPopupEntryView>>& Entries() const { return entries_; }

  engine::Ref<engine::GameObject> _titleCupImage;
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _descriptionText;
  engine::Ref<engine::GameObject> _descriptionIconImage;
  engine::Ref<engine::GameObject> _rewardsParent;
  engine::Ref<CommonButton> _claimButton;
  engine::Ref<CommonButton> _backgroundButton;
  float _showRewardDelay = 0.2f;

 private:
  void SetRewardEntries();
  void RecycleEntries();

  std::shared_ptr<ListRewardsPopupModel> model_;
  std::shared_ptr<RewardPopupEntryView> entryTemplate_;
  std::shared_ptr<CurrencyIconLibrary> currencyIcons_;
  std::vector<engine::Ref<RewardPopupEntryView>> entries_;
};

}  // namespace zq
