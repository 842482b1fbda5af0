// P_PlayerProfileXp: the experience block of the match rewards panel: the player's name and
// level and a bar that first shows the experience the player had, then, after 0.2 s, grows by
// the experience gained, level by level (a gain that reaches a level's maximum exactly levels
// up and goes on in the next level with nothing left to give). When levels were gained, their
// rewards are applied locally (line-up slots, game speeds, formations, game modes) and one
// list-rewards popup with the final level shows them; then the done callback runs, once.
//
// Skip takes effect until the first level completes or the fill ends: the running segment
// jumps to its end and later levels fill at once. A skip before the first fill (the progression
// not read yet, or the 0.2 s pause) finishes the block: the delayed fill then does nothing.
// At the maximum level the bar is full, the gain text empty and no popup shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/routines/routine.h"
#include "records/shared_values.h"
#include "ui/progress/p_progressbar_with_extra.h"

namespace zq {

// What a level-up reward of types 10 to 14 does on this device (a line-up slot, a game speed, a
// formation, a game mode unlocked; the screen event of each); other types do nothing here. A body
// that does not read goes to the fatal handler.
void ApplyLevelUpReward(const Server::RewardInfo& reward);

class P_PlayerProfileXp : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_PlayerProfileXp>& f) {
    f.Add("profileNameText", &P_PlayerProfileXp::profileNameText)
        .Add("levelText", &P_PlayerProfileXp::levelText)
        .Add("xpGainText", &P_PlayerProfileXp::xpGainText)
        .Add("xpProgressBar", &P_PlayerProfileXp::xpProgressBar);
  }

  void SetInfo(float xpIncrease, std::function<void()> doneCallback,
               std::vector<Server::RewardInfo> levelUpRewards);
  void SkipAnimation();
  void OnRecycled() override;

  // The progression the bar starts from (normally read from the progression cache by SetInfo).
  void OnUserProgressionSuccess(const Server::UserProgression& progression);

  // Applies the local effect of each level-up reward (types 10 to 13) and sends the screen
  // events of types 12 to 14.
  static void SetRewards(const std::vector<Server::RewardInfo>& rewards);

  int32_t CurrentLevel() const { return _currentLevel; }
  float CurrentXp() const { return _currentXp; }
  float XpExtraToGive() const { return _xpExtraToGive; }
  bool HasLevelUp() const { return _hasLevelUp; }
  bool IsDone() const { return _done; }

  engine::Ref<engine::Label> profileNameText;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> xpGainText;
  engine::Ref<P_ProgressbarWithExtra> xpProgressBar;

 private:
  void SetXpToIncreaseText(float xpIncrease);
  void GetUserInfo();
  routines::Routine DelayedShowProgress(uint64_t generation);
  void StartFill();
  void UpdateValues();
  void SetUserLevel();
  void SetToMaxLevel();
  void DoLevelUp();
  void OnEndOfAnimation();
  void ShowLevelUpRewardsPopup();
  void Finish();

  std::vector<Server::RewardInfo> _levelUpRewards;
  int32_t _currentLevel = 0;
  float _currentXp = 0;
  float _xpExtraToGive = 0;
  bool _hasLevelUp = false;
  std::function<void()> _onAllDone;
  bool _skipAnimation = false;
  bool _canBeSkipped = false;
  bool _done = false;
  bool _progressionKnown = false;
  bool _filling = false;
  // Each showing has its own number: a fill or popup of an earlier showing does nothing.
  uint64_t _generation = 0;
};

}  // namespace zq
