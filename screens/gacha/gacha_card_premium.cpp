/*
 * Shows the market's premium gacha cards and carries out their purchase. The presenter fills the
 * view model of a gacha, waits for its featured unit and only then has the card made, so the view
 * binds a complete model. View and presenter talk through that model: the buy button executes
 * BuyPressed, and the presenter answers by switching ButtonsActive. The one direct link is the
 * colour mask, which the view looks up by gacha id and which therefore has to be recorded before
 * the card is created.
 */
#include "screens/gacha/gacha_card_premium.h"

#include "backend/assets/uc_load_asset.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_fill_premium_gacha.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "frame/utils/color_parser.h"
#include "platform/engine/bundles/sprite_asset.h"
#include "screens/gacha/market_ui.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/libraries/currency_icon_library.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/pop_ups.h"

namespace zq {

namespace {
constexpr const char* kPicturesBundle = "premium_gacha";

// Loads one picture and puts it on all the given images. The pointers are copied into Refs because
// the callback must not depend on the caller's initializer list, whose array ends with the call,
// and so that each image can be tested before use.
void LoadSprite(const std::string& name, std::initializer_list<engine::Image*> images) {
  if (name.empty()) return;
  std::vector<engine::Ref<engine::Image>> targets(images.begin(), images.end());
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::SpriteAsset>(kPicturesBundle, name, LoadingAssetType::Synchronous)
      .OnSuccess([targets](const std::shared_ptr<engine::SpriteAsset>& sprite) {
        if (!sprite) return;
        for (const auto& image : targets) {
          if (image) image->SetSprite(sprite->SpriteIn(kPicturesBundle));
        }
      })
      .OnFail([](const ZqError&) {});  // the template's picture stays
}

}  // namespace

// --- PremiumGachaView

std::pair<std::string, std::string> PremiumGachaView::SplitCostText(const std::string& costText) {
  // With "<sprite name=HC> 300" the opening is 13 characters and '>' is at index 15, so the
  // currency is the 2 characters from 13, "HC". The rest is " 300", which loses its leading space.
  // A tag that is never closed counts as plain text, and a rest made only of spaces becomes empty.
  static constexpr std::string_view kOpen = "<sprite name=";
  if (costText.rfind(kOpen, 0) != 0) return {"", costText};
  const size_t close = costText.find('>');
  if (close == std::string::npos) return {"", costText};
  std::string rest = costText.substr(close + 1);
  rest.erase(0, rest.find_first_not_of(' '));
  return {costText.substr(kOpen.size(), close - kOpen.size()), rest};
}

// Can run again on a view that is already bound: the old subscriptions, featured card and timer
// are dropped before new ones are made. A null model ends the old subscriptions and leaves the
// rest of the card as it was.
void PremiumGachaView::Init(std::shared_ptr<PremiumGachaViewModel> model) {
  subscriptions_.Clear();
  _model = std::move(model);
  if (!_model) return;
  PremiumGachaViewModel& m = *_model;
  if (_featuredUnitLayout) _featuredUnitLayout->ForceRecycle();
  // The small card: the market's list keeps two premium cards and the free cards in view.
  _featuredUnitLayout =
      market::ShowCard(CardContainer.Get(), m.UnitInfo, cardTemplate_, ELayoutViewSize::SMALL);

  market::SetText(TitleText, m.TitleText);
  market::SetText(EventDescriptionText, m.EventDescriptionText);
  market::SetText(EventSubDescriptionText, m.EventSubDescriptionText);
  market::SetText(FeaturedDescriptionText, m.FeaturedDescriptionText);
  market::SetText(FeaturedSubDescriptionText, m.FeaturedSubDescriptionText);
  const auto [currency, amount] = SplitCostText(m.CostText);
  market::SetText(SinglePriceText, amount);
  // A price without the sprite tag gives an empty currency, and the icon then keeps its present
  // picture.
  if (SinglePriceIcon && !currency.empty()) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<CurrencyIconLibrary>("libraries", "CurrencyIconLibrary",
                                         LoadingAssetType::Synchronous)
        .OnSuccess([this, currency](const std::shared_ptr<CurrencyIconLibrary>& icons) {
          if (icons && SinglePriceIcon) SinglePriceIcon->SetSprite(icons->GetByType(currency));
        })
        .OnFail(&GeneralUtils::DefaultErrorLogger);
  }
  // Done even when the new model has no timer, otherwise the countdown of the previous model would
  // go on writing to TimerText.
  if (_cooldownTimer) _cooldownTimer->Clear();
  _cooldownTimer.reset();
  if (m.HasToShowTimer) {
    _cooldownTimer = std::make_unique<Timer>();
    // Forgets the time last shown, so the first update writes the text even if the new countdown
    // starts on the same second.
    cooldownShownSeconds_ = -1;
    _cooldownTimer->OnUpdated.Add([this](std::chrono::milliseconds left) { UpdateCooldown(left); });
    _cooldownTimer->OnEnded.Add([this] { UpdateCooldown(std::chrono::milliseconds::zero()); });
    _cooldownTimer->Init(m.StartTime, m.DurationInSeconds);
    UpdateCooldown(std::chrono::seconds(m.DurationInSeconds));
  }
  market::SetGroup(TimerCanvasGroup, m.HasToShowTimer);

