// The handlers of a finished match's answer by match type, run by the home scene when the
// player comes back from the match: each turns the answer's rewards into the match rewards
// panel and calls the finish callback once the player has closed the last panel. The rewards
// are read first: a reward of a kind the game does not know or a negative amount goes to the
// fatal error handler and shows nothing.
//
// UC_HandleExibitionResponse: the panel opens at once with the currencies and the experience
// the answer holds (a missing experience reward counts as 0, a missing boxed gacha as none).
// Closing it opens the boxed gacha of the answer (IOpenMatchBoxedGacha, the gacha screens'
// port) unless the first-box-gacha step of the tutorial is pending or there is none; the
// finish follows that closing.
//
// UC_HandleTourResponse: the rewards and the extra rewards (currencies, units built from the
// catalog and added to the squad, experience: 0 when absent) open the panel once both unit
// lists are known; the tours state of the answer is stored in the tours repository without
// waiting (a state that does not read is logged by the repository's refusal).
//
//   std::make_shared<UC_HandleTourResponse>(panel)->Handle(reply, [] { ... });
#pragma once

#include <functional>
#include <memory>

#include "economy/match/match_rewards_panel_params.h"
#include "economy/rewards/reward_info_parser.h"
#include "records/match_records.h"

namespace zq {

// Opens the boxed-gacha panel of a boxed-gacha reward won in a match; `onClosed` runs when it
// closes (at once when the box holds nothing to show).
class IOpenMatchBoxedGacha {
 public:
  virtual ~IOpenMatchBoxedGacha() = default;
  virtual void Open(const Server::RewardInfo& boxedGacha, std::function<void()> onClosed) = 0;
};

class IHandleMatchResponse {
 public:
  virtual ~IHandleMatchResponse() = default;
  virtual void Handle(const Server::EndMatchResponse& reply, std::function<void()> onFinished) = 0;
};

class UC_HandleExibitionResponse final
    : public IHandleMatchResponse,
      public std::enable_shared_from_this<UC_HandleExibitionResponse> {
 public:
  UC_HandleExibitionResponse(std::shared_ptr<IShowMatchRewardsPanel> panel,
                             std::shared_ptr<IOpenMatchBoxedGacha> boxedGacha)
      : panel_(std::move(panel)), boxedGacha_(std::move(boxedGacha)) {}

  void Handle(const Server::EndMatchResponse& reply, std::function<void()> onFinished) override;

 private:
  std::shared_ptr<IShowMatchRewardsPanel> panel_;
  std::shared_ptr<IOpenMatchBoxedGacha> boxedGacha_;
};

class UC_HandleTourResponse final : public IHandleMatchResponse,
                                    public std::enable_shared_from_this<UC_HandleTourResponse> {
 public:
  explicit UC_HandleTourResponse(std::shared_ptr<IShowMatchRewardsPanel> panel)
      : panel_(std::move(panel)) {}

  void Handle(const Server::EndMatchResponse& reply, std::function<void()> onFinished) override;

 private:
  void BuildUnits(const std::vector<Server::Unit>& units, bool extra);
  void TryShow();

  std::shared_ptr<IShowMatchRewardsPanel> panel_;
  std::shared_ptr<MatchRewardsPanelParams> params_;
  bool unitsKnown_ = false;
  bool extraUnitsKnown_ = false;
  bool shown_ = false;
};

}  // namespace zq
