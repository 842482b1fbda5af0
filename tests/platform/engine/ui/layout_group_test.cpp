/*
 * Builds small trees of rectangles under a canvas, runs layout over them and compares where the
 * children end up. Children are created with a size, optionally given a LayoutElement that states
 * preferred and flexible sizes, and then placed either by an explicit forced rebuild or by
 * stepping the engine. Results pass through Placed, which turns world rectangles into offsets from
 * the group's top-left corner, and then ExpectPlaced, so the expected numbers read like padding
 * and spacing.
 */
#include "platform/engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ui/label.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

constexpr float kLayoutEps = 1e-3f;

// Children's rectangles relative to the group's top-left corner, y down: x, y, width, height.
std::vector<Rect> Placed(const RectTransform& group, const std::vector<RectTransform*>& children) {
  // World rectangles have y pointing up, so the distance down is taken between the two top edges.
  // A group spanning y 100 to 1100 with a child whose top is at 1070 gives 1100 - 1070 = 30.
  const Rect g = group.WorldRect();
  std::vector<Rect> out;
  for (const RectTransform* c : children) {
    const Rect r = c->WorldRect();
    out.push_back({r.x - g.x, g.yMax() - r.yMax(), r.width, r.height});
  }
  return out;
}

void ExpectPlaced(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
  // A fatal check returns from this helper only, which keeps the loop from indexing past the
  // shorter list; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, kLayoutEps) << "child " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, kLayoutEps) << "child " << i;
    EXPECT_NEAR(actual[i].width, expected[i].width, kLayoutEps) << "child " << i;
    EXPECT_NEAR(actual[i].height, expected[i].height, kLayoutEps) << "child " << i;
  }
}

class LayoutTest : public UiFixture {
 protected:
  RectTransform* Child(RectTransform* group, float w, float h) {
    return MakeRect("Child", &group->GetGameObject(), {0, 0, w, h});
  }
  // A negative value leaves that size unstated. With the default flex of -1 an element takes no
  // part in sharing out spare width.
  static LayoutElement* Element(RectTransform* rt, float pref_w, float pref_h, float flex = -1) {
    auto* e = rt->GetGameObject().AddComponent<LayoutElement>();
    e->SetPreferredWidth(pref_w);
    e->SetPreferredHeight(pref_h);
    e->SetFlexibleWidth(flex);
    return e;
  }

  // This initializer runs after the UiFixture base has been constructed and before the test body,
  // so each test starts with its own canvas.
  GameObject* canvas_ = MakeCanvas("Canvas");
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
  RectTransform* box = MakeRect("Box", canvas_, {100, 100, 400, 1000});
  auto* group = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandHeight(false);
  std::vector<RectTransform*> kids = {Child(box, 100, 50), Child(box, 200, 60), Child(box, 50, 70)};
  // This child and the inactive one after it follow the three kids, so only the centred pass can
  // show them wrongly taking room. One extra 10 high child with its spacing would make the block
  // 205, and the first child would start at 392.5 instead of 400.
  LayoutElement* ignored = Element(Child(box, 10, 10), -1, -1);
  ignored->SetIgnoreLayout(true);
  Child(box, 10, 10)->GetGameObject().SetActive(false);  // inactive: left out

  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // Left padding 10 gives x and top padding 30 the first y; each next y adds the height above and
  // the spacing: 30 + 50 + 5 = 85, then 85 + 60 + 5 = 150.
  ExpectPlaced(Placed(*box, kids), {{10, 30, 100, 50}, {10, 85, 200, 60}, {10, 150, 50, 70}});

  // Centred block in a group that keeps the sizes.
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // Inner height 930, block 190: starts 370 below the padding; widths centred in 370.
  ExpectPlaced(Placed(*box, kids), {{145, 400, 100, 50}, {95, 455, 200, 60}, {170, 520, 50, 70}});
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleWeight) {
  RectTransform* bar = MakeRect("Bar", canvas_, {0, 0, 1000, 100});
  auto* group = bar->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  // Forced expansion is off so that only the stated weights 1 and 3 claim the spare width. The
  // shares are 145 and 435, which on top of the preferred 100 give 245 and 535.
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  RectTransform* fixed = Child(bar, 0, 0);
  Element(fixed, 200, 40);
  RectTransform* one = Child(bar, 0, 0);
  Element(one, 100, 40, 1);
  RectTransform* three = Child(bar, 0, 0);
  Element(three, 100, 40, 3);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
  // 1000 - 20 spacing - 400 preferred = 580 shared 1:3.
  ExpectPlaced(Placed(*bar, {fixed, one, three}),
               {{0, 0, 200, 40}, {210, 0, 245, 40}, {465, 0, 535, 40}});

  // Too little room: sizes shrink from preferred towards their minimum (0 here).
  bar->SetSizeDelta({210, 100});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
  const auto shrunk = Placed(*bar, {fixed, one, three});
  EXPECT_NEAR(shrunk[0].width, 95, kLayoutEps);  // (210 - 20) / 400 of each preferred size
  // Spacing is not shrunk with the sizes: 95 + 10 + 47.5 + 10 + 47.5 fills the 210 exactly. The
  // weights no longer matter, as there is nothing spare to share.
  EXPECT_NEAR(shrunk[2].x + shrunk[2].width, 210, kLayoutEps);
}

