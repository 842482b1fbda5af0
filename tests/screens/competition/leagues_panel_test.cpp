// The leagues panel: the cards the presenter makes from the leagues (texts with their tags, the
// current milestone, requirements, countdown), and the panel on its shipped templates with a
// fake clock: which tab each card goes to, the finished-league notice, a countdown's end moving
// or dropping a card, the milestone carousel's turns, and what the cards' buttons ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "economy/leagues/uc_collect_league_rewards.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/leagues/uc_show_league_rewards_panel.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/competition/competition_components.h"
#include "screens/competition/league_rewards_panel.h"
#include "screens/competition/leagues_panel_model.h"
#include "screens/competition/p_leagues_panel.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

using Server::EMetalType;

// A fixed time in milliseconds since the Unix epoch. League times are built around it and the
// presenter's clock returns it on each call, so presenter results don't depend on when the tests
// run.
constexpr int64_t kNow = 1'800'000'000'000;

// Every text is its key followed by its tags; a time is its whole seconds.
class EchoLocalization final : public ILocalizationManager {
 public:
  EGameLanguages currentLanguage() const override { return EGameLanguages::en_GB; }
  void Clear() override {}
  std::string GetText(const std::string& key) const override { return key; }
  // Tags are appended in the order they are passed, so the expected strings in the tests pin both
  // the values and the order. For example, key "k" with tags fans=0 and milestoneFans=250 gives "k
  // fans=0 milestoneFans=250".
  std::string GetText(const std::string& key,
                      const std::vector<TagValuePair>& vars) const override {
    std::string text = key;
    for (const TagValuePair& var : vars) text += " " + var.tag + "=" + var.value;
    return text;
  }
  // The integer division drops the part of a second: 3599900 ms gives "3599s". The countdown check
  // on the cards relies on this truncation.
  std::string GetTimeString(std::chrono::milliseconds time) const override {
    return std::to_string(time.count() / 1000) + "s";
  }
  void Init(const LocalizationTexts&, EGameLanguages) override {}
  void SetLanguage(EGameLanguages) override {}
  void UpdateWithWebVersion(const LocalizationTexts&) override {}
};

// Keeps the sounds in the order they were played, so a test can look at the last one or compare
// the count before and after a step. The other calls do nothing and leave no trace.
class RecordingAudio final : public IAudio {
 public:
  std::vector<Sound> played;
  void PlaySound(Sound s) override { played.push_back(s); }
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
};

// What the cards ask of the other league screens, one line each.
struct Requests final : IShowLineUpBuilder,
                        ICollectLeagueRewards,
                        IShowLeagueReward,
                        ISendScreenTrackingEventCommand {
  // This and the two-argument Show below come from different interfaces. They are told apart by
  // the tab argument and by the first word of the recorded line.
  void Show(const std::string& id) override { lines.push_back("line-up " + id); }
  void Collect(const std::string& id) override { lines.push_back("collect " + id); }
  void Show(const std::string& id, LeagueRewardTabs tab) override {
    lines.push_back("rewards " + id + " " + std::to_string(static_cast<int>(tab)));
  }
  // The bar stays in the line even when the unit is empty, so a tab without a unit reads as
  // "screen LigaActual|".
  void Execute(const std::string& screen, const std::string& unit) override {
    lines.push_back("screen " + screen + "|" + unit);
  }
  std::vector<std::string> lines;
};

// Builds a currency reward whose data is JSON text, the form the entry code has to parse.
// Credits(250) holds {"Id":"CR","Amount":250}.
Server::RewardInfo Credits(int32_t amount) {
  Server::RewardInfo reward;
  reward.type = Server::ERewardType::CURRENCY;
  reward.data = R"({"Id":"CR","Amount":)" + std::to_string(amount) + "}";
  return reward;
}

// The few inputs a test varies, with defaults that make a running league the player has not
// joined. Tests override fields by designated initializers, which must follow the order of
// declaration here, so moving a field breaks the cases that name it.
struct LeagueSetup {
  std::string id = "L1";
  bool enrolled = false;
  int32_t fans = 0;
  // Total fans needed for each milestone, counted from zero and not from the milestone before: the
  // second is reached at 600 fans, not at 850.
  std::vector<int32_t> milestones = {250, 600};
  int rewardsPerMilestone = 1;
  // Seconds from kNow to the end.
  int64_t endsIn = 3600;
  bool requirements = true;
  int32_t minStar = 1, maxStar = 5;
  EMetalType minMetal = EMetalType::BRONZE, maxMetal = EMetalType::GOLD;
  float multiplier = 1.5f;
};

