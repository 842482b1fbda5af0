// One half on the shipped match field, played as the gameplay scene plays it: the speed and skip
// buttons tapped through the event system at each speed and frame rhythm, the goals on the score
// board those of the simulated half, the generator's logged draw count enough to simulate the
// same half again, and the field drawn at kick-off, during a pass, at a goal and at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "frame/logging/logger_settings.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/ui/label.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/widgets/localized_label.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

class HostSceneTest : public testing::HostScene {
 protected:
  void SetUp() override {
    HostScene::SetUp();
    LoggerUtil::ResetForTesting();
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& text, const void*) {
      lines_.push_back(text);
    };
    LoggerUtil::SetBackend(backend);
    LoggerSettings settings;
    // Every tag's plain lines and warnings written.
    for (int tag = 0; tag < 32; ++tag)
      settings.LoggerPropertiesEntries.emplace_back(std::to_string(tag), LoggerColor{1, 1, 1, 1},
                                                    true, true, true, false);
    LoggerUtil::Start(settings);
  }
  void TearDown() override {
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    HostScene::TearDown();
  }

  // The count the manager logged as the half's simulation start, or -1.
  int64_t LoggedSimulationDraw() const {
    static const std::regex line("Half 1 simulated from generator draw ([0-9]+)");
    for (const std::string& l : lines_) {
      std::smatch m;
      if (std::regex_search(l, m, line)) return std::stoll(m[1]);
    }
    return -1;
  }

  bool TapSpeed() { return engine::EventSystem::Ensure().Tap(speed_->GetGameObject()); }
  bool TapSkip() { return engine::EventSystem::Ensure().Tap(*skip_); }

  std::vector<std::string> lines_;
};

TEST_F(HostSceneTest, TheFieldTemplateBindsEveryViewAndTheGeometryComesFromItsObjects) {
  EXPECT_FLOAT_EQ(numbers_.FieldWidth, 480);
  EXPECT_FLOAT_EQ(numbers_.FieldHeight, 980);
  EXPECT_FLOAT_EQ(numbers_.PlayerGoal.y, -980);
  EXPECT_FLOAT_EQ(numbers_.OpponentGoal.y, 980);
  EXPECT_FLOAT_EQ(numbers_.PlayerGoalSmallArea.x, -160);
  EXPECT_FLOAT_EQ(numbers_.OpponentGoalSmallArea.width, 320);
  ASSERT_EQ(player_->areas.size(), static_cast<size_t>(P_TeamManager::kRowCount));
  for (const auto& row : opponent_->areas) EXPECT_TRUE(row);
  EXPECT_TRUE(ball_->trail && ball_->shadowTransform && ball_->posYAnimator);
  EXPECT_TRUE(camera_->transformAnimator && camera_->cameraAnimator);
  EXPECT_EQ(speed_->ffImages.size(), 3u);
  EXPECT_TRUE(goal_->_animation && fault_->_animation);
}

TEST_F(HostSceneTest, TheFixedTextsComeFromTheLocalizationAndArabicRunsRightToLeft) {
  engine::Label* skip = skip_->Find("Text")->GetComponent<engine::Label>();
  EXPECT_EQ(skip->Text(), "Skip");
  EXPECT_FALSE(skip->RightToLeft());
  UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->SetLanguage(
      EGameLanguages::ar_AE);
  skip_->Find("Text")->GetComponent<LocalizedLabel>()->Refresh();
  EXPECT_EQ(skip->Text(), "تخطي");
  EXPECT_TRUE(skip->RightToLeft());
}

