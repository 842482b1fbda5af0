// The Init scene's own parts, in an Init scene on the fake clock: the init popups, the developer
// options, and the legal and consent-platform steps on fake consent systems.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/plx/i_authentication_system.h"
#include "account/plx/i_legal_conditions_system.h"
#include "account/plx/i_legal_consents_system.h"
#include "frame/global/global_values.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/di/container.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/test_engine.h"
#include "startup/init/i_init_legal_panel.h"
#include "startup/init/init_consent_login_step.h"
#include "startup/init/init_home_step.h"
#include "startup/init/init_legal_step.h"
#include "startup/init/init_scene_view.h"
#include "startup/init/p_init1_button_pop_up.h"
#include "startup/init/p_init2_button_pop_up.h"
#include "startup/init/p_init_legal_panel.h"
#include "startup/init/p_init_scene.h"
#include "startup/init/p_init_scene_dev_options.h"
#include "tests/frame/utils/log_lines.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

// Clicks a button as a pointer would, down first and then the click. The ASSERT_NE returns from
// this helper alone, so on a null button the failure is recorded, nothing is pressed and the
// calling test carries on.
void Press(CommonButton* button) {
  ASSERT_NE(button, nullptr);
  button->OnPointerDown();
  button->OnPointerClick();
}

// Answers Login inside the call itself, so a step on this fake settles without waiting for a
// frame. An empty `error` means success; a test sets `error` before running the steps to take the
// failure path. GetAccessToken and UpdateUserData never call back, so a step that waited on either
// would stay unfinished.
class FakeAuthentication final : public IAuthenticationSystem {
 public:
  const std::string& UserId() const override { return id_; }
  const std::string& AdvertisementId() const override { return id_; }
  std::shared_ptr<PlxConfiguration> GetPlxConfiguration() const override { return nullptr; }
  void Login(Done onSuccess, Failed onError) override {
    if (error.empty()) {
      onSuccess();
    } else {
      onError(error);
    }
  }
  void GetAccessToken(std::function<void(const AccessToken&)>, Failed) override {}
  void UpdateUserData(Done, Failed) override {}
  std::string error;

 private:
  std::string id_;
};

// Hands out `pending` at once. AcceptLegalCondition counts the call but never answers it, so
// `accepted` shows whether the policy was posted, and a step that waited for that answer would not
// finish.
class FakeConditions final : public ILegalConditionsSystem {
 public:
  void AcceptLegalCondition(const LegalCondition&, std::function<void()>, Failed) override {
    ++accepted;
  }
  void GetLastLegalCondition(Answer, Failed) override {}
  void GetPendingLegalConditionsToAccept(Answer onSuccess, Failed) override { onSuccess(pending); }
  LegalConditionsToAccept pending;
  int accepted = 0;
};

// Answers both the question and the post inside the call. Each post is recorded before onSuccess
// runs, because that callback may carry the flow on to its end, and the record has to be complete
// by then.
class FakeConsents final : public ILegalConsentsSystem {
 public:
  void AcceptConsents(const Consents& consents, std::function<void()> onSuccess, Failed) override {
    posted.push_back(consents);
    onSuccess();
  }
  void GetUserConsents(Answer, Failed) override {}
  void GetPendingConsentsToAccept(Answer onSuccess, Failed) override { onSuccess(pending); }
  Consents pending;
  std::vector<Consents> posted;
};

