// Layout: groups that place their children, elements that state sizes, fitters that size an
// object to its content, and the forced rebuild.
//
// A layout group places its direct children that are active and have a rect transform (and no
// layout element that ignores layout): they are anchored at the group's top-left corner and
// given positions and sizes. Horizontal and vertical groups lay children in a row or column with
// padding and spacing; with childControlWidth/Height the group sets the children's sizes from
// their layout elements (preferred size, plus a share of the space left by flexible weight, or
// all of it with childForceExpand), else it keeps the sizes they have. The children's block is
// aligned in the group's rectangle by childAlignment. A grid group lays cells of cellSize in
// rows (startAxis 0) or columns (1), with a fixed column or row count or as many as fit.
//
// Groups and fitters rebuild in LateUpdate when something they read changed since their last
// rebuild: anything in their own sub-tree (a child's text, sprite, size, layout element,
// activation, a child added, moved or going), or the rectangle of their object or of one of its
// ancestors (engine::ChangeMarks). A change elsewhere in the UI leaves them at rest. Code that
// needs the positions at once calls engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect),
// which rebuilds the sub-tree bottom up (children's groups and fitters first, then the
// parent's).
//
// Template fields: groups: "padding" ({"left", "right", "top", "bottom"}), "spacing",
// "childAlignment", "childControlWidth", "childControlHeight", "childForceExpandWidth",
// "childForceExpandHeight", "reverseArrangement"; grid: "padding", "cellSize", "spacing"
// ([x, y]), "startAxis", "constraint" (0 flexible, 1 fixed columns, 2 fixed rows),
// "constraintCount", "childAlignment". LayoutElement: "ignoreLayout", "minWidth", "minHeight",
// "preferredWidth", "preferredHeight", "flexibleWidth", "flexibleHeight" (-1 unset).
// ContentSizeFitter: "horizontalFit", "verticalFit" (0 unconstrained, 1 min, 2 preferred).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

template <>
struct FieldCodec<Padding> {
  static bool Read(FieldReader& r, const nlohmann::json& j, Padding& out);
  static void Copy(const Padding& from, Padding& to, const FieldCopyContext&) { to = from; }
};

// Sizes an object states for the layout; -1 leaves a size to the object's content.
class LayoutElement : public Component {
 public:
  static void DescribeFields(FieldList<LayoutElement>& fields);

  bool IgnoreLayout() const { return ignore_layout_; }
  void SetIgnoreLayout(bool value);
  float MinWidth() const { return min_width_; }
  float MinHeight() const { return min_height_; }
  float PreferredWidth() const { return preferred_width_; }
  float PreferredHeight() const { return preferred_height_; }
  float FlexibleWidth() const { return flexible_width_; }
  float FlexibleHeight() const { return flexible_height_; }
  void SetMinWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredWidth(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleWidth(float v);
  void SetFlexibleHeight(float v);

 protected:
  // Switching the element on or off changes what its parent's layout measures.
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ignore_layout_ = false;
  float min_width_ = -1.0f;
  float min_height_ = -1.0f;
  float preferred_width_ = -1.0f;
  float preferred_height_ = -1.0f;
  float flexible_width_ = -1.0f;
  float flexible_height_ = -1.0f;
};

// What layout reads of an object along one axis (0 x, 1 y).
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class LayoutUtility {
 public:
  // From a layout group on the object (its content), else a label or an image with a sprite
  // (their natural size), overridden by a layout element's values that are set.
  static LayoutSizes Sizes(const RectTransform& rect, int axis);
};

class LayoutGroup : public Component {
 public:
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(Padding padding);
  TextAnchor ChildAlignment() const { return child_alignment_; }
  void SetChildAlignment(TextAnchor alignment);

