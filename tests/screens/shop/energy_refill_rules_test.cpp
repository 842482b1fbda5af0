// What the energy refill popup says and offers: the description for the header and for a match,
// the videos left with their cooldown, and refill states that do not hold up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shop/p_buy_energy_popup.h"

namespace zq {
namespace {

std::string Render(const EnergyText& text) {
  std::string out = text.key;
  for (const TagValuePair& v : text.vars) out += " " + v.tag + "=" + v.value;
  return out;
}

TEST(EnergyRefillRules, ThePopupOpensOnItsTemplateAndForgetsItsRequestWhenRecycled) {
  BuyEnergyPanelParams params;
  EXPECT_EQ(params.AssetBundleName(), "ui_energy");
  EXPECT_EQ(params.AssetName(), "BuyEnergyPanel");
  EXPECT_EQ(params.Container(), ELayers::GENERIC_POPUP);
  int closed = 0;
  params.Request.Via = CallSource::LeagueMatch;
  params.Request.MatchCost = 5;
  params.Request.OnClose = [&closed] { ++closed; };
  params.OnRecycled();
  // A pooled request must not reopen for the last match nor call its panel back.
  EXPECT_EQ(params.Request.Via, CallSource::TopBar);
  EXPECT_EQ(params.Request.MatchCost, 0);
  EXPECT_FALSE(params.Request.OnClose);
  EXPECT_EQ(closed, 0);
}

TEST(EnergyRefillRules, TheDescriptionSaysWhatIsThereOrWhatIsMissing) {
  struct Case {
    CallSource via;
    int32_t cost;
    int32_t current;
    int32_t max;
    std::string expected;
  };
  using V = CallSource;
  const std::vector<Case> cases = {
      {V::TopBar, 0, 30, 60, "energy_popup_description energy=30 maxEnergy=60"},
      {V::TopBar, 0, 60, 60, "energy_popup_description energy=60 maxEnergy=60"},
      // A league match costing 10 with 4 energy: 6 missing.
      {V::LeagueMatch, 10, 4, 60,
       "outOfEnergy_popup_description color=#E5484D energy=6 gameMode=Leagues"},
      {V::TourMatch, 10, 10, 60, "outOfEnergy_popup_description_Refill gameMode=Leagues"},
  };
  for (const Case& c : cases) {
    BuyEnergyPopupParams request;
    request.Via = c.via;
    request.MatchCost = c.cost;
    EXPECT_EQ(
        Render(EnergyRefillRules::Description(request, c.current, c.max, "#E5484D", "Leagues")),
        c.expected);
  }
}

TEST(EnergyRefillRules, VideosLeftAndTheirCooldown) {
  Server::EnergyRefillConfiguration config;
  config.maxNumberOfAds = 5;
  config.timeToRefillVideos = 3600;
  struct Case {
    const char* name;
    int32_t used;
    int32_t left;
    bool cooldown;
  };
  const std::vector<Case> cases = {
      {"none used", 0, 5, false},
      {"one left", 4, 1, false},
      {"5 of 5 used", 5, 0, true},
      // More used than allowed (a state that does not hold up): none left, never negative.
      {"7 of 5 used", 7, 0, true},
      {"a negative count", -3, 5, false},
  };
  for (const Case& c : cases) {
    Server::EnergyRefillState state;
    state.numOfAdsUsed = c.used;
    state.lastTimeVideoWatched = 1'000'000;
    EXPECT_EQ(EnergyRefillRules::VideosLeft(config, state), c.left) << c.name;
    const auto end = EnergyRefillRules::CooldownEnd(config, state);
    EXPECT_EQ(end.has_value(), c.cooldown) << c.name;
    // The videos come back at the last video's time plus the cooldown.
    if (end) {
      EXPECT_EQ(*end, 1'000'000 + 3'600'000) << c.name;
    }
  }
  Server::EnergyRefillState spent;
  spent.numOfAdsUsed = 5;
  EXPECT_EQ(Render(EnergyRefillRules::VideoDescription(config, spent, "#8A94A8")),
            "energy_popup_video_title color=#8A94A8 videos=0 maxVideos=5");
}

TEST(EnergyRefillRules, CountdownTextRoundsUpToTheSecond) {
  EXPECT_EQ(EnergyRefillRules::CountdownText(90'500), "01:31");
  EXPECT_EQ(EnergyRefillRules::CountdownText(59'000), "00:59");
  EXPECT_EQ(EnergyRefillRules::CountdownText(3'600'000 + 61'000), "1:01:01");
  EXPECT_EQ(EnergyRefillRules::CountdownText(-5), "00:00");
  EXPECT_EQ(EnergyRefillRules::Hex(engine::Color(1.f, 0.f, 0.5f)), "#FF0080");
}

}  // namespace
}  // namespace zq