TEST_F(HostSceneTest, TheTeamsPlaceElevenTokensEachWithTheFrameOfTheirMetalAndSide) {
  auto player = ElevenLineUp("p");
  player->GetUnitAtPosition(0)->metal = Rarity::GOLD;
  player->GetUnitAtPosition(21)->metal = Rarity::SILVER;
  StartHalf(EGameSpeed::NORMAL, EGameSpeed::QUAD, player);
  engine_.Step();
  int tokens = 0;
  for (engine::GameObject* team : {&player_->GetGameObject(), &opponent_->GetGameObject()}) {
    engine::GameObject* units = team->Find("Units");
    ASSERT_NE(units, nullptr);
    for (P_GameplayUnit* token : units->GetComponentsInChildren<P_GameplayUnit>()) {
      if (!token->unit()) continue;
      ++tokens;
      const std::string expected =
          "gameplay/token_" +
          std::string(token->playerType() == EPlayerType::PLAYER ? "player" : "opponent") + "_" +
          (token->unit()->metal == Rarity::GOLD     ? "gold"
           : token->unit()->metal == Rarity::SILVER ? "silver"
                                                    : "bronze") +
          ".svg";
      EXPECT_EQ(token->frame->GetSprite().name, expected);
    }
  }
  EXPECT_EQ(tokens, 22);
}

