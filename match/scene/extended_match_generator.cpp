/*
 * Turns a configuration text into play-type assets and weighted lists, then uses them to expand
 * simulated plays into a longer list of presentation plays. FromJson builds the assets first and
 * resolves the lists by name against them, so a name that matches no asset fails the load. At run
 * time CreatePlayType selects an asset by weight and lets that asset create the play. The picks
 * share the member random, so the order of calls decides the result, and random must be set, as
 * GenerateExtendedPlayList does, before GetPassPlay or CreatePlayType is called.
 */
#include "match/scene/extended_match_generator.h"

#include <nlohmann/json.hpp>

#include "frame/logging/logger_util.h"
#include "match/scene/play_type_assets.h"

namespace zq {

namespace {

using nlohmann::json;

// Appends the keys in the order of the text without sorting them, while Evaluate expects ascending
// times. An empty array is accepted and leaves a curve that reads as the identity; a curve absent
// from the configuration ends up the same way, through the caller's default.
bool ReadCurve(const json& j, KeyframeCurve& out) {
  if (!j.is_array()) return false;
  for (const json& key : j) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
      return false;
    out.keys.emplace_back(key[0].get<float>(), key[1].get<float>());
  }
  return true;
}

}  // namespace

std::optional<ExtendedMatchGenerator> ExtendedMatchGenerator::FromJson(std::string_view text,
                                                                       std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = "ExtendedMatchGenerator: " + why;
    return std::nullopt;
  };
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  ExtendedMatchGenerator g;
  const json assets = j.value("playTypes", json::array());
  if (!assets.is_array()) return fail("playTypes: expected a list");
  for (const json& a : assets) {
    const std::string name = a.value("name", std::string());
    const EExtendedPlayType type = ExtendedPlayTypeFromName(a.value("playType", std::string()));
    std::shared_ptr<APlayTypeData> asset = MakePlayTypeData(type);
    // Lists refer to assets by name through this map, so an empty or repeated name could not lead
    // to one definite asset.
    if (!asset || name.empty() || g.assets.count(name) != 0) {
      return fail("playTypes: " + (name.empty() ? std::string("an asset without a name") : name) +
                  " has no known playType or is repeated");
    }
    asset->name = name;
    asset->useNextPlayForFollowUp = a.value("useNextPlayForFollowUp", false);
    for (const json& c : a.value("ballCurves", json::array())) {
      BallMovementCurves curves;
      if (!c.is_object() || !ReadCurve(c.value("xMovement", json::array()), curves.xMovement) ||
          !ReadCurve(c.value("yMovement", json::array()), curves.yMovement) ||
          !ReadCurve(c.value("scale", json::array()), curves.scale)) {
        return fail(name + ".ballCurves: expected lists of [time, value] keys");
      }
      asset->ballCurves.push_back(std::move(curves));
    }
    g.assets[name] = asset;
  }
  // Stops at the first bad entry, setting why and returning false through the comma expression.
  // Entries already added to out do no harm, since the caller then gives up the whole generator.
  auto readList = [&g](const json& l, WeightedList& out, std::string& why) {
    if (!l.is_array()) return (why = "expected a list", false);
    for (const json& e : l) {
      const std::string name = e.is_object() ? e.value("playType", std::string()) : std::string();
      auto it = g.assets.find(name);
      if (it == g.assets.end() || !e.contains("weigth") || !e["weigth"].is_number_integer()) {
        return (why = "unknown play type \"" + name + "\" or no integer weigth", false);
      }
      out.push_back({it->second, e["weigth"].get<int32_t>()});
    }
    return true;
  };
  std::string why;
  for (const auto& [key, list] : std::initializer_list<std::pair<const char*, WeightedList*>>{
           {"midfieldKickoff", &g.midfieldKickoff},
           {"goalFeedback", &g.goalFeedback},
           {"goalKickGoal", &g.goalKickGoal},
           {"advanceFieldArea", &g.advanceFieldArea},
           {"teamPassesOptions", &g.teamPassesOptions},
           {"ballStealOptions", &g.ballStealOptions},
           {"attackBallStealOptions", &g.attackBallStealOptions}}) {
    if (!readList(j.value(key, json::array()), *list, why))
      return fail(std::string(key) + ": " + why);
  }
  // Follow-ups need a second pass because an asset may name one that comes later in the list, or
  // itself. The lists read above point to these same asset objects, so they see the follow-ups
  // filled in here.
  for (const json& a : assets) {
    auto& asset = g.assets[a.value("name", std::string())];
    if (!readList(a.value("followUpPlays", json::array()), asset->followUpPlays, why)) {
      return fail(asset->name + ".followUpPlays: " + why);
    }
  }
  return g;
}

