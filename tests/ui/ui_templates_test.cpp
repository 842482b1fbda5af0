// The toolkit's templates out of the packed "ui" bundle, loaded through the asset loader as the
// client does: the overlays and the connection-issue screen take over from their plain
// stand-ins, and each template is drawn and compared with its golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_bundle_manifest.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/log/log.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/touch_layers.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/connection/p_connection_issue_screen.h"
#include "ui/input/device_input_checker.h"
#include "ui/input/go_back_home_signal.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/uc_show_window.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/close_app_on_back_key.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/popups/pop_ups.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

// Each test here puts a UI manager on the fixture's engine, drives it through calls, key presses
// or taps, and reads the result back from the live objects. Loads, fades and destruction need
// frames, so a call is usually followed by running `engine_` before the checks. The plain screens
// come first, `LoadTemplates` then replaces them, and a pointer taken before that swap must be
// fetched again from the manager or from `Instance()`. Restart and quit hooks, touch layers and
// the object pool live outside the manager, so the tests that use them also put them back. The
// last test draws the templates and compares the pictures with files under this folder.
const std::string kTemplateGoldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/";
// A quarter of the 1080 by 1920 reference resolution used further down, so the proportions stay
// the same: 1080 / 4 = 270 and 1920 / 4 = 480. Changing either size means new golden pictures.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The members are public because the golden cases call `Instantiate` through a `UiTemplatesTest`
// reference, which protected access would refuse even inside a test class derived from this one.
class UiTemplatesTest : public testing::ShippedUiFixture {
 public:
  // A UI manager with its connection-issue screen, as the Loading scene makes them.
  UIManager* MakeManager() {
    UIManager* ui = UIManager::Create();
    P_ConnectionIssueScreen::Create(&ui->GetGameObject());
    // This hook brings the connection screen's template into the load, so it has to be set before
    // `LoadTemplates` is called.
    ui->loadMoreTemplates = &LoadConnectionIssueScreen;
    return ui;
  }

  // A template of bundle "ui" as its presenter type, copied under `parent`.
  template <class T>
  T* Instantiate(const std::string& asset, engine::GameObject* parent) {
    // `load` is a reference to the promise, so its state can be watched while the engine runs and
    // its error or value read afterwards.
    auto& load =
        ObjectPool::Get<UC_LoadAsset>()->LoadAsset<T>("ui", asset, LoadingAssetType::Synchronous);
    // The wait ends as soon as the promise leaves Pending, and the limit of 5.0 keeps a load that
    // does not settle from hanging the test.
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    // An ASSERT cannot be used in a function that returns a value. The failure is therefore
    // recorded here and null returned below, and the caller has to check for null.
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    if (load.State() != IBasePromise::EPromiseState::Fulfilled) return nullptr;
    // The caller gets a copy under `parent`; the loaded template itself is left as the source for
    // further copies.
    return engine::Instantiate(*load.Value(), parent);
  }

  // Draws whatever is in the scene at this moment, so the caller must first run the engine until
  // fades and layout have settled. `name` is the file name of the picture without its extension.
  void ExpectGolden(const std::string& name) {
    engine::render::UiRenderer::Options options;
    options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
    engine::render::UiRenderer renderer(options);
    engine::render::Picture frame(kWidth, kHeight);
    // A failed render leaves this helper before the comparison, so a blank frame is not compared
    // with the golden picture.
    ASSERT_TRUE(renderer.Render(frame, true));
    engine::testing_render::ExpectMatchesGolden(frame, kTemplateGoldens + name + ".png");
  }

  // Held as a member so that the capture spans the whole test, not just one helper call.
  engine::Log::Capture capture_;
};

