// The bot and marker runs on the embedded backend with the game server: each account is made
// by e-mail, gets what the formulas give in its stored state and its display name; a wrong
// tooling password is refused by the server and stops the run; the runs start only in a
// development build from a live component.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "account/names/player_name_database.h"
#include "frame/global/app_settings.h"
#include "frame/global/global_values.h"
#include "platform/engine/device/application.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/game_server.h"
#include "server/player/player_state.h"
#include "server/tooling/tooling_functions.h"
#include "tooling/bots/bots_creator_component.h"
#include "tooling/bots/markers_creator_component.h"
#include "tooling/bots/run_leaderboard_and_match_making.h"

namespace zq {
namespace {

// Each test gets its own backend, data folder and tooling object. Requests are answered as the
// engine steps, so tests start a run, step until it is idle and then read the stored accounts
// directly from the backend.
class AccountCreatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart. What an earlier process with the same id may have left is removed before use.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("zq_account_creators_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    engine::Application::SetDebugBuild(true);
    // A development machine's deployment settings turn the tooling on and hold its password.
    AppSettings::Reset();
    AppSettings::Set(ToolingFunctions::kEnabledSetting, "true");
    AppSettings::Set(ToolingFunctions::kPasswordSetting, "271828");
    // A fixed list and a fixed seed make the shuffled order repeatable, so tests can look up by
    // index the name a bot should have received.
    PlayerNameDatabase::ResetForTesting(
        {"Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Ginkgo", "Hazel"}, 7);
    sdk::backend::LocalBackendSettings backendSettings;
    backendSettings.dataFolder = folder_;
    backend_ = std::make_shared<sdk::backend::LocalBackend>(backendSettings, transport_,
                                                            [] { return int64_t{1704067200000}; });
    // The game server's functions are attached to this one backend object, so a backend created
    // later has to be registered again.
    RegisterGameServer(*backend_);
    // Pumping the transport at the start of each frame ties the answers to engine steps: without a
    // step, none arrives.
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    std::string error;
    // The path is relative, so the tests have to run from the folder that contains "content".
    std::optional<ToolingSettings> settings =
        ToolingSettings::Load("content/server/tooling.json", &error);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with
    // settings that failed to load.
    ASSERT_TRUE(settings) << error;
    settings_ = *settings;
    object_ = engine_.CreateGameObject("Tooling");
    engine_.Step();
  }

  void TearDown() override {
    AppSettings::Reset();
    PlayerNameDatabase::RestoreForTesting();
    engine::Application::Reset();
    // This is a global that one of the tests sets to 12, so it is put back along with the other
    // shared settings.
    GlobalValues::Constants::INITIAL_SPECIFIC_SERVER_VERSION = 0;
    backend_.reset();
    std::error_code ec;
    // The error code version is used so that a folder that cannot be deleted does not throw out of
    // the teardown.
    std::filesystem::remove_all(folder_, ec);
  }

