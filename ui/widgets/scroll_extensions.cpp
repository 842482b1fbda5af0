/*
 * Turns a list index into a normalized scroll position, where 1 is the top, and maps a local
 * rectangle to world space.
 */
#include "ui/widgets/scroll_extensions.h"

namespace zq {

routines::Routine ScrollExtensions::SetPosition(engine::Ref<engine::ScrollRect> scrollRect,
                                                int index, int count,
                                                engine::Ref<engine::RectTransform> container) {
  co_await routines::NextFrame();
  // Tested after the wait because the scroll view may be gone a frame later.
  if (!scrollRect) co_return;
  if (index <= 0 || count <= 0 || !container) {
    scrollRect->SetVerticalNormalizedPosition(1.0f);
    co_return;
  }
  const float height = container->GetRect().height;
  const float sizeDelta = container->SizeDelta().y;
  if (sizeDelta == 0.0f) {
    scrollRect->SetVerticalNormalizedPosition(1.0f);
    co_return;
  }
  // With height 1000, 10 entries, index 2 and a size delta of 1500, an entry is 100 and the
  // position is 1 - 300 / 1500 = 0.8.
  const float entry = height / static_cast<float>(count);
  scrollRect->SetVerticalNormalizedPosition(1.0f -
                                            (entry * static_cast<float>(index + 1)) / sizeDelta);
}

engine::Rect RectTransformExtensions::GetWorldSpaceRect(const engine::RectTransform& rect,
                                                        float pScale) {
  const engine::Rect local = rect.GetRect();
  const engine::Vector2 centre =
      rect.LocalToWorld({local.x + local.width / 2.0f, local.y + local.height / 2.0f});
  const engine::Vector2 origin = rect.LocalToWorld({0.0f, 0.0f});
  const engine::Vector2 corner = rect.LocalToWorld({local.width * pScale, local.height * pScale});
  const engine::Vector2 size{corner.x - origin.x, corner.y - origin.y};
  // x and y hold the centre, not a corner, and `pScale` affects only the size. Subtracting the
  // mapped origin removes the transform's translation from that size.
  return {centre.x, centre.y, size.x, size.y};
}

}  // namespace zq
