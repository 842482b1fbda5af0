/*
 * Runs an opened box of units that is kept in the player's pending reward: extra pulls add units
 * to the awarded list, picks record box positions, and the close turns the awarded list into
 * granted units. Each request loads the player state, decodes the box from it, changes both in
 * memory and saves them together at the end, so a refusal on the way leaves the stored box and
 * balance alone. The awarded units stay mere entries of the box until the close.
 */
#include "server/gacha/boxed_gacha_functions.h"

#include <algorithm>
#include <set>

#include "server/common/server_function.h"
#include "server/gacha/gacha_ledger.h"
#include "server/gacha/gacha_random.h"
#include "server/player/player_state.h"

namespace zq {

namespace {

using Server::EErrorCodes;
using Server::EExtraGachaType;
using Outcome = PlayerState::Outcome;

// The player state and the box decoded from its pending reward. The box is a copy: a change to it
// reaches the state through StoreBox.
struct OpenBox {
  Server::GetInitialDataResponse state;
  Server::BoxedGachaInfo box;
};

// The reward's type is checked before its data is decoded, so another kind of pending reward
// counts as no open box, while a box that cannot be decoded counts as bad player data. After a
// failure `open` may be half filled and must not be used.
Outcome LoadBox(const sdk::backend::CloudScriptContext& call, OpenBox& open) {
  if (Outcome loaded = PlayerState::Load(call.backend, call.playFabId, open.state); !loaded.Ok()) {
    return loaded;
  }
  const Server::RewardInfo& pending = open.state.resumeRewardInfo;
  if (pending.type != Server::ERewardType::BOXED_GACHA) {
    return {EErrorCodes::INVALID_GACHA_DATA, "No boxed gacha is open"};
  }
  auto box = pending.ReadDataAs<Server::BoxedGachaInfo>();
  if (!box.Ok()) return {EErrorCodes::INVALID_PLAYER_DATA, "Player state: the open box"};
  open.box = std::move(box).Value();
  return {};
}

// Call it after the last change to the box and before PlayerState::Save, or the save stores the
// old box. The reward's type stays as LoadBox checked it.
void StoreBox(OpenBox& open) {
  open.state.resumeRewardInfo.data = Server::ToJsonText(open.box);
}

// The units of the box not awarded yet, in box order.
std::vector<const Server::Unit*> Left(const Server::BoxedGachaInfo& box) {
  // Units are matched by instanceId and not by card, so two copies of one card count separately as
  // long as their ids differ. With a, b, c in the box and b awarded, a and c are left.
  std::set<std::string> awarded;
  for (const Server::Unit& unit : box.awardedUnits) awarded.insert(unit.instanceId);
  // The pointers lead into box.boxedGachaContent, so that vector must not change while they are in
  // use; awardedUnits may grow meanwhile.
  std::vector<const Server::Unit*> left;
  for (const Server::Unit& unit : box.boxedGachaContent) {
    if (!awarded.contains(unit.instanceId)) left.push_back(&unit);
  }
  return left;
}

}  // namespace

void BoxedGachaFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::GetExtraBoxedGachaRequest, Server::GetExtraBoxedGachaResponse>(
      backend, "GetExtraBoxedGacha", &BoxedGachaFunctions::GetExtraBoxedGacha);
  ServerFunction::Register<Server::RegisterBoxedGachaCardPullIndexRequest, Server::ServerResponse>(
      backend, "RegisterBoxedGachaCardPullIndex",
      &BoxedGachaFunctions::RegisterBoxedGachaCardPullIndex);
  ServerFunction::Register<Server::ServerRequest, Server::EndBoxedGachaResponse>(
      backend, "EndBoxedGacha", &BoxedGachaFunctions::EndBoxedGacha);
}