// Turns a setup into the entity that the presenter takes, made of a configuration and the player's
// state.
std::shared_ptr<LeagueEntity> League(const LeagueSetup& setup) {
  Server::LeagueConfigurationData configuration;
  configuration.id = setup.id;
  // The start is one day before kNow, and the end lies endsIn seconds after it, turned into
  // milliseconds. A negative endsIn gives a league that is already over: -60 ends it one minute
  // before kNow.
  configuration.time = {kNow - 86'400'000, kNow + setup.endsIn * 1000};
  configuration.uiConfiguration = {"league_gold", "league_name_" + setup.id};
  if (setup.requirements) {
    // The first element is the minimum and the second the maximum. Without requirements the list
    // stays empty, which is how a league asks nothing of its cards.
    configuration.requirements = {{setup.minStar, setup.minMetal}, {setup.maxStar, setup.maxMetal}};
  }
  for (int32_t fans : setup.milestones) {
    Server::LeagueMilestone milestone;
    milestone.accumulatedFansNeeded = fans;
    // Each reward gets an amount of its own, so a test can tell which one is on show: a milestone
    // of 250 fans with two rewards gives 250 and 251.
    for (int i = 0; i < setup.rewardsPerMilestone; ++i)
      milestone.rewards.push_back(Credits(fans + i));
    configuration.milestones.push_back(milestone);
  }
  Server::LeagueState state;
  // Being enrolled is expressed by the state carrying the league's id. The fans below are set in
  // either case, so a test can give fans to a player who has not joined and check that they don't
  // count.
  if (setup.enrolled) state.id = setup.id;
  state.fans = setup.fans;
  state.winStreak = 3;
  state.fansMultiplier = setup.multiplier;
  return std::make_shared<LeagueEntity>(configuration, state);
}

class LeaguesPanelTest : public testing::ShippedUiFixture {
 protected:
  // The localization and the bindings are in place before a test creates a panel. The presenter
  // gets the same model instance that is bound in the container, so what it writes can be seen
  // through both.
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterCompetitionComponents();
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<EchoLocalization>(); });
    auto project = Containers::Project();
    project->Bind<LeaguesPanelModel>().FromInstance(model_);
    project->Bind<IAudio>().FromInstance(audio_);
    project->Bind<IShowLineUpBuilder>().FromInstance(requests_);
    project->Bind<ICollectLeagueRewards>().FromInstance(requests_);
    project->Bind<IShowLeagueReward>().FromInstance(requests_);
    project->Bind<ISendScreenTrackingEventCommand>().FromInstance(requests_);
    presenter_ =
        std::make_shared<LeaguesPanelPresenter>(model_, [] { return base::FromUnixMillis(kNow); });
  }
  // Runs in the reverse order of SetUp, so the echo localization is still registered while the
  // base fixture tears down.
  void TearDown() override {
    ShippedUiFixture::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
  }
  // Makes the card data straight from the presenter's static method, without a template or a
  // panel. The text and milestone tests need no more than this.
  static std::shared_ptr<LeagueEntryViewData> Entry(const LeagueSetup& setup) {
    return LeaguesPanelPresenter::MakeEntry(*League(setup), base::FromUnixMillis(kNow));
  }
  // The panel on its template, shown after the presenter took the leagues.
  P_LeaguesPanel* Open(const std::vector<LeagueSetup>& setups) {
    // The leagues go to the presenter before the panel is created and shown, so the model is
    // already filled when Show runs.
    std::vector<std::shared_ptr<LeagueEntity>> leagues;
    for (const LeagueSetup& setup : setups) leagues.push_back(League(setup));
    presenter_->ShowLeagues(leagues);
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_LeaguesPanel>(
        "leagues", "LeaguePanel", LoadingAssetType::Synchronous);
    // Even a synchronous load hands back a promise, so the engine runs until it settles, with a
    // limit of 5.0 that keeps a stuck load from hanging the test.
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    // A fatal assertion can't be used in a function that returns a value. A failed load is
    // therefore recorded here and reported as nullptr, which callers must check before they use
    // the panel.
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    if (load.State() != IBasePromise::EPromiseState::Fulfilled) return nullptr;
    prefab_ = load.Value();
    root_ = engine::CreateUiObject("Canvas", nullptr);
    P_LeaguesPanel* panel = ObjectPool::Get<P_LeaguesPanel>(*prefab_, &root_->GetGameObject());
    panel->Show(ObjectPool::Get<LeaguesPanelViewParams>());
    engine_.Step();
    return panel;
  }
  // Finds a card by its league id among the cards the panel holds now, or returns nullptr. Cards
  // move and disappear when a league ends or is collected, so tests look a card up again after
  // such a step instead of keeping the old pointer.
  static P_LeagueEntry* Card(P_LeaguesPanel* panel, const std::string& id) {
    for (const auto& card : panel->Cards()) {
      if (card && card->Entry() && card->Entry()->LeagueId == id) return card.Get();
    }
    return nullptr;
  }
  // Compares the direct parent only. This is how the tests tell which tab's container holds a
  // card.
  static bool Under(P_LeagueEntry* card, engine::GameObject* container) {
    return card->GetGameObject().Parent() == container;
  }
  // Sends a press and then a click. The assertion ends this helper alone when the button is
  // missing; the calling test goes on.
  static void Tap(const engine::Ref<CommonButton>& button) {
    ASSERT_TRUE(button);
    button->OnPointerDown();
    button->OnPointerClick();
  }
  // Counts the stars whose own active flag is set, whatever the state of their parents. An empty
  // reference counts as not shown.
  static int Shown(const std::vector<engine::Ref<engine::Image>>& stars) {
    int shown = 0;
    for (const auto& star : stars) shown += star && star->GetGameObject().ActiveSelf() ? 1 : 0;
    return shown;
  }

  // GoogleTest builds a new fixture for each test, so the model, the recorded sounds and the
  // recorded requests start empty. They are created here, before SetUp binds them.
  std::shared_ptr<LeaguesPanelModel> model_ = std::make_shared<LeaguesPanelModel>();
  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
  std::shared_ptr<LeaguesPanelPresenter> presenter_;
  std::shared_ptr<P_LeaguesPanel> prefab_;
  // A plain pointer to the canvas the panels are placed under; the fixture does not delete it
  // itself.
  engine::RectTransform* root_ = nullptr;
};

