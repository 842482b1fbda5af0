/*
 * Measures what objects contain, then sizes and places rect transforms from it. In LateUpdate a
 * group or fitter first checks whether anything in the UI changed, then whether its own inputs
 * did, and only then runs Rebuild. Rebuild asks LayoutUtility::Sizes about the content, which may
 * call ContentSizes on nested groups and so work its way down the tree; groups then position their
 * children through Place. Setters mark content as changed so that the next check notices.
 * LayoutRebuilder skips those checks and rebuilds a whole sub-tree at once.
 */
#include "platform/engine/ui/layout_group.h"

namespace engine {

bool FieldCodec<Padding>::Read(FieldReader& r, const nlohmann::json& j, Padding& out) {
  static constexpr std::string_view keys[] = {"left", "right", "top", "bottom"};
  // The order of this array must match both the keys and the fields of Padding. out is assigned
  // only after a successful read, so a failed one leaves the old padding whole.
  float v[4] = {out.left, out.right, out.top, out.bottom};
  if (!r.ReadNumbers(j, v, 4, keys)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

void LayoutElement::DescribeFields(FieldList<LayoutElement>& f) {
  f.Add("ignoreLayout", &LayoutElement::ignore_layout_)
      .Add("minWidth", &LayoutElement::min_width_)
      .Add("minHeight", &LayoutElement::min_height_)
      .Add("preferredWidth", &LayoutElement::preferred_width_)
      .Add("preferredHeight", &LayoutElement::preferred_height_)
      .Add("flexibleWidth", &LayoutElement::flexible_width_)
      .Add("flexibleHeight", &LayoutElement::flexible_height_);
}

}  // namespace engine

#include <algorithm>
#include <cmath>

#include "platform/engine/change_marks.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) {
  // Throughout these layouts axis 0 is horizontal and 1 is vertical.
  return axis == 0 ? v.x : v.y;
}

// The first active and enabled group on the object (usually its only one, which the object's
// lookup remembers).
LayoutGroup* GroupOn(const GameObject& go) {
  LayoutGroup* first = go.GetComponent<LayoutGroup>();
  // A null result means there is no group at all, so the scan below runs only when the first group
  // found is switched off.
  if (first == nullptr || first->IsActiveAndEnabled()) return first;
  for (size_t i = 0; i < go.ComponentCount(); ++i) {
    auto* g = dynamic_cast<LayoutGroup*>(go.ComponentAt(i));
    if (g != nullptr && g->IsActiveAndEnabled()) return g;
  }
  return nullptr;
}

// Whether anything a layout on the object reads may have changed since the epoch of its last
// rebuild (0: it never ran): its sub-tree, or its own rectangle (its placement or an
// ancestor's).
bool LayoutInputsMarkedAfter(const GameObject& go, uint64_t epoch) {
  return epoch == 0 || ChangeMarks::SubtreeMarkedAfter(go, epoch) ||
         ChangeMarks::PlacementMarkedAfter(go, epoch);
}

}  // namespace

void LayoutElement::OnEnable() {
  // An enabled element overrides sizes in LayoutUtility::Sizes and a disabled one does not, so
  // switching it changes what a parent layout measures.
  UiChanges::Touch(*this, UiChange::Content);
}
void LayoutElement::OnDisable() {
  UiChanges::Touch(*this, UiChange::Content);
}

void LayoutElement::SetIgnoreLayout(bool value) {
  UiChanges::Set(ignore_layout_, value, *this, UiChange::Content);
}
void LayoutElement::SetMinWidth(float v) {
  // A negative value means "no override" and 0 is a real size: Sizes tests each value with >= 0.
  UiChanges::Set(min_width_, v, *this, UiChange::Content);
}
void LayoutElement::SetMinHeight(float v) {
  UiChanges::Set(min_height_, v, *this, UiChange::Content);
}
void LayoutElement::SetPreferredWidth(float v) {
  UiChanges::Set(preferred_width_, v, *this, UiChange::Content);
}
void LayoutElement::SetPreferredHeight(float v) {
  UiChanges::Set(preferred_height_, v, *this, UiChange::Content);
}
void LayoutElement::SetFlexibleWidth(float v) {
  UiChanges::Set(flexible_width_, v, *this, UiChange::Content);
}
void LayoutElement::SetFlexibleHeight(float v) {
  UiChanges::Set(flexible_height_, v, *this, UiChange::Content);
}

