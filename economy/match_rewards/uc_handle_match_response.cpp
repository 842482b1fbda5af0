/*
 * Converts the server's end-of-match answer into panel parameters, with one handler for exhibition
 * matches and one for tours. The exhibition handler shows the panel within the call and may chain
 * a gacha box onto its closing. The tour handler keeps its progress in members, since two unit
 * lists may arrive at different times and the panel waits for both. In both, the finish callback
 * travels inside OnClose.
 */
#include "economy/match_rewards/uc_handle_match_response.h"

#include <optional>
#include <utility>

#include "backend/catalog/r_catalog.h"
#include "backend/competitions/r_tours.h"
#include "backend/squad/r_player_units.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/pool/object_pool.h"
#include "records/record.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

std::shared_ptr<MatchRewardsPanelParams> BaseParams(const Server::EndMatchResponse& reply) {
  auto params = std::make_shared<MatchRewardsPanelParams>();
  params->endMatchResponse = reply;
  params->UserProgression = reply.userProgression;
  params->LevelupRewards = reply.levelupRewards;
  return params;
}

}  // namespace

void UC_HandleExibitionResponse::Handle(const Server::EndMatchResponse& reply,
                                        std::function<void()> onFinished) {
  ParsedRewards parsed;
  // Parsing comes before any parameters are made, so a bad reward ends here without a panel and
  // without calling onFinished.
  if (ZqError bad = RewardInfoParser::Parse(reply.rewards, parsed); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  auto params = BaseParams(reply);
  params->Currencies = parsed.currencies;
  params->Xp = parsed.xp ? parsed.xp->xp : 0;
  std::optional<Server::RewardInfo> box;
  // Only the first box is opened: with two in the answer, the second is ignored here.
  if (!parsed.boxedGachas.empty()) box = parsed.boxedGachas.front();
  const bool firstBoxPending = reply.playerInitialized.shouldPickFirstBoxGacha;
  // The panel holds its parameters: the close callback keeps only what it calls.
  params->OnClose = [boxedGacha = boxedGacha_, box, firstBoxPending,
                     onFinished = std::move(onFinished)] {
    // Calling an empty std::function throws, hence the test before the call.
    auto finish = [onFinished] {
      if (onFinished) onFinished();
    };
    if (box && !firstBoxPending && boxedGacha) {
      boxedGacha->Open(*box, finish);
      return;
    }
    finish();
  };
  if (panel_) panel_->Show(params);
}

void UC_HandleTourResponse::Handle(const Server::EndMatchResponse& reply,
                                   std::function<void()> onFinished) {
  ParsedRewards rewards;
  ParsedRewards extras;
  if (ZqError bad = RewardInfoParser::Parse(reply.rewards, rewards); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  if (ZqError bad = RewardInfoParser::Parse(reply.extraRewards, extras); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  // The new object also identifies this answer: callbacks from an earlier one hold a different
  // pointer and are ignored. Both reward lists have parsed by now, so a bad answer leaves the
  // previous state untouched.
  params_ = BaseParams(reply);
  unitsKnown_ = false;
  extraUnitsKnown_ = false;
  shown_ = false;
  params_->Currencies = rewards.currencies;
  params_->ExtraCurrencies = extras.currencies;
  params_->Xp = rewards.xp ? rewards.xp->xp : 0;
  params_->ExtraXp = extras.xp ? extras.xp->xp : 0;
  params_->OnClose = [onFinished = std::move(onFinished)] {
    if (onFinished) onFinished();
  };

  Server::Result<Server::ToursState> state =
      Server::ParseJsonText<Server::ToursState>(reply.matchExtraResult);
  ObjectPool::Get<R_Tours>()
      ->SetToursState(state && !reply.matchExtraResult.empty() ? &*state : nullptr)
      .OnFail(GeneralUtils::DefaultErrorLogger);

  // The flags must be reset before these calls, because an empty list is marked known at once.
  // With both lists empty, the first call sets unitsKnown_ and TryShow returns; the second sets
  // extraUnitsKnown_ and the panel opens.
  BuildUnits(rewards.units, false);
  BuildUnits(extras.units, true);
}

void UC_HandleTourResponse::BuildUnits(const std::vector<Server::Unit>& units, bool extra) {
  auto params = params_;
  auto mark = [this, params, extra] {
    if (params != params_) return;  // a later answer took over
    (extra ? extraUnitsKnown_ : unitsKnown_) = true;
    TryShow();
  };
  if (units.empty()) {
    mark();
    return;
  }
  // Keeps the handler alive until the callbacks run, as mark holds only a raw pointer to it. This
  // needs the handler to be owned by a shared_ptr.
  auto self = shared_from_this();
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(units)
      .OnSuccess([self, params, extra, mark](const R_Catalog::Units& built) {
        // The units reach the panel only after the squad has accepted them. If either step fails,
        // the flag stays false and TryShow keeps the panel closed.
        ObjectPool::Get<R_PlayerUnits>()
            ->SetUnits(built)
            .OnSuccess([self, params, extra, mark, built] {
              (extra ? params->ExtraUnits : params->Units) = built;
              mark();
            })
            .OnFail(EconomyFatalError::Report);
      })
      .OnFail(EconomyFatalError::Report);
}

void UC_HandleTourResponse::TryShow() {
  if (shown_ || !unitsKnown_ || !extraUnitsKnown_) return;
  shown_ = true;
  if (panel_) panel_->Show(params_);
}

}  // namespace zq
