// The league line-up panel's presenter: what a league not joined and a joined one offer, the
// enrolment it sends, the enrol button following the line-up's cards as they change, and
// leaving: straight back for a joined league, through the warning for one not joined.
#include "screens/competition/league_line_up_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/squad/ds_cache_player_line_up.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/di/container.h"
#include "tests/economy/economy_fakes.h"
#include "tests/match/engine/test_helpers.h"
#include "ui/manager/uc_show_window.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

// Drives the presenter through its model: a test opens the panel, calls the model's button
// callbacks and reads back its flags and texts. What the presenter asks of the rest of the game
// goes to one recorder, which the fixture binds in the project container. Open stores a line-up in
// the cache and shows it; Change raises the cache's update event, which the presenter heeds while
// the panel is open.
constexpr const char* kLeague = "silver";

// One object takes the calls of all six interfaces, so calls made through different ones keep
// their order in a single list. Leaving a league not joined, for example, must give "drop silver"
// and then "leagues".
struct Recorder final : IUC_EnrollLeague,
                        IRemoveLineUpForLeague,
                        IShowLeaguesPanel,
                        IShowLeagueOpponentSelectionPanel,
                        IUC_ShowWindow,
                        IAudio {
  void Enroll(const std::string& id, const Server::LineUp& lineUp) override {
    lines.push_back("enrol " + id + " " + lineUp.Formation);
    // Replaced on each call, not appended, so it holds the latest enrolment only.
    units = lineUp.Units;
  }
  void RemoveLeagueLineUp(const std::string& id) override { lines.push_back("drop " + id); }
  void Show() override { lines.push_back("leagues"); }
  void Show(const std::string& id) override { lines.push_back("opponents " + id); }
  // Keeps the parameters and ignores the Shower, so no window is created. Holding the pointer lets
  // a test press a popup's buttons later.
  void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower) override {
    shown.push_back(params);
  }
  void PlaySound(Sound s) override { sounds.push_back(s); }
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}

  std::vector<std::string> lines;
  std::vector<std::string> units;
  std::vector<std::shared_ptr<AUiPresenterParams>> shown;
  std::vector<Sound> sounds;
};