// The current milestone is the first one that needs more fans than the player has. With milestones
// 250 and 600, 249 fans give 250, 250 fans give 600, and 600 fans leave none, so the text switches
// to the maximum and the carousel is absent. A player who has not joined counts as having 0 fans,
// even when the state says 900.
TEST_F(LeaguesPanelTest, ACardShowsTheCurrentMilestoneByEnrolmentAndFans) {
  struct Case {
    const char* name;
    LeagueSetup setup;
    const char* progress;
    const char* status;
    int carouselItems;  // -1: no carousel
  };
  const std::vector<Case> cases = {
      {"not joined: the first milestone, no fans",
       {.enrolled = false, .fans = 900},
       "league_text_milestone_counter_value fans=0 milestoneFans=250",
       "league_text_milestones_next",
       1},
      {"joined below the first",
       {.enrolled = true, .fans = 249},
       "league_text_milestone_counter_value fans=249 milestoneFans=250",
       "league_text_milestones_next",
       1},
      {"fans equal to a milestone reach it",
       {.enrolled = true, .fans = 250, .rewardsPerMilestone = 2},
       "league_text_milestone_counter_value fans=250 milestoneFans=600",
       "league_text_milestones_next",
       2},
      {"a milestone of 0 fans counts as reached",
       {.enrolled = true, .fans = 0, .milestones = {0, 100}},
       "league_text_milestone_counter_value fans=0 milestoneFans=100",
       "league_text_milestones_next",
       1},
      {"every milestone reached",
       {.enrolled = true, .fans = 600},
       "league_text_milestone_counter_max",
       "league_text_milestones_completed",
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto entry = Entry(c.setup);
    EXPECT_EQ(entry->MilestoneProgress, c.progress);
    EXPECT_EQ(entry->MilestoneStatusText, c.status);
    // This has to be fatal because the lines below read the optional. A failure here ends the
    // whole test, so later cases are not tried; SCOPED_TRACE names the case that stopped it.
    ASSERT_EQ(entry->MilestoneRewards.has_value(), c.carouselItems >= 0);
    if (c.carouselItems >= 0) {
      ASSERT_EQ(static_cast<int>(entry->MilestoneRewards->size()), c.carouselItems);
      // Five seconds is also the period that the carousel test below steps through.
      EXPECT_EQ(entry->MilestoneRewards->front().timeVisible, 5.f);
      ASSERT_TRUE(entry->MilestoneRewards->front().Currency.has_value());
      EXPECT_EQ(entry->MilestoneRewards->front().Currency->Id, "CR");
    }
    EXPECT_EQ(entry->UserFans, std::to_string(c.setup.enrolled ? c.setup.fans : 0));
  }
}

// A milestone's card reward is a carousel item of its own, read from its catalog id (it has no
// instance yet); a reward that reads as neither a card nor a currency is left out.
TEST_F(LeaguesPanelTest, AMilestonesCardRewardIsACarouselItemAndABadRewardIsLeftOut) {
  // Taken by value because the entity is a temporary that is gone after this statement. The copy
  // can then be changed freely before a new entity is made from it.
  Server::LeagueConfigurationData configuration = League({})->Configuration();
  Server::RewardInfo card;
  card.type = Server::ERewardType::UNIT;
  // The metal is given as a number in the data; 3 is read as EMetalType::GOLD, as checked below.
  card.data = R"({"unitId":"1007","level":1,"star":2,"metal":3,"frame":3})";
  Server::RewardInfo cardWithoutId = card;
  // Still typed as a unit and still valid JSON, but without the id that is needed to find the
  // card. This differs from the broken reward below, whose text can't be parsed.
  cardWithoutId.data = R"({"level":1})";
  Server::RewardInfo broken;
  broken.type = Server::ERewardType::CURRENCY;
  broken.data = "{not json";
  // The first milestone already holds its 250 credits. After the edits the list is card, credits,
  // card without id, broken currency: four go in, and the first two come out in the same order.
  std::vector<Server::RewardInfo>& rewards = configuration.milestones.front().rewards;
  rewards.insert(rewards.begin(), card);
  rewards.push_back(cardWithoutId);
  rewards.push_back(broken);
  // The empty state carries no league id, so the player is not enrolled and the first milestone,
  // the one just edited, is the current one.
  const LeagueEntity league(configuration, {});
  auto entry = LeaguesPanelPresenter::MakeEntry(league, base::FromUnixMillis(kNow));
  ASSERT_TRUE(entry->MilestoneRewards.has_value());
  ASSERT_EQ(entry->MilestoneRewards->size(), 2u);
  const MilestoneCarouselConfiguration& first = entry->MilestoneRewards->front();
  ASSERT_TRUE(first.Unit.has_value());
  EXPECT_FALSE(first.Currency.has_value());
  EXPECT_EQ(first.Unit->unitId, "1007");
  EXPECT_EQ(first.Unit->metal, EMetalType::GOLD);
  ASSERT_TRUE(entry->MilestoneRewards->back().Currency.has_value());
  EXPECT_EQ(entry->MilestoneRewards->back().Currency->Id, "CR");
}

TEST_F(LeaguesPanelTest, ACardCarriesItsTextsWithTheirTags) {
  // 90061 seconds are one day, one hour, one minute and one second, so a mistake in any of the
  // units would change the duration checked below.
  auto entry = Entry({.id = "gold",
                      .endsIn = 90061,
                      .minStar = 2,
                      .maxStar = 4,
                      .maxMetal = EMetalType::SILVER,
                      .multiplier = 1.5f});
  EXPECT_EQ(entry->LeagueName, "league_name_gold");
  EXPECT_EQ(entry->PanelImageName, "league_gold");
  EXPECT_EQ(entry->Streak, "3");
  // The multiplier is written with two decimals, so 1.5 becomes 1.50.
  EXPECT_EQ(entry->FansMultiplier, "league_text_multiplier_value multiplier=1.50");
  EXPECT_EQ(entry->DescriptionText,
            "league_description_main minRank=2 minMetal=frame_name_1 maxRank=4 "
            "maxMetal=frame_name_2");
  ASSERT_TRUE(entry->Requirements.has_value());
  EXPECT_EQ(entry->Requirements->MaxMetalRequirement, EMetalType::SILVER);
  EXPECT_EQ(entry->DurationInSeconds, 90061);
  EXPECT_FALSE(entry->IsFinished);

  // A league that asks nothing of its cards has no requirements and no description.
  auto free = Entry({.requirements = false});
  // The optional is empty, rather than holding zero values, so readers must test it before they
  // use it.
  EXPECT_FALSE(free->Requirements.has_value());
  EXPECT_EQ(free->DescriptionText, "");
  // A league whose end has passed is finished.
  EXPECT_TRUE(Entry({.endsIn = -1})->IsFinished);
}

TEST_F(LeaguesPanelTest, CardsGoToTheirTabAndAWaitingFinishedLeagueShowsTheNotice) {
  // One league for each kind of card: ended and joined, running and joined, running and not
  // joined. The ended one, with its 700 fans, is what brings up the notice.
  P_LeaguesPanel* panel = Open({{.id = "done", .enrolled = true, .fans = 700, .endsIn = -60},
                                {.id = "mine", .enrolled = true, .fans = 300},
                                {.id = "open", .enrolled = false}});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Cards().size(), 3u);
  P_LeagueEntry* done = Card(panel, "done");
  P_LeagueEntry* mine = Card(panel, "mine");
  P_LeagueEntry* open = Card(panel, "open");
  ASSERT_TRUE(done && mine && open);
  EXPECT_TRUE(Under(done, panel->finishedContainer.Get()));
  EXPECT_TRUE(Under(mine, panel->notFinishedContainer.Get()));
  EXPECT_TRUE(Under(open, panel->notFinishedContainer.Get()));
  EXPECT_EQ(done->finishedFansWonText->Text(), "700");
  EXPECT_TRUE(done->finishedContainer->ActiveSelf());
  EXPECT_FALSE(done->notFinishedContainer->ActiveSelf());
  EXPECT_TRUE(mine->enrolledContainer->ActiveSelf());
  EXPECT_FALSE(mine->notEnrolledContainer->ActiveSelf());
  EXPECT_FALSE(open->enrolledContainer->ActiveSelf());
  EXPECT_TRUE(open->notEnrolledContainer->ActiveSelf());
  // The tolerance covers the engine step that Open runs after showing the panel, which may already
  // have taken a little off the 3600 seconds.
  EXPECT_NEAR(mine->SecondsLeft(), 3600.0, 0.1);
  // The expected text is built from the card's own remaining time, cut to whole seconds as the
  // echo does. With 3599.98 seconds left both sides say 3599s, where a fixed 3600s would fail.
  EXPECT_EQ(mine->cooldownText->Text(),
            "league_text_time_left time=" + std::to_string(int(mine->SecondsLeft())) + "s");
  // Object names carry the league id, so the cards and their buttons can be told apart by name.
  EXPECT_EQ(mine->GetGameObject().Name(), "League_mine");
  EXPECT_EQ(mine->continueButton->GetGameObject().Name(), "LeagueContinue_mine");
  EXPECT_EQ(open->enterButton->GetGameObject().Name(), "LeagueEnter_open");

  // Must hold a value before the title is read. The notice is data in the model, and its presence
  // does not change the tab: the current leagues are still selected on the next check.
  ASSERT_TRUE(model_->LeaguesPendingToClaim.has_value());
  EXPECT_EQ(model_->LeaguesPendingToClaim->TitleText, "league_popup_finished_league_title");
  EXPECT_EQ(panel->tabSelector->SelectedTab()->TabType(), ETabNames::Leagues_Current);
  // Closing the notice selects the finished tab.
  panel->ForceClickOnFinishedLeaguesTab();
  EXPECT_EQ(panel->tabSelector->SelectedTab()->TabType(), ETabNames::Leagues_Finished);
  // Content 0 belongs to the current leagues and content 1 to the finished ones. The tabs are
  // switched by alpha, so exactly one of these two is visible.
  EXPECT_EQ(panel->tabSelector->contents[1]->Alpha(), 1.f);
  EXPECT_EQ(panel->tabSelector->contents[0]->Alpha(), 0.f);
  // The tab's sound and its screen name.
  EXPECT_FALSE(audio_->played.empty());
  EXPECT_EQ(audio_->played.back(), Sound::Button);
  EXPECT_EQ(requests_->lines.back(), "screen LigaFinalizada|");
}

