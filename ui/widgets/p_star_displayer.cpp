/*
 * Keeps the sprites and sizes for one rarity and card size in fields, and redraws the whole row
 * from them on each change. SetInfo fills those fields; SetGlow only moves the index, so it relies
 * on an earlier SetInfo for its glowing sprite and size.
 */
#include "ui/widgets/p_star_displayer.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

void P_StarDisplayer::DescribeFields(engine::FieldList<P_StarDisplayer>& f) {
  f.Add("starImages", &P_StarDisplayer::starImages)
      .Add("starImageTransforms", &P_StarDisplayer::starImageTransforms)
      .Add("starSize", &P_StarDisplayer::starSize);
}

const StarsLibrary& P_StarDisplayer::Library() {
  if (!starLibrary) {
    // The load is requested as synchronous because the check after it expects the callback to have
    // run.
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<StarsLibrary>(kLibraryBundle, kLibraryAsset, LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<StarsLibrary>& library) { starLibrary = library; })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Items, "The star rows are drawn empty: {0}",
                               error.ToString());
        });
    // Keeping an empty library stops later calls from loading again; SetLibrary can still replace
    // it.
    if (!starLibrary) starLibrary = std::make_shared<const StarsLibrary>();
  }
  return *starLibrary;
}

void P_StarDisplayer::SetInfo(int32_t pStars, Rarity pMetal) {
  stars = pStars;
  const StarsLibrary& library = Library();
  glowingStar = library.GetGlowStar(pMetal);
  filledStar = library.GetStar(pMetal);
  emptyStar = library.GetEmpty();
  normalStarSize = library.GetStarSize(starSize);
  glowStarSize = library.GetGlowStarSize(starSize);
  glowIndex = -1;
  Draw();
}

void P_StarDisplayer::SetGlow(int32_t pIndexToGlow) {
  glowIndex = pIndexToGlow;
  Draw();
}

void P_StarDisplayer::Draw() {
  for (size_t i = 0; i < starImages.size(); ++i) {
    const int32_t slot = static_cast<int32_t>(i);
    const bool glowing = slot == glowIndex;
    if (engine::Image* image = starImages[i].Get()) {
      // Glow wins over the fill: with 3 stars and glow index 4, slots 0 to 2 are filled, 3 is
      // empty and 4 glows.
      image->SetSprite(glowing ? glowingStar : (slot < stars ? filledStar : emptyStar));
    }
    // The transform list may be shorter than the image list; slots past its end keep their size.
    if (i < starImageTransforms.size()) {
      if (engine::RectTransform* rt = starImageTransforms[i].Get()) {
        rt->SetSizeDelta(glowing ? glowStarSize : normalStarSize);
      }
    }
  }
}

}  // namespace zq
