// The rate-the-app popup on the embedded server: Yes tells the server once and opens the store
// page, No and the device back key only close; each answer raises one event; the user data's
// flag shows the popup once per end-match reply that sets it.
#include "account/rate/rate_my_app_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/content/ds_cache_content.h"
#include "backend/user/r_user_data.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "server/common/server_function.h"
#include "server/player/player_state.h"
#include "server/profile/rate_my_app_functions.h"
#include "tests/backend/transport/backend_fixture.h"
#include "ui/manager/ui_manager.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

struct RecordingTelemetry final : ITelemetryDispatcher {
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (const auto* rated = dynamic_cast<const RateMyAppTelemetryEvent*>(&event)) {
      answers.push_back(rated->RatedState);
    }
  }
  std::vector<RateMyAppTelemetryEvent::Rated> answers;
};

class RateMyAppPopupTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    BackendFixture::SetUp();
    LogInForTest();
    // The server's own function, counted.
    ServerFunction::Register<Server::ServerRequest, Server::ServerResponse>(
        *backend_, "UserRatedTheApp",
        [this](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& r) {
          ++serverCalls;
          return RateMyAppFunctions::UserRatedTheApp(call, r);
        });
    Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(telemetry);
    engine::Application::ClearOpenedUrls();
  }
  void TearDown() override {
    engine::Application::ClearOpenedUrls();
    BackendFixture::TearDown();
  }
  // The popup as its template has it: a Yes and a No button.
  RateMyAppPopUp* MakePopup() {
    engine::GameObject* root = engine_.CreateGameObject("RateMyAppPopup");
    engine::GameObject* yes = engine_.CreateGameObject("RateMyAppYes");
    yes->SetParent(root);
    engine::GameObject* no = engine_.CreateGameObject("RateMyAppNo");
    no->SetParent(root);
    auto* popup = root->AddComponent<RateMyAppPopUp>();
    popup->_yesButton = yes->AddComponent<CommonButton>();
    popup->_noButton = no->AddComponent<CommonButton>();
    popup->Show(ObjectPool::Get<RateMyAppPopUpParams>());
    engine_.Step();
    return popup;
  }
  bool StoredAsRated() {
    nlohmann::json section;
    PlayerState::LoadServerSection(*backend_, backend_->CurrentPlayerId(),
                                   RateMyAppFunctions::kSection, section);
    return section.is_object() && section.value("rated", false);
  }

  std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
  int serverCalls = 0;
};

TEST_F(RateMyAppPopupTest, EachAnswerRaisesOneEventAndOnlyYesReachesTheServerAndTheStore) {
  using Rated = RateMyAppTelemetryEvent::Rated;
  enum class Answer { Yes, No, BackKey };
  struct Case {
    Answer answer;
    Rated event;
    int calls;
    size_t urls;
  };
  for (const Case c : {Case{Answer::BackKey, Rated::No, 0, 0}, Case{Answer::No, Rated::No, 0, 0},
                       Case{Answer::Yes, Rated::Yes, 1, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    telemetry->answers.clear();
    serverCalls = 0;
    engine::Application::ClearOpenedUrls();
    RateMyAppPopUp* popup = MakePopup();
    CommonButton* pressed =
        c.answer == Answer::Yes ? popup->_yesButton.Get() : popup->_noButton.Get();
    if (c.answer == Answer::BackKey) {
      popup->OnDeviceBackButtonPressed();
    } else {
      pressed->OnPointerDown();
      pressed->OnPointerClick();
    }
    // A second press while it closes changes nothing.
    popup->OnYesButtonClicked();
    engine_.RunFrames(30);
    EXPECT_EQ(telemetry->answers, std::vector<Rated>{c.event});
    EXPECT_EQ(serverCalls, c.calls);
    EXPECT_EQ(engine::Application::OpenedUrls().size(), c.urls);
    EXPECT_FALSE(popup->IsShown());
  }
  EXPECT_TRUE(StoredAsRated());
}

TEST_F(RateMyAppPopupTest, TheFlagShowsThePopupOncePerReplyThatSetsIt) {
  auto user = ObjectPool::Get<R_UserData>();
  int shown = 0;
  auto show = [&] { ++shown; };
  EXPECT_FALSE(ShowRateMyAppIfDue(show));
  user->SetShouldShowRateMyAppPopUp(true);
  EXPECT_TRUE(ShowRateMyAppIfDue(show));
  EXPECT_FALSE(ShowRateMyAppIfDue(show));
  EXPECT_FALSE(user->GetShouldShowRateMyAppPopUp());
  user->SetShouldShowRateMyAppPopUp(true);  // a later end-match reply
  EXPECT_TRUE(ShowRateMyAppIfDue(show));
  EXPECT_EQ(shown, 2);
}

// During the tutorial the popup waits: nothing shows and the flag stays for the next moment.
TEST_F(RateMyAppPopupTest, TheFlagWaitsDuringTheTutorial) {
  struct Tutorial final : ITutorialPlayingQuery {
    bool playing = true;
    bool IsPlayingTutorialChapter() override { return playing; }
  };
  auto tutorial = std::make_shared<Tutorial>();
  auto scene = std::make_shared<di::Container>(Containers::Project());
  scene->Bind<ITutorialPlayingQuery>().FromInstance(tutorial);
  Containers::SetScene(scene);
  auto user = ObjectPool::Get<R_UserData>();
  user->SetShouldShowRateMyAppPopUp(true);
  int shown = 0;
  auto show = [&] { ++shown; };
  EXPECT_FALSE(ShowRateMyAppIfDue(show));
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(user->GetShouldShowRateMyAppPopUp());
  // Between two chapters, one still to play.
  tutorial->playing = false;
  auto pending = std::make_shared<Server::Tutorials>();
  pending->tutorials.emplace_back();
  pending->tutorials.back().id = "tut_market";
  ObjectPool::Get<R_Tutorials>()->SetPendingTutorials(pending);
  EXPECT_FALSE(ShowRateMyAppIfDue(show));
  EXPECT_TRUE(user->GetShouldShowRateMyAppPopUp());
  ObjectPool::Get<R_Tutorials>()->SetPendingTutorials(std::make_shared<Server::Tutorials>());
  EXPECT_TRUE(ShowRateMyAppIfDue(show));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(user->GetShouldShowRateMyAppPopUp());
}

}  // namespace
}  // namespace zq
