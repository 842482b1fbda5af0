/*
 * Runs the energy refill popup: a video side that trades watched videos for energy, and a currency
 * side that buys a full refill. Show reads the configuration, the refill state and the player's
 * energy; from then on ApplyEnergy drives the description and the buy side, while RefreshVideos
 * and the per-frame Update drive the watch button and the countdown. OnWatch and OnBuy both end in
 * OnRefilled, which opens the reward popup, and closing that one leads to OnRewardClosed.
 * Asynchronous replies carry the value of showing_ they started with and leave the popup alone
 * once it has moved on. The rules in EnergyRefillRules touch no widget.
 */
#include "screens/shop/p_buy_energy_popup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "base/time.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_set_currency_with_animation.h"
#include "economy/currencies/uc_validate_purchase_currency_limit.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/energy/uc_energy_refill_state.h"
#include "economy/energy/uc_energy_refill_video_watched.h"
#include "economy/energy/uc_energy_refill_with_currency.h"
#include "economy/energy/uc_get_updated_energy_refill_state.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/shop/ad_hoc_shop_popup.h"
#include "screens/shop/p_shop_reward_popup.h"
#include "screens/shop/shop_purchase_handling.h"
#include "screens/shop/shop_ui.h"
#include "ui/libraries/energy_popup_colors_library.h"
#include "ui/libraries/shop_pack_library.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/pop_ups.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

std::string Localized(const EnergyText& text) {
  return text.vars.empty() ? shop::Text(text.key) : shop::Text(text.key, text.vars);
}

// Sets opacity and input together, so a dimmed or hidden group takes no taps. An unbound group is
// skipped.
void SetGroup(const engine::Ref<engine::CanvasGroup>& group, float alpha, bool interactable) {
  if (!group) return;
  group->SetAlpha(alpha);
  group->SetInteractable(interactable);
  group->SetBlocksRaycasts(interactable);
}

// The popup's colours (asset "EnergyPopupColorsLibrary" of bundle "libraries"), or the defaults.
EnergyPopupColorsLibrary Colors() {
  // The first successful load is kept for the rest of the run. A failure is not remembered: that
  // call returns the defaults, and the next one tries the load again.
  static std::shared_ptr<EnergyPopupColorsLibrary> loaded;
  if (!loaded) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<EnergyPopupColorsLibrary>("libraries", "EnergyPopupColorsLibrary",
                                              LoadingAssetType::Synchronous)
        .OnSuccess([](const std::shared_ptr<EnergyPopupColorsLibrary>& l) { loaded = l; })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogWarning(LoggerTags::Shop, "The energy popup's colours did not load: {0}",
                                 error.ToString());
        });
  }
  return loaded ? *loaded : EnergyPopupColorsLibrary{};
}

// The maximum depends on the player's level and is read afresh on each call, so a level gained
// while the popup is open counts at the next energy change.
int32_t MaxEnergy() {
  const int32_t level = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->level;
  return FormulasManager::GetMaxRechargeValue("EN", level);
}

void ShowKeys(const ShopPopupKeys& keys) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) return;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = shop::Text(keys.title);
  params->Message = shop::Text(keys.message);
  params->ButtonText = shop::Text(keys.button);
  params->ButtonCallback = GeneralUtils::EmptyMethod;
  params->ButtonCloseCallback = GeneralUtils::EmptyMethod;
  ui->Show(params);
}

}  // namespace

// --- EnergyRefillRules

std::string EnergyRefillRules::Hex(engine::Color color) {
  // Clamping keeps each channel to two hex digits, and adding 0.5 rounds to the nearest step: 0.5
  // gives 127.5 + 0.5 = 128, written 80. Alpha is dropped.
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
  return text;
}

// Picks one of three texts. Opened from the top bar, it states current and maximum energy and
// ignores the match. For a match that costs 6 with 4 in hand, it names the missing 2 in the given
// colour. With 6 or more in hand nothing is missing, and the refill text names just the game mode.
EnergyText EnergyRefillRules::Description(const BuyEnergyPopupParams& request, int32_t current,
                                          int32_t max, const std::string& neededColorHex,
                                          const std::string& gameModeName) {
  if (request.Via == CallSource::TopBar) {
    return {"energy_popup_description",
            {{"energy", std::to_string(current)}, {"maxEnergy", std::to_string(max)}}};
  }
  if (current < request.MatchCost) {
    return {"outOfEnergy_popup_description",
            {{"color", neededColorHex},
             {"energy", std::to_string(request.MatchCost - current)},
             {"gameMode", gameModeName}}};
  }
  return {"outOfEnergy_popup_description_Refill", {{"gameMode", gameModeName}}};
}

