// An idle frame allocates nothing: the engine wired as the client wires it (the backend
// connection's HTTP pump as an early system, on the embedded or the REST backend), with a few
// objects whose components update every frame. This executable counts every operator new
// (allocation_counter.h), so it holds only this test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "backend/transport/backend_connection.h"
#include "platform/di/container.h"
#include "platform/engine/component.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_components.h"
#include "tests/idle_frame/allocation_counter.h"

namespace zq {
namespace {

// Updates every frame and changes nothing.
class Idler : public engine::Component {
 public:
  void Update() override { ++updates_; }
  void LateUpdate() override { ++updates_; }
  int Updates() const { return updates_; }

 private:
  int updates_ = 0;
};

// Allocations over `frames` frames after the first few (which size the engine's lists).
long AllocationsOverIdleFrames(engine::TestEngine& engine, int frames) {
  engine.RunFrames(5);
  ::zq::testing::StartCountingAllocations();
  engine.RunFrames(frames);
  ::zq::testing::StopCountingAllocations();
  return ::zq::testing::CountedAllocations();
}

TEST(IdleFrameTest, IdleFramesAllocateNothing) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("zq-idle-frame-" + std::to_string(::getpid()));
  struct Case {
    const char* what;
    BackendKind kind;
  };
  for (const Case& c :
       {Case{"embedded backend", BackendKind::Local}, Case{"REST backend", BackendKind::Rest}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::TestEngine engine;
    di::Container project;
    BackendConnectionOptions options;
    options.kind = c.kind;
    options.dataFolder = data;
    options.restBaseUrl = "http://127.0.0.1:9/{titleId}";
    options.titleId = "IDLE";
    auto connection = BackendConnection::Install(engine, project, options);
    std::vector<Idler*> idlers;
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* go = engine.CreateGameObject("Idle " + std::to_string(i));
      idlers.push_back(go->AddComponent<Idler>());
      engine.CreateGameObject("Child", go)->AddComponent<Idler>();
    }

    EXPECT_EQ(AllocationsOverIdleFrames(engine, 600), 0);
    EXPECT_EQ(idlers.front()->Updates(), 2 * 605);
  }
  std::filesystem::remove_all(data);
}

// A screen standing still: nested canvases, a layout group and its children, images and labels.
TEST(IdleFrameTest, AScreenThatStandsStillAllocatesNothing) {
  engine::TestEngine engine;
  engine::RegisterUiComponents();
  engine::GameObject* root = engine.CreateGameObject("Canvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  engine::RectTransform* popup = engine::CreateUiObject("Popup", root);
  popup->GetGameObject().AddComponent<engine::Canvas>()->SetOverrideSorting(true);
  engine::RectTransform* list = engine::CreateUiObject("List", &popup->GetGameObject());
  list->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  for (int i = 0; i < 20; ++i) {
    engine::RectTransform* row =
        engine::CreateUiObject("Row" + std::to_string(i), &list->GetGameObject());
    row->GetGameObject().AddComponent<engine::Image>();
    engine::RectTransform* name = engine::CreateUiObject("Name", &row->GetGameObject());
    name->GetGameObject().AddComponent<engine::Label>()->SetText("Row " + std::to_string(i));
  }
  EXPECT_EQ(AllocationsOverIdleFrames(engine, 300), 0);
}

}  // namespace
}  // namespace zq