  // A colour the server wrote wrong keeps the template's (the presenter logged it).
  uint32_t valid = ~0u;
  // The mask is known only to a PremiumGachaPresenter. If none is registered for the interface,
  // every bit stays set and all the model's colours are applied.
  if (auto* presenter = dynamic_cast<PremiumGachaPresenter*>(
          Containers::TryResolve<IShowPremiumGachaOutput>().get())) {
    valid = presenter->ColoursOf(m.GachaId);
  }
  // The bits follow the order in ValidColours: 1 title, 2 event, 4 featured, 8 timer, 16 clock. A
  // mask of 23 (16 + 4 + 2 + 1) leaves only the timer text in the template's colour.
  if (TitleText && (valid & 1u)) TitleText->SetColor(m.TitleTextColor);
  if (EventSubDescriptionText && (valid & 2u)) EventSubDescriptionText->SetColor(m.EventTextColor);
  if (FeaturedSubDescriptionText && (valid & 4u)) {
    FeaturedSubDescriptionText->SetColor(m.FeaturedTextColor);
  }
  if (TimerText && (valid & 8u)) TimerText->SetColor(m.TimerTextColor);
  if (ClockImage && (valid & 16u)) ClockImage->SetColor(m.HeaderTimerImageColorTint);

  LoadSprite(m.PlayerImage, {PlayerImage.Get()});
  LoadSprite(m.BasePanelImage, {BasePanelImage.Get()});
  LoadSprite(m.TopBarImage, {TopBarImage.Get()});
  LoadSprite(m.BackgroundImage, {BackgroundLeftImage.Get(), BackgroundRightImage.Get()});

  engine::Ref<PremiumGachaView> self(this);
  m.ShowFeatured
      .Subscribe([self](bool shown) {
        if (self && self->FeaturedParent) self->FeaturedParent->SetActive(shown);
      })
      .AddTo(subscriptions_);
  m.ShowEvent
      .Subscribe([self](bool shown) {
        if (self && self->EventParent) self->EventParent->SetActive(shown);
      })
      .AddTo(subscriptions_);
  m.ButtonsActive
      .Subscribe([self](bool active) {
        if (self && self->SingleButton) self->SingleButton->SetEnabled(active);
      })
      .AddTo(subscriptions_);
  if (SingleButton) {
    // Without this a second Init would add a second listener, and one click would execute
    // BuyPressed twice.
    SingleButton->RemoveListeners();
    SingleButton->AddListener(base::Callback<void()>::Bind(this, &PremiumGachaView::OnBuyClicked));
  }
}

void PremiumGachaView::OnBuyClicked() {
  // The view checks neither price nor balance; the presenter's subscription made in
  // InitPremiumGacha does that.
  if (_model) _model->BuyPressed.Execute();
}