  // The backend again on a copy of the shipped content whose starting squad holds `extraUnits`
  // more cards than its line-ups use.
  void UseContentWithExtraUnits(int extraUnits) {
    // Both the changed content and the new data folder lie inside folder_, so the teardown removes
    // them with the rest.
    std::filesystem::path content = folder_ / "content";
    std::filesystem::create_directories(content);
    std::ifstream in("content/server/title.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json title = nlohmann::json::parse(text.str());
    nlohmann::json& units = title["initialData"]["inventory"]["units"];
    // A copy, not a reference: push_back can move the array's elements and would leave a reference
    // to the first one dangling.
    const nlohmann::json model = units.front();
    for (int i = 0; i < extraUnits; ++i) {
      nlohmann::json unit = model;
      // Each added card needs an id of its own, and the common prefix lets the test recognise
      // these cards afterwards.
      unit["itemInstanceId"] = "EXTRA" + std::to_string(i);
      units.push_back(unit);
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the backend reads it.
    std::ofstream(content / "title.json", std::ios::binary) << title.dump();
    std::filesystem::copy_file("content/server/tooling.json", content / "tooling.json");
    sdk::backend::LocalBackendSettings backendSettings;
    backendSettings.dataFolder = folder_ / "data";
    backendSettings.contentFolder = content;
    // Components receive the backend when they are set up, so this has to happen before Bots() or
    // Markers() is called; a component made earlier would keep the old one.
    backend_ = std::make_shared<sdk::backend::LocalBackend>(backendSettings, transport_,
                                                            [] { return int64_t{1704067200000}; });
    RegisterGameServer(*backend_);
  }

  // Takes the settings by value so that a test can pass in altered ones. The component is
  // configured before the engine steps, and each completed run adds one to completed_.
  BotsCreatorComponent* Bots(int32_t total, ToolingSettings settings) {
    auto* bots = object_->AddComponent<BotsCreatorComponent>();
    bots->SetUp(backend_, std::move(settings));
    bots->totalFakeOpponents = total;
    bots->OnComplete = [this] { ++completed_; };
    engine_.Step();
    return bots;
  }

  // OnComplete is left alone here, so completed_ counts bot runs only, unless a test sets the
  // callback itself.
  MarkersCreatorComponent* Markers(float maxPower, float range) {
    auto* markers = object_->AddComponent<MarkersCreatorComponent>();
    markers->SetUp(backend_, settings_);
    markers->maxMarkerPower = maxPower;
    markers->powerRange = range;
    engine_.Step();
    return markers;
  }

  // The player of the e-mail address (kept in lower case by the backend), or "".
  std::string PlayerOf(std::string email) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold.
    for (char& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::optional<sdk::backend::LocalPlayer> player =
        backend_->Store().FindByIdentity("Email", email);
    return player ? player->id : "";
  }

  // Gives an empty string for an unknown player, so a comparison with an expected name fails
  // cleanly.
  std::string NameOf(const std::string& playerId) {
    std::optional<sdk::backend::LocalPlayer> player = backend_->Store().Find(playerId);
    return player ? player->displayName : "";
  }

  // Steps the engine until the run reports that it has stopped, whether it completed or gave up.
  // The result is false if it is still going after 60.0, so a stuck run fails the test instead of
  // hanging it.
  bool RunUntilIdle(const std::function<bool()>& running) {
    return engine_.RunUntil([&] { return !running(); }, 60.0);
  }

  // Static because the test framework builds a new fixture for each test, which would restart a
  // plain member at 0.
  static inline int counter_ = 0;
  std::filesystem::path folder_;
  // The transport outlives the engine, whose components hold the backend that answers on it.
  engine::CurlTransport transport_{[] { return 0.0; }};
  engine::TestEngine engine_;
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  ToolingSettings settings_;
  // Not owned here: the engine holds the object, and a test that destroys it sets this pointer to
  // null.
  engine::GameObject* object_ = nullptr;
  int completed_ = 0;
};

TEST_F(AccountCreatorsTest, TheBotsRunMakesEachBotWithWhatTheFormulasGive) {
  BotsCreatorComponent* bots = Bots(3, settings_);
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return bots->IsRunning(); }));
  EXPECT_EQ(completed_, 1);

  // Used only to calculate the expected values; it creates no accounts.
  BotsCreator formulas;
  for (int32_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    const std::string id = PlayerOf(BotAccountGenerator::BotEmail(index, settings_.MailDomain));
    ASSERT_FALSE(id.empty());
    // The formulas count bots from 1, while e-mail addresses and names count from 0. The account
    // at index 0 is therefore compared with CreateBotData(1).
    const BotData expected = formulas.CreateBotData(index + 1);
    std::optional<ToolingAccount> account = ToolingFunctions::Account(*backend_, id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->kind, "bot");
    EXPECT_EQ(account->lineupPower, expected.OpponentLineupPowerBase);
    Server::GetInitialDataResponse state;
    ASSERT_TRUE(PlayerState::Load(*backend_, id, state).Ok());
    EXPECT_EQ(state.userProgression.level, expected.OpponentLevel);
    EXPECT_EQ(state.matchStatistics.victory, expected.WinMatches);
    EXPECT_EQ(state.matchStatistics.draw, expected.DrawMatches);
    EXPECT_EQ(state.matchStatistics.defeat, expected.LoseMatches);
    // With no name taken beforehand, bot and name share the same index.
    EXPECT_EQ(NameOf(id), PlayerNameDatabase::GetName(index));
  }
  // Bot 1 is the worked example.
  EXPECT_FLOAT_EQ(ToolingFunctions::Account(
                      *backend_, PlayerOf(BotAccountGenerator::BotEmail(0, settings_.MailDomain)))
                      ->lineupPower,
                  8.08f);
}

TEST_F(AccountCreatorsTest, TheRevokeIsRepeatedUntilTheBotHoldsOnlyItsLineUps) {
  // Two full batches and three more cards, so one or two revokes cannot clear them and a third has
  // to take the last 3.
  UseContentWithExtraUnits(static_cast<int>(ToolingFunctions::kRevokeBatch) * 2 + 3);
  BotsCreatorComponent* bots = Bots(1, settings_);
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return bots->IsRunning(); }));
  EXPECT_EQ(completed_, 1);
  const std::string id = PlayerOf(BotAccountGenerator::BotEmail(0, settings_.MailDomain));
  Server::GetInitialDataResponse state;
  ASSERT_TRUE(PlayerState::Load(*backend_, id, state).Ok());
  for (const Server::InventoryUnit& unit : state.inventory.units) {
    // rfind with position 0 matches only at the start of the string, so this tests for the prefix.
    EXPECT_EQ(unit.itemInstanceId.rfind("EXTRA", 0), std::string::npos) << unit.itemInstanceId;
  }
  // Without this check the loop above would also pass if the run had taken all cards away,
  // line-ups included.
  EXPECT_FALSE(state.inventory.units.empty());
}