TEST_F(LeaguesPanelTest, WithoutLeaguesBothTabsAreEmptyAndNoNoticeShows) {
  P_LeaguesPanel* panel = Open({});
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Cards().empty());
  EXPECT_FALSE(model_->LeaguesPendingToClaim.has_value());
  EXPECT_EQ(panel->emptyCurrentText->Text(), "league_text_no_leagues");
  EXPECT_EQ(panel->emptyFinishedText->Text(), "league_text_no_finished_leagues");
}

TEST_F(LeaguesPanelTest, RequirementRowsShowTheirStarsAndNoRequirementsShowNone) {
  struct Case {
    const char* name;
    LeagueSetup setup;
    bool group;
    int minStars, maxStars;
  };
  // The last two numbers of each case are the stars expected to be lit. A row has five star
  // images, so a requirement of 9 lights 5.
  const std::vector<Case> cases = {
      {"1 to 5 stars", {.minStar = 1, .maxStar = 5}, true, 1, 5},
      {"0 stars hide the row", {.minStar = 0, .maxStar = 3}, true, 0, 3},
      {"more stars than the row holds show it whole", {.minStar = 2, .maxStar = 9}, true, 2, 5},
      {"no requirements", {.requirements = false}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model belongs to the fixture and outlives one turn of the loop, so it is emptied before
    // the next league, which has the same id L1, is shown.
    model_->SetData({});
    P_LeaguesPanel* panel = Open({c.setup});
    ASSERT_NE(panel, nullptr);
    P_LeagueEntry* card = Card(panel, "L1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->requirementsGroup->Alpha(), c.group ? 1.f : 0.f);
    EXPECT_EQ(Shown(card->minStars), c.minStars);
    EXPECT_EQ(Shown(card->maxStars), c.maxStars);
    // The card picture follows the group and not the star count: in the case with 0 minimum stars
    // it is still active while no star is lit.
    EXPECT_EQ(card->minCardRequirement->GetGameObject().ActiveSelf(), c.group);
    if (c.group) {
      EXPECT_EQ(card->maxCardRequirement->GetSprite().name, "leagues/req_card_gold.svg");
    }
    panel->ForceRecycle();
  }
}

TEST_F(LeaguesPanelTest, ACountdownEndMovesAJoinedLeagueToFinishedAndDropsAnOpenOne) {
  // Two leagues end after three seconds and differ only in enrolment. The third runs for an hour
  // and shows that the end of the others leaves it alone.
  P_LeaguesPanel* panel = Open({{.id = "mine", .enrolled = true, .fans = 300, .endsIn = 3},
                                {.id = "open", .enrolled = false, .endsIn = 3},
                                {.id = "long", .enrolled = false, .endsIn = 3600}});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Cards().size(), 3u);
  // Two of the three seconds pass, so all cards must still be there with about one second left.
  // The next 1.5 seconds bring the total to 3.5 and pass the end.
  engine_.RunFor(2.0);
  EXPECT_EQ(panel->Cards().size(), 3u);
  EXPECT_NEAR(Card(panel, "mine")->SecondsLeft(), 1.0, 0.1);
  engine_.RunFor(1.5);
  ASSERT_EQ(panel->Cards().size(), 2u);
  P_LeagueEntry* mine = Card(panel, "mine");
  // The joined league keeps a card because its rewards can still be collected; the one never
  // joined has nothing to collect and is gone.
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->Entry()->IsFinished);
  EXPECT_TRUE(Under(mine, panel->finishedContainer.Get()));
  EXPECT_EQ(Card(panel, "open"), nullptr);
  ASSERT_NE(Card(panel, "long"), nullptr);
  // It ends once.
  engine_.RunFor(2.0);
  EXPECT_EQ(panel->Cards().size(), 2u);
}