// Takes the content from one source only: an active group, else an active label, else an active
// image. An active LayoutElement can then replace any of the three numbers. With none of these,
// the sizes keep their defaults.
LayoutSizes LayoutUtility::Sizes(const RectTransform& rect, int axis) {
  const GameObject& go = rect.GetGameObject();
  LayoutSizes s;
  if (LayoutGroup* group = GroupOn(go)) {
    s = group->ContentSizes(axis);
  } else if (Label* label = go.GetComponent<Label>();
             label != nullptr && label->IsActiveAndEnabled()) {
    // A wrapping label's height depends on its width, so the vertical query uses the width the
    // rectangle has now. That width must be settled before the height is asked for. The other
    // queries measure without a width limit.
    const Vector2 size =
        label->PreferredSize(axis == 1 && label->WordWrapping() ? rect.GetRect().width : -1.0f);
    s.preferred = Axis(size, axis);
  } else if (Image* image = go.GetComponent<Image>();
             image != nullptr && image->IsActiveAndEnabled()) {
    const Sprite& sprite = image->GetSprite();
    // A tiled image repeats its sprite, so the sprite's size says nothing about the size wanted
    // and contributes nothing.
    if (!sprite.IsEmpty() && image->Type() != ImageType::Tiled) {
      s.preferred = Axis(sprite.size, axis);
      // The corners of a nine-slice are not squeezed, so its borders set the minimum: left 40 and
      // right 40 give a minimum width of 80.
      if (image->Type() == ImageType::Sliced) {
        s.min = axis == 0 ? sprite.border.left + sprite.border.right
                          : sprite.border.bottom + sprite.border.top;
      }
    }
  }
  if (auto* e = go.GetComponent<LayoutElement>(); e != nullptr && e->IsActiveAndEnabled()) {
    const float min = axis == 0 ? e->MinWidth() : e->MinHeight();
    const float pref = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
    const float flex = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
    // Each number is overridden on its own: an element with just a preferred width keeps the
    // minimum found from the content.
    if (min >= 0.0f) s.min = min;
    if (pref >= 0.0f) s.preferred = pref;
    if (flex >= 0.0f) s.flexible = flex;
  }
  // Keeps preferred from falling below min, which the shrinking step in Rebuild relies on. A
  // sliced sprite 50 wide with borders adding up to 80 gets a preferred width of 80.
  s.preferred = std::max(s.min, s.preferred);
  return s;
}

// --- LayoutGroup