TEST_F(AccountCreatorsTest, ARunFromALaterBotLeavesTheEarlierOnesAndARepeatLogsIn) {
  BotsCreatorComponent* bots = Bots(3, settings_);
  // The run begins at index 1, so the address at index 0 must remain without a player.
  bots->startByBot = 1;
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return bots->IsRunning(); }));
  EXPECT_TRUE(PlayerOf(BotAccountGenerator::BotEmail(0, settings_.MailDomain)).empty());
  const std::string second = PlayerOf(BotAccountGenerator::BotEmail(1, settings_.MailDomain));
  ASSERT_FALSE(second.empty());

  // The same range again: the accounts are found, not made twice.
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return bots->IsRunning(); }));
  EXPECT_EQ(completed_, 2);
  // The same player id after the second run shows that it logged in to the existing account, while
  // completed_ still counted the run.
  EXPECT_EQ(PlayerOf(BotAccountGenerator::BotEmail(1, settings_.MailDomain)), second);
}

TEST_F(AccountCreatorsTest, ANameClashMovesThatBotAndTheLaterOnesOneNameOn) {
  // Another player holds the name bot 1 would be renamed to.
  PlayerNameDatabase::Prepate();
  // Set inside the login callback, which runs only once the backend's answer is delivered; hence
  // the engine step before it is checked.
  bool taken = false;
  backend_->LoginWithCustomID(
      {.CustomId = "squatter", .CreateAccount = true},
      [&](const sdk::backend::LoginResult& login) {
        // The name is looked up in the shuffled order, so the list has to be prepared before this
        // point.
        taken = backend_->Store().SetDisplayName(login.PlayFabId, PlayerNameDatabase::GetName(1)) ==
                sdk::backend::LocalPlayerStore::NameOutcome::Set;
      },
      [](const sdk::backend::Error& e) { FAIL() << e.ToString(); });
  engine_.Step();
  // FAIL() in the error callback leaves only that callback. This assertion is what ends the test
  // if the login or the renaming did not work.
  ASSERT_TRUE(taken);
  // The run shuffles again; give it the same order back.
  PlayerNameDatabase::ResetForTesting(
      {"Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Ginkgo", "Hazel"}, 7);
  BotsCreatorComponent* bots = Bots(3, settings_);
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return bots->IsRunning(); }));
  EXPECT_EQ(completed_, 1);
  // One clash leaves the name index one ahead of the bot index.
  EXPECT_EQ(bots->NameIndex(), 1);
  for (int32_t index = 0; index < 3; ++index) {
    const std::string id = PlayerOf(BotAccountGenerator::BotEmail(index, settings_.MailDomain));
    // Bot 0 keeps name 0. Bot 1 finds name 1 taken and gets name 2, so bot 2 gets name 3.
    EXPECT_EQ(NameOf(id), PlayerNameDatabase::GetName(index == 0 ? 0 : index + 1)) << index;
  }
}

TEST_F(AccountCreatorsTest, AWrongToolingPasswordIsRefusedByTheServerAndStopsTheRun) {
  ToolingSettings wrong = settings_;
  // Picks whichever of the two values differs from the configured one, so the password is wrong
  // whatever the settings hold.
  wrong.Password = wrong.Password == "111111" ? "222222" : "111111";
  BotsCreatorComponent* bots = Bots(2, wrong);
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return bots->IsRunning(); }));
  // A run that stops on an error becomes idle without reporting completion.
  EXPECT_EQ(completed_, 0);
  const std::string id = PlayerOf(BotAccountGenerator::BotEmail(0, settings_.MailDomain));
  ASSERT_FALSE(id.empty());  // the e-mail account exists, but it is no tooling account
  EXPECT_FALSE(ToolingFunctions::Account(*backend_, id));
  // The run stops at the first refusal, so the second bot's account is not even begun.
  EXPECT_TRUE(PlayerOf(BotAccountGenerator::BotEmail(1, settings_.MailDomain)).empty());
}