// Builds an Init scene by hand and gives it the three fake account systems through the project
// container. Tests set the fakes' answers first, then call RunSteps and look at the scene, the
// flow and what the fakes recorded.
class InitScenePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A localization builder an earlier test's project container registered would answer every
    // key with its own missing language: these steps show the keys.
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    // The global takes a raw pointer while prefs_ keeps the ownership, so TearDown has to set it
    // back to null before the fixture is destroyed.
    engine::Preferences::SetInstance(prefs_.get());
    auto project = std::make_shared<di::Container>();
    // The cast gives the binding a pointer of the interface type. The fixture keeps its own
    // pointer of the fake's type to the same object, so an answer a test sets later is the one the
    // steps get.
    project->Bind<IAuthenticationSystem>().FromInstance(
        std::static_pointer_cast<IAuthenticationSystem>(auth_));
    project->Bind<ILegalConditionsSystem>().FromInstance(
        std::static_pointer_cast<ILegalConditionsSystem>(conditions_));
    project->Bind<ILegalConsentsSystem>().FromInstance(
        std::static_pointer_cast<ILegalConsentsSystem>(consents_));
    // Reset goes before SetProject, so that it clears what an earlier test left and not the
    // container being installed. Both come before the scene is created, so that whatever looks up
    // a system from then on finds the fakes.
    Containers::Reset();
    Containers::SetProject(project);
    root_ = engine_.CreateGameObject("Init");
    scene_ = P_InitScene::Create(root_);
    engine_.RunFrames(1);
  }
  // The scene goes first, and the frame after Destroy runs while the container and the preferences
  // are still there for anything that reacts to the destruction. The pool and the globals are
  // cleared after that, so no later test inherits them.
  void TearDown() override {
    engine_.Destroy(root_);
    engine_.RunFrames(1);
    ObjectPool::Clear();
    Containers::Reset();
    GlobalValues::Settings::ResetForTesting();
    engine::Preferences::SetInstance(nullptr);
  }

  // The steps have to be set before Initialize, which starts the flow unless the developer options
  // hold it back. As the fakes answer within their calls, the result can be checked as soon as
  // this returns.
  void RunSteps(std::vector<std::unique_ptr<IInitStep>> steps) {
    scene_->SetSteps(std::move(steps));
    scene_->Initialize([] {});
    engine_.RunFrames(1);
  }

  // A consent that is not accepted yet, with its text made from its id: "news" gives "text of
  // news".
  static std::shared_ptr<Consent> MakeConsent(const std::string& id) {
    return std::make_shared<Consent>(id, "text of " + id, base::TimePoint{},
                                     Consent::State::NotAccepted);
  }

  testing_support::LogLines capture_;
  engine::TestEngine engine_;
  // Held in memory and made anew for each test, so no saved server carries over. It is declared
  // after engine_ and is therefore destroyed before it.
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  std::shared_ptr<FakeAuthentication> auth_ = std::make_shared<FakeAuthentication>();
  std::shared_ptr<FakeConditions> conditions_ = std::make_shared<FakeConditions>();
  std::shared_ptr<FakeConsents> consents_ = std::make_shared<FakeConsents>();
  // Both pointers are plain references into engine_'s objects, with no ownership. They are valid
  // from SetUp until TearDown destroys the root.
  engine::GameObject* root_ = nullptr;
  P_InitScene* scene_ = nullptr;
};

// The callbacks append to `ran`, and the whole vector is compared, so a missing, repeated or
// misplaced call fails the test.
TEST_F(InitScenePartsTest, OneButtonPopupShowsWhatItsCallbacksAskAndRunsThemInOrder) {
  P_Init1ButtonPopUp* popup = scene_->_init1ButtonPopUp.Get();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsShown());
  std::vector<std::string> ran;

  // With no close callback the close button stays at alpha 0, and the main button both runs its
  // callback and hides the popup.
  auto onlyButton = ObjectPool::Get<Generic1ButtonPopupParams>();
  onlyButton->Title = "T";
  onlyButton->ButtonCallback = [&] { ran.push_back("button"); };
  popup->Show(onlyButton);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->_title->Text(), "T");
  EXPECT_EQ(popup->_buttonCanvasGroup->Alpha(), 1.f);
  EXPECT_EQ(popup->_buttonCloseCanvasGroup->Alpha(), 0.f);
  Press(popup->_button.Get());
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(ran, std::vector<std::string>{"button"});

  // With both callbacks set, the main button runs its own and then the close one, while the close
  // button runs the close callback alone.
  auto both = ObjectPool::Get<Generic1ButtonPopupParams>();
  both->ButtonCallback = [&] { ran.push_back("button"); };
  both->ButtonCloseCallback = [&] { ran.push_back("close"); };
  ran.clear();
  popup->Show(both);
  Press(popup->_button.Get());
  EXPECT_EQ(ran, (std::vector<std::string>{"button", "close"}));
  ran.clear();
  // The same params are shown a second time, so the callbacks must have survived the first
  // closing.
  popup->Show(both);
  EXPECT_EQ(popup->_buttonCloseCanvasGroup->Alpha(), 1.f);
  Press(popup->_buttonClose.Get());
  EXPECT_EQ(ran, std::vector<std::string>{"close"});
  EXPECT_FALSE(popup->IsShown());
}

