// What the renderer walks: layers back to front, objects in hierarchy and sibling order, and
// the alpha the canvas groups give each graphic.
#include "platform/engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/canvas_group.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using CanvasTest = UiFixture;

std::vector<std::string> Names(const std::vector<Canvas*>& layers) {
  std::vector<std::string> out;
  for (Canvas* c : layers) out.push_back(c->GetGameObject().Name());
  return out;
}

TEST_F(CanvasTest, LayersAndWalkOrder) {
  GameObject* popups = MakeCanvas("Popups", 10);
  GameObject* main = MakeCanvas("Main", 0);
  GameObject* hud = MakeCanvas("Hud", 0);  // same order as Main, later: on top of it
  RectTransform* panel = MakeRect("Panel", main, {0, 0, 100, 100});
  MakeRect("A", &panel->GetGameObject(), {0, 0, 10, 10});
  MakeRect("B", &panel->GetGameObject(), {0, 0, 10, 10});
  MakeRect("Hidden", &panel->GetGameObject(), {0, 0, 10, 10})->GetGameObject().SetActive(false);
  // A canvas inside Main that sorts on its own is a layer of its own, left out of Main's walk.
  RectTransform* tooltip = MakeRect("Tooltip", main, {0, 0, 10, 10});
  auto* own = tooltip->GetGameObject().AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingOrder(20);
  // One inside without its own order draws with Main.
  MakeRect("Inner", main, {0, 0, 10, 10})->GetGameObject().AddComponent<Canvas>();
  (void)popups;
  (void)hud;

  EXPECT_EQ(Names(Canvas::LayersInDrawOrder()),
            (std::vector<std::string>{"Main", "Hud", "Popups", "Tooltip"}));

  std::vector<std::string> walk;
  main->GetComponent<Canvas>()->Walk(
      {.enter =
           [&](GameObject& go) {
             walk.push_back(go.Name());
             return true;
           },
       .exit = [&](GameObject& go) { walk.push_back("/" + go.Name()); }});
  EXPECT_EQ(walk, (std::vector<std::string>{"Main", "Panel", "A", "/A", "B", "/B", "/Panel",
                                            "Inner", "/Inner", "/Main"}));
  EXPECT_EQ(tooltip->GetComponent<Canvas>()->EffectiveSortingOrder(), 20);
  auto* inner = main->Find("Inner")->GetComponent<Canvas>();
  EXPECT_EQ(inner->LayerCanvas(), main->GetComponent<Canvas>());
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTree) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* outer = MakeRect("Outer", canvas, {0, 0, 100, 100});
  RectTransform* inner = MakeRect("Inner", &outer->GetGameObject(), {0, 0, 100, 100});
  Image* image = MakeImage("Image", &inner->GetGameObject(), {0, 0, 10, 10});
  image->SetAlpha(0.5f);
  auto* outer_group = outer->GetGameObject().AddComponent<CanvasGroup>();
  auto* inner_group = inner->GetGameObject().AddComponent<CanvasGroup>();
  outer_group->SetAlpha(0.5f);
  inner_group->SetAlpha(0.4f);
  struct Case {
    const char* name;
    bool inner_enabled;
    bool inner_ignores_parents;
    float draw_alpha;
  };
  const Case cases[] = {
      {"both", true, false, 0.1f},
      {"inner ignores the outer", true, true, 0.2f},
      {"inner disabled", false, false, 0.25f},
  };
  for (const Case& c : cases) {
    inner_group->SetEnabled(c.inner_enabled);
    inner_group->SetIgnoreParentGroups(c.inner_ignores_parents);
    EXPECT_NEAR(image->DrawAlpha(), c.draw_alpha, 1e-6f) << c.name;
  }
  outer_group->SetAlpha(7.0f);  // clamped
  EXPECT_EQ(outer_group->Alpha(), 1.0f);
}

}  // namespace
}  // namespace engine::testing_ui