int32_t EnergyRefillRules::VideosLeft(const Server::EnergyRefillConfiguration& config,
                                      const Server::EnergyRefillState& state) {
  // Both clamps matter: 7 videos used of 5 gives 0 rather than -2, and a negative count of used
  // videos reads as 0, so it cannot raise the result above the maximum.
  return std::max(0, config.maxNumberOfAds - std::max(0, state.numOfAdsUsed));
}

EnergyText EnergyRefillRules::VideoDescription(const Server::EnergyRefillConfiguration& config,
                                               const Server::EnergyRefillState& state,
                                               const std::string& colorHex) {
  return {"energy_popup_video_title",
          {{"color", colorHex},
           {"videos", std::to_string(VideosLeft(config, state))},
           {"maxVideos", std::to_string(std::max(0, config.maxNumberOfAds))}}};
}

// A countdown exists exactly when VideosLeft is 0, so callers can use the optional itself as the
// "no videos" flag.
std::optional<int64_t> EnergyRefillRules::CooldownEnd(
    const Server::EnergyRefillConfiguration& config, const Server::EnergyRefillState& state) {
  if (VideosLeft(config, state) > 0) return std::nullopt;
  // The last watch is in milliseconds and the refill time in seconds. The cast comes before the
  // multiplication because a 32-bit product would overflow beyond 2,147,483 seconds, about 24
  // days. A watch at 1,000,000 with 600 seconds to wait ends at 1,600,000.
  return state.lastTimeVideoWatched +
         static_cast<int64_t>(std::max(0, config.timeToRefillVideos)) * 1000;
}

int64_t EnergyRefillRules::CountdownTextSeconds(int64_t remainingMs) {
  // Rounds up, so the text reaches zero at the moment the time is really over: 1 ms still shows 1
  // second, 1000 ms shows 1 and 1001 ms shows 2. A time already past gives 0.
  return std::max<int64_t>(0, (remainingMs + 999) / 1000);
}

std::string EnergyRefillRules::CountdownText(int64_t remainingMs) {
  const int64_t seconds = CountdownTextSeconds(remainingMs);
  char text[32];
  // The hour form starts at exactly 3600 seconds: 3599 gives "59:59", 3600 gives "1:00:00" and
  // 3661 gives "1:01:01".
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}

// --- P_BuyEnergyPopup