// A button is shown for its callback, not for its text: button 1 has the text "yes" but no
// callback, so it stays at alpha 0, while button 2 has both and is visible.
TEST_F(InitScenePartsTest, TwoButtonPopupShowsOnlyTheButtonsWithCallbacks) {
  P_Init2ButtonPopUp* popup = scene_->_init2ButtonPopUp.Get();
  auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
  std::vector<std::string> ran;
  params->Button1Text = "yes";
  params->Button2Text = "no";
  params->Button2Callback = [&] { ran.push_back("two"); };
  popup->Show(params);
  EXPECT_EQ(popup->button1CanvasGroup->Alpha(), 0.f);
  EXPECT_EQ(popup->button2CanvasGroup->Alpha(), 1.f);
  EXPECT_EQ(popup->buttonCloseCanvasGroup->Alpha(), 0.f);
  EXPECT_EQ(popup->button2Text->Text(), "no");
  // The text of a button without a callback is not even written to its label.
  EXPECT_NE(popup->button1Text->Text(), "yes");
  Press(popup->button2.Get());
  EXPECT_EQ(ran, std::vector<std::string>{"two"});
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(InitScenePartsTest, DeveloperOptionsApplyTheSavedServerAndContinueStartsTheFlowOnce) {
  // Starts from an environment other than the expected one, so that ReleaseCandidate below can
  // only come from the scene's initialisation.
  GlobalValues::Settings::SetServerEnvironment(EServerEnvironment::Pro);
  int ran = 0;
  struct CountingStep final : IInitStep {
    explicit CountingStep(int& n) : n_(n) {}
    std::string Name() const override { return "count"; }
    // Counts the run and never answers its result, so the flow stays in this step and the scene
    // does not move on between the two presses of Continue.
    void Run(InitStepResult) override { ++n_; }
    int& n_;
  };
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<CountingStep>(ran));
  // Has to be set before Initialize: with the options forced, Initialize shows them and leaves the
  // flow unstarted, which is why `ran` is still 0 below.
  scene_->forceDevOptions = true;
  scene_->SetSteps(std::move(steps));
  scene_->Initialize([] {});
  P_InitSceneDevOptions* options = scene_->devOptions.Get();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->IsShown());
  // No saved server: ReleaseCandidate, set before Continue.
  EXPECT_EQ(GlobalValues::Settings::ServerEnvironment(), EServerEnvironment::ReleaseCandidate);
  EXPECT_EQ(options->serverSelector->Value(), 4);
  EXPECT_EQ(ran, 0);
  // Choosing a server takes effect at once, without Continue: selector value 9 sets Qa1 and is
  // saved in the preferences. The default of -1 in the read would show that nothing had been
  // saved.
  options->serverSelector->SetValue(9);
  EXPECT_EQ(GlobalValues::Settings::ServerEnvironment(), EServerEnvironment::Qa1);
  EXPECT_EQ(prefs_->GetInt(P_InitSceneDevOptions::savedSelectedServer, -1), 9);
  Press(options->continueButton.Get());
  // The options stay visible after Continue, so the button can be pressed again. The second press
  // must not start the flow anew, and `ran` stays at 1.
  Press(options->continueButton.Get());
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(options->IsShown());
}

