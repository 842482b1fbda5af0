/*
 * Fills a pooled slot with one currency reward and, on demand, sends its amount to the player
 * through an animated update. Show stores the currency that the card and ShowParticles work from,
 * so it comes first. Recycling may start that same update, then gives the card back and clears the
 * slot for the next reward.
 */
#include "economy/rewards/a_reward_currency_container.h"

#include <string>

#include "backend/assets/uc_load_asset.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

std::string CurrencyName(const std::string& id) {
  const std::string key = AP_RewardCurrencyContainer::kNameKeyPrefix + id;
  // Without a registered localization manager the key itself is shown: the id abc gives
  // currency_name_abc.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

}  // namespace

void AP_RewardCurrencyContainer::Show(const Server::Currency& currency,
                                      bool instantiateCurrencyCard, bool showParticlesOnRecycle,
                                      const CurrenciesPrefabsLibrary& library) {
  _currenciesLibrary = library;
  _currency = currency;
  _showParticlesOnRecycle = showParticlesOnRecycle;
  if (engine::Label* description = _description.Get()) {
    description->SetText(CurrencyName(currency.Id));
  }
  if (instantiateCurrencyCard) InstantiateCurrencyCard();
}

void AP_RewardCurrencyContainer::InstantiateCurrencyCard() {
  auto entry = _currenciesLibrary._prefabs.find(_currency.Id);
  if (entry == _currenciesLibrary._prefabs.end()) {
    // A currency the game has no card for (a newer server, say): the reward stays as it is and
    // is added like any other; only its card is missing.
    LoggerUtil::LogError(LoggerTags::Default,
                         "No currency card for {0}: the reward of {1} is shown without it",
                         _currency.Id, _currency.Amount);
    return;
  }
  if (!_cardTemplate) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<P_CurrencyLayout>(entry->second.bundle, entry->second.asset,
                                      LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<P_CurrencyLayout>& t) { _cardTemplate = t; })
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
    // The load is synchronous, so a template still empty here means that it failed and the fail
    // handler has run.
    if (!_cardTemplate) return;
  }
  // Without a _container the card goes directly under the slot's own object.
  engine::GameObject* parent = _container ? _container.Get() : &GetGameObject();
  _currencyInfo = ObjectPool::Get(*_cardTemplate, parent);
  if (P_CurrencyLayout* card = _currencyInfo.Get()) card->SetCurrency(_currency);
}

engine::Vector3 AP_RewardCurrencyContainer::Origin() const {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return {};
  // Half the size is added to the rect's corner: a rect at 100, 40 that is 60 wide and 20 high
  // gives 130, 50.
  const engine::Rect r = rect->WorldRect();
  return engine::Vector3{r.x + r.width / 2, r.y + r.height / 2, 0};
}

// The handlers do not capture this: OnRecycled starts a flight while the slot is being cleared, so
// the flight may end when the slot already shows another reward.
void AP_RewardCurrencyContainer::ShowParticles(std::function<void()> onEnded) {
  // onEnded runs after a failed flight too: a panel counting the flights must still go on.
  ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()
      ->UpdateCurrencyWithAnimation(_currency, Origin())
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "A currency reward's flight failed: {0}",
                             error.ToString());
      })
      .Finally([onEnded = std::move(onEnded)] {
        // Empty when the flight was started by OnRecycled, which has nobody to tell.
        if (onEnded) onEnded();
      });
}

void AP_RewardCurrencyContainer::OnRecycled() {
  // Comes before the clearing below, because the flight needs _currency. A caller that runs
  // ShowParticles itself leaves showParticlesOnRecycle false, or the amount would be sent twice.
  if (_showParticlesOnRecycle && !_currency.Id.empty()) ShowParticles(nullptr);
  PoolableComponent::OnRecycled();
  if (P_CurrencyLayout* card = _currencyInfo.Get()) card->ForceRecycle();
  _currencyInfo = nullptr;
  // With the id emptied and the flag lowered, another recycle without a new Show sends nothing.
  _currency = {};
  _showParticlesOnRecycle = false;
}

}  // namespace zq