TEST_F(LayoutTest, GridFillsRowsAndFitterSizesTheContent) {
  RectTransform* content = MakeRect("Content", canvas_, {0, 0, 500, 10});
  content->SetPivot({0, 1});
  auto* grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  grid->SetPadding({5, 5, 5, 5});
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  auto* fitter = content->GetGameObject().AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(FitMode::PreferredSize);
  std::vector<RectTransform*> cells;
  // The children's own 1 by 1 size must not survive: the grid gives each one the cell size. Seven
  // cells in three columns need a third row holding a single cell.
  for (int i = 0; i < 7; ++i) cells.push_back(Child(content, 1, 1));

  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  // 3 rows: 5 + 3 * 50 + 2 * 20 + 5.
  EXPECT_NEAR(content->GetRect().height, 200, kLayoutEps);
  const auto placed = Placed(*content, cells);
  // The picks are the first and last cell of row one and the first cells of rows two and three. A
  // column step is 100 + 10 and a row step 50 + 20, so x is 5 + 2 * 110 = 225 and y is 5 + 70 =
  // 75, then 145.
  ExpectPlaced({placed[0], placed[2], placed[3], placed[6]},
               {{5, 5, 100, 50}, {225, 5, 100, 50}, {5, 75, 100, 50}, {5, 145, 100, 50}});

  // Columns first: the same children fill columns of 3 rows.
  grid->SetConstraint(GridConstraint::FixedRowCount);
  // The count of 3 set earlier now limits rows. Cells 0 to 2 fill the first column and cell 3
  // heads the second, at x 5 + 110 = 115.
  grid->SetStartAxis(1);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  EXPECT_NEAR(Placed(*content, {cells[3]})[0].x, 115, kLayoutEps);
  EXPECT_NEAR(Placed(*content, {cells[3]})[0].y, 5, kLayoutEps);
}

TEST_F(LayoutTest, GroupsRebuildByThemselvesWhenSomethingChanged) {
  RectTransform* box = MakeRect("Box", canvas_, {0, 0, 300, 600});
  auto* group = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->SetChildControlHeight(false);
  group->SetChildForceExpandHeight(false);
  RectTransform* a = Child(box, 100, 100);
  engine_.Step();
  // Added after a frame has already laid out the group, and no rebuild is forced, so the next step
  // has to notice the new child by itself.
  RectTransform* b = Child(box, 100, 100);
  engine_.Step();
  ExpectPlaced(Placed(*box, {a, b}), {{0, 0, 300, 100}, {0, 100, 300, 100}});
  const uint64_t settled = UiChanges::Version();
  engine_.RunFrames(3);
  EXPECT_EQ(UiChanges::Version(), settled);  // a settled layout changes nothing more
}

TEST_F(LayoutTest, LabelsStateTheirTextSize) {
  RectTransform* box = MakeRect("Box", canvas_, {0, 0, 1000, 1000});
  auto* group = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->SetChildForceExpandHeight(false);
  RectTransform* text = Child(box, 0, 0);
  auto* label = text->GetGameObject().AddComponent<Label>();
  label->SetFontSize(40);
  label->SetText("<b>Hello</b>");
  // The measurer is static, shared by all labels. It counts PlainText, so the bold tags add
  // nothing: 5 characters give 50 wide, and the height is the font size, 40.
  Label::SetMeasurer([](const Label& l, float) {
    return Vector2{static_cast<float>(l.PlainText().size()) * 10.0f, l.FontSize()};
  });
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // Removed before the last check, which wants the fallback width of 100 rather than the
  // measurer's 50, and so that it does not stay set for later tests.
  Label::SetMeasurer(nullptr);
  EXPECT_NEAR(text->GetRect().height, 40, kLayoutEps);
  // Without a measurer: half the font size for each of the 5 visible characters.
  EXPECT_NEAR(LayoutUtility::Sizes(*text, 0).preferred, 40 * 0.5f * 5, kLayoutEps);
}

}  // namespace
}  // namespace engine::testing_ui
