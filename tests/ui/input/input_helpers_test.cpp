// The input helpers: the frame's touches in one reused list, the touch layers put in the
// configured order, and the layer-order asset read from JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/input.h"
#include "platform/engine/ui/touch_layers.h"
#include "tests/ui/recorded_log.h"
#include "ui/input/input_helper.h"
#include "ui/input/touch_input_layers_library.h"
#include "ui/input/touch_input_layers_manager.h"

namespace zq {
namespace {

// Drives touch input from a recorded touch to the list the helper hands out, and from a list of
// layer names to the order of the package's layers. Touches, layers and unique instances are
// static state shared between tests, so the tests reset them around their work. The layer tests
// share a fixture that puts the manager on a game object; they order layers by calling it directly
// or by letting the package request a sort.
TEST(InputHelperTest, HandsOutThisFramesTouchesInTheSameList) {
  engine::TestEngine engine;
  engine::Input::Reset();
  UniqueInstanceLocator::ClearAll();
  InputHelper::RegisterBuilder();
  auto helper = UniqueInstanceLocator::GetRegisteredClass<InputHelper>();

  // The touch is recorded before the tick and read after it, so the helper is asked about a frame
  // that has the touch.
  engine::Touch touch;
  touch.fingerId = 3;
  touch.position = {10, 20};
  engine::Input::RecordTouch(touch);
  engine.Tick(1 / 60.f);

  std::vector<engine::Touch>* first = nullptr;
  // GetTouches redirects the caller's pointer to the helper's own list; the caller neither
  // supplies nor owns one.
  helper->GetTouches(first);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ((*first)[0].fingerId, 3);

  // The next call reuses the list: the caller's pointer sees the new frame.
  std::vector<engine::Touch>* second = nullptr;
  helper->GetTouches(second);
  EXPECT_EQ(first, second);

  // Clear empties the list in place, so a pointer taken earlier stays usable and sees size 0.
  helper->Clear();
  EXPECT_TRUE(first->empty());

  // A restart clears the unique instances; the next helper starts empty.
  UniqueInstanceLocator::ClearAll();
  engine::Input::Reset();
}

class TouchLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TouchLayers::Reset();
    manager_ = root_->AddComponent<TouchInputLayersManager>();
  }
  void TearDown() override { engine::TouchLayers::Reset(); }

  static void Add(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      engine::TouchLayers::AddLayer(std::make_shared<engine::TouchLayer>(name));
    }
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& layer : engine::TouchLayers::Layers()) out.push_back(layer->Name());
    return out;
  }

  // Must stay above root_: members are initialised in declaration order, and root_'s initialiser
  // calls engine_.
  engine::TestEngine engine_;
  engine::GameObject* root_ = engine_.CreateGameObject("UIManager");
  TouchInputLayersManager* manager_ = nullptr;
};

TEST_F(TouchLayersTest, OrderLayersFollowsTheList) {
  struct Case {
    std::vector<std::string> layers;
    std::vector<std::string> order;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"World", "UI", "Popups"}, {"Popups", "UI", "World"}, {"Popups", "UI", "World"}},
      // A layer the list omits leaves the package; a name without a layer is skipped.
      {{"World", "UI", "Popups"}, {"Missing", "UI", "Popups"}, {"UI", "Popups"}},
      // A name listed twice places its layer once.
      {{"World", "UI"}, {"UI", "UI", "World"}, {"UI", "World"}},
      {{"World", "UI"}, {}, {}},
  };
  for (const Case& c : cases) {
    // Without this reset the layers left by the previous case would mix with the new ones.
    engine::TouchLayers::Reset();
    Add(c.layers);
    // An omitted layer, an unknown name or an empty list still counts as success; the empty list
    // leaves no layers.
    EXPECT_TRUE(manager_->OrderLayers(c.order));
    EXPECT_EQ(Names(), c.expected);
  }
}

TEST_F(TouchLayersTest, TwoLayersWithOneNameLeaveThePackageAsItWas) {
  Add({"UI", "World", "UI"});
  testing::RecordedLog capture;
  EXPECT_FALSE(manager_->OrderLayers({"World", "UI"}));
  // The refusal comes before any change: the wanted order would start with World, yet UI is still
  // first.
  EXPECT_EQ(Names(), (std::vector<std::string>{"UI", "World", "UI"}));
  EXPECT_TRUE(capture.Contains(ELogUtilType::Error, "\"UI\""));
}

TEST_F(TouchLayersTest, TheLibraryIsReadFromJson) {
  auto library = TouchInputLayersLibrary::FromJson(R"({"layerNames": ["Popups", "UI"]})");
  ASSERT_TRUE(library.Ok());
  EXPECT_EQ(library.Value().LayerNames(), (std::vector<std::string>{"Popups", "UI"}));

  auto empty = TouchInputLayersLibrary::FromJson("{}");
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Value().LayerNames().empty());

  // A missing key reads as an empty list, but a key holding text instead of an array is an error.
  EXPECT_FALSE(TouchInputLayersLibrary::FromJson(R"({"layerNames": "UI"})").Ok());
  EXPECT_FALSE(TouchInputLayersLibrary::FromJson("not json").Ok());

  Add({"UI", "Popups", "World"});
  // World is not in the library's list, so it is dropped while the other two swap places.
  manager_->OrderLayers(library.Value().LayerNames());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Popups", "UI"}));
}

TEST_F(TouchLayersTest, WhileEnabledItAnswersThePackagesSortRequests) {
  auto library = std::make_shared<TouchInputLayersLibrary>();
  library->layerNames = {"Popups", "UI"};
  manager_->SetLibrary(library);
  Add({"UI", "Popups"});
  engine::TouchLayers::RequestSort();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Popups", "UI"}));

  root_->SetActive(false);
  // Inserted at index 0, where a sort by the library would have removed it. It stays there because
  // the inactive object's manager no longer answers the request.
  engine::TouchLayers::AddLayer(std::make_shared<engine::TouchLayer>("World"), 0);
  engine::TouchLayers::RequestSort();
  EXPECT_EQ(Names(), (std::vector<std::string>{"World", "Popups", "UI"}));
}

}  // namespace
}  // namespace zq
