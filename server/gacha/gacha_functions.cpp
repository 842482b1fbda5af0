/*
 * Plays a prize wheel as a state machine kept in the player's pending reward. Opening draws the
 * prizes and already fixes the slot to stop on; the stop call then moves the state, the collect
 * call pays the prize, and a refill charges, replaces the won slot and draws the next stop. The
 * states run WaitingToStop, WaitingToCollectItem, WaitingToRefill and round again until completion
 * clears the wheel, and a call in the wrong state is refused. Each request works on one OpenWheel
 * in memory and saves it at the end, so an earlier refusal drops its changes.
 */
#include "server/gacha/gacha_functions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/common/server_function.h"
#include "server/gacha/gacha_ledger.h"
#include "server/gacha/gacha_random.h"
#include "server/player/drop_tables.h"
#include "server/player/player_state.h"

namespace zq {

namespace {

using Server::EErrorCodes;
using Server::ERouletteState;
using Outcome = PlayerState::Outcome;

// How one gacha is played, from the title's "gachaRules".
struct GachaRule {
  // Table the prizes are drawn from, at the first fill and at refills alike.
  std::string dropTable;
  // Number of slots; ReadRule accepts 1 to 64.
  int32_t wheelSize = 8;
  // Price of the opening. A tiered opening takes its contract's price instead, and a timed or
  // daily one is paid by its timer.
  Server::Currency cost;
  std::string refillCurrency = "HC";
  // How many paid respins a wheel allows; with 0 the wheel is spun once and can then only be
  // completed.
  int32_t maxPayments = 0;
  // Turns the number of respins already paid into the price of the next one, see NextCost.
  Server::GachaPriceConfiguration priceConfiguration;
  // Placement of the doubling video; when it is empty, no prize of this gacha is offered for
  // doubling.
  std::string doublePlacementId;
  std::string adsPlacementId;
  ZQ_RECORD(GachaRule, ZQ_FIELD(dropTable), ZQ_FIELD(wheelSize), ZQ_FIELD(cost),
            ZQ_FIELD(refillCurrency), ZQ_FIELD(maxPayments), ZQ_FIELD(priceConfiguration),
            ZQ_FIELD(doublePlacementId), ZQ_FIELD(adsPlacementId))
};

// What the server keeps of an open wheel beside the wheel itself (server section "gachaWheel").
struct WheelSession {
  // Runs parallel to the wheel's items: slot i is drawn with weights[i]. LoadWheel refuses a
  // session whose count differs.
  std::vector<int32_t> weights;  // of the wheel's slots
  // Prizes already paid, in the order of collection. CompleteGacha returns them as a summary and
  // does not grant them again.
  std::vector<Server::RewardInfo> collected;
  // The weight and prize class of the wheel's nextItem, which takes the won slot at a refill.
  int32_t nextWeight = 0;
  // "best" and "worst" name their lists; any other text counts as normal.
  std::string nextTier;
  ZQ_RECORD(WheelSession, ZQ_FIELD(weights), ZQ_FIELD(collected), ZQ_FIELD(nextWeight),
            ZQ_FIELD(nextTier))
};
// Written with each save of the wheel and set to null by CompleteGacha.
constexpr const char* kWheelSection = "gachaWheel";

// An empty or unknown id is the caller's error and gives INVALID_GACHA_ID; an entry that exists
// but does not parse or is out of range is the title's error and gives INVALID_TITLE_DATA.
Outcome ReadRule(const sdk::backend::LocalBackend& backend, const std::string& gachaId,
                 GachaRule& rule) {
  const sdk::backend::Json& title = backend.Title();
  const auto rules = title.find("gachaRules");
  if (gachaId.empty() || rules == title.end() || !rules->is_object() || !rules->contains(gachaId)) {
    return {EErrorCodes::INVALID_GACHA_ID, "No gacha '" + gachaId + "'"};
  }
  if (Server::ParseResult read =
          Server::FromJson(ServerFunction::ToRecordJson(rules->at(gachaId)), rule);
      !read) {
    return {EErrorCodes::INVALID_TITLE_DATA,
            "Title data: gachaRules." + gachaId + ": " + read.ToString()};
  }
  const Server::GachaPriceConfiguration& price = rule.priceConfiguration;
  // The modifier is tested as !(x >= 0) and not as x < 0 because a NaN fails both comparisons and
  // would slip through the second form. A positive wheelSize also ensures that a filled wheel has
  // a slot to stop on.
  if (rule.wheelSize <= 0 || rule.wheelSize > 64 || rule.maxPayments < 0 || price.priceBase < 0 ||
      price.maxBase < 0 || !(price.priceMod >= 0.0f) || rule.cost.Amount < 0) {
    return {EErrorCodes::INVALID_TITLE_DATA,
            "Title data: gachaRules." + gachaId + " has a size, count or price out of range"};
  }
  return {};
}

// The open wheel of `gachaId`, its session and the player's draws.
struct OpenWheel {
  // The whole player state; the stored form of the wheel sits inside it, in resumeRewardInfo.
  Server::GetInitialDataResponse state;
  // A decoded copy, so changes to it are lost unless SaveWheel follows.
  Server::RouletteGachaInfo wheel;
  WheelSession session;
  // Its sections are saved with the wheel, so that the wheel and the draws that made it stay in
  // step.
  GachaRandom random;
  // Read from the title again on each request, so it may differ from the rule the wheel was filled
  // with. The respin limit is taken from the wheel, the respin price from here.
  GachaRule rule;
};

// Common start of the calls on an open wheel. The stored gacha id must equal the requested one, so
// a call meant for another wheel cannot move this one.
Outcome LoadWheel(const sdk::backend::CloudScriptContext& call, const std::string& gachaId,
                  OpenWheel& open) {
  if (Outcome loaded = PlayerState::Load(call.backend, call.playFabId, open.state); !loaded.Ok()) {
    return loaded;
  }
  const Server::RewardInfo& pending = open.state.resumeRewardInfo;
  if (pending.type != Server::ERewardType::ROULETTE) {
    return {EErrorCodes::INVALID_GACHA_DATA, "No prize wheel is open"};
  }
  auto wheel = pending.ReadDataAs<Server::RouletteGachaInfo>();
  if (!wheel.Ok() || wheel.Value().gachaId != gachaId) {
    return {EErrorCodes::INVALID_GACHA_DATA, "The open prize wheel is not '" + gachaId + "'"};
  }
  open.wheel = wheel.Value();
  nlohmann::json section;
  if (Outcome read =
          PlayerState::LoadServerSection(call.backend, call.playFabId, kWheelSection, section);
      !read.Ok()) {
    return read;
  }
  // A section that is no object leaves the session empty; the count check below then refuses any
  // wheel that has slots.
  if (section.is_object() && !Server::FromJson(section, open.session)) {
    return {EErrorCodes::INVALID_PLAYER_DATA, "Player state: the prize wheel's prizes"};
  }
  // Later code checks a slot against the items and then uses it to index the weights, so both must
  // have the same length.
  if (open.session.weights.size() != open.wheel.items.size()) {
    return {EErrorCodes::INVALID_PLAYER_DATA, "Player state: the prize wheel's slots"};
  }
  if (Outcome rule = ReadRule(call.backend, gachaId, open.rule); !rule.Ok()) return rule;
  return open.random.Load(call);
}

// The slot the wheel stops on, drawn by the slots' weights.
int32_t DrawStop(const WheelSession& session, GachaRandom& random) {
  // A number below the total is reduced slot by slot until it falls within one. With weights 5, 3,
  // 2 the total is 10; a draw of 6 is not below 5, becomes 1, is below 3 and stops the wheel on
  // slot 1.
  uint64_t total = 0;
  for (int32_t w : session.weights) total += static_cast<uint64_t>(w);
  // Without any weight the stop is drawn from the slot count alone, which also avoids a modulo by
  // zero.
  if (total == 0) return static_cast<int32_t>(random.Below(session.weights.size()));
  uint64_t at = random.Next() % total;
  for (size_t i = 0; i < session.weights.size(); ++i) {
    if (at < static_cast<uint64_t>(session.weights[i])) return static_cast<int32_t>(i);
    at -= static_cast<uint64_t>(session.weights[i]);
  }
  // Not reached with weights of zero or more, since `at` starts below their sum.
  return static_cast<int32_t>(session.weights.size()) - 1;
}

// Puts wheel and session back into their stored form and saves them with the whole state,
// including any charge or credit made on it. `extraSections` lets a caller store data of its own
// in the same save.
Outcome SaveWheel(const sdk::backend::CloudScriptContext& call, OpenWheel& open,
                  nlohmann::json extraSections = nlohmann::json::object()) {
  // Needed for a new wheel, whose state comes in with no pending reward.
  open.state.resumeRewardInfo.type = Server::ERewardType::ROULETTE;
  open.state.resumeRewardInfo.data = Server::ToJsonText(open.wheel);
  // Set after the caller's sections arrive, so the wheel's session replaces an entry of the same
  // name.
  extraSections[kWheelSection] = Server::ToJson(open.session);
  return PlayerState::Save(call.backend, call.playFabId, open.state,
                           open.random.Sections(std::move(extraSections)));
}

// Looks the card up in the catalog of the loaded state. The openings use it to refuse a drop table
// that names a card outside the catalog before anything is drawn.
bool KnownCard(const Server::GetInitialDataResponse& state, const std::string& unitId) {
  for (const Server::CatalogUnit& card : state.catalog.units) {
    if (card.itemId == unitId) return true;
  }
  return false;
}

// The timed or daily gacha's timer, checked and restarted.
Outcome RestartTimer(Server::GetInitialDataResponse& state, const std::string& gachaId,
                     int64_t nowMillis, Server::TimedReward& restarted) {
  for (size_t i = 0; i < state.timedRewards.size(); ++i) {
    // A copy, because the original is erased from the list below.
    Server::TimedReward timer = state.timedRewards[i];
    if (timer.id != gachaId) continue;
    // The clock counts milliseconds and the wait seconds; the product is taken in 64 bits so that
    // a long wait does not overflow. A timer started at 1000000 with a wait of 60 is ready from
    // 1060000 on, that moment included.
    if (nowMillis < timer.startTime + int64_t{timer.secondsToWait} * 1000) {
      return {EErrorCodes::TIMED_REWARD_NOT_UNLOCKED_YET, "'" + gachaId + "' is not free yet"};
    }
    // Restarted from now and not from when it ran out, so time left unused does not save up
    // further free openings.
    timer.startTime = nowMillis;
    // The restarted timer moves to the end of the list. The function returns right after, so the
    // loop does not go on over the changed list.
    state.timedRewards.erase(state.timedRewards.begin() + static_cast<std::ptrdiff_t>(i));
    state.timedRewards.push_back(timer);
    restarted = timer;
    return {};
  }
  return {EErrorCodes::TIMED_REWARD_NOT_FOUND, "No timer of '" + gachaId + "'"};
}

// The title's listing of `gachaId` (its gachas in the initial data); null when it lists none.
const Server::RewardInfo* ListedGacha(const Server::GetInitialDataResponse& state,
                                      const std::string& gachaId) {
  // Matched by the id inside the entry's data; an entry whose data cannot be read as a gacha is
  // passed over. The pointer leads into `state` and holds as long as its gachas list is unchanged.
  for (const Server::RewardInfo& gacha : state.titleData.gachas) {
    auto head = gacha.ReadDataAs<Server::GachaInfo>();
    if (head.Ok() && head->gachaId == gachaId) return &gacha;
  }
  return nullptr;
}

// A gacha the title lists as timed or daily, premium or tiered opens only with its own
// configuration, so that a free gacha cannot be opened as a paid one without its timer, nor a
// tiered one at the price of no tier. Other gachas open with any.
Outcome CheckConfiguration(const Server::RewardInfo* listed, const std::string& gachaId,
                           const std::string& configuration) {
  // A gacha the title does not list has no type to compare with, so it passes.
  if (listed == nullptr) return {};
  bool fits = true;
  switch (listed->type) {
    case Server::ERewardType::TIMED_GACHA:
    case Server::ERewardType::DAILY_GACHA:
      // The two names are interchangeable here because CollectGacha sends both through the timer.
      fits = configuration == "Timed" || configuration == "Daily";
      break;
    case Server::ERewardType::PREMIUM_GACHA:
      fits = configuration == "Premium";
      break;
    case Server::ERewardType::TIERED_GACHA:
      fits = configuration == "Tiered";
      break;
    default:
      break;
  }
  if (fits) return {};
  return {EErrorCodes::INVALID_GACHA_DATA,
          "'" + gachaId + "' is not opened as '" + configuration + "'"};
}

// A premium gacha with a schedule and a tiered gacha with a time window open only within it, on
// the server's clock.
Outcome CheckWindow(const Server::RewardInfo* listed, const std::string& gachaId,
                    int64_t nowMillis) {
  if (listed == nullptr) return {};
  Server::Schedule window;
  if (listed->type == Server::ERewardType::PREMIUM_GACHA) {
    auto info = listed->ReadDataAs<Server::PremiumGachaInfo>();
    if (!info.Ok()) {
      return {EErrorCodes::INVALID_TITLE_DATA,
              "Title data: premium gacha '" + gachaId + "': " + info.Error().ToString()};
    }
    // A premium gacha says by this flag whether it has a window at all; without one it is open at
    // any time.
    if (!info->hasSchedule) return {};
    window = info->schedule;
  } else if (listed->type == Server::ERewardType::TIERED_GACHA) {
    auto info = listed->ReadDataAs<Server::TieredGachaInfo>();
    if (!info.Ok()) {
      return {EErrorCodes::INVALID_TITLE_DATA,
              "Title data: tiered gacha '" + gachaId + "': " + info.Error().ToString()};
    }
    window = info->time;
    // A tiered gacha has no such flag: a start and end of zero stand for no window.
    if (window.start == 0 && window.end == 0) return {};
  } else {
    return {};
  }
  // The start is included and the end is not: a window from 1000 to 2000 is open at 1000 and at
  // 1999 and closed at 2000.
  if (nowMillis < window.start || nowMillis >= window.end) {
    return {EErrorCodes::INVALID_GACHA_ID, "'" + gachaId + "' is not open now"};
  }
  return {};
}

// Whether `gachaId` is the prize wheel of one of the title's promotions.
bool IsPromotionWheel(const sdk::backend::Json& title, const std::string& gachaId) {
  const auto wheels = title.find("promotionWheels");
  if (wheels == title.end() || !wheels->is_object()) return false;
  for (const auto& [promotion, wheel] : wheels->items()) {
    // Compared as JSON values, so a missing gachaId, read as null, or one of another type is
    // unequal and does not throw. The object test comes first because value() throws on anything
    // else.
    if (wheel.is_object() &&
        wheel.value("gachaId", sdk::backend::Json()) == sdk::backend::Json(gachaId)) {
      return true;
    }
  }
  return false;
}

// The tier of the tiered gacha `gachaId` the player chose, with the currency it costs, checked.
Outcome TieredContract(const Server::RewardInfo* listed, const std::string& gachaId,
                       int32_t quality, std::string& currency,
                       Server::TieredGachaContract& contract) {
  // Needed although CheckConfiguration ran before: that check lets an unlisted gacha pass with any
  // configuration, so a "Tiered" request can arrive without a tiered listing.
  if (listed == nullptr || listed->type != Server::ERewardType::TIERED_GACHA) {
    return {EErrorCodes::INVALID_GACHA_DATA, "'" + gachaId + "' is no tiered gacha"};
  }
  auto info = listed->ReadDataAs<Server::TieredGachaInfo>();
  if (!info.Ok()) {
    return {EErrorCodes::INVALID_TITLE_DATA,
            "Title data: tiered gacha '" + gachaId + "': " + info.Error().ToString()};
  }
  const Server::TieredGachaContract* found = nullptr;
  for (const Server::TieredGachaContract& c : info->tieredGachaContracts) {
    // If the title lists two contracts of one quality, the first is used.
    if (static_cast<int32_t>(c.quality) == quality) {
      found = &c;
      break;
    }
  }
  if (found == nullptr) {
    return {EErrorCodes::INVALID_GACHA_DATA,
            "'" + gachaId + "' has no contract of quality " + std::to_string(quality)};
  }
  const auto metal = [](Server::EMetalType m) {
    return m >= Server::EMetalType::BRONZE && m <= Server::EMetalType::GOLD;
  };
  // ApplyContract relies on these limits: ranks lie within 1 to 5 and neither range is reversed,
  // so each has at least one value to draw and no bound for the draw drops to zero.
  if (found->minRank < 1 || found->minRank > found->maxRank || found->maxRank > 5 ||
      !metal(found->minFrame) || !metal(found->maxFrame) || found->minFrame > found->maxFrame ||
      found->price < 0 || info->currencyType.empty()) {
    return {EErrorCodes::INVALID_TITLE_DATA, "Title data: tiered gacha '" + gachaId +
                                                 "' has a contract of quality " +
                                                 std::to_string(quality) + " out of range"};
  }
  // Written after the last check, so a refusal leaves the caller's values alone. The contract is
  // copied because `found` points into the local `info`.
  currency = info->currencyType;
  contract = *found;
  return {};
}

// A card of a tiered wheel takes its rank and frame from the contract's ranges.
void ApplyContract(const Server::TieredGachaContract& contract, Server::Unit& unit,
                   GachaRandom& random) {
  // Both ends can be drawn, hence the + 1: ranks 2 to 4 give a bound of 3, a draw of 0 to 2 and so
  // rank 2, 3 or 4. Rank comes before frame, and swapping them would change what a given seed
  // yields.
  unit.star = contract.minRank + static_cast<int32_t>(random.Below(static_cast<uint32_t>(
                                     contract.maxRank - contract.minRank + 1)));
  const int32_t minFrame = static_cast<int32_t>(contract.minFrame);
  const int32_t frames = static_cast<int32_t>(contract.maxFrame) - minFrame + 1;
  unit.frame = static_cast<Server::EMetalType>(
      minFrame + static_cast<int32_t>(random.Below(static_cast<uint32_t>(frames))));
}

// Price of the respin that follows the ones already paid. It depends on paymentCounter, so it has
// to be asked again once the counter has moved.
Server::Currency NextCost(const OpenWheel& open) {
  return {open.rule.refillCurrency,
          open.rule.priceConfiguration.RespinCost(open.wheel.paymentCounter)};
}

// The doubling the won prize allows: a currency prize of a gacha with a doubling video, once.
void OfferDoubling(OpenWheel& open) {
  // Needs resultItemIndex to be drawn already, since it looks at the prize in that slot.
  Server::RouletteGachaInfo& wheel = open.wheel;
  // Cleared first, so that each early return below leaves no offer from the spin before.
  wheel.doublerRewardState = {};
  if (open.rule.doublePlacementId.empty() || wheel.resultItemIndex < 0 ||
      static_cast<size_t>(wheel.resultItemIndex) >= wheel.items.size()) {
    return;
  }
  const Server::RewardInfo& prize = wheel.items[static_cast<size_t>(wheel.resultItemIndex)];
  if (prize.type != Server::ERewardType::CURRENCY) return;
  auto currency = prize.ReadDataAs<Server::Currency>();
  if (!currency.Ok()) return;
  wheel.doublerRewardState.state = Server::EDoublerRewardState::CanBeDoubled;
  wheel.doublerRewardState.placementId = open.rule.doublePlacementId;
  wheel.doublerRewardState.oldAmount = currency.Value().Amount;
  // Doubled in 64 bits and capped: 1500000000 would give 3000000000 and becomes 2147483647.
  wheel.doublerRewardState.newAmount =
      static_cast<int32_t>(std::min<int64_t>(int64_t{currency.Value().Amount} * 2, INT32_MAX));
}

// Draws the prize that takes the won slot at the next refill.
void DrawNextItem(OpenWheel& open, const std::vector<DropEntry>& entries,
                  const std::optional<Server::TieredGachaContract>& contract = std::nullopt) {
  // Drawn one spin ahead: nextItem is part of the wheel sent to the client, so the coming prize is
  // settled before the refill is paid. The entry is a copy, so a contract's rank and frame do not
  // alter the table.
  DropEntry entry = DropTables::Pick(entries, open.random.Next());
  if (contract && entry.type == Server::ERewardType::UNIT) {
    ApplyContract(*contract, entry.unit, open.random);
  }
  open.wheel.nextItem = DropTables::ToReward(entry, "");
  // Weight and class are not part of the reward itself, so they wait in the session until the
  // prize takes its slot.
  open.session.nextWeight = entry.weight;
  open.session.nextTier = entry.tier;
}

// Drops each occurrence of the index and keeps the order of the rest. A list without it stays as
// it is, so the caller can run this on all three class lists without knowing which holds the slot.
void RemoveIndex(std::vector<int32_t>& list, int32_t index) {
  list.erase(std::remove(list.begin(), list.end(), index), list.end());
}

// The won slot takes the drawn next prize, with its weight and prize class.
void PutNextItemInWonSlot(OpenWheel& open) {
  // Must run before the new stop and the new next prize are drawn: it needs the slot won last and
  // the prize drawn for it.
  Server::RouletteGachaInfo& wheel = open.wheel;
  const int32_t slot = wheel.resultItemIndex;
  // Without a valid slot or a drawn prize the wheel stays as it is.
  if (slot < 0 || static_cast<size_t>(slot) >= wheel.items.size() ||
      wheel.nextItem.type == Server::ERewardType::NONE) {
    return;
  }
  wheel.items[static_cast<size_t>(slot)] = wheel.nextItem;
  open.session.weights[static_cast<size_t>(slot)] = open.session.nextWeight;
  // The new prize may be of another class than the old one, so the slot leaves its old list before
  // it joins a new one.
  RemoveIndex(wheel.bestItemIndex, slot);
  RemoveIndex(wheel.normalItemIndex, slot);
  RemoveIndex(wheel.worstItemIndex, slot);
  std::vector<int32_t>& tier = open.session.nextTier == "best"    ? wheel.bestItemIndex
                               : open.session.nextTier == "worst" ? wheel.worstItemIndex
                                                                  : wheel.normalItemIndex;
  // Keeps the list sorted: slot 4 goes into 1, 3, 6 before the 6 and gives 1, 3, 4, 6. The search
  // needs a sorted list, which FillWheel provides by adding slots in rising order.
  tier.insert(std::upper_bound(tier.begin(), tier.end(), slot), slot);
}

// Fills a new wheel of `gachaId` with prizes drawn from the table and draws its stop.
// A tiered wheel's cards take their rank and frame from its contract.
void FillWheel(OpenWheel& open, const std::vector<DropEntry>& entries, const std::string& gachaId,
               const std::string& configuration,
               const std::optional<Server::TieredGachaContract>& contract = std::nullopt) {
  // Expects a new OpenWheel with its rule read and its draws loaded: slots, weights and class
  // lists are appended to and not cleared first.
  Server::RouletteGachaInfo& wheel = open.wheel;
  wheel.gachaId = gachaId;
  wheel.gachaConfiguration = configuration;
  for (int32_t slot = 0; slot < open.rule.wheelSize; ++slot) {
    // A pick does not use up its entry, so the same prize can fill several slots.
    DropEntry entry = DropTables::Pick(entries, open.random.Next());
    if (contract && entry.type == Server::ERewardType::UNIT) {
      ApplyContract(*contract, entry.unit, open.random);
    }
    wheel.items.push_back(DropTables::ToReward(entry, ""));
    open.session.weights.push_back(entry.weight);
    if (entry.tier == "best") {
      wheel.bestItemIndex.push_back(slot);
    } else if (entry.tier == "worst") {
      wheel.worstItemIndex.push_back(slot);
    } else {
      wheel.normalItemIndex.push_back(slot);
    }
  }
  // The stop is settled here, before the client shows any spin. It comes after the loop because it
  // needs all the weights, and before OfferDoubling, which reads the won slot.
  wheel.resultItemIndex = DrawStop(open.session, open.random);
  DrawNextItem(open, entries, contract);
  OfferDoubling(open);
  wheel.paymentCounter = 0;
  // Kept on the wheel, so a later change of the title's limit does not reach a wheel already open.
  wheel.maxPayments = open.rule.maxPayments;
  wheel.state = ERouletteState::WaitingToStop;
  wheel.priceConfiguration = open.rule.priceConfiguration;
  wheel.placementIdForAdsPayment = open.rule.adsPlacementId;
  wheel.canRefill = wheel.paymentCounter < wheel.maxPayments;
  wheel.cost = NextCost(open);  // kept: the price of the next spin
}

}  // namespace

void GachaFunctions::Register(sdk::backend::LocalBackend& backend) {
  // The tiered request type serves all configurations; its contractQuality is read just for
  // "Tiered".
  ServerFunction::Register<Server::CollectTieredGachaRequest, Server::CollectGachaResponse>(
      backend, "CollectGacha", &GachaFunctions::CollectGacha);
  ServerFunction::Register<Server::StopGachaRequest, Server::StopGachaResponse>(
      backend, "StopRoulette", &GachaFunctions::StopRoulette);
  ServerFunction::Register<Server::CollectGachaItemRequest, Server::CollectGachaItemResponse>(
      backend, "CollectGachaItem", &GachaFunctions::CollectGachaItem);
  ServerFunction::Register<Server::RefillGachaRequest, Server::RefillGachaResponse>(
      backend, "RefillGacha", &GachaFunctions::RefillGacha);
  ServerFunction::Register<Server::CompleteGachaRequest, Server::CompleteGachaResponse>(
      backend, "CompleteGacha", &GachaFunctions::CompleteGacha);
  ServerFunction::Register<Server::DoubleRewardRequest, Server::DoubleRewardResponse>(
      backend, "DoubleReward", &GachaFunctions::DoubleReward);
}

// Opens a wheel against its timer or a payment. Title data and player state are checked before
// anything is charged, and the timer or balance changes in memory alone until SaveWheel stores it
// with the filled wheel.
ServerReply<Server::CollectGachaResponse> GachaFunctions::CollectGacha(
    const sdk::backend::CloudScriptContext& call,
    const Server::CollectTieredGachaRequest& request) {
  using Reply = Server::CollectGachaResponse;
  const std::string& gachaId = request.gachaRequest.gachaId;
  OpenWheel open;
  if (Outcome rule = ReadRule(call.backend, gachaId, open.rule); !rule.Ok()) {
    return ServerReply<Reply>::RefuseWith(rule);
  }
  std::vector<DropEntry> entries;
  if (Outcome table = DropTables::Entries(call.backend, open.rule.dropTable, entries);
      !table.Ok()) {
    return ServerReply<Reply>::RefuseWith(table);
  }
  if (Outcome loaded = PlayerState::Load(call.backend, call.playFabId, open.state); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  // The whole table is checked and not just what is drawn, so a wrong table fails at each opening
  // and not merely on some draws.
  for (const DropEntry& entry : entries) {
    if (entry.type == Server::ERewardType::UNIT && !KnownCard(open.state, entry.unit.unitId)) {
      return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                        "Title data: dropTables." + open.rule.dropTable +
                                            " names the unknown card " + entry.unit.unitId);
    }
  }
  // There is one place for a pending reward; a wheel opened over another reward would overwrite
  // it.
  if (open.state.resumeRewardInfo.type != Server::ERewardType::NONE) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA,
                                      "A reward is still open: finish it first");
  }
  if (Outcome random = open.random.Load(call); !random.Ok())
    return ServerReply<Reply>::RefuseWith(random);

  Reply reply;
  // What this opening costs, starting from the rule's price and replaced below for tiers and
  // timers. The reply reports it.
  Server::Currency charged = open.rule.cost;
  const std::string& configuration = request.gachaRequest.gachaConfiguration;
  const Server::RewardInfo* listed = ListedGacha(open.state, gachaId);
  if (Outcome fits = CheckConfiguration(listed, gachaId, configuration); !fits.Ok()) {
    return ServerReply<Reply>::RefuseWith(fits);
  }
  // Inside this statement `open` is the result of the check and hides the wheel of the same name.
  if (Outcome open = CheckWindow(listed, gachaId, call.nowMillis); !open.Ok()) {
    return ServerReply<Reply>::RefuseWith(open);
  }
  // A promotion's wheel opens only through the redeem of a code the title issued.
  if (IsPromotionWheel(call.backend.Title(), gachaId)) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_ID,
                                      "'" + gachaId + "' opens only with a redeemed code");
  }
  std::optional<Server::TieredGachaContract> contract;
  if (configuration == "Tiered") {
    Server::TieredGachaContract tier;
    // The contract's currency is written straight into charged.Id; the amount follows from the
    // chosen tier.
    if (Outcome chosen =
            TieredContract(listed, gachaId, request.gachaRequest.contractQuality, charged.Id, tier);
        !chosen.Ok()) {
      return ServerReply<Reply>::RefuseWith(chosen);
    }
    charged.Amount = tier.price;
    contract = tier;
  }
  // The timer stands in for the payment: one of the two branches runs, never both.
  if (configuration == "Timed" || configuration == "Daily") {
    Server::TimedReward timer;
    if (Outcome restarted = RestartTimer(open.state, gachaId, call.nowMillis, timer);
        !restarted.Ok()) {
      return ServerReply<Reply>::RefuseWith(restarted);
    }
    // The restarted timer goes back to the client, which can count down from it without loading
    // the state again.
    reply.extraInfo = Server::ToJsonText(timer);
    charged = {"ADS", 0};
  } else if (Outcome paid = GachaLedger::Charge(open.state, charged, call.nowMillis); !paid.Ok()) {
    return ServerReply<Reply>::RefuseWith(paid);
  }

  FillWheel(open, entries, gachaId, configuration, contract);
  if (Outcome saved = SaveWheel(call, open); !saved.Ok())
    return ServerReply<Reply>::RefuseWith(saved);
  reply.rouletteInfo = open.wheel;
  // The stored wheel keeps the price of the next spin in this field; the reply's copy shows what
  // was just charged.
  reply.rouletteInfo.cost = charged;
  return reply;
}