ServerReply<Server::GetExtraBoxedGachaResponse> BoxedGachaFunctions::GetExtraBoxedGacha(
    const sdk::backend::CloudScriptContext& call,
    const Server::GetExtraBoxedGachaRequest& request) {
  using Reply = Server::GetExtraBoxedGachaResponse;
  OpenBox open;
  if (Outcome loaded = LoadBox(call, open); !loaded.Ok())
    return ServerReply<Reply>::RefuseWith(loaded);
  Server::BoxedGachaInfo& box = open.box;
  const std::vector<const Server::Unit*> left = Left(box);
  if (left.empty()) {
    return ServerReply<Reply>::Refuse(EErrorCodes::NO_MORE_UNITS_TO_AWARD,
                                      "Every unit of the box is awarded");
  }
  // Each case checks one allowance and uses it up on the copy in memory; a refusal further down
  // drops that change too.
  switch (request.type) {
    case EExtraGachaType::VIDEO:
      if (box.hasSeenVideo) {
        return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_INPUT,
                                          "The box's video pull is used");
      }
      box.hasSeenVideo = true;
      break;
    case EExtraGachaType::HARD_CURRENCY: {
      const Server::BoxedGachaBalancing& rule = open.state.clientBalancing.boxedGacha;
      // Worked out in 64 bits so that large title values are caught by the range check and do not
      // wrap first. With a base of 50, a step of 25 and 2 earlier purchases the price is 50 + 2 x
      // 25 = 100.
      const int64_t price = int64_t{rule.extraSpinHCBase} +
                            int64_t{box.hardCurrencyPurchaseCount} * rule.extraSpinHCExtra;
      if (price < 0 || price > INT32_MAX) {
        return ServerReply<Reply>::Refuse(
            EErrorCodes::INVALID_TITLE_DATA,
            "Title data: the extra pull costs " + std::to_string(price) + " HC");
      }
      if (Outcome paid =
              GachaLedger::Charge(open.state, {"HC", static_cast<int32_t>(price)}, call.nowMillis);
          !paid.Ok()) {
        return ServerReply<Reply>::RefuseWith(paid);
      }
      // Counted after the charge: this pull pays for the purchases before it, and the next one
      // pays a step more.
      ++box.hardCurrencyPurchaseCount;
      break;
    }
    case EExtraGachaType::FREE:
      // Either flag allows the pull and one pull clears both, so a first box that also has free
      // pulls gives one free unit, not two.
      if (!box.hasFreePulls && !open.state.playerInitialized.shouldPickFirstBoxGacha) {
        return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_INPUT, "The box has no free pull");
      }
      box.hasFreePulls = false;
      open.state.playerInitialized.shouldPickFirstBoxGacha = false;
      break;
    default:
      return ServerReply<Reply>::Refuse(
          EErrorCodes::INVALID_INPUT,
          "Unknown extra pull " + std::to_string(static_cast<int32_t>(request.type)));
  }
  GachaRandom random;
  if (Outcome loaded = random.Load(call); !loaded.Ok())
    return ServerReply<Reply>::RefuseWith(loaded);
  // The empty list was refused above, so the bound is at least 1.
  const Server::Unit extra = *left[random.Below(static_cast<uint32_t>(left.size()))];
  box.awardedUnits.push_back(extra);
  StoreBox(open);
  // The sections of the draws go into the same save as the box and the charge, so the pull and the
  // draw behind it are stored together.
  if (Outcome saved =
          PlayerState::Save(call.backend, call.playFabId, open.state, random.Sections());
      !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  Reply reply;
  reply.extraUnits = {extra};
  reply.freeGachaPull = box.hasFreePulls;
  reply.canWatchVideo = !box.hasSeenVideo;
  // `left` still counts the unit just awarded. With 2 left before the draw one remains and a paid
  // pull is possible; with 1 the box is now empty.
  reply.canPayToWin = left.size() > 1;
  return reply;
}

ServerReply<Server::ServerResponse> BoxedGachaFunctions::RegisterBoxedGachaCardPullIndex(
    const sdk::backend::CloudScriptContext& call,
    const Server::RegisterBoxedGachaCardPullIndexRequest& request) {
  using Reply = Server::ServerResponse;
  OpenBox open;
  if (Outcome loaded = LoadBox(call, open); !loaded.Ok())
    return ServerReply<Reply>::RefuseWith(loaded);
  Server::BoxedGachaInfo& box = open.box;
  const auto& picked = box.awardedUnitsUIIndexes;
  // The pick count may not pass the award count: with 2 units awarded and positions 0 and 4
  // picked, a third pick is refused until another unit is awarded.
  if (request.index < 0 || static_cast<size_t>(request.index) >= box.boxedGachaContent.size() ||
      std::find(picked.begin(), picked.end(), request.index) != picked.end() ||
      picked.size() >= box.awardedUnits.size()) {
    return ServerReply<Reply>::Refuse(
        EErrorCodes::INVALID_INPUT,
        "Position " + std::to_string(request.index) + " cannot be picked");
  }
  // The pick does not decide what is won; the units were fixed when they were awarded.
  box.awardedUnitsUIIndexes.push_back(request.index);
  StoreBox(open);
  if (Outcome saved = PlayerState::Save(call.backend, call.playFabId, open.state); !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  return Reply();
}

ServerReply<Server::EndBoxedGachaResponse> BoxedGachaFunctions::EndBoxedGacha(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  using Reply = Server::EndBoxedGachaResponse;
  OpenBox open;
  if (Outcome loaded = LoadBox(call, open); !loaded.Ok())
    return ServerReply<Reply>::RefuseWith(loaded);
  GachaRandom random;
  if (Outcome loaded = random.Load(call); !loaded.Ok())
    return ServerReply<Reply>::RefuseWith(loaded);
  Reply reply;
  // Grants go by the awarded units alone, so positions not yet picked do not hold up the close.
  for (const Server::Unit& unit : open.box.awardedUnits) {
    reply.grantedUnits.push_back(GachaLedger::GrantUnit(open.state, unit, random));
  }
  // Cleared in the same save as the grants, so a repeated call finds no open box and cannot grant
  // the units again.
  open.state.resumeRewardInfo = {};
  if (Outcome saved =
          PlayerState::Save(call.backend, call.playFabId, open.state, random.Sections());
      !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  return reply;
}

}  // namespace zq
