/*
 * Shows what a level-up won and works through the unlock pages and currency flights before it
 * closes. Show sorts the rewards in one pass: readable currencies go to currencyRewards, unlocks
 * are applied at once and queued in extraStepRewardsToShow. The button drives the rest:
 * OnButtonClicked opens the next queued page, the page's close calls it again, and with the queue
 * empty CloseAll starts the flights, the last of which calls Finish. _generation rises on showing
 * and on recycling, and the page and flight callbacks compare it so that a stale one is ignored.
 */
#include "match/scene/p_level_up_popup.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/scene/p_player_profile_xp.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/pop_ups.h"

namespace zq {

namespace {

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Hides by transparency alone; the object stays active.
void SetGroupShown(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  if (group) group->SetAlpha(shown ? 1.0f : 0.0f);
}

// With no localization manager registered the key itself is returned and the tags are dropped.
std::string Localized(const std::string& key, const std::vector<TagValuePair>& tags) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key, tags);
}

// The middle of a label on screen, where a flight starts.
engine::Vector3 OriginOf(const engine::Ref<engine::Label>& label) {
  // A missing label or rect gives the zero vector, so the flight still starts, from the origin. A
  // rect at (100, 50) of size 40 by 20 gives (120, 60, 0).
  if (!label) return {};
  auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return {};
  const engine::Rect r = rect->WorldRect();
  return engine::Vector3{r.x + r.width / 2, r.y + r.height / 2, 0};
}

// Decides which rewards get a page of their own and are applied locally. A type added here takes
// the general message in GetExtraRewardMessage unless it gets its own case there, as
// SQUAD_LIMIT_INCREASE does now.
bool IsUnlock(Server::ERewardType type) {
  switch (type) {
    case Server::ERewardType::UNLOCKED_LINEUP_SLOT:
    case Server::ERewardType::UNLOCKED_GAMEPLAY_SPEED:
    case Server::ERewardType::FORMATION:
    case Server::ERewardType::UNLOCKED_GAMEPLAYMODE:
    case Server::ERewardType::SQUAD_LIMIT_INCREASE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void P_LevelUpPopup::Show(std::shared_ptr<P_LevelUpPopupParams> parameters) {
  extraStepRewardsToShow.clear();
  AUiPresenter::Show(std::move(parameters));
  P_LevelUpPopupParams* params = Params();
  if (params == nullptr) return;
  // From here on, callbacks left over from an earlier showing no longer match and do nothing.
  ++_generation;
  _closing = false;
  numberOfActiveCurrencyParticles = 0;
  SetText(level, std::to_string(params->Level));
  // Cleared, and the groups below hidden, because a level-up need not bring each kind of reward;
  // otherwise the last showing's values would remain.
  SetText(energyMax, "");
  SetGroupShown(creditsCanvasGroup, false);
  SetGroupShown(diamondsCanvasGroup, false);
  currencyRewards.clear();
  SetRewards(params->Rewards);
  // Has to follow SetRewards, since the button's caption depends on whether unlocks are queued.
  ButtonSetup();
  AnimateOnDataLoaded();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Recompensa_SubirNivel", "");
  }
}

// Pages later appear in the order of the rewards here. A type that matches no branch is passed
// over.
void P_LevelUpPopup::SetRewards(const std::vector<Server::RewardInfo>& rewards) {
  for (const Server::RewardInfo& reward : rewards) {
    if (reward.type == Server::ERewardType::CURRENCY) {
      SetCurrencyReward(reward);
    } else if (reward.type == Server::ERewardType::ENERGY_MAX) {
      SetText(energyMax, reward.data);
    } else if (IsUnlock(reward.type)) {
      extraStepRewardsToShow.push_back(reward);
      ApplyLevelUpReward(reward);
    }
  }
}

void P_LevelUpPopup::SetCurrencyReward(const Server::RewardInfo& reward) {
  auto currency = reward.ReadDataAs<Server::Currency>();
  if (!currency) {
    // An unreadable reward is logged and left out, and the remaining rewards are still handled.
    LoggerUtil::LogError(LoggerTags::Default, "A level-up currency reward that does not read: {0}",
                         currency.Error().ToString());
    return;
  }
  // Kept even when SetCurrencyText has no label for it: an "EN" reward shows no amount but still
  // flies in CloseAll.
  currencyRewards.push_back(*currency);
  SetCurrencyText(*currency);
}

void P_LevelUpPopup::SetCurrencyText(const Server::Currency& currency) {
  // A credit amount of 0 is shown as "+0", while hard currency of 0 leaves its group hidden.
  if (currency.Id == "CR") {
    SetGroupShown(creditsCanvasGroup, true);
    SetText(creditsWon, "+" + std::to_string(currency.Amount));
  } else if (currency.Id == "HC" && currency.Amount > 0) {
    SetGroupShown(diamondsCanvasGroup, true);
    SetText(diamondsWon, "+" + std::to_string(currency.Amount));
  }
}

void P_LevelUpPopup::SetButtonKey(const std::string& key) {
  // Stored before the label check, so ButtonKey() is right even in a template without the label.
  _buttonKey = key;
  if (!buttonText) return;
  buttonText->key = key;
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) buttonText->Refresh();
}

void P_LevelUpPopup::ButtonSetup() {
  if (!button) return;
  button->SetIsInteractable(true);
  // Removing first keeps a repeated Show from stacking listeners, which would run OnButtonClicked
  // twice for one press.
  button->RemoveListeners();
  engine::Ref<P_LevelUpPopup> self(this);
  button->AddListener(base::Callback<void()>([self] {
    if (self) self->OnButtonClicked();
  }));
  SetButtonKey(HasExtraRewardsToShow() ? "common_button_more" : "common_button_ok");
}