TEST_F(LeaguesPanelTest, TheCarouselTurnsEveryFiveSecondsOnlyWithTwoRewardsOrMore) {
  // The first two leagues are not joined, so both show the 250 milestone, with one and two
  // rewards. The third has more fans than its last milestone needs.
  P_LeaguesPanel* panel = Open({{.id = "one", .rewardsPerMilestone = 1},
                                {.id = "two", .rewardsPerMilestone = 2},
                                {.id = "all", .enrolled = true, .fans = 9999}});
  ASSERT_NE(panel, nullptr);
  P_MilestoneCarousel* one = Card(panel, "one")->milestoneCarousel.Get();
  P_MilestoneCarousel* two = Card(panel, "two")->milestoneCarousel.Get();
  ASSERT_TRUE(one && two && one->Card() && two->Card());
  EXPECT_EQ(two->Card()->Currency().Amount, 250);
  // The checks sit just on either side of a turn: 4.9 seconds is before the first, 5.1 after it,
  // and 10.1 after the second, which wraps from index 1 back to 0. The single reward stays at
  // index 0 throughout.
  engine_.RunFor(4.9);
  EXPECT_EQ(two->CurrentIndex(), 0u);
  engine_.RunFor(0.2);
  EXPECT_EQ(two->CurrentIndex(), 1u);
  EXPECT_EQ(two->Card()->Currency().Amount, 251);
  engine_.RunFor(5.0);
  EXPECT_EQ(two->CurrentIndex(), 0u);
  EXPECT_EQ(one->CurrentIndex(), 0u);
  EXPECT_EQ(one->Card()->Currency().Amount, 250);
  // All milestones reached: the carousel hidden, the completed icon shown.
  P_LeagueEntry* all = Card(panel, "all");
  EXPECT_EQ(all->milestoneCarousel->group->Alpha(), 0.f);
  EXPECT_TRUE(all->milestonesCompletedIcon->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Card(panel, "one")->milestonesCompletedIcon->GetGameObject().ActiveSelf());
}