void LayoutGroup::SetPadding(Padding padding) {
  UiChanges::Set(padding_, padding, *this, UiChange::Content);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  UiChanges::Set(child_alignment_, alignment, *this, UiChange::Content);
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  // The buffer belongs to the group and is refilled by each call, so the returned reference holds
  // this list only until the next call on the same group.
  std::vector<RectTransform*>& out = children_;
  out.clear();
  const GameObject& go = GetGameObject();
  for (size_t i = 0; i < go.ChildCount(); ++i) {
    GameObject* child = go.Child(i);
    // A child's own switch is tested, not its ancestors', so a group under an inactive parent can
    // still be measured. A child waiting to be destroyed gives up its space at once.
    if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    // A disabled LayoutElement cannot take its child out of the layout, whatever its ignoreLayout
    // says.
    if (auto* e = child->GetComponent<LayoutElement>();
        e != nullptr && e->Enabled() && e->IgnoreLayout()) {
      continue;
    }
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) const {
  const Vector2 pivot = child.Pivot();
  // x and y run right and down from the parent's top-left corner. Both anchors are pinned to that
  // corner and y is negated because rect transforms count upwards. The position is that of the
  // pivot: x 10, y 20, size 100 by 40 and a centred pivot give (60, -40).
  child.DriveRect({0.0f, 1.0f}, {0.0f, 1.0f}, pivot,
                  {x + pivot.x * width, -(y + (1.0f - pivot.y) * height)}, {width, height});
}

void LayoutGroup::OnEnable() {
  seen_version_ = 0;
  // An epoch of 0 counts as "never ran", so the first LateUpdate after enabling rebuilds even if
  // nothing under the object was marked while the group was off.
  built_epoch_ = 0;
  UiChanges::Touch(*this, UiChange::Content);
}

void LayoutGroup::OnDisable() {
  // Sizes skips a disabled group, so a parent layout has to measure this object afresh.
  UiChanges::Touch(*this, UiChange::Content);
}

void LayoutGroup::LateUpdate() {
  // One number compared per frame is the whole cost while the UI stands still. The search for
  // marks on this object comes only after some change.
  if (seen_version_ == UiChanges::Version()) return;
  if (LayoutInputsMarkedAfter(GetGameObject(), built_epoch_)) {
    Rebuild();
    built_epoch_ = ChangeMarks::Close();
  }
  // Read after Rebuild, so changes made by the rebuild itself count as seen. It is stored even
  // when no rebuild was needed, so a change elsewhere in the UI is examined once, not every frame.
  seen_version_ = UiChanges::Version();
}

// --- HorizontalOrVerticalLayoutGroup

template <class C>
void HorizontalOrVerticalLayoutGroup::DescribeGroupFields(FieldList<C>& f) {
  // The members are inherited, so a pointer to one has the base class in its type. The cast turns
  // it into a member pointer of C, the type the field list works with.
  f.Add("padding", static_cast<Padding C::*>(&HorizontalOrVerticalLayoutGroup::padding_))
      .Add("spacing", static_cast<float C::*>(&HorizontalOrVerticalLayoutGroup::spacing_))
      .Add("childAlignment",
           static_cast<TextAnchor C::*>(&HorizontalOrVerticalLayoutGroup::child_alignment_))
      .Add("childControlWidth",
           static_cast<bool C::*>(&HorizontalOrVerticalLayoutGroup::control_width_))
      .Add("childControlHeight",
           static_cast<bool C::*>(&HorizontalOrVerticalLayoutGroup::control_height_))
      .Add("childForceExpandWidth",
           static_cast<bool C::*>(&HorizontalOrVerticalLayoutGroup::expand_width_))
      .Add("childForceExpandHeight",
           static_cast<bool C::*>(&HorizontalOrVerticalLayoutGroup::expand_height_))
      .Add("reverseArrangement",
           static_cast<bool C::*>(&HorizontalOrVerticalLayoutGroup::reverse_));
}

void HorizontalLayoutGroup::DescribeFields(FieldList<HorizontalLayoutGroup>& f) {
  DescribeGroupFields(f);
}

void VerticalLayoutGroup::DescribeFields(FieldList<VerticalLayoutGroup>& f) {
  DescribeGroupFields(f);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  UiChanges::Set(spacing_, spacing, *this, UiChange::Content);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
  UiChanges::Set(control_width_, v, *this, UiChange::Content);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
  UiChanges::Set(control_height_, v, *this, UiChange::Content);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
  UiChanges::Set(expand_width_, v, *this, UiChange::Content);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
  UiChanges::Set(expand_height_, v, *this, UiChange::Content);
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool v) {
  UiChanges::Set(reverse_, v, *this, UiChange::Content);
}

namespace {
// A child's sizes along an axis as the group sees them.
LayoutSizes ChildSizes(const RectTransform& child, int axis, bool control, bool expand) {
  LayoutSizes s;
  if (control) {
    s = LayoutUtility::Sizes(child, axis);
  } else {
    // A child whose size the group does not control is rigid: its current size serves as both
    // minimum and preferred, with no flexible weight.
    const float size = Axis(child.GetRect().Size(), axis);
    s = {size, size, 0.0f};
  }
  // Expanding gives a weight of at least 1, so a child with weight 0 joins in while one with
  // weight 3 keeps its larger share.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}
}  // namespace

// Reports what the group needs without moving anything, so that a parent group or a fitter can
// size it. Nested groups are reached through ChildSizes when the axis is controlled.
LayoutSizes HorizontalOrVerticalLayoutGroup::ContentSizes(int axis) const {
  // True when the axis asked for is the one the children are lined up along: 1 for a vertical
  // group, 0 for a horizontal one.
  const bool main = (axis == 1) == vertical_;
  const bool control = axis == 0 ? control_width_ : control_height_;
  const bool expand = axis == 0 ? expand_width_ : expand_height_;
  const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  LayoutSizes total;
  const std::vector<RectTransform*>& children = LayoutChildren();
  for (const RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, control, expand);
    // Along the line sizes add up; across it the largest child decides.
    if (main) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  // Gaps lie between children only. Three children of 100 with spacing 10 and padding 5 on both
  // sides prefer 300 + 20 + 10 = 330. The size test also keeps the unsigned subtraction from
  // wrapping when there are none.
  if (main && children.size() > 1) {
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += pad;
  total.preferred += pad;
  return total;
}

// Divides the group's current rectangle among its children and never resizes the group itself.
// Sizes on both axes are worked out before the first Place call, so measuring sees the children as
// they were before this pass.
void HorizontalOrVerticalLayoutGroup::Rebuild() {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  if (own == nullptr) return;
  // A copy: measuring the children below asks their own groups for their children.
  std::vector<RectTransform*>& children = placed_;
  children.assign(LayoutChildren().begin(), LayoutChildren().end());
  // Only the order is reversed: the last sibling takes the first slot, after the start padding,
  // and alignment works as before.
  if (reverse_) std::reverse(children.begin(), children.end());
  const Vector2 size = own->GetRect().Size();
  const Vector2 align = AnchorFractions(child_alignment_);
  const int main_axis = vertical_ ? 1 : 0;
  const int cross_axis = 1 - main_axis;

  // These buffers live in the group so that repeated rebuilds can reuse their memory; the assign
  // calls reset them to the present number of children.
  std::vector<float>& main_sizes = main_sizes_;
  std::vector<float>& cross_sizes = cross_sizes_;
  std::vector<float>& cross_pos = cross_pos_;
  main_sizes.assign(children.size(), 0.0f);
  cross_sizes.assign(children.size(), 0.0f);
  cross_pos.assign(children.size(), 0.0f);

  // Cross axis: each child on its own.
  {
    const int axis = cross_axis;
    const bool control = axis == 0 ? control_width_ : control_height_;
    const bool expand = axis == 0 ? expand_width_ : expand_height_;
    const float pad_start = axis == 0 ? padding_.left : padding_.top;
    const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    const float inner = Axis(size, axis) - pad;
    // Positions here grow downwards from the top while the vertical anchor fraction grows upwards,
    // hence the flip.
    const float frac = axis == 0 ? align.x : 1.0f - align.y;
    for (size_t i = 0; i < children.size(); ++i) {
      const LayoutSizes s = ChildSizes(*children[i], axis, control, expand);
      float w = Axis(children[i]->GetRect().Size(), axis);
      // A flexible child fills the inner space and another takes its preferred size up to that
      // space, but the minimum wins over both. With 200 inside, a preferred 300 becomes 200, while
      // a minimum of 250 stays 250 and sticks out.
      if (control) w = std::max(s.min, s.flexible > 0.0f ? inner : std::min(s.preferred, inner));
      cross_sizes[i] = w;
      // With padding 10, inner 200, a child of 120 and centring, the position is 10 + 80 * 0.5 =
      // 50. A child larger than the inner space makes the difference negative, so when centred it
      // overhangs both sides equally.
      cross_pos[i] = pad_start + (inner - w) * frac;
    }
  }

  // Main axis: preferred sizes, grown by flexible weight or shrunk towards the minimum.
  const int axis = main_axis;
  const bool control = axis == 0 ? control_width_ : control_height_;
  const bool expand = axis == 0 ? expand_width_ : expand_height_;
  const float pad_start = axis == 0 ? padding_.left : padding_.top;
  const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  // Without the empty check, size() - 1 would wrap round to a huge unsigned number.
  const float gaps = children.empty() ? 0.0f : spacing_ * static_cast<float>(children.size() - 1);
  const float inner = Axis(size, axis) - pad - gaps;
  float total_min = 0.0f;
  float total_pref = 0.0f;
  float total_flex = 0.0f;
  std::vector<LayoutSizes>& sizes = sizes_;
  // Each child's share depends on the totals, so all are measured first and sized in a second
  // loop.
  sizes.assign(children.size(), LayoutSizes{});
  for (size_t i = 0; i < children.size(); ++i) {
    sizes[i] = ChildSizes(*children[i], axis, control, expand);
    total_min += sizes[i].min;
    total_pref += sizes[i].preferred;
    total_flex += sizes[i].flexible;
  }
  float used = 0.0f;
  for (size_t i = 0; i < children.size(); ++i) {
    float w = Axis(children[i]->GetRect().Size(), axis);
    if (control) {
      // Enough room: everyone gets the preferred size and the surplus goes out by weight. With 300
      // inside, preferred 100 and 50, and weights 1 and 2, the surplus of 150 splits into 50 and
      // 100, giving 150 each. Without any weight the surplus stays empty and alignment uses it.
      if (inner >= total_pref) {
        const float surplus = inner - total_pref;
        w = sizes[i].preferred +
            (total_flex > 0.0f ? surplus * sizes[i].flexible / total_flex : 0.0f);
      } else if (total_pref > total_min) {
        // Too little room: all children move from preferred towards minimum by the same fraction.
        // Minimums 50 and 50 with preferred 100 and 200 in a space of 200 give t = (200 - 100) /
        // (300 - 100) = 0.5, so sizes 75 and 125. Below the total minimum t stops at 0 and the
        // children overflow.
        const float t = std::clamp((inner - total_min) / (total_pref - total_min), 0.0f, 1.0f);
        w = Lerp(sizes[i].min, sizes[i].preferred, t);
      } else {
        // The totals are equal, so there is nothing to shrink and t would divide by zero.
        w = sizes[i].min;
      }
    }
    main_sizes[i] = w;
    used += w;
  }
  const float frac = axis == 0 ? align.x : 1.0f - align.y;
  // Alignment shares out leftover room only. When the children overflow, the line starts at the
  // padding and runs past the far end, unlike on the cross axis.
  float pos = pad_start + std::max(0.0f, inner - used) * frac;
  for (size_t i = 0; i < children.size(); ++i) {
    // Place takes x before y, so the main and cross values trade places with the direction.
    if (vertical_) {
      Place(*children[i], cross_pos[i], pos, cross_sizes[i], main_sizes[i]);
    } else {
      Place(*children[i], pos, cross_pos[i], main_sizes[i], cross_sizes[i]);
    }
    pos += main_sizes[i] + spacing_;
  }
}

// --- GridLayoutGroup

void GridLayoutGroup::DescribeFields(FieldList<GridLayoutGroup>& f) {
  f.Add("padding", static_cast<Padding GridLayoutGroup::*>(&GridLayoutGroup::padding_))
      .Add("childAlignment",
           static_cast<TextAnchor GridLayoutGroup::*>(&GridLayoutGroup::child_alignment_))
      .Add("cellSize", &GridLayoutGroup::cell_size_)
      .Add("spacing", &GridLayoutGroup::spacing_)
      .AddProperty<int32_t>(
          "startAxis", [](const GridLayoutGroup& g) { return g.start_axis_; },
          [](GridLayoutGroup& g, int32_t v) { g.SetStartAxis(v); })
      .Add("constraint", &GridLayoutGroup::constraint_)
      .AddProperty<int32_t>(
          "constraintCount", [](const GridLayoutGroup& g) { return g.constraint_count_; },
          [](GridLayoutGroup& g, int32_t v) { g.SetConstraintCount(v); });
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
  UiChanges::Set(cell_size_, size, *this, UiChange::Content);
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  UiChanges::Set(spacing_, spacing, *this, UiChange::Content);
}
void GridLayoutGroup::SetStartAxis(int32_t axis) {
  // Any value but 1 becomes 0, so the code below needs to tell only two cases apart.
  UiChanges::Set(start_axis_, axis == 1 ? 1 : 0, *this, UiChange::Content);
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
  UiChanges::Set(constraint_, constraint, *this, UiChange::Content);
}
void GridLayoutGroup::SetConstraintCount(int32_t count) {
  // Grid divides by this count, so it must be at least 1.
  UiChanges::Set(constraint_count_, std::max(1, count), *this, UiChange::Content);
}

// Works out the grid's shape for n children in a rectangle of the given size. Both results are at
// least 1, since n = 0 is treated as 1, so callers can divide by them.
void GridLayoutGroup::Grid(int n, float width, float height, int& columns, int& rows) const {
  const int count = std::max(1, constraint_count_);
  const auto fit = [](float space, float cell, float gap) {
    const float step = cell + gap;
    // A negative gap can cancel the cell size. One cell is then assumed, which avoids dividing by
    // zero or by a negative step.
    if (step <= 0.0f) return 1;
    // k cells have k - 1 gaps, so one gap is added to the space before dividing: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from dropping to
    // 2 through float rounding.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step)));
  };
  n = std::max(n, 1);
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      columns = count;
      // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      rows = (n + columns - 1) / columns;
      return;
    case GridConstraint::FixedRowCount:
      rows = count;
      columns = (n + rows - 1) / rows;
      return;
    case GridConstraint::Flexible:
      if (start_axis_ == 0) {
        // Capped at the number of children, so 3 children in a space for 5 make 3 columns and
        // empty ones do not widen the reported size.
        columns =
            std::min(n, fit(width - padding_.left - padding_.right, cell_size_.x, spacing_.x));
        rows = (n + columns - 1) / columns;
      } else {
        // Filling downwards, the height decides the rows and the columns follow from them.
        rows = std::min(n, fit(height - padding_.top - padding_.bottom, cell_size_.y, spacing_.y));
        columns = (n + rows - 1) / rows;
      }
      return;
  }
}

// The shape of a flexible grid comes from its present rectangle, so the answer can change when the
// object is resized, even with the same children.
LayoutSizes GridLayoutGroup::ContentSizes(int axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  auto* own = GetGameObject().GetComponent<RectTransform>();
  const Vector2 size = own != nullptr ? own->GetRect().Size() : Vector2{};
  int columns = 1;
  int rows = 1;
  Grid(n, size.x, size.y, columns, rows);
  LayoutSizes s;
  // Grid reports at least one row and column, so an empty grid returns here with its padding alone
  // rather than the size of one cell.
  if (n == 0) {
    s.min = s.preferred =
        axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    return s;
  }
  if (axis == 0) {
    const float w = padding_.left + padding_.right + static_cast<float>(columns) * cell_size_.x +
                    static_cast<float>(columns - 1) * spacing_.x;
    s.preferred = w;
    // A flexible grid reports a single column as its minimum width, while fixed constraints report
    // the full width. Three columns of 100 with gaps of 10 and no padding prefer 320, with a
    // minimum of 100 when flexible and 320 otherwise.
    s.min =
        constraint_ == GridConstraint::Flexible ? padding_.left + padding_.right + cell_size_.x : w;
  } else {
    // The height has no slack: minimum and preferred are both the rows needed by the shape found
    // above.
    s.min = s.preferred = padding_.top + padding_.bottom + static_cast<float>(rows) * cell_size_.y +
                          static_cast<float>(rows - 1) * spacing_.y;
  }
  return s;
}

// Gives every child the same cell size, whatever its content would prefer, so no child is measured
// here.
void GridLayoutGroup::Rebuild() {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  if (own == nullptr) return;
  const std::vector<RectTransform*>& children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2 size = own->GetRect().Size();
  int columns = 1;
  int rows = 1;
  Grid(n, size.x, size.y, columns, rows);
  // A fixed count can exceed the number of children. With 5 columns and 3 children the block is
  // taken as 3 wide, so centring centres the cells that are filled.
  const int used_columns = start_axis_ == 0 ? std::min(columns, n) : columns;
  const int used_rows = start_axis_ == 1 ? std::min(rows, n) : rows;
  const float block_w = static_cast<float>(used_columns) * cell_size_.x +
                        static_cast<float>(used_columns - 1) * spacing_.x;
  const float block_h =
      static_cast<float>(used_rows) * cell_size_.y + static_cast<float>(used_rows - 1) * spacing_.y;
  const Vector2 align = AnchorFractions(child_alignment_);
  // The whole block is aligned, not each line. A width of 400 with padding 10 on both sides and a
  // block of 320 leaves 60; centred, the block starts at 10 + 30 = 40. A block that is too large
  // gives a negative remainder and sticks out by the same rule.
  const float x0 = padding_.left + (size.x - padding_.left - padding_.right - block_w) * align.x;
  const float y0 =
      padding_.top + (size.y - padding_.top - padding_.bottom - block_h) * (1.0f - align.y);
  for (int i = 0; i < n; ++i) {
    // By rows with 3 columns, child 4 lands in column 1, row 1. By columns with 2 rows, the same
    // child lands in column 2, row 0. Indices start at 0.
    const int col = start_axis_ == 0 ? i % columns : i / rows;
    const int row = start_axis_ == 0 ? i / columns : i % rows;
    Place(*children[static_cast<size_t>(i)],
          x0 + static_cast<float>(col) * (cell_size_.x + spacing_.x),
          y0 + static_cast<float>(row) * (cell_size_.y + spacing_.y), cell_size_.x, cell_size_.y);
  }
}

// --- ContentSizeFitter

void ContentSizeFitter::DescribeFields(FieldList<ContentSizeFitter>& f) {
  f.Add("horizontalFit", &ContentSizeFitter::horizontal_fit_)
      .Add("verticalFit", &ContentSizeFitter::vertical_fit_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  UiChanges::Set(horizontal_fit_, mode, *this, UiChange::Content);
}
void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  UiChanges::Set(vertical_fit_, mode, *this, UiChange::Content);
}

void ContentSizeFitter::Rebuild() {
  auto* rt = GetGameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return;
  // Width comes first on purpose: the height of a wrapping label is measured at the width its
  // rectangle has by then.
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontal_fit_ : vertical_fit_;
    // An unconstrained axis keeps the size it was given elsewhere.
    if (mode == FitMode::Unconstrained) continue;
    const LayoutSizes s = LayoutUtility::Sizes(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
  }
}

void ContentSizeFitter::LateUpdate() {
  // Works like LayoutGroup::LateUpdate, with the fitter's own version and epoch, so a group on the
  // same object is tracked separately.
  if (seen_version_ == UiChanges::Version()) return;
  if (LayoutInputsMarkedAfter(GetGameObject(), built_epoch_)) {
    Rebuild();
    built_epoch_ = ChangeMarks::Close();
  }
  seen_version_ = UiChanges::Version();
}

// --- LayoutRebuilder

namespace {
// Rebuilds from the top down, whatever the change marks say. On one object fitters run before
// groups, so a group shares out the size its fitter has just set, and children follow once their
// parent has sized them.
void RebuildTree(GameObject& go) {
  // An inactive object ends the descent, so its whole sub-tree keeps its present layout.
  if (!go.ActiveInHierarchy()) return;
  for (size_t i = 0; i < go.ComponentCount(); ++i) {
    auto* f = dynamic_cast<ContentSizeFitter*>(go.ComponentAt(i));
    if (f != nullptr && f->IsActiveAndEnabled()) f->Rebuild();
  }
  for (size_t i = 0; i < go.ComponentCount(); ++i) {
    auto* g = dynamic_cast<LayoutGroup*>(go.ComponentAt(i));
    if (g != nullptr && g->IsActiveAndEnabled()) g->Rebuild();
  }
  for (size_t i = 0; i < go.ChildCount(); ++i) RebuildTree(*go.Child(i));
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  // Twice: a size set by a parent's group changes what a child's content measures.
  RebuildTree(rect.GetGameObject());
  // This pass measures with the rectangles the first one left: a wrapping label that was given a
  // new width then reports the height that belongs to it.
  RebuildTree(rect.GetGameObject());
}

}  // namespace engine