void P_LevelUpPopup::OnButtonClicked() {
  if (!IsShown() || _closing) return;
  // Disabled until the page closes or for the whole of the flights, so that a quick second press
  // cannot start another step.
  if (button) button->SetIsInteractable(false);
  if (HasExtraRewardsToShow()) {
    ShowExtraReward();
  } else {
    CloseAll();
  }
}

std::string P_LevelUpPopup::GetExtraRewardMessage(const Server::RewardInfo& reward) {
  switch (reward.type) {
    case Server::ERewardType::UNLOCKED_LINEUP_SLOT:
      return Localized("user_levelup_extra_reward_decription_lineup_slot", {{"data", reward.data}});
    case Server::ERewardType::UNLOCKED_GAMEPLAY_SPEED:
      return Localized("user_levelup_extra_reward_decription_gameplay_speed",
                       {{"data", reward.data}});
    case Server::ERewardType::FORMATION:
      return Localized("user_levelup_extra_reward_decription_formation", {});
    case Server::ERewardType::UNLOCKED_GAMEPLAYMODE:
      return Localized("user_levelup_extra_reward_decription_gameplay_mode", {});
    default:
      return Localized("user_levelup_extra_reward_decription_other", {{"data", reward.data}});
  }
}

// Needs a non-empty queue, which OnButtonClicked checks. With two unlocks the first call leaves
// one queued and keeps the "more" caption; the second empties the queue and switches to "ok", and
// closing that page leads to CloseAll.
void P_LevelUpPopup::ShowExtraReward() {
  auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  // Copied, because the erase on the next line destroys the queued element.
  const Server::RewardInfo reward = extraStepRewardsToShow.front();
  extraStepRewardsToShow.erase(extraStepRewardsToShow.begin());
  if (!HasExtraRewardsToShow()) SetButtonKey("common_button_ok");
  if (ui == nullptr) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No UI manager for a level-up page");
    // The page is lost but the popup is not stuck: the next press goes on with what is left in the
    // queue.
    if (button) button->SetIsInteractable(true);
    return;
  }
  auto page = ObjectPool::Get<Generic1ButtonPopupParams>();
  page->Title = PopUps::Localized("user_levelup_extra_reward_title");
  page->Message = GetExtraRewardMessage(reward);
  page->ButtonText = PopUps::Localized("common_button_next");
  page->ButtonCallback = [] {};
  engine::Ref<P_LevelUpPopup> self(this);
  const uint64_t generation = _generation;
  // The page's button and its close both end the page; the popup's button then takes over again.
  page->ButtonCloseCallback = [self, generation] {
    if (!self || self->_generation != generation || !self->IsShown()) return;
    if (self->button) self->button->SetIsInteractable(true);
    // Moves straight on to the next page or to CloseAll, so one press on the popup carries the
    // player through all the pages.
    self->OnButtonClicked();
  };
  ui->Show(page);
}

void P_LevelUpPopup::ShowParticles(const Server::Currency& currency, engine::Vector3 origin,
                                   std::function<void()> callback) {
  ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()
      ->UpdateCurrencyWithAnimation(currency, origin)
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "A level-up reward's flight failed: {0}",
                             error.ToString());
      })
      .Finally([callback = std::move(callback)] {
        if (callback) callback();
      });
}

void P_LevelUpPopup::CloseAll() {
  if (_closing) return;
  _closing = true;
  // Gathered into a local list first: the full count is known before a flight starts, and the loop
  // below stays valid even if Finish closes the popup and clears currencyRewards meanwhile.
  std::vector<std::pair<Server::Currency, engine::Vector3>> flights;
  for (const Server::Currency& currency : currencyRewards) {
    if (currency.Id == "CR") {
      flights.emplace_back(currency, OriginOf(creditsWon));
    } else if (currency.Id == "HC") {
      flights.emplace_back(currency, OriginOf(diamondsWon));
    } else if (currency.Id == "EN") {
      flights.emplace_back(currency, OriginOf(energyMax));
    }
  }
  if (flights.empty()) {
    Finish();
    return;
  }
  // Set before the first flight starts. Counting up inside the loop would let a flight that ends
  // at once bring the count to 0 and close the popup early.
  numberOfActiveCurrencyParticles = static_cast<int32_t>(flights.size());
  engine::Ref<P_LevelUpPopup> self(this);
  const uint64_t generation = _generation;
  for (const auto& [currency, origin] : flights) {
    ShowParticles(currency, origin, [self, generation] {
      if (self && self->_generation == generation) self->OnCurrencyParticleEnded();
    });
  }
}

void P_LevelUpPopup::OnCurrencyParticleEnded() {
  if (numberOfActiveCurrencyParticles <= 0) return;
  // With three flights the count goes 3, 2, 1, 0, and only the last one to end finishes, in
  // whatever order they land.
  if (--numberOfActiveCurrencyParticles == 0) Finish();
}

void P_LevelUpPopup::Finish() {
  P_LevelUpPopupParams* params = Params();
  if (params == nullptr || !IsShown()) return;
  // Copied and run before Close, as resetting the parameters clears ButtonCallback.
  std::function<void()> callback = params->ButtonCallback;
  if (callback) callback();
  Close();
}

void P_LevelUpPopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Cuts off pages and flights still pending, so they cannot act on a recycled popup.
  ++_generation;
  extraStepRewardsToShow.clear();
  currencyRewards.clear();
  numberOfActiveCurrencyParticles = 0;
  _closing = false;
  if (button) button->RemoveListeners();
}

}  // namespace zq