// The league rewards panel on its template: a tab is handed on only when it is not the one
// already selected; the leaderboard fills its rows from the top, the player's own row in its
// avatar frame and the others in theirs, each with the portrait of its best card.
TEST_F(LeaguesPanelTest, TheRewardsPanelHandsOnNewTabsOnlyAndFillsTheLeaderboardRowsFromTheTop) {
  auto model = std::make_shared<LeagueRewardsPanelModel>();
  // Bound before the panel is created below, so the panel and the test work on the same model.
  Containers::Project()->Bind<LeagueRewardsPanelModel>().FromInstance(model);
  model->IsOpen = true;
  model->IsUserEnrolled = true;
  model->ActiveTab = static_cast<int32_t>(LeagueRewardTabs::Leaderboard);
  for (int32_t i = 0; i < 12; ++i) {
    // Places run from 1 and scores fall from 1000, so the list is already in ranking order. The
    // second user is the player and the only one given a portrait id.
    model->LeaderboardUsers.push_back(
        {i + 1, 1000 - i, "Rival " + std::to_string(i), i == 1 ? "ph_1003" : "", i == 1});
  }
  std::vector<int32_t> forwarded;
  model->OnTabSelected = [&](int32_t id, ETabNames) { forwarded.push_back(id); };

  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_LeagueRewardsPanel>(
      "leagues", "LeagueRewards_LeaderBoardPanel", LoadingAssetType::Synchronous);
  engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
  std::shared_ptr<P_LeagueRewardsPanel> prefab = load.Value();
  root_ = engine::CreateUiObject("Canvas", nullptr);
  P_LeagueRewardsPanel* panel =
      ObjectPool::Get<P_LeagueRewardsPanel>(*prefab, &root_->GetGameObject());
  panel->Show(ObjectPool::Get<LeagueRewardsPanelParams>());
  engine_.Step();

  // Opening selects the leaderboard tab: handed on once.
  EXPECT_EQ(forwarded, std::vector<int32_t>{2});
  ASSERT_TRUE(panel->tabSelector);
  // Tab 2 is already selected, so nothing is added. Tab 0 is new the first time and a repeat the
  // second, so the two calls below add a single 0.
  panel->tabSelector->OnTabSelected(2);
  EXPECT_EQ(forwarded, std::vector<int32_t>{2});
  panel->tabSelector->OnTabSelected(0);
  panel->tabSelector->OnTabSelected(0);
  EXPECT_EQ(forwarded, (std::vector<int32_t>{2, 0}));

  // Twelve users on eight rows: the first eight.
  ASSERT_EQ(panel->leaderboardRows.size(), 8u);
  // Row j must show user j, so the names run from Rival 0 to Rival 7 and the last four users have
  // no row. Row 1 is the player's and takes the local avatar frame.
  for (size_t j = 0; j < panel->leaderboardRows.size(); ++j) {
    P_LeaderboardEntry* row = panel->leaderboardRows[j].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetGameObject().ActiveSelf()) << j;
    EXPECT_EQ(row->name->Text(), "Rival " + std::to_string(j));
    ASSERT_TRUE(row->avatarBackground && row->bestUnit) << j;
    EXPECT_EQ(row->avatarBackground->GetSprite().name,
              j == 1 ? P_LeaderboardEntry::kLocalAvatar : P_LeaderboardEntry::kRemoteAvatar);
  }
  // The panel is closed, and one step run, while the local list that the model's callback writes
  // to still exists.
  panel->Close();
  engine_.Step();
}

