// Which layouts lay out again after a change: the group whose sub-tree changed and the groups
// above it, the groups below a rectangle that moved, and no other; and what they leave is what a
// full relayout gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/sibling_order.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// A group that counts its rebuilds.
template <class G>
class Counted : public G {
 public:
  void Rebuild() override {
    ++rebuilds;
    G::Rebuild();
  }
  int rebuilds = 0;
};

// Canvas
//   Left (vertical group)            Right (vertical group)     Panel (vertical group, fitted)
//     Row (horizontal group)           Item0                      PanelText (label)
//       Clock (label)                  Item1
//       Inner (vertical group)
//         Dot
//     Box (image)
//   Frame (no group)
//     Fill (horizontal group, stretched over Frame by its anchors)
//       Cell
struct Tree {
  GameObject* canvas = nullptr;
  RectTransform* left = nullptr;
  RectTransform* row = nullptr;
  Label* clock = nullptr;
  RectTransform* inner = nullptr;
  RectTransform* box = nullptr;
  RectTransform* right = nullptr;
  RectTransform* item0 = nullptr;
  RectTransform* item1 = nullptr;
  CanvasGroup* right_group = nullptr;
  RectTransform* panel = nullptr;
  Label* panel_text = nullptr;
  RectTransform* frame = nullptr;
  std::map<std::string, const int*> rebuilds;
};

struct ScopeCase {
  const char* name;
  std::function<void(Tree&)> change;
  std::set<std::string> relaid;
};

class LayoutScopeTest : public UiFixture, public ::testing::WithParamInterface<ScopeCase> {
 protected:
  template <class G>
  G* Group(RectTransform* rt, const std::string& name) {
    auto* g = rt->GetGameObject().AddComponent<Counted<G>>();
    tree_.rebuilds[name] = &g->rebuilds;
    return g;
  }
  static LayoutElement* Sized(RectTransform* rt, float w, float h) {
    auto* e = rt->GetGameObject().AddComponent<LayoutElement>();
    e->SetPreferredWidth(w);
    e->SetPreferredHeight(h);
    return e;
  }
  static Label* Text(RectTransform* rt, const std::string& text) {
    auto* label = rt->GetGameObject().AddComponent<Label>();
    label->SetFontSize(40);
    label->SetText(text);
    return label;
  }

  void Build() {
    Tree& t = tree_;
    t.canvas = MakeCanvas("Canvas");
    t.left = MakeRect("Left", t.canvas, {0, 0, 500, 1000});
    Group<VerticalLayoutGroup>(t.left, "left")->SetChildForceExpandHeight(false);
    t.row = MakeRect("Row", &t.left->GetGameObject(), {0, 0, 1, 1});
    Sized(t.row, -1, 100);
    Group<HorizontalLayoutGroup>(t.row, "row")->SetChildForceExpandWidth(false);
    t.clock = Text(MakeRect("Clock", &t.row->GetGameObject(), {0, 0, 1, 1}), "0:12:34");
    t.inner = MakeRect("Inner", &t.row->GetGameObject(), {0, 0, 1, 1});
    Sized(t.inner, 200, -1);
    Group<VerticalLayoutGroup>(t.inner, "inner")->SetChildForceExpandHeight(false);
    Sized(MakeRect("Dot", &t.inner->GetGameObject(), {0, 0, 1, 1}), 50, 50);
    t.box = MakeImage("Box", &t.left->GetGameObject(), {0, 0, 1, 1})->GetRectTransform();
    Sized(t.box, -1, 200);

    t.right = MakeRect("Right", t.canvas, {600, 0, 400, 1000});
    Group<VerticalLayoutGroup>(t.right, "right")->SetChildForceExpandHeight(false);
    t.item0 = MakeRect("Item0", &t.right->GetGameObject(), {0, 0, 1, 1});
    Sized(t.item0, -1, 100);
    t.item1 = MakeRect("Item1", &t.right->GetGameObject(), {0, 0, 1, 1});
    Sized(t.item1, -1, 120);
    t.right_group = t.right->GetGameObject().AddComponent<CanvasGroup>();

    t.panel = MakeRect("Panel", t.canvas, {0, 1200, 600, 10});
    t.panel->SetPivot({0, 1});
    Group<VerticalLayoutGroup>(t.panel, "panel")->SetChildForceExpandHeight(false);
    t.panel->GetGameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        FitMode::PreferredSize);
    t.panel_text = Text(MakeRect("PanelText", &t.panel->GetGameObject(), {0, 0, 1, 1}), "Offer");

