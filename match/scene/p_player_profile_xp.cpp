/*
 * Shows an experience gain as a chain of bar segments, one for each level touched. SetInfo resets
 * the state and requests the name and progression; the progression's arrival draws the starting
 * bar and, after a short pause or at once on a skip, starts the fill. UpdateValues and DoLevelUp
 * then call each other until the gain is used up or the top level is reached, and OnEndOfAnimation
 * leads to Finish, directly or through a rewards popup. Callbacks compare a generation number, so
 * those of an earlier showing have no effect.
 */
#include "match/scene/p_player_profile_xp.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "base/strings.h"
#include "economy/lineup/uc_set_player_formation.h"
#include "economy/lineup/uc_unlock_line_up.h"
#include "economy/progression/uc_get_user_progression.h"
#include "economy/progression/uc_unlock_game_mode.h"
#include "economy/progression/uc_unlock_game_speed.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "economy/user/uc_get_display_name.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/scene/p_level_up_popup.h"
#include "platform/routines/routine.h"
#include "records/startup_records.h"
#include "ui/counters/user_level.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

constexpr float kDelayBeforeFill = 0.2f;

void SetProfileText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void PlayBarSound(bool play) {
  auto audio = Containers::TryResolve<IAudio>();
  if (!audio) return;
  if (play) {
    audio->PlaySound(Sound::IncreaseBarLevel);
  } else {
    audio->StopSound(Sound::IncreaseBarLevel);
  }
}

void SendScreenEvent(const std::string& name) {
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(name, "");
  }
}

// The number a reward body holds; a body that is not one goes to the fatal handler.
std::optional<int32_t> RewardNumber(const Server::RewardInfo& reward) {
  std::optional<int32_t> value = base::ParseInt32(reward.data);
  // The caller also gets the empty value and so skips the unlock.
  if (!value) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::Unknown, "A level-up reward of type " +
                                          std::to_string(static_cast<int32_t>(reward.type)) +
                                          " without a number: " + reward.data));
  }
  return value;
}

}  // namespace

void P_PlayerProfileXp::SetInfo(float xpIncrease, std::function<void()> doneCallback,
                                std::vector<Server::RewardInfo> levelUpRewards) {
  // Raised before anything else, so answers, fills and popups still pending from the previous
  // showing no longer match.
  ++_generation;
  _levelUpRewards = std::move(levelUpRewards);
  SetProfileText(levelText, "");
  _xpExtraToGive = xpIncrease;
  _onAllDone = std::move(doneCallback);
  _hasLevelUp = false;
  _skipAnimation = false;
  _canBeSkipped = true;
  _done = false;
  _filling = false;
  _progressionKnown = false;
  SetXpToIncreaseText(xpIncrease);
  // Must stay last: the progression may be answered during the call, and its handler relies on the
  // flags and the gain set above.
  GetUserInfo();
}

void P_PlayerProfileXp::SetXpToIncreaseText(float xpIncrease) {
  // The cast drops the fraction, so a gain of 12.9 is shown as 12, while the bar uses the exact
  // value.
  const std::string value = std::to_string(static_cast<int64_t>(xpIncrease));
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    SetProfileText(xpGainText, "+" + value + " XP");
    return;
  }
  SetProfileText(xpGainText,
                 UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(
                     "match_reward_xp_gain", {{"xp", value}}));
}