void P_BuyEnergyPopup::Show(std::shared_ptr<BuyEnergyPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // A new number for this showing. Callbacks capture it and compare it later, so a reply meant for
  // an earlier showing of this same object is dropped.
  ++showing_;
  askedForState_ = false;
  cooldownEnd_.reset();
  const BuyEnergyPopupParams& request = Params()->Request;
  shop::SetText(_title, shop::Text(request.TitleKey));
  // Clears what a previous showing may have left before the listeners are added again; otherwise a
  // Show without a Close in between would leave two listeners on a button and run its action
  // twice.
  Unsubscribe();
  if (_closeButton) _closeButton->AddListener(ButtonListener::Bind(this, &P_BuyEnergyPopup::Close));
  if (_backgroundCloseButton) {
    _backgroundCloseButton->AddListener(ButtonListener::Bind(this, &P_BuyEnergyPopup::Close));
  }
  if (_watchButton)
    _watchButton->AddListener(ButtonListener::Bind(this, &P_BuyEnergyPopup::OnWatch));
  if (_buyButton) _buyButton->AddListener(ButtonListener::Bind(this, &P_BuyEnergyPopup::OnBuy));

  config_ = ObjectPool::Get<UC_GetEnergyRefillConfiguration>()->GetRefillConfiguration();
  if (!config_) {
    LoggerUtil::LogError(LoggerTags::Shop, "No energy refill configuration: nothing to offer");
    // An empty configuration stands in for a missing one, because the lines below and
    // RefreshVideos dereference config_ without a test.
    config_ = std::make_shared<Server::EnergyRefillConfiguration>();
  }
  if (auto state = ObjectPool::Get<UC_GetEnergyRefillState>()->GetEnergyRefillState()) {
    state_ = *state;
  } else {
    state_ = {};
  }
  if (state_.numOfAdsUsed > config_->maxNumberOfAds) {
    LoggerUtil::LogWarning(LoggerTags::Shop,
                           "The refill state counts {0} videos of {1}: none left until it renews",
                           state_.numOfAdsUsed, config_->maxNumberOfAds);
  }
  // Video side: the reward, then the videos left.
  shop::SetText(_videoReward, "+" + std::to_string(config_->energyRefilledByAd));
  // Needs config_ and state_, so it comes after both are filled in. It also calls Update, which
  // may turn the watch button on at once.
  RefreshVideos();
  // Currency side: the price of a full refill.
  shop::SetText(_buyButtonText, std::to_string(config_->priceToFullRefill.Amount));
  shop::SetText(_currencyReward, shop::Text("energy_popup_hard_reward"));

  engine::Ref<P_BuyEnergyPopup> self = this;
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(std::string("EN"))
      .OnSuccess([self, showing](const std::shared_ptr<PlayerDataCurrency>& energy) {
        if (self && self->showing_ == showing && energy) self->ApplyEnergy(energy->amount);
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Shop, "The energy could not be read: {0}",
                             error.ToString());
      });
  // Keeps the description and the buy side current when energy changes while the popup is open.
  // This callback compares no showing number: Unsubscribe removes it through currencyHandle_ on
  // close, on recycling and at the next Show.
  if (UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
    currencyHandle_ = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()
                          ->OnChangeCallbacks()
                          .Add([self](const std::shared_ptr<PlayerDataCurrency>& currency, bool) {
                            if (self && currency && currency->name == "EN")
                              self->ApplyEnergy(currency->amount);
                          });
    subscribed_ = true;
  }
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute("ComprarEnergia", "");
  }
  AnimateOnDataLoaded();
}

// Shared by the first read in Show and by later currency changes. Buying is open while energy is
// below the maximum: 29 of 30 enables it, 30 of 30 dims the group and blocks OnBuy through
// currencyEnabled_.
void P_BuyEnergyPopup::ApplyEnergy(int32_t current) {
  if (!Params()) return;
  const int32_t max = MaxEnergy();
  currencyEnabled_ = current < max;
  SetGroup(_currencyGroup, currencyEnabled_ ? CANVAS_ENABLED_ALPHA : CANVAS_DISABLED_ALPHA,
           currencyEnabled_);
  if (_buyButton) _buyButton->SetIsInteractable(currencyEnabled_);
  const BuyEnergyPopupParams& request = Params()->Request;
  const EnergyText text = EnergyRefillRules::Description(
      request, current, max, EnergyRefillRules::Hex(Colors().EnergyNeeded()),
      request.GameModeKey.empty() ? "" : shop::Text(request.GameModeKey));
  shop::SetText(_description, Localized(text));
}

// watchOn_ is the flag OnWatch and Update test, so the button is switched through here to keep
// flag, opacity and input in step.
void P_BuyEnergyPopup::SetWatchButton(bool on) {
  watchOn_ = on;
  SetGroup(_watchButtonGroup, on ? 1.f : 0.4f, on);
  if (_watchButton) _watchButton->SetIsInteractable(on);
}

// Rebuilds the video side from config_ and state_. The button starts off and Update decides
// whether it may come on; the flag for asking the server is cleared so that a new countdown can
// ask its own question.
void P_BuyEnergyPopup::RefreshVideos() {
  SetWatchButton(false);
  const int32_t left = EnergyRefillRules::VideosLeft(*config_, state_);
  cooldownEnd_ = EnergyRefillRules::CooldownEnd(*config_, state_);
  askedForState_ = false;
  SetGroup(_cooldownGroup, cooldownEnd_ ? 1.f : 0.f, false);
  // With videos left, the count is written in the label's own colour, so it blends into the
  // sentence; with none left it takes the library's colour for that case.
  const engine::Color own = _videoDescription ? _videoDescription->GetColor() : engine::Color{};
  const std::string hex = EnergyRefillRules::Hex(left > 0 ? own : Colors().NoVideosLeft());
  shop::SetText(_videoDescription,
                Localized(EnergyRefillRules::VideoDescription(*config_, state_, hex)));
  Update();
}

