// A canvas on the test engine at the reference resolution, with helpers that build UI objects
// placed by their bottom-left corner in canvas units.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_components.h"

namespace engine::testing_ui {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Device::Reset();
    RegisterUiComponents();
  }
  ~UiFixture() override { Device::Reset(); }

  GameObject* MakeCanvas(const std::string& name, int32_t sorting_order = 0) {
    GameObject* go = engine_.CreateGameObject(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(sorting_order);
    return go;
  }

  // A rectangle with its bottom-left corner at (x, y) of the parent's bottom-left corner.
  static RectTransform* MakeRect(const std::string& name, GameObject* parent, Rect r) {
    GameObject* go = CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
    return rt;
  }

  static Image* MakeImage(const std::string& name, GameObject* parent, Rect r) {
    return MakeRect(name, parent, r)->GetGameObject().AddComponent<Image>();
  }

  // An image with a button that counts its clicks.
  struct CountingButton {
    Button* button = nullptr;
    int clicks = 0;
  };
  static void MakeButton(CountingButton& out, const std::string& name, GameObject* parent, Rect r) {
    GameObject& go = MakeImage(name, parent, r)->GetGameObject();
    out.button = go.AddComponent<Button>();
    out.button->OnClick().Add([&out] { ++out.clicks; });
  }

  // Canvas units to screen points on the default 1080 x 1920 screen.
  static Vector2 Screen(float x, float y) { return {x, 1920.0f - y}; }

  TestEngine engine_;
};

}  // namespace engine::testing_ui