// Opens a wheel without a charge, timer, configuration or window check, so the right to open it
// has to be settled by the caller. The caller's sections are stored in the same save as the wheel,
// and `opened` is written once that save has succeeded.
PlayerState::Outcome GachaFunctions::OpenPrizeWheel(const sdk::backend::CloudScriptContext& call,
                                                    const std::string& gachaId,
                                                    nlohmann::json extraSections,
                                                    Server::RouletteGachaInfo& opened) {
  OpenWheel open;
  if (Outcome rule = ReadRule(call.backend, gachaId, open.rule); !rule.Ok()) return rule;
  std::vector<DropEntry> entries;
  if (Outcome table = DropTables::Entries(call.backend, open.rule.dropTable, entries);
      !table.Ok()) {
    return table;
  }
  if (Outcome loaded = PlayerState::Load(call.backend, call.playFabId, open.state); !loaded.Ok()) {
    return loaded;
  }
  for (const DropEntry& entry : entries) {
    if (entry.type == Server::ERewardType::UNIT && !KnownCard(open.state, entry.unit.unitId)) {
      return {EErrorCodes::INVALID_TITLE_DATA, "Title data: dropTables." + open.rule.dropTable +
                                                   " names the unknown card " + entry.unit.unitId};
    }
  }
  if (open.state.resumeRewardInfo.type != Server::ERewardType::NONE) {
    return {EErrorCodes::INVALID_GACHA_DATA, "A reward is still open: finish it first"};
  }
  if (Outcome random = open.random.Load(call); !random.Ok()) return random;
  // Neither configuration nor contract: cards keep the rank and frame of their table entry.
  FillWheel(open, entries, gachaId, "");
  if (Outcome saved = SaveWheel(call, open, std::move(extraSections)); !saved.Ok()) return saved;
  opened = open.wheel;
  opened.cost = {"ADS", 0};  // nothing was charged
  return {};
}

