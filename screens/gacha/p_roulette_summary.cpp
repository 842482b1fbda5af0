/*
 * Builds one pooled container with a card inside for each reward it can draw, keeps the containers
 * in shown_, and starts one delayed routine per container to reveal it; the last routine brings in
 * the close button. A set-up call takes a shorter path that loads the templates, makes no cards
 * and closes again. showing_ numbers the showings: Show and Recycle raise it, and a routine that
 * wakes with an older number does nothing.
 */
#include "screens/gacha/p_roulette_summary.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/routines/scheduler.h"
#include "ui/cards/unit_layout_helper.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// Makes the pool helper once, but tries the load again on each call until it succeeds, since keep
// stays null after a failure. The helper gets a raw pointer, so the caller's shared pointer has to
// keep the template alive for as long as the helper uses it.
template <class T>
void Keep(const std::string& bundle, const std::string& asset, std::shared_ptr<T>& keep,
          std::shared_ptr<PrefabPoolHelper<T>>& helper) {
  if (!helper) helper = ObjectPool::Get<PrefabPoolHelper<T>>();
  if (!keep) {
    // The success callback writes through a reference to the caller's member, and keep is read
    // right after, so the load has to stay synchronous.
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous)
        .OnSuccess([&keep](const std::shared_ptr<T>& loaded) { keep = loaded; })
        .OnFail([bundle, asset](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Roulette, "The summary has no {0}/{1}: {2}", bundle,
                               asset, error.ToString());
        });
  }
  if (keep) helper->RegisterPrefab(keep.get());
}

// Seen or not: a pre-warm shows nothing and takes no tap.
void SetSeen(engine::GameObject& object, bool seen) {
  auto* group = object.GetComponent<engine::CanvasGroup>();
  // Added on first need, so the prefab does not have to carry a canvas group.
  if (!group) group = object.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(seen ? 1.f : 0.f);
  group->SetBlocksRaycasts(seen);
  group->SetInteractable(seen);
}

}  // namespace

void P_RouletteSummary::Awake() {
  AUiPresenter::Awake();
  if (closeButton)
    closeButton->AddListener(base::Callback<void()>::Bind(this, &P_RouletteSummary::Close));
}

void P_RouletteSummary::LoadTemplates() {
  Keep<P_DynamicEmptyContainer>("ui_shared", "DynamicEmptyContainerSummary", containerTemplate_,
                                containers_);
  Keep<P_UnitLayout>(
      UnitLayoutHelper::kBundle,
      UnitLayoutHelper::GetPrefabName(ELayoutViewSize::MEDIUM, ELayoutViewType::STANDARD),
      unitTemplate_, unitCards_);
  Keep<P_CurrencyLayout>(P_CurrencyLayout::kBundle, "CURRENCY_MEDIUM_STANDARD", currencyTemplate_,
                         currencyCards_);
}

void P_RouletteSummary::PreWarm() {
  // Set before any path to Close, which reads it to choose the quiet branch: no button sound, no
  // recycling and no screen report.
  preWarming_ = true;
  SetSeen(GetGameObject(), false);
  if (closeButton) closeButton->GetGameObject().SetActive(false);
  LoadTemplates();
  // Without a scheduler the close happens inside this call, so OnClose can run before Show has
  // returned.
  if (auto* scheduler = routines::Scheduler::Current()) {
    scheduler->Start(CloseAfterTwoFrames(showing_), std::weak_ptr<const void>(alive_));
  } else {
    Close();
  }
}

routines::Routine P_RouletteSummary::CloseAfterTwoFrames(uint64_t showing) {
  co_await routines::NextFrame();
  co_await routines::NextFrame();
  // A Show or Recycle during the two frames changes showing_, and this timer then leaves the newer
  // showing open.
  if (showing == showing_) Close();
}