class LeagueLineUpPanelTest : public ::testing::Test {
 protected:
  // Runs after the members below are built. The presenter therefore exists before the container
  // and the localisation builder are set, and its constructor cannot count on either.
  void SetUp() override {
    auto project = std::make_shared<di::Container>();
    project->Bind<IUC_EnrollLeague>().FromInstance(recorder_);
    project->Bind<IRemoveLineUpForLeague>().FromInstance(recorder_);
    project->Bind<IShowLeaguesPanel>().FromInstance(recorder_);
    project->Bind<IShowLeagueOpponentSelectionPanel>().FromInstance(recorder_);
    project->Bind<IUC_ShowWindow>().FromInstance(recorder_);
    project->Bind<IAudio>().FromInstance(recorder_);
    Containers::SetProject(project);
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<testing::KeyLocalization>(); });
    Server::LeagueConfigurationData configuration;
    configuration.id = kLeague;
    // With these requirements the tests expect a SILVER or BRONZE midfielder to pass and a GOLD
    // one to turn enrolment off.
    configuration.requirements = {{1, Server::EMetalType::BRONZE}, {5, Server::EMetalType::SILVER}};
    configuration.uiConfiguration = {"league_silver", "league_name_silver"};
    // The same default state serves joined and not joined leagues; the panel learns which it is
    // from the flag given to Open.
    league_ = std::make_shared<LeagueEntity>(configuration, Server::LeagueState{});
    formation_->instanceId = "FINST07";
  }
  // The presenter goes first, while the cache and the container still exist. The rest is global,
  // and left in place it would carry over into the next test.
  void TearDown() override {
    presenter_.reset();
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ObjectPool::Clear();
    Containers::Reset();
  }
  // The line-ups made here share the id 101 and differ only in the midfielder's rarity, so passing
  // one to Change counts as an edit of the line-up on show.
  std::shared_ptr<LineUp> LineUpWith(Rarity second) {
    return std::make_shared<LineUp>(
        101, formation_,
        Slots({{0, MakeUnit("K1", "k", EUnitType::GOALKEEPER, 10, 10, 10)},
               {7, MakeUnit("M1", "m", EUnitType::MIDFIELDER, 10, 10, 10, second)}}),
        true);
  }
  // The panel opened on a line-up, stored as the league's.
  void Open(bool enrolled, const std::shared_ptr<LineUp>& lineUp) {
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->SetLeagueLineUp(kLeague, lineUp);
    ShowLineUpBuilderOutputData data;
    data.LeagueId = kLeague;
    data.IsUserEnrolled = enrolled;
    data.EnrollCost = {"HC", 50};
    data.LeagueEntity = league_;
    data.LineUp = lineUp;
    presenter_->ShowLineUp(data);
  }
  // A change of the league's line-up, as the line-up editor stores it.
  void Change(const std::shared_ptr<LineUp>& lineUp) {
    // Only the event is raised; the cache is not given the new line-up here. The id passed first
    // tells listeners which line-up changed.
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->OnLineUpUpdated.Raise(lineUp->id(),
                                                                                    lineUp);
  }

  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  std::shared_ptr<LeagueLineUpPanelModel> model_ = std::make_shared<LeagueLineUpPanelModel>();
  // Must stay below model_: members are initialised in the order they are declared, and the
  // presenter is handed the model.
  std::shared_ptr<LeagueLineUpPanelPresenter> presenter_ =
      std::make_shared<LeagueLineUpPanelPresenter>(model_);
  std::shared_ptr<LeagueEntity> league_;
  std::shared_ptr<Formation> formation_ = MakeFormation("F", Mask({0, 7}));
};

TEST_F(LeagueLineUpPanelTest, ALeagueNotJoinedOffersEnrolForItsFeeAndSendsTheLineUpOnce) {
  Open(false, LineUpWith(Rarity::SILVER));
  EXPECT_TRUE(model_->IsOpen);
  EXPECT_TRUE(model_->EnrollButtonVisible);
  EXPECT_FALSE(model_->ContinueButtonVisible);
  EXPECT_FALSE(model_->BlockSubstitutions);
  EXPECT_TRUE(model_->EnrollButtonEnabled);
  EXPECT_EQ(model_->EnrollText, "league_lineup_button_enrol icon=HC value=50");
  ASSERT_EQ(recorder_->shown.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<LeagueLineUpPanelViewParams>(recorder_->shown[0]), nullptr);

  model_->EnrollPressed();
  EXPECT_EQ(recorder_->lines, std::vector<std::string>{"enrol silver FINST07"});
  // Slot by slot, as the field holds them.
  std::vector<std::string> slots(24);
  // The list has 24 places however few cards there are: K1 and M1 keep their slots 0 and 7, and
  // the other 22 are empty strings.
  slots[0] = "K1";
  slots[7] = "M1";
  EXPECT_EQ(recorder_->units, slots);
  EXPECT_EQ(recorder_->sounds.back(), Sound::PayGems);
  // The enrolment's answer closes the panel.
  presenter_->OnUserHasEnrolledInLeague(Server::LeagueState{kLeague});
  EXPECT_FALSE(model_->IsOpen);
  // A press on the closed panel must not enrol a second time.
  model_->EnrollPressed();
  EXPECT_EQ(recorder_->lines.size(), 1u);
}