// Follows the legal step from the fakes' pending answers to the post. The flow waits while the
// panel is open and finishes once the accepted answers have been posted.
TEST_F(InitScenePartsTest, PendingConsentsAreShownWithTheConfirmationAndTheAnswersPosted) {
  // The policy comes as HTML and is shown as plain text: the paragraph tags go and "&amp;" becomes
  // "&".
  conditions_->pending.LegalCondition = LegalCondition{1, 0, {}, "<p>Policy &amp; terms</p>"};
  consents_->pending.ConsentsList = {MakeConsent("news"), MakeConsent("data")};
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitLegalStep>());
  RunSteps(std::move(steps));
  P_InitLegalPanel* panel = scene_->legalPanel.Get();
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->terms->Text(), "Policy & terms");
  // Two consents and the confirmation; Accept does nothing until the confirmation is checked.
  EXPECT_TRUE(panel->rows[2]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(panel->rows[3]->GetGameObject().ActiveSelf());
  // Rows hold the consents in list order and then the confirmation: "news" is row 0, "data" row 1,
  // the confirmation row 2, and row 3 is unused. Ticking "news" alone does not make the panel
  // acceptable.
  Press(panel->rows[0].Get());
  Press(panel->acceptButton.Get());
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FALSE(panel->CanAccept());
  // Ticking the confirmation is enough, although "data" is still unticked: a consent may be
  // refused, the confirmation may not.
  Press(panel->rows[2].Get());
  EXPECT_TRUE(panel->CanAccept());
  Press(panel->acceptButton.Get());
  EXPECT_FALSE(panel->IsShown());
  // These are assertions because the lines below index into the lists. The refused consent is
  // posted too, with Accepted false, so the answers go out as a full list and not just the
  // accepted ones.
  ASSERT_EQ(consents_->posted.size(), 1u);
  const Consents& posted = consents_->posted[0];
  ASSERT_EQ(posted.ConsentsList.size(), 2u);
  EXPECT_EQ(posted.ConsentsList[0]->Id, "news");
  EXPECT_TRUE(posted.ConsentsList[0]->Accepted);
  EXPECT_FALSE(posted.ConsentsList[1]->Accepted);
  EXPECT_EQ(scene_->Flow()->State(), InitFlow::EState::Finished);
  // The policy's acceptance is not posted.
  EXPECT_EQ(conditions_->accepted, 0);
}

// The counterpart of the test above: a pending policy does not open the panel by itself, and the
// step finishes without asking the player anything.
TEST_F(InitScenePartsTest, WithNoPendingConsentThePolicyAloneIsNotShown) {
  conditions_->pending.LegalCondition = LegalCondition{1, 0, {}, "<p>Policy</p>"};
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitLegalStep>());
  RunSteps(std::move(steps));
  EXPECT_FALSE(scene_->legalPanel->IsShown());
  EXPECT_EQ(scene_->Flow()->State(), InitFlow::EState::Finished);
}

TEST_F(InitScenePartsTest, AConsentPlatformLoginErrorEndsInTheInitErrorPopupOnce) {
  // A non-empty error makes the first step fail. The legal step queued behind it must then not
  // run, which the hidden panel at the end confirms.
  auth_->error = "platform down";
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitConsentLoginStep>());
  steps.push_back(std::make_unique<InitLegalStep>());
  RunSteps(std::move(steps));
  // No UI manager here: the step fails at once into the init error handling.
  EXPECT_EQ(scene_->Flow()->State(), InitFlow::EState::Failed);
  P_Init1ButtonPopUp* popup = scene_->_init1ButtonPopUp.Get();
  ASSERT_TRUE(popup->IsShown());
  // The message is the bare key because SetUp removed the localization builder. The close button
  // stays hidden, so the popup offers one button only.
  EXPECT_EQ(popup->Params()->Message, "init_error");
  EXPECT_EQ(popup->_buttonCloseCanvasGroup->Alpha(), 0.f);
  EXPECT_EQ(scene_->StatusKey(), "init_error");
  // Nothing of the status line or the bar shows beneath the popup's shade.
  EXPECT_EQ(scene_->loadingFeedbackCanvasGroup->Alpha(), 0.f);
  EXPECT_TRUE(capture_.ContainsAt(ELogUtilType::Error, "Consent platform: login failed"));
  EXPECT_FALSE(scene_->legalPanel->IsShown());
}

// The stand-in panel shows the platform's texts as they stand: markup written with entities is
// the characters it spells, in the policy and in a consent.
TEST_F(InitScenePartsTest, TheStandInPanelShowsEncodedMarkupAsItsCharacters) {
  auto consents = std::make_shared<Consents>();
  consents->ConsentsList.push_back(std::make_shared<Consent>(
      "c1", "<color=red>Yes</color>", base::TimePoint{}, Consent::State::NotAccepted));
  // Calls the panel directly, without a step or a flow, so both callbacks can be null: nothing
  // here accepts or fails.
  scene_->legalPanel->ShowConsentsAndTerms(
      "<p>&lt;link=\"https://x.example\"&gt;Tap&lt;/link&gt;</p>", consents, true, -1, nullptr,
      nullptr);
  EXPECT_EQ(scene_->legalPanel->terms->PlainText(), "<link=\"https://x.example\">Tap</link>");
  // A consent's text starts after the "[ ] " of an unticked row, and its "<color=red>" must stay
  // readable as characters instead of colouring the label.
  engine::Label* row = InitSceneView::ButtonLabel(scene_->legalPanel->rows[0].Get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->PlainText(), "[ ] <color=red>Yes</color>");
}