    // Nothing drives Fill: its rectangle follows Frame's through its anchors alone.
    t.frame = MakeRect("Frame", t.canvas, {0, 1400, 800, 200});
    RectTransform* fill = CreateUiObject("Fill", &t.frame->GetGameObject());
    Group<HorizontalLayoutGroup>(fill, "fill");
    MakeRect("Cell", &fill->GetGameObject(), {0, 0, 1, 1});
  }

  std::set<std::string> Relaid() const {
    std::set<std::string> out;
    for (const auto& [name, count] : tree_.rebuilds) {
      if (*count > 0) out.insert(name);
    }
    return out;
  }

  // Every rectangle under the canvas, by object name.
  std::map<std::string, Rect> Rects() const {
    std::map<std::string, Rect> out;
    for (RectTransform* rt : tree_.canvas->GetComponentsInChildren<RectTransform>()) {
      out[rt->GetGameObject().Name()] = rt->WorldRect();
    }
    return out;
  }

  Tree tree_;
};

TEST_P(LayoutScopeTest, OnlyTheLayoutsAChangeConcernsLayOutAgain) {
  Build();
  engine_.RunFrames(4);
  // The first frames lay everything out.
  EXPECT_EQ(Relaid(), (std::set<std::string>{"fill", "inner", "left", "panel", "right", "row"}));
  for (auto& [name, count] : tree_.rebuilds) *const_cast<int*>(count) = 0;

  GetParam().change(tree_);
  engine_.RunFrames(4);
  EXPECT_EQ(Relaid(), GetParam().relaid);

  // What the frames left is settled: a full relayout moves nothing.
  const std::map<std::string, Rect> laid = Rects();
  LayoutRebuilder::ForceRebuildLayoutImmediate(*tree_.canvas->GetComponent<RectTransform>());
  EXPECT_EQ(Rects(), laid);
}

const ScopeCase kScopeCases[] = {
    {"ClockTickOfTheSameLength", [](Tree& t) { t.clock->SetText("0:12:35"); }, {"left", "row"}},
    // The clock grows: the inner group beside it is moved, so it lays out again.
    {"ClockTextGrows", [](Tree& t) { t.clock->SetText("10:12:34:56"); }, {"inner", "left", "row"}},
    {"ItemOnTheRightGrows",
     [](Tree& t) {
       t.item1->GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(150);
     },
     {"right"}},
    // The row (flexible in height) takes the room the box leaves: the groups in it follow.
    {"BoxDeactivated",
     [](Tree& t) { t.box->GetGameObject().SetActive(false); },
     {"inner", "left", "row"}},
    {"ItemDeactivated", [](Tree& t) { t.item0->GetGameObject().SetActive(false); }, {"right"}},
    {"LeftColumnResized",
     [](Tree& t) {
       t.left->SetSizeDelta({450, 900});
     },
     {"inner", "left", "row"}},
    {"ColourOnly",
     [](Tree& t) {
       t.clock->SetColor({1, 0, 0, 1});
     },
     {}},
    {"CanvasGroupAlpha", [](Tree& t) { t.right_group->SetAlpha(0.5f); }, {}},
    {"ImageFill",
     [](Tree& t) { t.box->GetGameObject().GetComponent<Image>()->SetFillAmount(0.5f); },
     {}},
    // A sibling move changes no field, but the order is what the group places.
    {"SiblingMoved", [](Tree& t) { SetAsFirstSibling(t.item1->GetGameObject()); }, {"right"}},
    {"SiblingMovedThenAColourChanged",
     [](Tree& t) {
       SetAsFirstSibling(t.item1->GetGameObject());
       t.clock->SetColor({0, 1, 0, 1});
     },
     {"right"}},
    {"SiblingPutWhereItStands", [](Tree& t) { SetAsFirstSibling(t.item0->GetGameObject()); }, {}},
    // The item's stated height goes with its element: the group measures it again.
    {"ItemLayoutElementSwitchedOff",
     [](Tree& t) { t.item1->GetGameObject().GetComponent<LayoutElement>()->SetEnabled(false); },
     {"right"}},
    {"ItemDestroyed", [](Tree& t) { Destroy(&t.item0->GetGameObject()); }, {"right"}},
    {"ItemAdded", [](Tree& t) { CreateUiObject("Item2", &t.right->GetGameObject()); }, {"right"}},
    {"PanelTextLonger", [](Tree& t) { t.panel_text->SetText("Offer\nof the day"); }, {"panel"}},
    // A rectangle no group drives follows its parent's: its group lays out again.
    {"FrameResized",
     [](Tree& t) {
       t.frame->SetSizeDelta({600, 150});
     },
     {"fill"}},
    {"ChangeOfNoOneElement",
     [](Tree&) { UiChanges::Touch(); },
     {"fill", "inner", "left", "panel", "right", "row"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, LayoutScopeTest, ::testing::ValuesIn(kScopeCases),
                         [](const ::testing::TestParamInfo<ScopeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine::testing_ui