void P_BuyEnergyPopup::Update() {
  // Recycling resets config_, so this test also covers a popup that is back in the pool.
  if (!IsShown() || !config_) return;
  if (cooldownEnd_) {
    const int64_t remaining = *cooldownEnd_ - base::ToUnixMillis(shop::ServerNow());
    shop::SetText(_cooldownText, EnergyRefillRules::CountdownText(remaining));
    // Past the end the text stays at "00:00" while the reply is awaited. The flag is set before
    // the request is made, so the frames in between do not send it again.
    if (remaining > 0 || askedForState_) return;
    // One question per countdown: the server says whether the videos are back.
    askedForState_ = true;
    auto updater = Containers::TryResolve<IUC_GetUpdatedEnergyRefillState>();
    if (!updater) return;
    engine::Ref<P_BuyEnergyPopup> self = this;
    const uint64_t showing = showing_;
    updater->GetState([self, showing](const Server::EnergyRefillState& state) {
      if (self && self->showing_ == showing) self->ApplyRefillState(state);
    });
    return;
  }
  // Reached when no countdown runs. The button waits until the advertisement manager has a video
  // ready for this placement, which is why it is tested per frame; where no manager is registered,
  // it comes on right away.
  if (!watchOn_ && EnergyRefillRules::VideosLeft(*config_, state_) > 0) {
    auto ads = Containers::TryResolve<IAdvertisementManager>();
    if (!ads || ads->IsAdvertisementReady(config_->placementId)) {
      SetWatchButton(true);
      SetGroup(_cooldownGroup, 0.f, false);
    }
  }
}

// The title key the popup was opened with decides the label. A title outside the table sends no
// event.
void P_BuyEnergyPopup::SendInteraction(const std::string& action) {
  static const std::vector<std::pair<std::string, std::string>> kLabels = {
      {"outOfEnergy_popup_title", "SinEnergia"}, {"energy_popup_title", "ComprarEnergia"}};
  if (!Params()) return;
  for (const auto& [title, label] : kLabels) {
    if (title != Params()->Request.TitleKey) continue;
    if (auto command = Containers::TryResolve<ISendInteractionEventCommand>()) {
      command->Execute("Interacción", action, label);
    }
  }
}

void P_BuyEnergyPopup::OnWatch() {
  if (!watchOn_ || !config_) return;
  shop::Play(Sound::Button);
  SendInteraction("ComprarEnergia_VerVideo");
  engine::Ref<P_BuyEnergyPopup> self = this;
  const uint64_t showing = showing_;
  // Copied, so the callbacks below do not read config_, which recycling resets.
  const std::string placement = config_->placementId;
  // Captures nothing of the popup, so the message appears even if the popup was closed before the
  // answer came. A reached currency limit has its own texts; other errors are mapped by their
  // code.
  auto refused = [](const ZqError& error) {
    if (error.errorCode == ZqErrorCode::CurrencyLimitExceed) {
      ShowKeys(ShopPurchaseHandlingUtils::GetCurrencyLimitLocalization());
    } else {
      ShowKeys(ShopPurchaseHandlingUtils::ErrorPopupKeys(error, CurrencyType::EN));
    }
  };
  // The limit is checked before the video starts, so the player does not watch one for energy that
  // would not fit. Nothing is played until the success callback runs, and it stops if this showing
  // has ended by then.
  ObjectPool::Get<UC_ValidatePurchaseCurrencyLimit>()->ValidateCurrency(
      "EN", config_->energyRefilledByAd,
      [self, showing, placement] {
        if (!self || self->showing_ != showing) return;
        auto refill = Containers::TryResolve<IUC_EnergyRefillVideoWacthed>();
        if (!refill) {
          LoggerUtil::LogError(LoggerTags::Shop, "No video refill in this scene");
          return;
        }
        self->SetWatchButton(false);
        if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
          ui->ShowWaitingToServerScreen();
        }
        auto granted = [self, showing](const Server::energyRefillVideoWatchedResponse& reply) {
          if (self && self->showing_ == showing) self->OnVideoGranted(reply);
        };
        auto again = [self, showing] {
          if (self && self->showing_ == showing) self->SetWatchButton(true);
        };
        // The callbacks after the placement are, in order: energy granted, button back on without
        // a message, button back on with the failure popup, and energy granted without a video.
        refill->Refill(
            placement, granted, again,
            [again] {
              again();
              PopUps::ShowVideoFailedPopup();
            },
            [granted](const Server::energyRefillVideoWatchedResponse& reply) {
              // No video could be shown: the energy is granted all the same, after its popup.
              PopUps::ShowVideoAdNoAvailableButRewardGiven([granted, reply] { granted(reply); });
            });
      },
      refused, refused);
}