ServerReply<Server::StopGachaResponse> GachaFunctions::StopRoulette(
    const sdk::backend::CloudScriptContext& call, const Server::StopGachaRequest& request) {
  using Reply = Server::StopGachaResponse;
  OpenWheel open;
  if (Outcome loaded = LoadWheel(call, request.gachaId, open); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  // Also refuses a repeated stop, since the first one has moved the state on.
  if (open.wheel.state != ERouletteState::WaitingToStop) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA, "The wheel is not spinning");
  }
  // Nothing is drawn here, as the winning slot was fixed at the fill or refill. From this state
  // the prize can be doubled or collected.
  open.wheel.state = ERouletteState::WaitingToCollectItem;
  if (Outcome saved = SaveWheel(call, open); !saved.Ok())
    return ServerReply<Reply>::RefuseWith(saved);
  Reply reply;
  reply.newState = open.wheel.state;
  return reply;
}

ServerReply<Server::CollectGachaItemResponse> GachaFunctions::CollectGachaItem(
    const sdk::backend::CloudScriptContext& call, const Server::CollectGachaItemRequest& request) {
  using Reply = Server::CollectGachaItemResponse;
  OpenWheel open;
  if (Outcome loaded = LoadWheel(call, request.gachaId, open); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  Server::RouletteGachaInfo& wheel = open.wheel;
  if (wheel.state != ERouletteState::WaitingToCollectItem || wheel.resultItemIndex < 0 ||
      static_cast<size_t>(wheel.resultItemIndex) >= wheel.items.size()) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA,
                                      "The wheel has no prize to collect");
  }
  // A copy: its data is rewritten below with what was really given, while the slot on the wheel
  // keeps the prize as drawn.
  Server::RewardInfo prize = wheel.items[static_cast<size_t>(wheel.resultItemIndex)];
  // Copied before the next line clears it, because the payment below still needs the doubled
  // amount.
  const Server::DoublerRewardState doubler = wheel.doublerRewardState;
  wheel.doublerRewardState = {};  // the prize is paid: nothing left to double
  if (prize.type == Server::ERewardType::CURRENCY) {
    auto currency = prize.ReadDataAs<Server::Currency>();
    if (!currency.Ok()) {
      return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_PLAYER_DATA, "A prize unread");
    }
    Server::Currency paid = currency.Value();
    // A prize doubled by video before the collection is paid doubled.
    if (doubler.state == Server::EDoublerRewardState::AlreadyDoubled)
      paid.Amount = doubler.newAmount;
    if (Outcome credited = GachaLedger::Credit(open.state, paid, call.nowMillis); !credited.Ok()) {
      return ServerReply<Reply>::RefuseWith(credited);
    }
    // The amount paid goes into the reply and the collected list, so a prize of 300 doubled by
    // video is listed as 600.
    prize.data = Server::ToJsonText(paid);
  } else if (prize.type == Server::ERewardType::UNIT) {
    auto unit = prize.ReadDataAs<Server::Unit>();
    if (!unit.Ok()) {
      return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_PLAYER_DATA, "A prize unread");
    }
    // The unit returned by the grant replaces the drawn one, so reply and summary show the unit as
    // granted.
    prize.data = Server::ToJsonText(GachaLedger::GrantUnit(open.state, unit.Value(), open.random));
  } else {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                                      "A prize of an unknown kind");
  }
  open.session.collected.push_back(prize);
  // Saved together with the payment, so a second collect call is refused by its state and cannot
  // pay again.
  wheel.state = ERouletteState::WaitingToRefill;
  // With a maximum of 2, a refill is possible after 0 and 1 payments and not after 2.
  wheel.canRefill = wheel.paymentCounter < wheel.maxPayments;
  wheel.cost = NextCost(open);
  if (Outcome saved = SaveWheel(call, open); !saved.Ok())
    return ServerReply<Reply>::RefuseWith(saved);
  Reply reply;
  reply.rewardInfo = prize;
  reply.canRefill = wheel.canRefill;
  reply.nextCost = wheel.cost.Amount;
  reply.nextCostId = wheel.cost.Id;
  reply.rouletteState = wheel.state;
  return reply;
}