void PremiumGachaView::UpdateCooldown(std::chrono::milliseconds timeLeft) {
  const int64_t seconds = market::TimeTextShown(timeLeft);
  // Updates that would show the same time stop here, so the label is rewritten only when its text
  // has to change.
  if (seconds == cooldownShownSeconds_) return;
  cooldownShownSeconds_ = seconds;
  market::SetText(TimerText, market::TimeText(timeLeft));
}

void PremiumGachaView::OnRecycled() {
  // Subscriptions go first, so the view no longer listens when the model's properties are disposed
  // below. The model is released last, and from then on OnBuyClicked does nothing.
  subscriptions_.Clear();
  if (_model) {
    _model->ShowFeatured.Dispose();
    _model->ShowEvent.Dispose();
    _model->ButtonsActive.Dispose();
  }
  if (SingleButton) SingleButton->RemoveListeners();
  if (_cooldownTimer) _cooldownTimer->Clear();
  _cooldownTimer.reset();
  if (_featuredUnitLayout) _featuredUnitLayout->ForceRecycle();
  _featuredUnitLayout.Reset();
  _model.reset();
}

// --- PremiumGachaPresenter

uint32_t PremiumGachaPresenter::ValidColours(const Server::GachaUIConfiguration& ui) {
  uint32_t mask = 0;
  uint32_t bit = 1;
  for (const std::string* text : {&ui.titleTextColor, &ui.eventTextColor, &ui.featuredTextColor,
                                  &ui.timerTextColor, &ui.headerTimerImageColorTint}) {
    engine::Color parsed;
    if (ColorParser::FromHtmlString(*text, parsed).IsSuccess()) mask |= bit;
    // The bit moves on for a bad colour too, which keeps each position tied to its text. If only
    // the event colour fails to parse, the mask is 1 + 4 + 8 + 16 = 29.
    bit <<= 1;
  }
  return mask;
}

uint32_t PremiumGachaPresenter::ColoursOf(const std::string& gachaId) const {
  const auto found = colours_.find(gachaId);
  return found == colours_.end() ? ~0u : found->second;
}

void PremiumGachaPresenter::InitPremiumGacha(const Server::PremiumGachaInfo& info,
                                             std::shared_ptr<PremiumGachaPoolHelper> poolHelper,
                                             engine::GameObject* container) {
  pool_ = std::move(poolHelper);
  container_ = container;
  auto model = Containers::TryResolve<PremiumGachasModel>();
  std::shared_ptr<PremiumGachaViewModel> viewModel = model ? model->Get(info.gachaId) : nullptr;
  // A gacha without a view model is logged and gets no card, since everything below writes to that
  // model.
  if (!viewModel) {
    LoggerUtil::LogError(LoggerTags::Gacha,
                         "No view model of premium gacha '" + info.gachaId + "'");
    return;
  }
  std::shared_ptr<ILocalizationManager> loc;
  // Asked first because localization may not be registered; Fill then receives a null pointer.
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    loc = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  }
  viewModel->Fill(info, IServerTimeSystem::NowOrDeviceClock(), loc.get());
  // Has to come before the featured unit is requested, because the view reads the mask while the
  // card is being made. Filling the same gacha again replaces its mask.
  colours_[info.gachaId] = ValidColours(info.uiConfiguration);
  // Pool and parent are captured by value: a later call for another gacha overwrites pool_ and
  // container_, and this card must still go to its own container.
  auto pool = pool_;
  engine::Ref<engine::GameObject> parent = container_;
  std::weak_ptr<PremiumGachaViewModel> weak = viewModel;
  market::FeaturedUnit(info.featuredId, info.featuredFrame, info.featuredRank,
                       [weak, pool, parent](std::shared_ptr<Unit> unit) {
                         auto vm = weak.lock();
                         if (!vm) return;
                         // The alias is copied before the unit is moved into the model on the next
                         // line. Both are set before CreatePremiumGacha, as the view reads them
                         // once, in Init.
                         vm->FeaturedDescriptionText = unit->alias;
                         vm->UnitInfo = std::move(unit);
                         if (auto fill = Containers::TryResolve<IUC_FillPremiumGacha>()) {
                           fill->CreatePremiumGacha(vm, pool, parent.Get());
                         }
                       });
  // The subscriber holds the model weakly. A strong pointer would make the model keep itself alive
  // through its own BuyPressed.
  viewModel->BuyPressed
      .Subscribe([this, weak] {
        if (auto vm = weak.lock()) OnBuyPressed(vm);
      })
      .AddTo(subscriptions_);
}