TEST_F(AccountCreatorsTest, TheMarkersRunGivesEachMarkerItsPowerAndName) {
  // Markers go from 0 up to the maximum in steps of the range: 0, 50 and 100, which are the three
  // accounts checked below.
  MarkersCreatorComponent* markers = Markers(100.f, 50.f);
  markers->OnComplete = [this] { ++completed_; };
  ASSERT_TRUE(markers->CreateMarkers("LOCAL"));
  ASSERT_TRUE(RunUntilIdle([&] { return markers->IsRunning(); }));
  EXPECT_EQ(completed_, 1);
  for (int32_t index = 0; index < 3; ++index) {
    const std::string id = PlayerOf(BotAccountGenerator::MarkerEmail(index, settings_.MailDomain));
    ASSERT_FALSE(id.empty()) << index;
    std::optional<ToolingAccount> account = ToolingFunctions::Account(*backend_, id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->kind, "marker");
    // Small multiples of 50 are exact as floats, so a plain equality check is enough.
    EXPECT_EQ(account->markerPower, 50.f * static_cast<float>(index));
    EXPECT_EQ(NameOf(id), "MarkerPlayer_" + std::to_string(index));
  }
}

TEST_F(AccountCreatorsTest, RunAllMakesTheMarkersThenTheBotsOnTheLiveRevision) {
  auto* run = object_->AddComponent<RunLeaderboardAndMatchMaking>();
  engine_.Step();
  run->_markers = Markers(50.f, 50.f);
  run->_bots = Bots(2, settings_);
  run->_useForcedTitleId = true;
  run->_forcedTitleId = "";
  // An empty forced title id is refused before work begins, so the markers must not be running
  // afterwards.
  EXPECT_FALSE(run->RunAll());  // "Empty or null TitleId"
  EXPECT_FALSE(run->_markers->IsRunning());

  run->_forcedTitleId = "LOCAL";
  ASSERT_TRUE(run->RunAll());
  // Only the bots' end is counted, and the bots start when the markers are done. Reaching 1
  // therefore means both stages have finished.
  ASSERT_TRUE(engine_.RunUntil([&] { return completed_ == 1; }, 60.0));
  EXPECT_FALSE(run->_bots->IsRunning());
  EXPECT_FALSE(PlayerOf(BotAccountGenerator::MarkerEmail(1, settings_.MailDomain)).empty());
  EXPECT_FALSE(PlayerOf(BotAccountGenerator::BotEmail(1, settings_.MailDomain)).empty());

  // A non-zero version is set on purpose so that the reset to 0 can be seen. It has to happen
  // within the call, before the engine steps again.
  GlobalValues::Constants::INITIAL_SPECIFIC_SERVER_VERSION = 12;
  ASSERT_TRUE(run->CreateMarkers());
  EXPECT_EQ(GlobalValues::Constants::INITIAL_SPECIFIC_SERVER_VERSION, 0);
  // The markers' end still starts the bots.
  ASSERT_TRUE(engine_.RunUntil([&] { return completed_ == 2; }, 60.0));
}

TEST_F(AccountCreatorsTest, AComponentGoneMidRunDropsTheAnswersStillOnTheirWay) {
  BotsCreatorComponent* bots = Bots(3, settings_);
  ASSERT_TRUE(bots->CreateBots("LOCAL"));
  // Two frames get the run under way, but it is not finished for three bots, so requests are still
  // open when the object goes.
  engine_.Step();
  engine_.Step();
  engine::Destroy(object_);
  // The component goes with its object, so bots is not used again below either.
  object_ = nullptr;
  // Gives late answers time to arrive. They must not continue the run or report completion, which
  // is why the last bot's account may not exist.
  engine_.RunFor(2.0);
  EXPECT_EQ(completed_, 0);
  EXPECT_TRUE(PlayerOf(BotAccountGenerator::BotEmail(2, settings_.MailDomain)).empty());
}

TEST_F(AccountCreatorsTest, RunsStartOnlyInADevelopmentBuildFromALiveComponent) {
  BotsCreatorComponent* bots = Bots(1, settings_);
  MarkersCreatorComponent* markers = Markers(0.f, 50.f);
  // The components are still enabled here, so the build type is the only reason for refusal. It is
  // then switched back so that the second pair of checks depends on the disabled components alone.
  engine::Application::SetDebugBuild(false);
  EXPECT_FALSE(bots->CreateBots("LOCAL"));
  EXPECT_FALSE(markers->CreateMarkers("LOCAL"));
  engine::Application::SetDebugBuild(true);
  bots->SetEnabled(false);
  markers->SetEnabled(false);
  EXPECT_FALSE(bots->CreateBots("LOCAL"));
  EXPECT_FALSE(markers->CreateMarkers("LOCAL"));
  // Leaves time for a run that had started despite returning false to create its first account,
  // the one at index 0 that the checks below look for.
  engine_.RunFor(1.0);
  EXPECT_TRUE(PlayerOf(BotAccountGenerator::BotEmail(0, settings_.MailDomain)).empty());
  EXPECT_TRUE(PlayerOf(BotAccountGenerator::MarkerEmail(0, settings_.MailDomain)).empty());
  EXPECT_EQ(completed_, 0);
}

}  // namespace
}  // namespace zq