std::shared_ptr<APlayTypeData> ExtendedMatchGenerator::SelectWeigthedPlayType(
    FGRandom& random, const WeightedList& list) {
  if (list.empty()) {
    LoggerUtil::LogWarning(LoggerTags::MatchSimulation, "Failed to do weighted select");
    return nullptr;
  }
  std::vector<int32_t> weights;
  weights.reserve(list.size());
  for (const WeightedPlayType& w : list) weights.push_back(w.weigth);
  return list[PickIndex(weights, random.NextFloat())].playType;
}

size_t ExtendedMatchGenerator::PickIndex(const std::vector<int32_t>& weights, float fraction) {
  float sum = 0;
  for (int32_t w : weights) sum += static_cast<float>(w);
  const float target = sum * fraction;
  float running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += static_cast<float>(weights[i]);
    if (running >= target) return i;
  }
  return weights.empty() ? 0 : weights.size() - 1;
}

std::shared_ptr<PlayType> ExtendedMatchGenerator::CreatePlayType(const PlayData& play,
                                                                 const WeightedList& list) {
  std::shared_ptr<APlayTypeData> asset = SelectWeigthedPlayType(*random, list);
  if (!asset) return nullptr;
  return asset->CreatePlay(ExtendedPlayData(play, asset->playType));
}

std::shared_ptr<PlayType> ExtendedMatchGenerator::GetPassPlay(const PlayData& play) {
  return CreatePlayType(play, teamPassesOptions);
}

// Each follow-up is picked from the list of the play just added, so the chain ends when it reaches
// an asset without follow-ups. The index is a copy: moving on to later plays here does not make
// the caller skip them.
void ExtendedMatchGenerator::AddPlayAndFollowUps(std::shared_ptr<PlayType> play, PlayList& list,
                                                 const std::vector<PlayData>& plays, size_t i) {
  PlayData current = plays[i];
  while (play) {
    list.push_back(play);
    const APlayTypeData& asset = *play->playTypeData;
    if (asset.followUpPlays.empty()) break;
    // At the last simulated play there is nothing to move on to, so the chain goes on with the
    // current one.
    if (asset.useNextPlayForFollowUp && i + 1 < plays.size()) current = plays[++i];
    play = CreatePlayType(current, asset.followUpPlays);
  }
}

ExtendedMatchGenerator::PlayList ExtendedMatchGenerator::GenerateExtendedPlayList(
    std::shared_ptr<FGRandom> pRandom, const std::vector<PlayData>& plays) {
  // Stored before the first pick because CreatePlayType draws from the member; it stays set for a
  // later GetPassPlay.
  random = std::move(pRandom);
  PlayList list;
  list.reserve(200);
  for (size_t i = 0; i < plays.size(); ++i) {
    const PlayData& p = plays[i];
    if (i == 0) AddPlayAndFollowUps(CreatePlayType(p, midfieldKickoff), list, plays, i);
    if (p.goalScored != EGoalScored::NO) {
      AddPlayAndFollowUps(CreatePlayType(p, goalFeedback), list, plays, i);
      continue;
    }
    // The lowest bit of one draw decides: 0 gives 2 passes, 1 gives 3.
    const int passes = 2 + static_cast<int>(random->NextUInt() & 1u);
    for (int k = 0; k < passes; ++k)
      AddPlayAndFollowUps(CreatePlayType(p, teamPassesOptions), list, plays, i);
    // The last play has no successor and so gets no transition. The transition is chosen by
    // looking at the next play but is created with the data of the current one.
    if (i + 1 < plays.size()) {
      const PlayData& q = plays[i + 1];
      const WeightedList* next = nullptr;
      if (q.ballControl == p.ballControl) {
        next = q.goalScored != EGoalScored::NO ? &goalKickGoal : &advanceFieldArea;
      } else {
        next = p.fieldArea == EFieldAreas::ATTACK ? &attackBallStealOptions : &ballStealOptions;
      }
      AddPlayAndFollowUps(CreatePlayType(p, *next), list, plays, i);
    }
  }
  return list;
}

}  // namespace zq