ServerReply<Server::RefillGachaResponse> GachaFunctions::RefillGacha(
    const sdk::backend::CloudScriptContext& call, const Server::RefillGachaRequest& request) {
  using Reply = Server::RefillGachaResponse;
  OpenWheel open;
  if (Outcome loaded = LoadWheel(call, request.gachaId, open); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  Server::RouletteGachaInfo& wheel = open.wheel;
  // The limit comes from the wheel as it was filled and not from the rule just read.
  if (wheel.state != ERouletteState::WaitingToRefill || wheel.paymentCounter >= wheel.maxPayments) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA, "The wheel cannot respin");
  }
  std::vector<DropEntry> entries;
  if (Outcome table = DropTables::Entries(call.backend, open.rule.dropTable, entries);
      !table.Ok()) {
    return ServerReply<Reply>::RefuseWith(table);
  }
  // Taken before the counter moves, so it is the price that CollectGachaItem announced, provided
  // the title's rule has not changed since.
  const Server::Currency price = NextCost(open);
  if (Outcome paid = GachaLedger::Charge(open.state, price, call.nowMillis); !paid.Ok()) {
    return ServerReply<Reply>::RefuseWith(paid);
  }
  ++wheel.paymentCounter;
  // The order of these steps matters. The won slot is filled while resultItemIndex and nextItem
  // still belong to the last spin; then the stop is drawn over the updated weights, and after that
  // nextItem is overwritten. Drawing the stop first would put the prize into the wrong slot.
  PutNextItemInWonSlot(open);
  wheel.resultItemIndex = DrawStop(open.session, open.random);
  DrawNextItem(open, entries);
  wheel.state = ERouletteState::WaitingToStop;
  // After the new stop, since the offer depends on the prize now won.
  OfferDoubling(open);
  wheel.canRefill = wheel.paymentCounter < wheel.maxPayments;
  // Asked again with the raised counter: the stored wheel shows the following price, the reply the
  // one paid.
  wheel.cost = NextCost(open);
  if (Outcome saved = SaveWheel(call, open); !saved.Ok())
    return ServerReply<Reply>::RefuseWith(saved);
  Reply reply;
  reply.rouletteInfo = wheel;
  reply.rouletteInfo.cost = price;
  return reply;
}