// A panel that cannot be shown (its template did not load).
class UnshowablePanel final : public IInitLegalPanel {
 public:
  void ShowConsentsAndTerms(const std::string&, std::shared_ptr<Consents>, bool, int,
                            std::function<void(std::shared_ptr<Consents>)>,
                            std::function<void(const ZqError&)> onShowFailed) override {
    // Reports the failure inside the call and never uses the consents callback, so a step that
    // listened to that callback alone would wait for good.
    onShowFailed(ZqError(ZqErrorCode::Unknown, "no template LegalAndTermsConsentsPopup"));
  }
};

TEST_F(InitScenePartsTest, ALegalPanelThatCannotBeShownEndsTheStepInsteadOfWaiting) {
  consents_->pending.ConsentsList = {MakeConsent("news")};
  // Bound before the steps run, so the legal step resolves this panel instead of the scene's own.
  // The pending consent is needed as well, since without one no panel would be asked for.
  Containers::Project()->Bind<IInitLegalPanel>().FromInstance(
      std::static_pointer_cast<IInitLegalPanel>(std::make_shared<UnshowablePanel>()));
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitLegalStep>());
  RunSteps(std::move(steps));
  EXPECT_EQ(scene_->Flow()->State(), InitFlow::EState::Failed);
  EXPECT_TRUE(capture_.ContainsAt(ELogUtilType::Error,
                                  "Consent platform: the legal panel could not be shown"));
  EXPECT_TRUE(scene_->_init1ButtonPopUp->IsShown());
  EXPECT_TRUE(consents_->posted.empty());
}

// Keeps the screen names of open-screen events in the order they come and drops other telemetry.
class ScreenRecorder final : public ITelemetryDispatcher {
 public:
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* screen = dynamic_cast<const OpenScreenTelemetryEvent*>(&event)) {
      screens.push_back(screen->ScreenName);
    }
  }
  std::vector<std::string> screens;
};

TEST_F(InitScenePartsTest, TheSceneTurnsSwipingOffAndItsLastStepReportsTheSplashScreen) {
  // The scene already exists from SetUp, so turning swiping on here means that the false below
  // comes from its initialisation and not from its creation.
  SwipeNavigationFlag::SetEnableSwipeNavigation(true);
  auto recorder = std::make_shared<ScreenRecorder>();
  Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(
      std::static_pointer_cast<ITelemetryDispatcher>(recorder));
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitHomeStep>());
  RunSteps(std::move(steps));
  EXPECT_FALSE(SwipeNavigationFlag::EnableSwipeNavigation());
  EXPECT_EQ(recorder->screens, std::vector<std::string>{"Splash"});
  // The flag is static and outlives the fixture, so it is turned on again for the tests that
  // follow.
  SwipeNavigationFlag::SetEnableSwipeNavigation(true);
}

TEST(InitLegalPanelTest, PlainTextDropsMarkupAndNeverCutsACharacter) {
  // Tags and the line break both separate words, and neighbouring separators give a single space:
  // the closing "h1" and the opening "p" leave one space between "Title" and "One".
  EXPECT_EQ(P_InitLegalPanel::PlainText("<h1>Title</h1><p>One\ntwo</p>", 100), "Title One two");
  // A "<" that opens no tag stays. The encoded "<c>" also stays, so entities must be decoded after
  // the tags are removed, or it would be dropped as markup.
  EXPECT_EQ(P_InitLegalPanel::PlainText("a < b &amp; &lt;c&gt;", 100), "a < b & <c>");
  // The limit counts bytes. "caf" takes three and the accented letter two, so a limit of 4 falls
  // in the middle of that letter; it is left out whole and three bytes remain.
  const std::string cut = P_InitLegalPanel::PlainText("caf\xC3\xA9 au lait", 4);
  EXPECT_EQ(cut, "caf");
}

}  // namespace
}  // namespace zq
