// P_StarDisplayer: the star row of a unit card. SetInfo(stars, rarity) fills the first `stars`
// slots with the filled star of that rarity and the rest with the empty star, at the star size
// of the row's card size; SetGlow(i) draws slot i with the glowing star at the glow size (-1:
// none). SetInfo clears an earlier glow.
//
// The sprites come from a StarsLibrary: the one set with SetLibrary, else the "StarsLibrary"
// asset of bundle "libraries", loaded on first use (without one the stars are drawn empty and
// the missing asset is logged once).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/libraries/stars_library.h"

namespace zq {

class P_StarDisplayer : public PoolableComponent {
 public:
  static constexpr const char* kLibraryBundle = "libraries";
  static constexpr const char* kLibraryAsset = "StarsLibrary";

  static void DescribeFields(engine::FieldList<P_StarDisplayer>& f);

  void SetInfo(int32_t pStars, Rarity pMetal);
  void SetGlow(int32_t pIndexToGlow);
  void SetLibrary(std::shared_ptr<const StarsLibrary> library) { starLibrary = std::move(library); }

  int32_t Stars() const { return stars; }
  int32_t GlowIndex() const { return glowIndex; }
  const std::vector<engine::Ref<engine::Image>>& StarImages() const { return starImages; }

  std::vector<engine::Ref<engine::Image>> starImages;
  std::vector<engine::Ref<engine::RectTransform>> starImageTransforms;
  std::shared_ptr<const StarsLibrary> starLibrary;
  ELayoutViewSize starSize = ELayoutViewSize::BIG;
  int32_t stars = 0;
  int32_t glowIndex = -1;
  engine::Sprite glowingStar;
  engine::Sprite filledStar;
  engine::Sprite emptyStar;
  engine::Vector2 normalStarSize;
  engine::Vector2 glowStarSize;

 private:
  const StarsLibrary& Library();
  void Draw();
};

}  // namespace zq