ServerReply<Server::CompleteGachaResponse> GachaFunctions::CompleteGacha(
    const sdk::backend::CloudScriptContext& call, const Server::CompleteGachaRequest& request) {
  using Reply = Server::CompleteGachaResponse;
  OpenWheel open;
  if (Outcome loaded = LoadWheel(call, request.gachaId, open); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  // Keeps a wheel from being closed with a won prize unpaid, as prizes are paid by
  // CollectGachaItem and not here.
  if (open.wheel.state != ERouletteState::WaitingToRefill) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA,
                                      "The wheel's prize is not collected yet");
  }
  // Frees the place of the pending reward, so that another gacha can be opened.
  open.state.resumeRewardInfo = {};
  // The wheel's section is set to null in the same save, so no weights or prizes of this wheel are
  // left for the next one.
  if (Outcome saved = PlayerState::Save(call.backend, call.playFabId, open.state,
                                        open.random.Sections({{kWheelSection, nullptr}}));
      !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  Reply reply;
  // The session in memory still holds the list as it was loaded.
  reply.rewardedItems = open.session.collected;
  return reply;
}

ServerReply<Server::DoubleRewardResponse> GachaFunctions::DoubleReward(
    const sdk::backend::CloudScriptContext& call, const Server::DoubleRewardRequest& request) {
  using Reply = Server::DoubleRewardResponse;
  OpenWheel open;
  if (Outcome loaded = LoadWheel(call, request.gachaRequest.gachaId, open); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  Server::RouletteGachaInfo& wheel = open.wheel;
  // The won prize is doubled while it is shown: the wheel stopped, the prize not collected yet,
  // and only once (the video's word is all there is, so one doubling per prize).
  if (wheel.state != ERouletteState::WaitingToCollectItem ||
      wheel.doublerRewardState.state != Server::EDoublerRewardState::CanBeDoubled ||
      wheel.resultItemIndex < 0 ||
      static_cast<size_t>(wheel.resultItemIndex) >= wheel.items.size()) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA,
                                      "No prize that can be doubled");
  }
  // The slot itself is not changed: the doubled amount is kept in doublerRewardState, and
  // CollectGachaItem pays it from there.
  const Server::RewardInfo& prize = wheel.items[static_cast<size_t>(wheel.resultItemIndex)];
  auto currency = prize.ReadDataAs<Server::Currency>();
  if (prize.type != Server::ERewardType::CURRENCY || !currency.Ok()) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_GACHA_DATA,
                                      "No prize that can be doubled");
  }
  Server::Currency doubled = currency.Value();
  // Twice the prize is capped, not wrapped.
  doubled.Amount = static_cast<int32_t>(std::min<int64_t>(int64_t{doubled.Amount} * 2, INT32_MAX));
  // Marks the one doubling as used and tells the collection to pay newAmount. A prize of 300 is
  // noted as 300 and 600; nothing is credited until it is collected.
  wheel.doublerRewardState.state = Server::EDoublerRewardState::AlreadyDoubled;
  wheel.doublerRewardState.oldAmount = currency.Value().Amount;
  wheel.doublerRewardState.newAmount = doubled.Amount;
  if (Outcome saved = SaveWheel(call, open); !saved.Ok())
    return ServerReply<Reply>::RefuseWith(saved);
  Reply reply;
  reply.doublerRewardState = wheel.doublerRewardState;
  // Shows the prize at its doubled value, though it is still to be collected.
  reply.rewardInfo.type = Server::ERewardType::CURRENCY;
  reply.rewardInfo.data = Server::ToJsonText(doubled);
  return reply;
}

}  // namespace zq
