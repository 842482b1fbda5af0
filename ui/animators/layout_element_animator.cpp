/*
 * Lets the inherited animator drive one layout size through a getter and a setter closure. Both
 * are built from the same two fields and switch over the same property list, so a new property
 * needs a case in each.
 */
#include "ui/animators/layout_element_animator.h"

namespace zq {

void LayoutElementAnimator::DescribeFields(engine::FieldList<LayoutElementAnimator>& f) {
  DescribeAnimatorFields(f);
  f.Add("layoutElement", &LayoutElementAnimator::layoutElement)
      .Add("propertyToAnimate", &LayoutElementAnimator::propertyToAnimate);
}

AAnimatorHelper::Getter LayoutElementAnimator::GetGetter() {
  using P = EProprietyToAnimate;
  // Captured by value: changing the component's target or property later affects only closures
  // made afterwards.
  engine::Ref<engine::LayoutElement> target = layoutElement;
  const P property = propertyToAnimate;
  return [target, property]() -> float {
    const engine::LayoutElement* e = target.Get();
    if (!e) return kLowestFloat;
    switch (property) {
      case P::MIN_HEIGHT:
        return e->MinHeight();
      case P::MIN_WIDTH:
        return e->MinWidth();
      case P::PREFERRED_HEIGHT:
        return e->PreferredHeight();
      case P::PREFERRED_WIDTH:
        return e->PreferredWidth();
      case P::FLEXIBEL_HEIGHT:
        return e->FlexibleHeight();
      case P::FLEXIBEL_WIDTH:
        return e->FlexibleWidth();
      // NONE, like a value outside the enum, falls through to the return after the switch.
      case P::NONE:
        break;
    }
    return kLowestFloat;
  };
}

AAnimatorHelper::Setter LayoutElementAnimator::GetSetter() {
  using P = EProprietyToAnimate;
  engine::Ref<engine::LayoutElement> target = layoutElement;
  const P property = propertyToAnimate;
  // Each case must write the size the getter reads, or a tween would start from one size and
  // change another. With PREFERRED_HEIGHT, a value of 120 sets only the preferred height and
  // leaves the minimum as it is.
  return [target, property](float v) {
    engine::LayoutElement* e = target.Get();
    if (!e) return;
    switch (property) {
      case P::MIN_HEIGHT:
        e->SetMinHeight(v);
        break;
      case P::MIN_WIDTH:
        e->SetMinWidth(v);
        break;
      case P::PREFERRED_HEIGHT:
        e->SetPreferredHeight(v);
        break;
      case P::PREFERRED_WIDTH:
        e->SetPreferredWidth(v);
        break;
      case P::FLEXIBEL_HEIGHT:
        e->SetFlexibleHeight(v);
        break;
      case P::FLEXIBEL_WIDTH:
        e->SetFlexibleWidth(v);
        break;
      case P::NONE:
        break;
    }
  };
}

}  // namespace zq