void P_RouletteSummary::Show(std::shared_ptr<RouletteSummaryScreenParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  ++showing_;
  // The same presenter can be shown again; left true from the last time, this flag would make
  // Close return at once.
  closing_ = false;
  if (Params() && Params()->ToSetup) {
    PreWarm();
    return;
  }
  preWarming_ = false;
  // Undoes a pre-warm on the same object, which left the alpha at 0 and the taps blocked.
  SetSeen(GetGameObject(), true);
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Ruleta_Resumen", "");
  }
  LoadTemplates();
  if (closeButton) closeButton->GetGameObject().SetActive(false);  // once the cards are in
  engine::GameObject* parent = rewardsParent ? &rewardsParent->GetGameObject() : &GetGameObject();
  const std::vector<Server::RewardInfo> rewards =
      Params() ? Params()->Rewards : std::vector<Server::RewardInfo>{};
  RewardInfoParser parser;
  for (const Server::RewardInfo& reward : rewards) {
    if (reward.type != Server::ERewardType::CURRENCY && reward.type != Server::ERewardType::UNIT) {
      LoggerUtil::LogWarning(LoggerTags::Roulette, "The summary shows no card for type {0}",
                             static_cast<int32_t>(reward.type));
      continue;
    }
    P_DynamicEmptyContainer* container = containers_->GetNewInstance(parent, false);
    if (!container) continue;
    engine::GameObject* holder = &container->GetGameObject();
    // Set by the parser's callback only when a card really came out of the pool. It is read
    // straight after the parser call, so the callback has to run within that call.
    bool made = false;
    if (reward.type == Server::ERewardType::CURRENCY) {
      parser.ParseRewardCurrency(reward, [&](const Server::Currency& currency) {
        if (P_CurrencyLayout* card = currencyCards_->GetNewInstance(holder)) {
          card->SetCurrency(currency);
          made = true;
        }
      });
    } else {
      parser.ParseRewardUnit(reward, [&](const std::shared_ptr<Unit>& unit) {
        if (P_UnitLayout* card = unitCards_->GetNewInstance(holder)) {
          card->SetUnit(unit, ELayoutViewSize::MEDIUM);
          made = true;
        }
      });
    }
    // A reward that could not be parsed or got no card gives its container back, so the grid has
    // no empty cell.
    if (!made) {
      containers_->RecycleInstance(container);
      continue;
    }
    // The card waits at the starting alpha until its Appear routine raises it to 1.
    container->ChangeAlphaCanvasGroup(_initialCanvasGroupAlphaRewards);
    shown_.emplace_back(container);
  }
  // The cards come in from the loads above, made at once: nothing to wait for.
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->HideWaitingToServerScreen();
  }
  if (auto* scheduler = routines::Scheduler::Current()) {
    // Delays count the cards made, not the rewards, so a skipped reward leaves no gap. With a
    // delay of 0.15 and three rewards of which the second is skipped, the two cards appear at 0
    // and 0.15 seconds, and the second one is marked last.
    for (size_t i = 0; i < shown_.size(); ++i) {
      scheduler->Start(Appear(shown_[i], _showRewardDelay * static_cast<float>(i), showing_,
                              i + 1 == shown_.size()),
                       std::weak_ptr<const void>(alive_));
    }
  }
  // With no cards there is no last routine to do this, and the close button would stay hidden.
  if (shown_.empty()) OnAllCardsIn();
  AnimateOnDataLoaded();
}

routines::Routine P_RouletteSummary::Appear(engine::Ref<P_DynamicEmptyContainer> container,
                                            float delay, uint64_t showing, bool last) {
  if (delay > 0.f) co_await routines::WaitSeconds(delay);
  // Both can change during the wait: the summary may have been closed or shown again, or the
  // container may be gone.
  if (showing != showing_ || !container) co_return;
  container->ChangeAlphaCanvasGroup(1.f);
  container->PlayPlayableDirector();
  if (last) OnAllCardsIn();
}

void P_RouletteSummary::OnAllCardsIn() {
  // Every card is in: the close button, and the summary's full picture.
  if (closeButton) closeButton->GetGameObject().SetActive(true);
  cardsIn_ = true;
  UIManager::OnScreenChanged("RouletteSummaryCards", true);
}

void P_RouletteSummary::Close() {
  // A second call during the same showing stops here, so the sound and OnClose do not repeat.
  if (closing_) return;
  closing_ = true;
  if (preWarming_) {
    // The pre-warm's end: nobody closed anything.
    preWarming_ = false;
    LoggerUtil::Log(LoggerTags::Roulette, "The prize wheel's summary is pre-warmed");
    std::function<void()> onClose = Params() ? Params()->OnClose : nullptr;
    AUiPresenter::Close();
    if (onClose) onClose();
    return;
  }
  if (auto audio = zq::Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::Button);
  // Copied before the base class closes, so the call at the end does not depend on what the
  // parameters hold by then. It runs last, when the cards are already back in their pools.
  std::function<void()> onClose = Params() ? Params()->OnClose : nullptr;
  // Reported only if OnAllCardsIn reported the opening, which keeps the two reports in pairs.
  if (cardsIn_) UIManager::OnScreenChanged("RouletteSummaryCards", false);
  cardsIn_ = false;
  Recycle();
  AUiPresenter::Close();
  if (onClose) onClose();
}

void P_RouletteSummary::Recycle() {
  // Ends the Appear routines still waiting, so they do not touch containers that are back in the
  // pool.
  ++showing_;
  // Cards go back before the containers that hold them. The helpers are null until LoadTemplates
  // has run, which a recycle can precede.
  if (unitCards_) unitCards_->RecycleAllInstances();
  if (currencyCards_) currencyCards_->RecycleAllInstances();
  if (containers_) containers_->RecycleAllInstances();
  shown_.clear();
}

void P_RouletteSummary::OnRecycled() {
  AUiPresenter::OnRecycled();
  Recycle();
}

}  // namespace zq