TEST_F(LeaguesPanelTest, TheCardsButtonsAskForTheLineUpTheRewardsOrTheCollection) {
  P_LeaguesPanel* panel = Open({{.id = "done", .enrolled = true, .endsIn = -5},
                                {.id = "mine", .enrolled = true, .fans = 300}});
  ASSERT_NE(panel, nullptr);
  // Drops whatever opening the panel recorded, so the comparison below can demand exactly the two
  // lines of the two taps.
  requests_->lines.clear();
  Tap(Card(panel, "mine")->leaderboardButton);
  Tap(Card(panel, "mine")->viewRewardsButton);
  // The same request serves both buttons and differs in the tab: 2 is the leaderboard and 0 the
  // rewards.
  EXPECT_EQ(requests_->lines, (std::vector<std::string>{"rewards mine 2", "rewards mine 0"}));

  // The header opens and closes the description.
  P_LeagueEntry* mine = Card(panel, "mine");
  Tap(mine->headerButton);
  EXPECT_TRUE(mine->Entry()->IsDescriptionOpened);
  EXPECT_EQ(mine->descriptionGroup->Alpha(), 1.f);
  Tap(mine->headerButton);
  EXPECT_EQ(mine->descriptionGroup->Alpha(), 0.f);

  // Collecting takes the card off at once and asks once.
  Tap(Card(panel, "done")->collectButton);
  // No engine step runs between the tap and this check, so the card must be removed within the
  // click itself.
  EXPECT_EQ(Card(panel, "done"), nullptr);
  EXPECT_EQ(panel->Cards().size(), 1u);
  EXPECT_EQ(requests_->lines.back(), "collect done");

  // Continue closes the panel and opens the league's line-up.
  Tap(Card(panel, "mine")->continueButton);
  // Both the model and the panel must be closed by the time the tap returns, again without a step.
  EXPECT_FALSE(model_->IsOpen);
  EXPECT_EQ(requests_->lines.back(), "line-up mine");
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(LeaguesPanelTest, BackPlaysTheExitSoundAndLaterTabsPlayNone) {
  P_LeaguesPanel* panel = Open({{.id = "mine", .enrolled = true}});
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(presenter_->TabSoundEnabled());
  Tap(panel->backButton);
  EXPECT_EQ(audio_->played.back(), Sound::CancelExit);
  EXPECT_FALSE(presenter_->TabSoundEnabled());
  EXPECT_FALSE(model_->IsOpen);
  // The count is taken after the exit sound. Selecting a tab then must leave it unchanged and yet
  // still send the tab's screen name, so muting the sound does not stop the tracking.
  const size_t sounds = audio_->played.size();
  presenter_->OnTabSelected(ETabNames::Leagues_Current);
  EXPECT_EQ(audio_->played.size(), sounds);
  EXPECT_EQ(requests_->lines.back(), "screen LigaActual|");
}

// Tests the rotation alone, without a panel or an engine. Reset takes the number of items and the
// seconds per item; Advance takes the elapsed seconds and tells whether the item changed.
TEST(MilestoneRotationTest, MovesOnCyclicallyAndOnlyWithMoreThanOneItem) {
  MilestoneRotation single;
  single.Reset(1, 5.f);
  // Sixty seconds are twelve full periods, yet a single item reports no change, so nothing would
  // be redrawn for it.
  EXPECT_FALSE(single.Advance(60.f));
  EXPECT_EQ(single.Current(), 0u);

  MilestoneRotation three;
  three.Reset(3, 5.f);
  std::vector<size_t> seen;
  // Sixteen steps of one second give turns after 5, 10 and 15 seconds: to 1, to 2, and around to
  // 0.
  for (int second = 0; second < 16; ++second) {
    if (three.Advance(1.f)) seen.push_back(three.Current());
  }
  EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0}));
  // A long frame moves on by one item only.
  three.Reset(3, 5.f);
  // Thirty seconds are six periods. Counting each would end on index 0 again with three items, so
  // index 1 below proves that a single move was made.
  EXPECT_TRUE(three.Advance(30.f));
  EXPECT_EQ(three.Current(), 1u);
}

}  // namespace
}  // namespace zq