TEST_F(UiTemplatesTest, TheOverlaysAndTheConnectionScreenTakeTheirTemplatesAndKeepTheirState) {
  UIManager* ui = MakeManager();
  // `Ref` turns false once its object is destroyed, which is what the checks after the swap read.
  // A raw pointer would dangle there.
  engine::Ref<P_LoadingScreen> plainLoading = ui->LoadingScreen();
  engine::Ref<P_LoadingScreen> plainWaiting = ui->WaitingToServerScreen();
  engine::Ref<P_ConnectionIssueScreen> plainScreen = P_ConnectionIssueScreen::Instance();
  // One overlay is shown and the other left hidden, so the swap has to carry over both states.
  ui->ShowWaitingToServerScreen();
  plainScreen->ManageConnectionIssue(true);

  ui->LoadTemplates();
  // The templates arrive while frames run; checked right after the call, the plain screens could
  // still be in place.
  engine_.RunFor(0.5);
  EXPECT_FALSE(plainLoading);
  EXPECT_FALSE(plainWaiting);
  EXPECT_FALSE(plainScreen);
  ASSERT_NE(ui->LoadingScreen(), nullptr);
  ASSERT_NE(ui->WaitingToServerScreen(), nullptr);
  EXPECT_NE(ui->LoadingScreen()->GetComponent<engine::Canvas>(), nullptr);
  // The shown overlay is still shown and blocking under its new look; the hidden one hidden.
  EXPECT_TRUE(ui->IsWaitingToServerScreenVisible());
  EXPECT_TRUE(ui->WaitingToServerScreen()->BlocksInput());
  EXPECT_FALSE(ui->LoadingScreen()->IsVisible());
  // The static instance must now be the templated screen, so it is asked for again instead of
  // going through `plainScreen`.
  P_ConnectionIssueScreen* screen = P_ConnectionIssueScreen::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
  ASSERT_TRUE(screen->_issuePopup);

  // The new screen works as the old: its popup's only button restarts.
  int restarts = 0;
  // The hook writes to the local `restarts`, so it is removed again before the test ends.
  base::EventHandle hook = GeneralUtils::OnRestart.Add([&restarts] { ++restarts; });
  screen->ShowConnectionErrorPopUp();
  ASSERT_TRUE(screen->_issuePopup->_button);
  // With its canvas group not blocking raycasts, the close button cannot be hit, which leaves the
  // restart button as the way out of this popup.
  EXPECT_FALSE(screen->_issuePopup->_buttonCloseCanvasGroup->BlocksRaycasts());
  // The press comes before the click, in the order a real pointer sends them.
  screen->_issuePopup->_button->OnPointerDown();
  screen->_issuePopup->_button->OnPointerClick();
  EXPECT_EQ(restarts, 1);
  GeneralUtils::OnRestart.Remove(hook);

  // Once per manager: a second call loads nothing.
  engine::Ref<P_LoadingScreen> templated = ui->LoadingScreen();
  ui->LoadTemplates();
  engine_.RunFor(0.2);
  // A second load would have put a new object in this place, so the same pointer shows that
  // nothing was swapped.
  EXPECT_EQ(ui->LoadingScreen(), templated.Get());
}

// A hide under way when the templates come keeps going under the new look: the overlay ends
// hidden and lets input through, whether its fade had begun or it was asked for the next frame.
TEST_F(UiTemplatesTest, AnOverlayHiddenWhileItsLookIsSwappedEndsHidden) {
  // With 0 the swap is requested before a frame has run since the hide; with 3 it comes after 3/60
  // = 0.05 s of it.
  for (int framesBeforeSwap : {0, 3}) {
    SCOPED_TRACE(framesBeforeSwap);
    UIManager* ui = MakeManager();
    ui->ShowWaitingToServerScreen();
    // Gives the overlay time to appear fully, so the hide starts from a settled state.
    engine_.RunFor(0.5);
    ui->HideWaitingToServerScreen();
    for (int i = 0; i < framesBeforeSwap; ++i) engine_.Tick(1 / 60.f);
    // Guards the test's premise: were the overlay already gone, the swap would no longer fall
    // inside the hide.
    ASSERT_TRUE(ui->IsWaitingToServerScreenVisible());
    engine::Ref<P_LoadingScreen> plain = ui->WaitingToServerScreen();
    ui->LoadTemplates();
    // Long enough for both the load and the rest of the hide to finish.
    engine_.RunFor(1.0);
    EXPECT_FALSE(plain);
    ASSERT_NE(ui->WaitingToServerScreen(), nullptr);
    EXPECT_FALSE(ui->IsWaitingToServerScreenVisible());
    EXPECT_FALSE(ui->WaitingToServerScreen()->BlocksInput());
    EXPECT_FLOAT_EQ(ui->WaitingToServerScreen()->Alpha(), 0.f);
    // The next pass makes its own manager, and the tick after this call lets the destruction take
    // effect first.
    engine::Destroy(&ui->GetGameObject());
    engine_.Tick(1 / 60.f);
  }
}

// The shipped touch-layer library orders the touch package's layers, then and at each of the
// package's sort requests, until a restart clears the manager.
TEST_F(UiTemplatesTest, TheManagerOrdersTheTouchLayersByTheShippedLibrary) {
  // The layers are static and may hold what an earlier test left, so the list is emptied here and
  // again at the end.
  engine::TouchLayers::Reset();
  auto names = [] {
    std::vector<std::string> out;
    for (const auto& layer : engine::TouchLayers::Layers()) out.push_back(layer->Name());
    return out;
  };
  // Added in the opposite of the order expected later, so the first check cannot pass without a
  // sort.
  for (const char* name : {"World", "UI", "Popups"}) {
    engine::TouchLayers::AddLayer(std::make_shared<engine::TouchLayer>(name));
  }
  UIManager* ui = MakeManager();
  ui->LoadTouchInputLayersLibrary();
  // The library is loaded over frames, and the first sort follows from its arrival: no sort has
  // been requested up to this point.
  engine_.RunFor(0.2);
  ASSERT_NE(ui->TouchLayersLibrary(), nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"Popups", "UI", "World"}));

  // Starting afresh in another mixed order shows that the manager also answers later sort
  // requests, not just the one made when its library arrived.
  engine::TouchLayers::RemoveAllLayers();
  for (const char* name : {"UI", "World", "Popups"}) {
    engine::TouchLayers::AddLayer(std::make_shared<engine::TouchLayer>(name));
  }
  engine::TouchLayers::RequestSort();
  EXPECT_EQ(names(), (std::vector<std::string>{"Popups", "UI", "World"}));

  ui->Clear();
  engine_.Tick(1 / 60.f);
  // Index 0 puts the new layer in front of the three sorted ones. After `Clear` the sort request
  // leaves the list as it stands, so "Late" stays first.
  engine::TouchLayers::AddLayer(std::make_shared<engine::TouchLayer>("Late"), 0);
  engine::TouchLayers::RequestSort();
  EXPECT_EQ(names(), (std::vector<std::string>{"Late", "Popups", "UI", "World"}));
  engine::TouchLayers::Reset();
}

// Unlike the first test, where the screen was managing an issue without a popup and was replaced,
// an open popup here makes the swap pass the screen by. The user does not lose the question on
// show.
TEST_F(UiTemplatesTest, AShowingConnectionPopupIsLeftWhereItIs) {
  UIManager* ui = MakeManager();
  engine::Ref<P_ConnectionIssueScreen> plain = P_ConnectionIssueScreen::Instance();
  plain->ShowConnectionErrorPopUp();
  ui->LoadTemplates();
  engine_.RunFor(0.5);
  EXPECT_TRUE(plain);
  EXPECT_EQ(P_ConnectionIssueScreen::Instance(), plain.Get());
  EXPECT_TRUE(plain->IsShowingPopUp());
}

// A stand-in for the Home scene: its container with the signal bus and the show use case, and
// the leave-the-game answer to the back key. The manager watches the key as it does in Home.
TEST_F(UiTemplatesTest, TheBackKeyOnHomeWithNothingOpenAsksToLeaveTheGame) {
  UIManager* ui = MakeManager();
  // The scene container is built on the project container, so lookups that the scene cannot answer
  // can fall back to it.
  auto home = std::make_shared<di::Container>(Containers::Project());
  auto bus = std::make_shared<di::SignalBus>();
  // Nobody in this test listens for the signal, and the optional subscriber lets it be fired all
  // the same.
  bus->DeclareSignal<GoBackHomeSignal>().OptionalSubscriber();
  home->Bind<di::SignalBus>().FromInstance(bus);
  UC_ShowWindow::Bind(*home);
  // The scene is set after its bindings are in place and before `CloseAppOnBackKey` is built from
  // the same container.
  Containers::SetScene(home);
  CloseAppOnBackKey closeApp(*home);
  int quits = 0;
  base::EventHandle quitHook = GeneralUtils::OnQuit.Add([&quits] { ++quits; });
  std::vector<std::string> changes;
  // Records openings as "name+" and closings as "name-" in one list, so the order of the two can
  // be checked as well as their number.
  base::EventHandle changed =
      UIManager::OnScreenChanged.Add([&changes](const std::string& name, bool opened) {
        changes.push_back(name + (opened ? "+" : "-"));
      });
  ui->InputChecker().StartCheckingInput();

  // The 0.3 s give the input checker time to notice the key and the popup time to open or close.
  auto press = [this] {
    DeviceInputChecker::PressBackKey();
    engine_.RunFor(0.3);
  };
  // Answers the most recently opened popup. Null means that none is open, or that the last one is
  // of another type.
  auto open = [ui]() -> P_Generic2ButtonsPopup* {
    auto opened = ui->OpenedPopUps();
    return opened.empty()
               ? nullptr
               : dynamic_cast<P_Generic2ButtonsPopup*>(&opened.back()->PresenterObject());
  };
  press();
  P_Generic2ButtonsPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  // No localization table is loaded, so the labels show their keys.
  EXPECT_EQ(popup->title->Text(), "popup_close_app_title");
  EXPECT_EQ(popup->button1Text->Text(), "popup_close_app_button_continue");
  EXPECT_TRUE(popup->Button1Shown() && popup->Button2Shown() && popup->CloseShown());
  // The key again closes the question, and nothing else happens.
  press();
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(quits, 0);
  // The back button of the popup closes it too; its first button quits.
  press();
  // The pointer is fetched again after each opening, since the popup it named before has been
  // closed.
  ASSERT_NE(popup = open(), nullptr);
  popup->button2->OnPointerDown();
  popup->button2->OnPointerClick();
  // No frame runs between the click and this check: a tap closes the popup at once.
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(quits, 0);
  press();
  ASSERT_NE(popup = open(), nullptr);
  popup->button1->OnPointerDown();
  popup->button1->OnPointerClick();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(open(), nullptr);
  // Three openings, each followed by its closing: by the key, by the second button and by the
  // first. A popup closed twice or opened over another would break the pattern.
  const std::vector<std::string> expected = {"Generic2ButtonsPopup+", "Generic2ButtonsPopup-",
                                             "Generic2ButtonsPopup+", "Generic2ButtonsPopup-",
                                             "Generic2ButtonsPopup+", "Generic2ButtonsPopup-"};
  EXPECT_EQ(changes, expected);

  // The key check is stopped first, then both hooks are removed, because their lambdas refer to
  // locals of this test.
  ui->InputChecker().StopCheckingInput();
  UIManager::OnScreenChanged.Remove(changed);
  GeneralUtils::OnQuit.Remove(quitHook);
}

TEST_F(UiTemplatesTest, TheVideoPopupsShowOnTheManagerWithTheirTexts) {
  UIManager* ui = MakeManager();
  PopUps::ShowVideoFailedPopup();
  engine_.RunFor(0.3);
  auto opened = ui->OpenedPopUps();
  ASSERT_EQ(opened.size(), 1u);
  auto* popup = dynamic_cast<P_Generic1ButtonPopup*>(&opened.back()->PresenterObject());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShownMessage(), "error_popup_videoFailed_description");
  EXPECT_TRUE(popup->ButtonShown());
  EXPECT_TRUE(popup->CloseShown());

  int closed = 0;
  // The first popup is left open on purpose. The second stacks on top of it, so the count goes
  // from 1 to 2 and back to 1 after the tap.
  PopUps::ShowVideoAdNoAvailableButRewardGiven([&closed] { ++closed; });
  engine_.RunFor(0.3);
  opened = ui->OpenedPopUps();
  ASSERT_EQ(opened.size(), 2u);
  auto* second = dynamic_cast<P_Generic1ButtonPopup*>(&opened.back()->PresenterObject());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ShownTitle(), "error_popup_video_no_available_title");
  second->button->OnPointerDown();
  second->button->OnPointerClick();
  // The callback runs within the click, without a frame in between, and runs once.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ui->OpenedPopUps().size(), 1u);
}

// One picture to draw. `name` serves both as the trace text and as the golden file's name, and
// `show` brings the template into view using whichever of its three arguments it needs.
struct GoldenCase {
  const char* name;
  std::function<void(UiTemplatesTest&, UIManager&, engine::GameObject& layer)> show;
};

TEST_F(UiTemplatesTest, EachTemplateMatchesItsGoldenPicture) {
  const GoldenCase cases[] = {
      {"loading_screen",
       [](UiTemplatesTest&, UIManager& ui, engine::GameObject&) { ui.ShowLoadingScreen(); }},
      {"waiting_screen", [](UiTemplatesTest&, UIManager& ui,
                            engine::GameObject&) { ui.ShowWaitingToServerScreen(); }},
      {"connection_issue_screen",
       [](UiTemplatesTest&, UIManager&, engine::GameObject&) {
         // The instance is asked for when the case runs, after the template has replaced the plain
         // screen made by `MakeManager`.
         P_ConnectionIssueScreen::Instance()->ManageConnectionIssue(true);
       }},
      {"connection_issue_popup",
       [](UiTemplatesTest&, UIManager&, engine::GameObject&) {
         P_ConnectionIssueScreen* screen = P_ConnectionIssueScreen::Instance();
         screen->ShowConnectionErrorPopUp();
         // The texts the localization table gives (none is loaded here).
         screen->_issuePopup->_title->SetText("Connection error");
         screen->_issuePopup->_message->SetText(
             "Could not connect to the server. Check your connection and try again.");
         screen->_issuePopup->_buttonText->SetText("Retry");
       }},
      {"generic_2_buttons_panel",
       [](UiTemplatesTest& test, UIManager&, engine::GameObject& layer) {
         // The manager does not show this template itself, so a copy is placed under the test's
         // own canvas layer.
         auto* panel = test.Instantiate<P_Generic2ButtonsPanel>("Generic2ButtonsPanel", &layer);
         // This leaves the lambda alone; the loop still draws the picture and compares it, which
         // then fails too.
         ASSERT_NE(panel, nullptr);
         auto params = std::make_shared<Generic2ButtonsPanelParams>();
         params->LeftButtonText = "Later";
         params->LeftButtonCallback = [] {};
         params->RightButtonText = "Claim";
         params->RightButtonCallback = [](P_Generic2ButtonsPanel*) {};
         panel->Show(params);
         // The right button is the highlighted one, and its particles must be running by the time
         // `Show` returns.
         EXPECT_TRUE(panel->_rightButtonParticlesFx && panel->_rightButtonParticlesFx->IsPlaying());
       }},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    UIManager* ui = MakeManager();
    ui->LoadTemplates();
    engine::RectTransform* layer = engine::CreateUiObject("Layer");
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    // Lets the templates replace the plain screens before the case runs, so that it acts on the
    // new ones.
    engine_.RunFor(0.1);
    c.show(*this, *ui, layer->GetGameObject());
    // Lets fades reach their end, so the picture does not depend on the moment it is taken.
    engine_.RunFor(1.0);
    ExpectGolden(c.name);
    engine::Destroy(&ui->GetGameObject());
    engine::Destroy(&layer->GetGameObject());
    // Carries out the two destructions before the pool is emptied, so the next case starts with
    // neither old objects nor pooled ones.
    engine_.Step();
    ObjectPool::Clear();
  }
}

}  // namespace
}  // namespace zq