// A half played to its end or skipped midway, at the stored speed or tapped up to QUAD, with even
// and uneven frames: the score board ends on the simulated goals and 45:00.
TEST_F(HostSceneTest, TheShownGoalsAreTheSimulatedOnesAtAnySpeedSkippedOrNot) {
  struct Case {
    const char* name;
    EGameSpeed stored;
    int speedTaps;  // taps on the speed button after the introduction
    EGameSpeed expectedSpeed;
    bool skipMidway;
    bool unevenFrames;
  };
  const Case cases[] = {
      {"normal to the end", EGameSpeed::NORMAL, 0, EGameSpeed::NORMAL, false, false},
      {"quad to the end, uneven", EGameSpeed::NORMAL, 2, EGameSpeed::QUAD, false, true},
      {"normal skipped", EGameSpeed::NORMAL, 0, EGameSpeed::NORMAL, true, true},
      {"quad skipped", EGameSpeed::QUAD, 0, EGameSpeed::QUAD, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    ended_ = false;
    StartHalf(c.stored);
    int frame = 0;
    auto step = [&] { Frame(c.unevenFrames ? (frame++ % 3 == 0 ? 0.045f : 1 / 60.f) : 1 / 60.f); };
    for (int i = 0; i < 260; ++i) step();
    ASSERT_EQ(manager_->State(), MatchManager::MatchStates::PlayingTime);
    for (int t = 0; t < c.speedTaps; ++t) {
      EXPECT_TRUE(TapSpeed());
      step();
    }
    EXPECT_EQ(speed_->currentGameSpeed, c.expectedSpeed);
    EXPECT_FLOAT_EQ(manager_->GameSpeedScale(), MatchManager::SpeedScale(c.expectedSpeed));
    if (c.skipMidway) {
      while (score_->TotalMatchTime() < 1350) step();
      EXPECT_TRUE(TapSkip());
      const uint64_t before = random_->DrawCount();
      EXPECT_FLOAT_EQ(score_->TotalMatchTime(), 2700);
      for (int i = 0; i < 30; ++i) step();
      EXPECT_EQ(random_->DrawCount(), before);
    }
    int guard = 0;
    while (!ended_ && ++guard < 40000) step();
    ASSERT_TRUE(ended_);
    EXPECT_EQ(score_->PlayerScore(), half_->CountPlayerGoals());
    EXPECT_EQ(score_->OpponentScore(), half_->CountOpponentGoals());
    // A skip stops the clock at 45:00; a half played out ends past it by one frame at most.
    if (c.skipMidway) {
      EXPECT_EQ(score_->_timer->Text(), "45:00");
    } else {
      const float longestFrame = c.unevenFrames ? 0.045f : 1 / 60.f;
      EXPECT_GE(score_->TotalMatchTime(), 2700);
      EXPECT_LE(
          score_->TotalMatchTime(),
          2700 + longestFrame * params_->baseGameSpeed * MatchManager::SpeedScale(c.expectedSpeed) +
              0.01f);
    }
    EXPECT_EQ(LoggedSimulationDraw(), static_cast<int64_t>(drawsAtSimulation_));
    manager_.reset();
  }
}

// The replay's way: a new generator of the seed, advanced by the logged count, simulates the
// same half; the second half then follows from the count after the first was shown.
TEST_F(HostSceneTest, TheLoggedDrawCountReproducesTheHalfInAReplay) {
  StartHalf(EGameSpeed::QUAD);
  int guard = 0;
  while (!ended_ && ++guard < 40000) Frame(1 / 60.f);
  ASSERT_TRUE(ended_);
  const int64_t logged = LoggedSimulationDraw();
  ASSERT_GE(logged, 0);

  auto replay = std::make_shared<FGRandom>(seed_);
  for (int64_t i = 0; i < logged; ++i) replay->NextUInt();
  MatchInput input;
  input.playerLineUp = playerLineUp_;
  input.opponentLineUp = opponentLineUp_;
  input.initialState = {EFieldAreas::MIDFIELD, EPlayerType::PLAYER, EGoalScored::NO};
  input.random = replay;
  input.matchSeed = seed_;
  auto again = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
  ASSERT_EQ(again->playList.size(), half_->playList.size());
  for (size_t i = 0; i < again->playList.size(); ++i) {
    EXPECT_EQ(again->playList[i].fieldArea, half_->playList[i].fieldArea) << i;
    EXPECT_EQ(again->playList[i].ballControl, half_->playList[i].ballControl) << i;
    EXPECT_EQ(again->playList[i].goalScored, half_->playList[i].goalScored) << i;
  }
  EXPECT_EQ(replay->DrawCount(), drawsAfterSimulation_);

  // The second half from the shown generator, and from the replay advanced by the draws the
  // scene made while showing the first (the replay tool's "drawsBetweenHalves").
  const uint64_t shown = random_->DrawCount();
  ASSERT_GT(shown, drawsAfterSimulation_);
  for (uint64_t i = drawsAfterSimulation_; i < shown; ++i) replay->NextUInt();
  input.initialState.ballControl = EPlayerType::OPPONENT;
  input.random = random_;
  auto second = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
  input.random = replay;
  auto secondAgain = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
  EXPECT_EQ(second->CountPlayerGoals(), secondAgain->CountPlayerGoals());
  EXPECT_EQ(second->CountOpponentGoals(), secondAgain->CountOpponentGoals());
  EXPECT_EQ(random_->DrawCount(), replay->DrawCount());
  EXPECT_EQ(random_->GetSeed(), replay->GetSeed());
}

// A whole match, two halves from one generator, at the normal and the fastest speed, skipped or
// not in each half: each half's goals are the ones a replay simulates from the seed, the logged
// draw count and the draws the first half's showing made, and the same run again (same frames,
// same taps) ends with the same result.
TEST_F(HostSceneTest, BothHalvesAtAnySpeedAreTheReplaysAndTheSameRunGivesTheSameResult) {
  struct Case {
    const char* name;
    EGameSpeed speed;
    bool skipFirst;
    bool skipSecond;
  };
  const Case cases[] = {
      {"normal", EGameSpeed::NORMAL, false, false},
      {"normal, first half skipped", EGameSpeed::NORMAL, true, false},
      {"quad, second half skipped", EGameSpeed::QUAD, false, true},
      {"quad, both skipped", EGameSpeed::QUAD, true, true},
  };
  struct Half {
    int32_t player = 0;
    int32_t opponent = 0;
    int64_t loggedDraw = -1;
    uint64_t drawsAfterSimulation = 0;
    bool operator==(const Half&) const = default;
  };
  auto playHalf = [&](EGameSpeed speed, bool skip, bool second) {
    lines_.clear();
    ended_ = false;
    StartHalf(speed, EGameSpeed::QUAD, ElevenLineUp("p"), ElevenLineUp("o"), second);
    int guard = 0;
    while (!ended_ && ++guard < 40000) {
      Frame(1 / 60.f);
      if (skip && manager_->State() == MatchManager::MatchStates::PlayingTime &&
          score_->TotalMatchTime() >= (second ? 2700 + 1350 : 1350)) {
        EXPECT_TRUE(TapSkip());
        skip = false;
      }
    }
    EXPECT_TRUE(ended_);
    Half h{score_->PlayerScore(), score_->OpponentScore(), -1, drawsAfterSimulation_};
    static const std::regex line("Half ([12]) simulated from generator draw ([0-9]+)");
    for (const std::string& l : lines_) {
      std::smatch m;
      if (std::regex_search(l, m, line) && std::stoi(m[1]) == (second ? 2 : 1)) {
        h.loggedDraw = std::stoll(m[2]);
      }
    }
    manager_.reset();
    return h;
  };
  auto replayHalf = [&](FGRandom& random, bool second) {
    MatchInput input;
    input.playerLineUp = ElevenLineUp("p");
    input.opponentLineUp = ElevenLineUp("o");
    input.initialState = {EFieldAreas::MIDFIELD,
                          second ? EPlayerType::OPPONENT : EPlayerType::PLAYER, EGoalScored::NO};
    input.random = std::shared_ptr<FGRandom>(&random, [](FGRandom*) {});
    input.matchSeed = seed_;
    return ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Half> runs[2];
    for (auto& run : runs) {
      run.push_back(playHalf(c.speed, c.skipFirst, false));
      run.push_back(playHalf(c.speed, c.skipSecond, true));
    }
    EXPECT_EQ(runs[0], runs[1]);
    const std::vector<Half>& halves = runs[0];
    ASSERT_GE(halves[0].loggedDraw, 0);
    ASSERT_GE(halves[1].loggedDraw, halves[0].loggedDraw);
    // The replay: the seed, the first half's logged count, then the draws between the halves.
    FGRandom replay(seed_);
    for (int64_t i = 0; i < halves[0].loggedDraw; ++i) replay.NextUInt();
    auto first = replayHalf(replay, false);
    EXPECT_EQ(replay.DrawCount(), halves[0].drawsAfterSimulation);
    while (static_cast<int64_t>(replay.DrawCount()) < halves[1].loggedDraw) replay.NextUInt();
    auto second = replayHalf(replay, true);
    EXPECT_EQ(first->CountPlayerGoals(), halves[0].player);
    EXPECT_EQ(first->CountOpponentGoals(), halves[0].opponent);
    // The second half's score board counts on from the first half's goals.
    EXPECT_EQ(first->CountPlayerGoals() + second->CountPlayerGoals(), halves[1].player);
    EXPECT_EQ(first->CountOpponentGoals() + second->CountOpponentGoals(), halves[1].opponent);
  }
}

// A foul in a pass is followed by the fault feedback: its banner shows while its timeline plays
// and is hidden when it ends; the first one of these halves is pictured.
TEST_F(HostSceneTest, AFoulShowsTheFaultFeedbackWhileItsTimelinePlays) {
  int fouls = 0;
  bool pictured = false;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    seed_ = seed;
    StartHalf(EGameSpeed::QUAD, EGameSpeed::QUAD);
    int shown = fault_->ShownCount();
    int guard = 0;
    while (!manager_->TimeHasEnded() && ++guard < 40000) {
      Frame(1 / 60.f);
      if (fault_->ShownCount() == shown) continue;
      shown = fault_->ShownCount();
      ++fouls;
      EXPECT_TRUE(fault_->content->ActiveInHierarchy());
      EXPECT_TRUE(fault_->_animation->IsPlaying());
      if (!pictured) {
        pictured = true;
        for (int i = 0; i < 10; ++i) Frame(1 / 60.f);
        engine::testing_render::ExpectMatchesGolden(
            Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/field_fault.png");
      }
    }
    for (int i = 0; i < 200; ++i) Frame(1 / 60.f);
    EXPECT_FALSE(fault_->content->ActiveInHierarchy());
    EXPECT_FALSE(fault_->_animation->IsPlaying());
  }
  EXPECT_GT(fouls, 0) << "no foul in six halves";
}

// The field as a player sees it, at five moments of one half at normal speed: the introduction,
// the kick-off, a pass under way, the goal celebration and the end of the half with both teams
// walking off.
TEST_F(HostSceneTest, TheFieldAtKickOffAPassAGoalAndTheEndMatchTheirGoldenPictures) {
  const std::string goldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/";
  auto player = ElevenLineUp("p");
  player->GetUnitAtPosition(0)->metal = Rarity::GOLD;
  player->GetUnitAtPosition(12)->metal = Rarity::SILVER;
  player->GetUnitAtPosition(21)->metal = Rarity::GOLD;
  auto opponent = ElevenLineUp("o");
  opponent->GetUnitAtPosition(13)->metal = Rarity::SILVER;
  seed_ = 4;  // a half the player wins 1-0
  StartHalf(EGameSpeed::NORMAL, EGameSpeed::QUAD, player, opponent);
  int plays = 0;
  bus_->Subscribe<MatchPlayFinishedSignal>([&plays](const MatchPlayFinishedSignal&) { ++plays; });

  // The introduction with both names in, then, after its 4 s, the kick-off's first moves.
  for (int i = 0; i < 100; ++i) Frame(1 / 60.f);
  engine::testing_render::ExpectMatchesGolden(Draw(), goldens + "field_introduction.png");
  for (int i = 0; i < 150; ++i) Frame(1 / 60.f);
  engine::testing_render::ExpectMatchesGolden(Draw(), goldens + "field_kick_off.png");

  int guard = 0;
  while (plays < 2 && ++guard < 20000) Frame(1 / 60.f);
  for (int i = 0; i < 20; ++i) Frame(1 / 60.f);
  engine::testing_render::ExpectMatchesGolden(Draw(), goldens + "field_pass.png");

  ASSERT_GT(half_->CountPlayerGoals() + half_->CountOpponentGoals(), 0)
      << "the seed scores no goal";
  guard = 0;
  while (goal_->ShownCount() == 0 && ++guard < 40000) Frame(1 / 60.f);
  for (int i = 0; i < 30; ++i) Frame(1 / 60.f);
  engine::testing_render::ExpectMatchesGolden(Draw(), goldens + "field_goal.png");

  guard = 0;
  while (!manager_->TimeHasEnded() && ++guard < 40000) Frame(1 / 60.f);
  for (int i = 0; i < 150; ++i) Frame(1 / 60.f);
  engine::testing_render::ExpectMatchesGolden(Draw(), goldens + "field_end_of_half.png");
}

// Every fixed text of a shipped template has its key in both tables (the built-in one and the
// downloadable one), non-empty in each of the eleven languages.
TEST(ShippedTemplateTextsTest, EveryLocalizedLabelKeyHasATextInEveryLanguage) {
  std::vector<std::string> keys;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      if (c.value("type", "") == "LocalizedLabel")
        keys.push_back(c.at("fields").value("key", std::string()));
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(ZQ_SOURCE_DIR) + "/content/bundles")) {
    if (entry.path().extension() != ".prefab") continue;
    std::ifstream in(entry.path());
    walk(nlohmann::json::parse(in));
  }
  ASSERT_FALSE(keys.empty());
  for (const char* table : {"content/resources/Localization/LocalizationTexts.json",
                            "content/bundles/localization/LocalizatedTexts.json"}) {
    SCOPED_TRACE(table);
    std::string error;
    auto texts = LocalizationTexts::FromJson(testing::ReadSourceFile(table), &error);
    ASSERT_TRUE(texts) << error;
    ASSERT_EQ(texts->languageLocalization.size(), 11u);
    for (const std::string& key : keys) {
      auto at = std::find(texts->keys.begin(), texts->keys.end(), key);
      ASSERT_NE(at, texts->keys.end()) << key;
      const size_t index = static_cast<size_t>(at - texts->keys.begin());
      for (const auto& language : texts->languageLocalization) {
        ASSERT_LT(index, language.texts.size()) << key;
        EXPECT_FALSE(language.texts[index].empty()) << key << " " << language.language;
      }
    }
  }
}

}  // namespace
}  // namespace zq