  // The children this group places, in sibling order. The list is the group's own, made again
  // at each call (valid until the next).
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Sizes of the group's content along an axis (for nested groups and fitters).
  virtual LayoutSizes ContentSizes(int axis) const = 0;
  // Places the children now (this group only).
  virtual void Rebuild() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Moves a child so that its top-left corner is at (x, -y) from the group's top-left corner
  // with this size.
  void Place(RectTransform& child, float x, float y, float width, float height) const;

  Padding padding_;
  TextAnchor child_alignment_ = TextAnchor::UpperLeft;

 private:
  mutable std::vector<RectTransform*> children_;
  // The UI version last looked at, and the epoch of the last rebuild (0: none yet).
  uint64_t seen_version_ = 0;
  uint64_t built_epoch_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool ChildControlWidth() const { return control_width_; }
  void SetChildControlWidth(bool v);
  bool ChildControlHeight() const { return control_height_; }
  void SetChildControlHeight(bool v);
  bool ChildForceExpandWidth() const { return expand_width_; }
  void SetChildForceExpandWidth(bool v);
  bool ChildForceExpandHeight() const { return expand_height_; }
  void SetChildForceExpandHeight(bool v);
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v);

  LayoutSizes ContentSizes(int axis) const override;
  void Rebuild() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  template <class C>
  static void DescribeGroupFields(FieldList<C>& f);

 private:
  bool vertical_;
  // Kept between rebuilds (cleared, not freed).
  std::vector<RectTransform*> placed_;
  std::vector<LayoutSizes> sizes_;
  std::vector<float> main_sizes_;
  std::vector<float> cross_sizes_;
  std::vector<float> cross_pos_;
  float spacing_ = 0.0f;
  bool control_width_ = true;
  bool control_height_ = true;
  bool expand_width_ = true;
  bool expand_height_ = true;
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  static void DescribeFields(FieldList<HorizontalLayoutGroup>& fields);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  static void DescribeFields(FieldList<VerticalLayoutGroup>& fields);
};

enum class GridConstraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };
constexpr int32_t JsonEnumCount(GridConstraint) {
  return static_cast<int32_t>(GridConstraint::FixedRowCount) + 1;
}

class GridLayoutGroup : public LayoutGroup {
 public:
  static void DescribeFields(FieldList<GridLayoutGroup>& fields);

  Vector2 CellSize() const { return cell_size_; }
  void SetCellSize(Vector2 size);
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing);
  // 0: fill rows first; 1: columns first.
  int32_t StartAxis() const { return start_axis_; }
  void SetStartAxis(int32_t axis);
  GridConstraint Constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint);
  int32_t ConstraintCount() const { return constraint_count_; }
  // At least 1.
  void SetConstraintCount(int32_t count);

  LayoutSizes ContentSizes(int axis) const override;
  void Rebuild() override;

 private:
  // Columns and rows for n children in a rectangle of this width and height.
  void Grid(int n, float width, float height, int& columns, int& rows) const;

  Vector2 cell_size_{100.0f, 100.0f};
  Vector2 spacing_;
  int32_t start_axis_ = 0;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int32_t constraint_count_ = 2;
};

enum class FitMode : int32_t { Unconstrained, MinSize, PreferredSize };
constexpr int32_t JsonEnumCount(FitMode) {
  return static_cast<int32_t>(FitMode::PreferredSize) + 1;
}

// Sizes its own rect transform to its content's min or preferred size.
class ContentSizeFitter : public Component {
 public:
  static void DescribeFields(FieldList<ContentSizeFitter>& fields);

  FitMode HorizontalFit() const { return horizontal_fit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return vertical_fit_; }
  void SetVerticalFit(FitMode mode);
  void Rebuild();

 protected:
  void LateUpdate() override;

 private:
  FitMode horizontal_fit_ = FitMode::Unconstrained;
  FitMode vertical_fit_ = FitMode::Unconstrained;
  uint64_t seen_version_ = 0;
  uint64_t built_epoch_ = 0;
};

class LayoutRebuilder {
 public:
  // Rebuilds the layout groups and fitters of rect's sub-tree, children first.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine
