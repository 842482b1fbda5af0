// The home screens' base, the reward-card holder, the prefab-path asset, the show-window use
// case and the recurring popups' builders, on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/prefab_path_library.h"
#include "ui/manager/uc_show_window.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/popups/pop_ups.h"
#include "ui/presenters/a_screen.h"
#include "ui/presenters/p_dynamic_empty_container.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

// An auto animator that records what the screen's group showed when it was asked to animate.
class RecordingAnimator : public engine::Component, public IAutoAnimator {
 public:
  bool IsEnabled() override { return enabled; }
  void Animate(std::function<void()>) override {
    ++runs;
    // Sampled inside the call, because the test is about what the screen looked like at that
    // moment and not afterwards.
    if (group) alphaAtStart = group->Alpha();
    if (group) touchableAtStart = group->BlocksRaycasts() && group->Interactable();
  }
  EAnimationTiming GetAnimationTiming() override { return timing; }

  EAnimationTiming timing = EAnimationTiming::ON_SHOW;
  bool enabled = true;
  int runs = 0;
  engine::CanvasGroup* group = nullptr;
  // Outside the 0..1 range of an alpha, so an animator that never ran can't be mistaken for one
  // that saw a hidden screen.
  float alphaAtStart = -1.f;
  bool touchableAtStart = false;
};

class TestScreen : public AScreen {
 public:
  // Reports completion at once, so nothing in these tests waits for a screen to load.
  void Setup(std::function<void()> done) override { done(); }
};

class ScreensAndBuildersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    // TestScreen exists in this file alone, so RegisterUiComponents can't know it.
    engine::ComponentRegistry::Global().Register<TestScreen>("TestScreen");
  }
  void TearDown() override {
    // The pool and the locator are global. TearDown runs before the fixture's members are
    // destroyed, so they are emptied while the engine still exists.
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }

  // Declared before the engine and so destroyed after it: lines logged while the engine shuts down
  // are still captured.
  engine::Log::Capture capture_;
  engine::TestEngine engine_;
};

TEST_F(ScreensAndBuildersTest, AScreenShowsBeforeItsAnimatorsAndHidesUntouchable) {
  engine::RectTransform* rect = engine::CreateUiObject("Screen");
  engine::GameObject* go = &rect->GetGameObject();
  // Kept inactive during assembly, so the screen wakes only when its group, rectangle and child
  // animators are all in place.
  go->SetActive(false);
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* onShow = engine::CreateGameObject("Show", go)->AddComponent<RecordingAnimator>();
  auto* onData = engine::CreateGameObject("Data", go)->AddComponent<RecordingAnimator>();
  auto* disabled = engine::CreateGameObject("Off", go)->AddComponent<RecordingAnimator>();
  onShow->group = group;
  onData->timing = EAnimationTiming::ON_DATA_LOADED;
  disabled->enabled = false;
  auto* screen = go->AddComponent<TestScreen>();
  screen->canvasGroup = group;
  screen->rectTransform = rect;
  go->SetActive(true);
  // The disabled animator and the one with another timing are collected too; they are filtered
  // when an animation is due, not here.
  ASSERT_EQ(screen->AutoAnimations().size(), 3u);

  screen->OnEndHide();
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_FALSE(group->Interactable());
  EXPECT_EQ(onShow->runs, 0);

  screen->OnBeginShow(2);
  // Only the enabled ON_SHOW animator runs. It must find the group already opaque and touchable,
  // or it would start on an invisible screen.
  EXPECT_EQ(onShow->runs, 1);
  EXPECT_FLOAT_EQ(onShow->alphaAtStart, 1.f);
  EXPECT_TRUE(onShow->touchableAtStart);
  EXPECT_EQ(onData->runs, 0);
  EXPECT_EQ(disabled->runs, 0);

  screen->OnDataLoaded();
  EXPECT_EQ(onData->runs, 1);
  // Still 1: loaded data starts the ON_DATA_LOADED animators and does not replay the others.
  EXPECT_EQ(onShow->runs, 1);

  screen->SetAnchoredPosition({120.f, -40.f});
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(120.f, -40.f));
}

TEST_F(ScreensAndBuildersTest, APooledScreenGoesBackAtSceneExitAndTheHolderResetsOnRecycling) {
  engine::GameObject* parent = engine_.CreateGameObject("Parent");
  // Templates: a screen and a holder, copied by the pool.
  engine::RectTransform* screenRect = engine::CreateUiObject("ScreenTemplate");
  screenRect->GetGameObject().SetActive(false);
  screenRect->GetGameObject().AddComponent<TestScreen>();
  auto* screen =
      ObjectPool::Get<TestScreen>(*screenRect->GetGameObject().GetComponent<TestScreen>(), parent);
  ASSERT_NE(screen, nullptr);
  screen->OnSceneExit();
  // Leaving the scene parks the pooled copy instead of destroying it, which is why the pointer can
  // still be asked.
  EXPECT_TRUE(screen->IsParked());

  engine::RectTransform* holderRect = engine::CreateUiObject("HolderTemplate");
  holderRect->GetGameObject().SetActive(false);
  holderRect->GetGameObject().AddComponent<P_DynamicEmptyContainer>();
  auto* holder = ObjectPool::Get<P_DynamicEmptyContainer>(
      *holderRect->GetGameObject().GetComponent<P_DynamicEmptyContainer>(), parent);
  ASSERT_NE(holder, nullptr);
  auto* rect = holder->GetComponent<engine::RectTransform>();
  holder->_canvasGroup = holder->GetGameObject().AddComponent<engine::CanvasGroup>();
  holder->_playableDirector = holder->GetGameObject().AddComponent<engine::Timeline>();
  // Playing and stopping hands the director its timeline but leaves it idle, so the check below
  // proves that PlayPlayableDirector started it.
  holder->_playableDirector->Play(engine::TimelineAsset{.name = "reveal", .duration = 1.0});
  holder->_playableDirector->Stop();
  holder->SetScale({2.f, 2.f, 1.f});
  holder->ChangeAlphaCanvasGroup(0.25f);
  holder->PlayPlayableDirector();
  // Moved and turned directly on the rectangle, so that recycling has a position and a rotation to
  // undo as well as the scale.
  rect->SetLocalPosition({30.f, 40.f, 0.f});
  rect->SetLocalEulerAngles({0.f, 0.f, 45.f});
  EXPECT_EQ(rect->LocalScale(), engine::Vector3(2.f, 2.f, 1.f));
  EXPECT_FLOAT_EQ(holder->CanvasGroup()->Alpha(), 0.25f);
  EXPECT_TRUE(holder->PlayableDirector()->IsPlaying());

  holder->ForceRecycle();
  // A pooled holder keeps its transform unless it is reset, and the next user would inherit the
  // double size and the 45 degree turn.
  EXPECT_EQ(rect->LocalScale(), engine::Vector3(1.f, 1.f, 1.f));
  EXPECT_EQ(rect->LocalPosition(), engine::Vector3(0.f, 0.f, 0.f));
  EXPECT_EQ(rect->LocalEulerAngles(), engine::Vector3(0.f, 0.f, 0.f));
}

TEST_F(ScreensAndBuildersTest, PrefabPathLibraryReadsItsPathAndRefusesWrongTypes) {
  struct Case {
    const char* json;
    bool ok;
    std::optional<std::string> bundle;
    std::optional<std::string> asset;
  };
  // Absent or null names are accepted and read as no value. A wrong type is refused at any depth:
  // a number for a name, an array for an object, a root that is no object; so is text that breaks
  // off.
  const Case cases[] = {
      {R"({"_serializedPath": {"_path": {"_assetBundleName": "ui", "_assetPrefabName": "Badge"},
           "_assetBundleIndex": 3, "_assetPrefabIndex": 1}})",
       true, "ui", "Badge"},
      {R"({"_serializedPath": {"_path": {"_assetBundleName": "ui", "_assetPrefabName": null}}})",
       true, "ui", std::nullopt},
      {R"({})", true, std::nullopt, std::nullopt},
      {R"({"_serializedPath": {"_path": {"_assetBundleName": 4}}})", false, {}, {}},
      {R"({"_serializedPath": []})", false, {}, {}},
      {R"([1, 2])", false, {}, {}},
      {R"({"_serializedPath": )", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto library = PrefabPathLibrary::FromJson(c.json, &error);
    // An ASSERT, because the lines below dereference the library. The parser's message is streamed
    // to explain an unexpected refusal.
    ASSERT_EQ(library.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("PrefabPathLibrary"), std::string::npos);
      continue;
    }
    const auto& path = library->SerializedPath().Path();
    // Even the empty object yields a path, so a missing name shows up as an empty optional and not
    // as a null path.
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(AssetBundleName::ToText(path->AssetBundleName()), c.bundle);
    EXPECT_EQ(AssetPrebafName::ToText(path->AssetPrefabName()), c.asset);
  }
}

// Records what it was asked to show instead of showing it.
class RecordingShowWindow final : public IUC_ShowWindow {
 public:
  std::vector<std::shared_ptr<AUiPresenterParams>> shown;

 protected:
  // The hook that the public Show ends in. The second argument is never used, so no popup is
  // created.
  void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower) override {
    shown.push_back(std::move(params));
  }
};

TEST_F(ScreensAndBuildersTest, ShowWindowIsAFreshUseCasePerResolveAndDropsAShowWithoutManager) {
  di::Container project;
  UC_ShowWindow::Bind(project);
  auto first = project.Resolve<IUC_ShowWindow>();
  auto second = project.Resolve<IUC_ShowWindow>();
  ASSERT_NE(first, nullptr);
  // Both are alive at the same time, so different addresses prove two separate instances.
  EXPECT_NE(first, second);
  // No UI manager: nothing shown, nothing thrown.
  first->Show(ObjectPool::Get<Generic1ButtonPopupParams>());

  RecordingShowWindow recording;
  IUC_ShowWindow& window = recording;
  window.Show(PopUps::GetParamsToShowCloseAppPopup([] {}));
  ASSERT_EQ(recording.shown.size(), 1u);
  // The closing popup uses the two-button template; the asset name is enough to tell without
  // loading it.
  EXPECT_EQ(recording.shown[0]->AssetName(), "Generic2ButtonsPopup");
}

TEST_F(ScreensAndBuildersTest, GoToShopPopupRunsEachButtonsCallbackThenTheCloseCallback) {
  std::vector<std::string> calls;
  engine::GameObject* go = engine_.CreateGameObject("Popup");
  auto* popup = go->AddComponent<P_Generic2ButtonsPopup>();
  // The popup is built without its template, so the three buttons are wired by hand.
  popup->button1 = engine_.CreateGameObject("Button1", go)->AddComponent<CommonButton>();
  popup->button2 = engine_.CreateGameObject("Button2", go)->AddComponent<CommonButton>();
  popup->buttonClose = engine_.CreateGameObject("Close", go)->AddComponent<CommonButton>();
  struct Case {
    const char* name;
    bool goToShop;
    std::vector<std::string> expected;
  };
  // The close callback runs whichever button is used. With go to shop it comes second, so the shop
  // callback runs before the closing is reported.
  for (const Case& c :
       {Case{"go to shop", true, {"shop", "close"}}, Case{"cancel", false, {"close"}}}) {
    SCOPED_TRACE(c.name);
    // Both rounds record into the same list through references, so the first round's calls have to
    // go.
    calls.clear();
    auto params = PopUps::GetParamsToShowGoToShopPopup(
        "gems_title", "gems_description", [&calls] { calls.push_back("shop"); },
        [&calls] { calls.push_back("close"); });
    EXPECT_EQ(params->Title, "gems_title");
    EXPECT_EQ(params->Message, "gems_description");
    EXPECT_EQ(params->Button1Text, "go_to_shop_button");
    EXPECT_EQ(params->Button2Text, "common_button_cancel");
    popup->Show(params);
    EXPECT_TRUE(popup->Button1Shown());
    EXPECT_TRUE(popup->Button2Shown());
    CommonButton* button = c.goToShop ? popup->button1.Get() : popup->button2.Get();
    // A press and then a click, the order in which a tap delivers them.
    button->OnPointerDown();
    button->OnPointerClick();
    EXPECT_EQ(calls, c.expected);
    // The popup counts as hidden as soon as the click returns, with no time passed.
    EXPECT_FALSE(popup->IsShown());
    // Lets half a second of fake time pass before the same popup is shown again for the next case.
    engine_.RunFor(0.5);
  }
}

}  // namespace
}  // namespace zq