void PremiumGachaPresenter::OnBuyPressed(const std::shared_ptr<PremiumGachaViewModel>& model) {
  auto currencies = Containers::TryResolve<IUC_GetPlayerCurrency>();
  // Sent before any check, so it records the press and not a purchase.
  market::SendInteraction("Traspasos_Contrato_Premium");
  if (!currencies) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Premium gacha: no balance to read");
    return;
  }
  std::weak_ptr<PremiumGachaViewModel> weak = model;
  currencies->GetCurrency(model->Cost.Id)
      .OnSuccess([this, weak](const std::shared_ptr<PlayerDataCurrency>& balance) {
        auto vm = weak.lock();
        if (!vm) return;
        // A missing balance counts as too low, and an exact one is enough: for a price of 300, 300
        // buys and 299 leads to the shop offer.
        if (!balance || balance->amount < vm->Cost.Amount) {
          ShowGoToShop();
          return;
        }
        market::Play(Sound::PayGems);
        Purchase(vm);
      })
      .OnFail([](const ZqError& error) {
        // Nothing is bought and no waiting screen was shown.
        LoggerUtil::LogError(LoggerTags::Gacha,
                             "Premium gacha: the balance could not be read: " + error.ToString());
      });
}

// Offers the shop in a popup with two actions: the first navigates there and reports it, the
// second only plays the button sound. It uses nothing from the model, so the popup does not depend
// on the card staying alive.
void PremiumGachaPresenter::ShowGoToShop() {
  auto params = PopUps::GetParamsToShowGoToShopPopup(
      "currency_not_enough_hard_currency_title", "currency_not_enough_hard_currency_description",
      [] {
        NavigateToScreen(Server::NavBarTaps::Shop, 1,
                         NavigateToScreen::NavigationOptions::DontClosePopups)
            .Execute();
        market::SendInteraction("Tienda", "Mercado_Traspasos_DiamantesInsuficientes");
      },
      [] { market::Play(Sound::Button); });
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
  market::SendScreenTracking("Traspasos_DiamantesInsuficientes");
}

void PremiumGachaPresenter::Purchase(const std::shared_ptr<PremiumGachaViewModel>& model) {
  auto collect = Containers::TryResolve<IUC_CollectGacha>();
  // Checked before the button is disabled and the waiting screen shown, so this return has nothing
  // to undo.
  if (!collect) {
    LoggerUtil::LogError(LoggerTags::Gacha, "No gacha collect for '" + model->GachaId + "'");
    return;
  }
  // Disabled before the request goes out, so a second press cannot start another payment while
  // this one runs.
  model->ButtonsActive.SetValue(false);
  market::ShowWaiting();
  Server::GachaRequest request;
  request.gachaId = model->GachaId;
  request.gachaConfiguration = "Premium";
  std::weak_ptr<PremiumGachaViewModel> weak = model;
  // The reply holds the model weakly and needs it only for the button: a purchase already paid
  // still shows its prize when the card has gone.
  collect->Pay(
      request,
      [weak](const Server::RouletteGachaInfo& info) {
        LoggerUtil::Log(LoggerTags::Gacha, "Premium gacha '" + info.gachaId + "' paid " +
                                               std::to_string(info.cost.Amount) + " " +
                                               info.cost.Id);
        auto params = std::make_shared<RouletteScreenParams>();
        params->Library = market::LoadDefaultRouletteLibrary();
        params->RouletteGachaInfo = info;
        // The waiting screen is hidden here only if the wheel could not be shown.
        if (!market::ShowRoulette(params)) market::HideWaiting();
        if (auto vm = weak.lock()) vm->ButtonsActive.SetValue(true);
      },
      std::make_shared<UC_NullCollectGachaExtraInfo>());
}

}  // namespace zq