// The server's refill state is applied before the reward popup opens. ApplyRefillState runs
// RefreshVideos, which sets the watch button anew, so its result replaces the one set on the first
// line.
void P_BuyEnergyPopup::OnVideoGranted(const Server::energyRefillVideoWatchedResponse& reply) {
  SetWatchButton(true);
  ApplyRefillState(reply.energyRefillState);
  OnRefilled(true, config_ ? config_->energyRefilledByAd : 0, reply.currentEnergy.Amount);
}

// Used for the reply to an ended countdown and for the one after a video. The state is both shown
// here and handed to UC_SetEnergyRefillState, so it outlives this popup's own copy.
void P_BuyEnergyPopup::ApplyRefillState(const Server::EnergyRefillState& state) {
  state_ = state;
  RefreshVideos();
  ObjectPool::Get<UC_SetEnergyRefillState>()->SetEnergyRefillState(state);
}

// Reads the balance at the moment of the tap and then takes one of two ways: the ad-hoc packs when
// it is too low, or the refill itself.
void P_BuyEnergyPopup::OnBuy() {
  if (!currencyEnabled_ || !config_) return;
  shop::Play(Sound::Button);
  const Server::Currency price = config_->priceToFullRefill;
  engine::Ref<P_BuyEnergyPopup> self = this;
  const uint64_t showing = showing_;
  SendInteraction("ComprarEnergia_Rellenar");
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(price.Id)
      .OnSuccess([self, showing, price](const std::shared_ptr<PlayerDataCurrency>& balance) {
        if (!self || self->showing_ != showing) return;
        // An unreadable balance counts as too low. With a price of 30, a balance of 29 leads to
        // the packs and 30 goes on to the refill.
        if (!balance || balance->amount < price.Amount) {
          // Short of the price: packs offered in place, the same roll for the same payment.
          UC_ShowAdHocPopup::Show(self->hasAlreadyRequestedAdHocStore_, price.Amount,
                                  StorePlacement::AdHocEnergy);
          return;
        }
        auto refill = Containers::TryResolve<IUC_EnergyRefillWithCurrency>();
        if (!refill) {
          LoggerUtil::LogError(LoggerTags::Shop, "No currency refill in this scene");
          return;
        }
        // Blocks further taps while the purchase is under way; OnRefilled turns input back on.
        if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->DisableInput();
        refill->Refill([self, showing](const Server::Currency& energy) {
          // The reply holds the new total, not the amount gained. Passing it twice does no harm,
          // since OnRefilled shows the granted number for videos alone and a fixed text for a
          // bought refill.
          if (self && self->showing_ == showing)
            self->OnRefilled(false, energy.Amount, energy.Amount);
        });
      })
      .OnFail([](const ZqError& error) { GeneralUtils::DefaultFatalErrorHandler(error); });
}