void P_PlayerProfileXp::GetUserInfo() {
  // The callbacks may run after this object is gone or has been reused, so each checks both the
  // reference and the generation.
  engine::Ref<P_PlayerProfileXp> self(this);
  const uint64_t generation = _generation;
  ObjectPool::Get<UC_GetDisplayName>()
      ->GetDisplayName()
      .OnSuccess([self, generation](const std::string& name) {
        if (self && self->_generation == generation) {
          SetProfileText(self->profileNameText, GeneralUtils::ClampUserName(name, 9));
        }
      })
      .OnFail([](const ZqError& error) {
        // A missing name is only logged and the block goes on without it; a missing progression is
        // fatal because the bar has no starting point.
        LoggerUtil::LogError(LoggerTags::Default, "The display name cannot be read: {0}",
                             error.ToString());
      });
  ObjectPool::Get<UC_GetUserProgression>()
      ->GetUserProgression()
      .OnSuccess([self, generation](const Server::UserProgression& progression) {
        if (self && self->_generation == generation) self->OnUserProgressionSuccess(progression);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_PlayerProfileXp::OnUserProgressionSuccess(const Server::UserProgression& progression) {
  // Only the first progression of a showing counts; a second one would reset the level and
  // experience in the middle of a fill.
  if (_done || _progressionKnown) return;
  _progressionKnown = true;
  _currentLevel = progression.level;
  _currentXp = static_cast<float>(progression.currentXP);
  SetUserLevel();
  // At the top level SetUserLevel has already filled the bar, and this must not overwrite it.
  if (_currentLevel < FormulasManager::UserMaxLevel() && xpProgressBar) {
    const float fill =
        progression.maxXP > 0 ? _currentXp / static_cast<float>(progression.maxXP) : 0.0f;
    xpProgressBar->SetValuePercent(fill, true);
    xpProgressBar->SetExtraValuePercent(0.0f, true);
  }
  // A skip pressed before the progression arrived fills the bar at once.
  if (_skipAnimation) {
    StartFill();
    return;
  }
  StartRoutine(DelayedShowProgress(_generation));
}

void P_PlayerProfileXp::StartFill() {
  // Both a skip and the delayed routine can get here in one showing; the first one wins, so the
  // gain is not given twice.
  if (_filling || _done) return;
  _filling = true;
  if (!_skipAnimation) PlayBarSound(true);
  UpdateValues();
}

routines::Routine P_PlayerProfileXp::DelayedShowProgress(uint64_t generation) {
  co_await routines::WaitSeconds(kDelayBeforeFill);
  // A skip during the pause has finished the block already.
  if (generation != _generation) co_return;
  StartFill();
}

void P_PlayerProfileXp::SetUserLevel() {
  SetProfileText(levelText, UserLevel::StringifyUserLevel(_currentLevel));
  if (_currentLevel >= FormulasManager::UserMaxLevel()) SetToMaxLevel();
}

void P_PlayerProfileXp::SetToMaxLevel() {
  if (xpProgressBar) {
    xpProgressBar->SetValuePercent(1.0f, true);
    xpProgressBar->SetExtraValuePercent(0.0f, true);
  }
  SetProfileText(xpGainText, "");
}

// Handles one segment. With 80 of 100 and a gain of 50, the first pass leaves 30 to give and grows
// the bar by 0.2 to full; after the level-up the next pass starts from 0 and, if that level needs
// 200, grows it by 0.15.
void P_PlayerProfileXp::UpdateValues() {
  if (_currentLevel >= FormulasManager::UserMaxLevel()) {
    SetUserLevel();
    OnEndOfAnimation();
    return;
  }
  const float maxXp = static_cast<float>(FormulasManager::UserMaxXp(_currentLevel));
  // Ends the block instead of dividing by zero below, so the done callback still runs.
  if (maxXp <= 0.0f) {
    LoggerUtil::LogError(LoggerTags::Default, "Level {0} has no experience to reach",
                         _currentLevel);
    OnEndOfAnimation();
    return;
  }
  float target = 0.0f;
  std::function<void()> onComplete;
  engine::Ref<P_PlayerProfileXp> self(this);
  const uint64_t generation = _generation;
  if (_currentXp + _xpExtraToGive >= maxXp) {
    // Subtracts only what this level still needed; the rest carries over to the next pass.
    _xpExtraToGive -= maxXp - _currentXp;
    _hasLevelUp = true;
    // The target is the length of the added part, not the end position, because the bar draws it
    // on top of the existing value.
    target = 1.0f - _currentXp / maxXp;
    onComplete = [self, generation] {
      if (self && self->_generation == generation) self->DoLevelUp();
    };
  } else {
    target = _xpExtraToGive / maxXp;
    onComplete = [self, generation] {
      if (self && self->_generation == generation) self->OnEndOfAnimation();
    };
  }
  SetUserLevel();
  // Without a bar the same chain runs straight through, so levels, rewards and the done callback
  // do not depend on it.
  if (!xpProgressBar) {
    onComplete();
    return;
  }
  xpProgressBar->SetValuePercent(_currentXp / maxXp, true);
  xpProgressBar->SetExtraValuePercent(target, _skipAnimation, std::move(onComplete));
}

void P_PlayerProfileXp::DoLevelUp() {
  if (_done) return;
  // From here on a skip no longer jumps by itself; it only sets the flag that makes the following
  // segments fill at once.
  _canBeSkipped = false;
  ++_currentLevel;
  // The experience that completed the level has already been taken from the gain, so the new level
  // starts empty.
  _currentXp = 0.0f;
  if (xpProgressBar) {
    xpProgressBar->SetValuePercent(0.0f, true);
    xpProgressBar->SetExtraValuePercent(0.0f, true);
  }
  UpdateValues();
}

void P_PlayerProfileXp::OnEndOfAnimation() {
  if (_done) return;
  _canBeSkipped = false;
  // Runs on each way to the end, even when a skip kept the sound from starting.
  PlayBarSound(false);
  if (_hasLevelUp) {
    ShowLevelUpRewardsPopup();
  } else {
    Finish();
  }
}

void P_PlayerProfileXp::Finish() {
  if (_done) return;
  _done = true;
  // Moved out before the call, because the callback may show this block again or recycle it, and
  // both replace _onAllDone.
  std::function<void()> done = std::move(_onAllDone);
  _onAllDone = nullptr;
  if (done) done();
}

// Each branch ends in Finish: through the popup's callback when one is shown, or directly when
// there is none.
void P_PlayerProfileXp::ShowLevelUpRewardsPopup() {
  engine::Ref<P_PlayerProfileXp> self(this);
  const uint64_t generation = _generation;
  auto done = [self, generation] {
    if (self && self->_generation == generation) self->Finish();
  };
  auto popup = Containers::TryResolve<IShowListRewardsPopup>();
  if (!popup) {
    // A scene without the list-rewards popup shows the level-up popup, which applies the
    // rewards itself.
    if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
      auto params = ObjectPool::Get<P_LevelUpPopupParams>();
      params->Level = _currentLevel;
      params->Rewards = _levelUpRewards;
      params->ButtonCallback = done;
      ui->Show(params);
      return;
    }
    // With no popup to show, the rewards must still be applied before the block finishes.
    SetRewards(_levelUpRewards);
    LoggerUtil::LogWarning(LoggerTags::Default, "No level-up popup for level {0}", _currentLevel);
    done();
    return;
  }
  // Applied before the popup opens, so the unlocks do not wait for the user to close it.
  SetRewards(_levelUpRewards);
  ListRewardsPopupOutputData data;
  data.RewardsType = RewardsType::LevelUp;
  data.TitleKey = "levelup_popup_title";
  data.DescriptionData = TextDescriptionData{std::to_string(_currentLevel)};
  popup->ShowRewards(data, _levelUpRewards, done);
}

void ApplyLevelUpReward(const Server::RewardInfo& reward) {
  switch (reward.type) {
    case Server::ERewardType::UNLOCKED_LINEUP_SLOT:
      if (auto slots = RewardNumber(reward)) {
        ObjectPool::Get<UC_UnlockLineUp>()->Unlock(*slots).OnFail(
            &GeneralUtils::DefaultFatalErrorHandler);
      }
      break;
    case Server::ERewardType::UNLOCKED_GAMEPLAY_SPEED:
      if (auto speed = RewardNumber(reward)) {
        ObjectPool::Get<UC_UnlockGameSpeed>()
            ->Unlock(static_cast<EGameSpeed>(*speed))
            .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
      }
      break;
    case Server::ERewardType::FORMATION: {
      // The body of this type is a structured item rather than a number, so it is parsed here; one
      // that cannot be read sets no formation and sends no screen event.
      auto item = reward.ReadDataAs<Server::SmallInventoryItem>();
      if (!item) {
        GeneralUtils::DefaultFatalErrorHandler(
            ZqError(ZqErrorCode::Unknown,
                    "A formation reward that does not read: " + item.Error().ToString()));
        break;
      }
      ObjectPool::Get<UC_SetPlayerFormation>()->SetFormation(*item).OnFail(
          &GeneralUtils::DefaultFatalErrorHandler);
      SendScreenEvent("Recompensa_ExtraFormacion");
      break;
    }
    case Server::ERewardType::UNLOCKED_GAMEPLAYMODE:
      // The mode is passed on as the raw text of the body, without a number check.
      ObjectPool::Get<UC_UnlockGameMode>()
          ->Unlock(reward.data)
          .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
      SendScreenEvent("Recompensa_ExtraGameplay");
      break;
    case Server::ERewardType::SQUAD_LIMIT_INCREASE:
      SendScreenEvent("Recompensa_ExtraEspacio");
      break;
    default:
      break;
  }
}

void P_PlayerProfileXp::SetRewards(const std::vector<Server::RewardInfo>& rewards) {
  for (const Server::RewardInfo& reward : rewards) ApplyLevelUpReward(reward);
}

void P_PlayerProfileXp::SkipAnimation() {
  // Set even when the jump below is refused, since UpdateValues reads it for the segments still to
  // come.
  _skipAnimation = true;
  if (!_canBeSkipped) return;
  _canBeSkipped = false;
  if (!_filling) {
    // Before the first fill: the whole gain is shown at once, now or when the progression
    // arrives; the delayed fill then finds it done.
    if (_progressionKnown) StartFill();
    return;
  }
  if (xpProgressBar) xpProgressBar->ForceFinalValues();
  // Only the first segment can be skipped, so the flag tells whether that segment reaches the
  // level's maximum.
  if (_hasLevelUp) {
    DoLevelUp();
  } else {
    OnEndOfAnimation();
  }
}

void P_PlayerProfileXp::OnRecycled() {
  // Cuts off whatever is still pending, so a pooled instance does not react to its last use. The
  // done callback is dropped further down without being called.
  ++_generation;
  _canBeSkipped = false;
  _hasLevelUp = false;
  _done = false;
  _filling = false;
  _progressionKnown = false;
  _onAllDone = nullptr;
  if (xpProgressBar) xpProgressBar->Reset();
  SetProfileText(levelText, "");
  _currentLevel = 0;
  _currentXp = 0.0f;
  _xpExtraToGive = 0.0f;
  _levelUpRewards.clear();
}

}  // namespace zq
