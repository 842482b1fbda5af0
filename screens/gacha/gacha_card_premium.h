// The premium gacha cards of the market's standard tab.
//
// PremiumGachaView: the card template ("PremiumGachaItem" of bundle "ui") bound to its view
// model: texts and colours, the featured card, the two layouts, the countdown to the end of the
// schedule (hidden without one), the pictures of bundle "premium_gacha" and the buy button,
// which executes the model's BuyPressed and is disabled while a purchase runs.
//
// PremiumGachaPresenter (IShowPremiumGachaOutput): fills a shown gacha's view model, reads its
// featured card from the catalog and has the card made; on BuyPressed it reads the balance of
// the price currency and either offers the shop (balance too low: nothing is sent) or pays on
// the server ("Premium") and shows the prize wheel. A balance that cannot be read is logged and
// buys nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "economy/gacha/a_premium_gacha_view.h"
#include "economy/gacha/i_show_premium_gacha_output.h"
#include "economy/gacha/premium_gacha_view_model.h"
#include "frame/time/timer.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/rx/disposable.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_layout.h"

namespace zq {

class PremiumGachaView : public APremiumGachaView {
 public:
  static void DescribeFields(engine::FieldList<PremiumGachaView>& f) {
    f.Add("CardContainer", &PremiumGachaView::CardContainer)
        .Add("TitleText", &PremiumGachaView::TitleText)
        .Add("FeaturedParent", &PremiumGachaView::FeaturedParent)
        .Add("EventParent", &PremiumGachaView::EventParent)
        .Add("FeaturedDescriptionText", &PremiumGachaView::FeaturedDescriptionText)
        .Add("FeaturedSubDescriptionText", &PremiumGachaView::FeaturedSubDescriptionText)
        .Add("EventDescriptionText", &PremiumGachaView::EventDescriptionText)
        .Add("EventSubDescriptionText", &PremiumGachaView::EventSubDescriptionText)
        .Add("TopBarImage", &PremiumGachaView::TopBarImage)
        .Add("BasePanelImage", &PremiumGachaView::BasePanelImage)
        .Add("BackgroundLeftImage", &PremiumGachaView::BackgroundLeftImage)
        .Add("BackgroundRightImage", &PremiumGachaView::BackgroundRightImage)
        .Add("PlayerImage", &PremiumGachaView::PlayerImage)
        .Add("TimerText", &PremiumGachaView::TimerText)
        .Add("ClockImage", &PremiumGachaView::ClockImage)
        .Add("TimerCanvasGroup", &PremiumGachaView::TimerCanvasGroup)
        .Add("SingleButton", &PremiumGachaView::SingleButton)
        .Add("SinglePriceText", &PremiumGachaView::SinglePriceText)
        .Add("SinglePriceIcon", &PremiumGachaView::SinglePriceIcon);
  }

  void Init(std::shared_ptr<PremiumGachaViewModel> model) override;
  void UpdateCooldown(std::chrono::milliseconds timeLeft);
  void OnRecycled() override;

  PremiumGachaViewModel* Model() const { return _model.get(); }
  P_UnitLayout* FeaturedCard() const { return _featuredUnitLayout.Get(); }

  engine::Ref<engine::GameObject> CardContainer;
  engine::Ref<engine::Label> TitleText;
  engine::Ref<engine::GameObject> FeaturedParent;
  engine::Ref<engine::GameObject> EventParent;
  engine::Ref<engine::Label> FeaturedDescriptionText;
  engine::Ref<engine::Label> FeaturedSubDescriptionText;
  engine::Ref<engine::Label> EventDescriptionText;
  engine::Ref<engine::Label> EventSubDescriptionText;
  engine::Ref<engine::Image> TopBarImage;
  engine::Ref<engine::Image> BasePanelImage;
  engine::Ref<engine::Image> BackgroundLeftImage;
  engine::Ref<engine::Image> BackgroundRightImage;
  engine::Ref<engine::Image> PlayerImage;
  engine::Ref<engine::Label> TimerText;
  engine::Ref<engine::Image> ClockImage;
  engine::Ref<engine::CanvasGroup> TimerCanvasGroup;
  engine::Ref<CommonButton> SingleButton;
  engine::Ref<engine::Label> SinglePriceText;
  // The price currency's icon: the labels draw no inline sprites, so the price's
  // "<sprite name=HC>" is shown as this icon beside the amount.
  engine::Ref<engine::Image> SinglePriceIcon;

  // "<sprite name=HC> 300" split into the currency ("HC") and the rest ("300"); a text without
  // the sprite tag is all rest.
  static std::pair<std::string, std::string> SplitCostText(const std::string& costText);

 private:
  void OnBuyClicked();

  std::shared_ptr<PremiumGachaViewModel> _model;
  engine::Ref<P_UnitLayout> _featuredUnitLayout;
  std::shared_ptr<P_UnitLayout> cardTemplate_;
  std::unique_ptr<Timer> _cooldownTimer;
  // The time the timer text shows (TimeTextShown; -1: none yet).
  int64_t cooldownShownSeconds_ = -1;
  rx::CompositeDisposable subscriptions_;
};

class PremiumGachaPresenter final : public IShowPremiumGachaOutput {
 public:
  // Which of a configuration's colour texts are HTML colours, one bit each in the order title,
  // event, featured, timer, clock tint. A colour that is not keeps the template's colour.
  static uint32_t ValidColours(const Server::GachaUIConfiguration& ui);
  // The mask of a gacha filled by this presenter; all valid for one it does not know.
  uint32_t ColoursOf(const std::string& gachaId) const;

  void InitPremiumGacha(const Server::PremiumGachaInfo& info,
                        std::shared_ptr<PremiumGachaPoolHelper> poolHelper,
                        engine::GameObject* container) override;

  // The purchase check of one card: the balance against the price.
  void OnBuyPressed(const std::shared_ptr<PremiumGachaViewModel>& model);
  void Purchase(const std::shared_ptr<PremiumGachaViewModel>& model);

 private:
  void ShowGoToShop();

  std::shared_ptr<PremiumGachaPoolHelper> pool_;
  engine::Ref<engine::GameObject> container_;
  std::map<std::string, uint32_t> colours_;
  rx::CompositeDisposable subscriptions_;
};

}  // namespace zq