// Common end of both refills. `granted` is what the reward popup displays after a video, while
// `total` is the new energy the counter moves to.
void P_BuyEnergyPopup::OnRefilled(bool byVideo, int32_t granted, int32_t total) {
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->EnableInput();
  lastTotal_ = total;
  LoggerUtil::Log(LoggerTags::Shop, "Energy refilled by {0}: {1} now", byVideo ? "video" : "price",
                  total);
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) return;
  auto params = ObjectPool::Get<ShopRewardPopupParams>();
  // Loaded synchronously because params are handed to the reward popup at the end of this method
  // and should carry their Bundle by then.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<ShopPackLibrary>(ShopPackLibrary::kBundle, ShopPackLibrary::kAsset,
                                   LoadingAssetType::Synchronous)
      .OnSuccess([params](const std::shared_ptr<ShopPackLibrary>& library) {
        params->Bundle = library->Get("EN");
      })
      .OnFail([](const ZqError& error) { GeneralUtils::DefaultFatalErrorHandler(error); });
  params->Title = shop::Text("shop_purchase_success_title");
  params->Quantity = byVideo ? std::to_string(granted) : shop::Text("energy_popup_hard_reward");
  params->Description = shop::Text("shop_purchase_success_description");
  params->ButtonText = shop::Text("shop_purchase_success_button");
  engine::Ref<P_BuyEnergyPopup> self = this;
  const uint64_t showing = showing_;
  // Serves both ways of closing the reward popup. `from` is passed on to the counter's animation.
  auto closed = [self, showing, total](engine::Vector3 from) {
    // Whether or not this popup is still open, the counter takes the new total.
    if (self && self->showing_ == showing) {
      self->OnRewardClosed(total, from);
      return;
    }
    ObjectPool::Get<UC_SetCurrencyWithAnimation>()->UpdateCurrencyWithAnimation({"EN", total},
                                                                                from);
  };
  params->ButtonCallback = closed;
  params->ButtonCloseCallback = closed;
  ui->Show(params);
}

void P_BuyEnergyPopup::OnRewardClosed(int32_t total, engine::Vector3 from) {
  engine::Ref<P_BuyEnergyPopup> self = this;
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_SetCurrencyWithAnimation>()
      ->UpdateCurrencyWithAnimation({"EN", total}, from)
      .Finally([self, showing, total] {
        // Checked again because the popup may have been closed or reused during the animation. It
        // closes itself just when it was opened for a match that the total now covers: with a cost
        // of 6, a total of 5 leaves it open and 6 closes it.
        if (!self || self->showing_ != showing || !self->Params()) return;
        const BuyEnergyPopupParams& request = self->Params()->Request;
        if (request.Via != CallSource::TopBar && total >= request.MatchCost) {
          self->Close();
        }
      });
}

// Can be called repeatedly: subscribed_ makes sure the currency callback is removed once, and that
// a handle which was not registered is not passed to Remove.
void P_BuyEnergyPopup::Unsubscribe() {
  if (_closeButton) _closeButton->RemoveListeners();
  if (_backgroundCloseButton) _backgroundCloseButton->RemoveListeners();
  if (_watchButton) _watchButton->RemoveListeners();
  if (_buyButton) _buyButton->RemoveListeners();
  if (subscribed_ && UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()
        ->OnChangeCallbacks()
        .Remove(currencyHandle_);
  }
  subscribed_ = false;
}

void P_BuyEnergyPopup::Close() {
  // A second call returns here, so the sound and the caller's OnClose are not repeated.
  if (!IsShown()) return;
  shop::Play(Sound::CancelExit);
  // The countdown ends with the popup.
  cooldownEnd_.reset();
  Unsubscribe();
  // Copied before the base class closes, so the call at the end does not depend on the parameters
  // still being held.
  std::function<void()> onClose = Params() ? Params()->Request.OnClose : nullptr;
  // Replies still on their way now carry an old number and leave the closed popup alone.
  ++showing_;
  AUiPresenter::Close();
  // Comes last, when the popup's own state is settled, because the caller's code may open another
  // popup from here.
  if (onClose) onClose();
}

// Repeats the clean-up of Close for a popup that returns to the pool without it. With config_
// gone, Update, OnWatch and OnBuy return early until the next Show.
void P_BuyEnergyPopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  Unsubscribe();
  cooldownEnd_.reset();
  config_.reset();
  watchOn_ = false;
  ++showing_;
}

void ShowBuyEnergyPopup::Show(const BuyEnergyPopupParams& params) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    LoggerUtil::LogError(LoggerTags::Shop, "No UI manager to show the energy popup on");
    // The popup will not open, so its closing is reported at once; a caller that waits for OnClose
    // to continue would otherwise wait forever.
    if (params.OnClose) params.OnClose();
    return;
  }
  auto panel = ObjectPool::Get<BuyEnergyPanelParams>();
  panel->Request = params;
  ui->Show(panel);
}

}  // namespace zq