TEST_F(LeagueLineUpPanelTest, ACardAboveTheMetalMaximumTurnsEnrolOffAtOnceAndBackOnWhenItGoes) {
  Open(false, LineUpWith(Rarity::GOLD));
  EXPECT_FALSE(model_->EnrollButtonEnabled);
  // Starts as true, so the false expected after the second GOLD change can only come from the
  // callback.
  bool viewSaw = true;
  model_->EnrollButtonEnabledChanged = [&](bool enabled) { viewSaw = enabled; };
  model_->EnrollPressed();
  EXPECT_TRUE(recorder_->lines.empty());

  Change(LineUpWith(Rarity::BRONZE));
  EXPECT_TRUE(model_->EnrollButtonEnabled);
  EXPECT_TRUE(viewSaw);
  Change(LineUpWith(Rarity::GOLD));
  EXPECT_FALSE(model_->EnrollButtonEnabled);
  EXPECT_FALSE(viewSaw);
  // Another line-up's change does not count.
  auto other = std::make_shared<LineUp>(3, formation_, Slots({}), true);
  // Id 3 is not the open line-up's 101. It holds no GOLD card, so the button could come on if the
  // id were ignored.
  Change(other);
  EXPECT_FALSE(model_->EnrollButtonEnabled);
  // Closed, the panel follows no more changes.
  presenter_->ClosePanel();
  Change(LineUpWith(Rarity::BRONZE));
  EXPECT_FALSE(model_->EnrollButtonEnabled);
}

TEST_F(LeagueLineUpPanelTest, AJoinedLeagueContinuesToItsOpponentsAndGoesBackWithoutWarning) {
  Open(true, LineUpWith(Rarity::SILVER));
  EXPECT_FALSE(model_->EnrollButtonVisible);
  EXPECT_TRUE(model_->ContinueButtonVisible);
  EXPECT_TRUE(model_->BlockSubstitutions);
  // Calling the callback directly shows that a joined league refuses enrolment even without the
  // hidden button's help.
  model_->EnrollPressed();
  EXPECT_TRUE(recorder_->lines.empty());
  model_->ContinuePressed();
  EXPECT_EQ(recorder_->lines, std::vector<std::string>{"opponents silver"});
  EXPECT_FALSE(model_->IsOpen);

  recorder_->lines.clear();
  Open(true, LineUpWith(Rarity::SILVER));
  // Counted after the second Open, which shows the panel's own window, so a warning raised by Back
  // would change the number.
  const size_t shown = recorder_->shown.size();
  model_->BackPressed();
  EXPECT_EQ(recorder_->lines, std::vector<std::string>{"leagues"});
  EXPECT_EQ(recorder_->shown.size(), shown);
  EXPECT_FALSE(model_->IsOpen);
}

TEST_F(LeagueLineUpPanelTest, BackOnALeagueNotJoinedWarnsStayKeepsThePanelLeaveDropsTheLineUp) {
  Open(false, LineUpWith(Rarity::SILVER));
  model_->BackPressed();
  EXPECT_EQ(recorder_->sounds.back(), Sound::CancelExit);
  ASSERT_EQ(recorder_->shown.size(), 2u);
  auto warning = std::dynamic_pointer_cast<Generic2ButtonsPopupParams>(recorder_->shown[1]);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->Title, "league_popup_lineup_warning_title");
  EXPECT_EQ(warning->Button1Text, "league_popup_lineup_warning_button_continue");
  EXPECT_EQ(warning->Button2Text, "league_popup_lineup_warning_button_back");

  // Staying and closing the popup both leave the panel open and send nothing.
  warning->Button2Callback();
  warning->ButtonCloseCallback();
  EXPECT_TRUE(model_->IsOpen);
  EXPECT_TRUE(recorder_->lines.empty());
  EXPECT_EQ(recorder_->sounds.back(), Sound::Button);

  // Button 1, with the "continue" caption, is the one that leaves. The comparison also fixes the
  // order: the line-up is dropped before the leagues panel is shown.
  warning->Button1Callback();
  EXPECT_FALSE(model_->IsOpen);
  EXPECT_EQ(recorder_->lines, (std::vector<std::string>{"drop silver", "leagues"}));
}

}  // namespace
}  // namespace zq
