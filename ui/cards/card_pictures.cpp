/*
 * Puts named sprites on card images and falls back to a neutral sprite when the wanted one fails
 * to load. The portrait, flag and crest calls only choose a bundle and a fallback name; all three
 * go through Show, which numbers each request so that its callbacks can tell whether they still
 * own the image. The request table and the set of logged names are function-local statics shared
 * by all callers. The other functions work on the buffer, library slot or rect transform the
 * caller passes in.
 */
#include "ui/cards/card_pictures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "backend/assets/uc_load_asset.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/sprite_asset.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

std::set<std::string>& LoggedMissing() {
  static std::set<std::string> names;
  return names;
}

// The latest picture request per image, so that a late load never overwrites a newer one.
std::map<int64_t, uint64_t>& Requests() {
  static std::map<int64_t, uint64_t> requests;
  return requests;
}

// One counter serves all images, so a number is never used twice. If image A takes 1, image B
// takes 2 and A asks again and takes 3, the callback of request 1 finds 3 in A's slot and drops
// its picture.
uint64_t NextRequest(engine::Image* image) {
  static uint64_t counter = 0;
  uint64_t& slot = Requests()[image->InstanceId()];
  slot = ++counter;
  return slot;
}

// The id comes separately because an image that is gone can no longer be asked for it; its table
// entry is removed here instead.
bool IsLatest(const engine::Ref<engine::Image>& image, int64_t id, uint64_t request) {
  if (!image) {
    Requests().erase(id);
    return false;
  }
  auto it = Requests().find(id);
  return it != Requests().end() && it->second == request;
}

Promise<std::shared_ptr<engine::SpriteAsset>>& LoadPicture(const std::string& bundle,
                                                           const std::string& name) {
  return ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::SpriteAsset>(
      bundle, name, LoadingAssetType::Synchronous);
}

}  // namespace

void CardPictures::Show(engine::Image* image, const std::string& bundle, const std::string& name,
                        const std::string& fallback) {
  if (!image) return;
  engine::Ref<engine::Image> ref(image);
  const int64_t id = image->InstanceId();
  const uint64_t request = NextRequest(image);
  LoadPicture(bundle, name)
      .OnSuccess([ref, id, request, bundle](const std::shared_ptr<engine::SpriteAsset>& picture) {
        if (IsLatest(ref, id, request)) ref->SetSprite(picture->SpriteIn(bundle));
      })
      .OnFail([ref, id, request, bundle, name, fallback](const ZqError& error) {
        // A superseded request stops before the log and the fallback load, so a picture no longer
        // wanted is not reported as missing.
        if (!IsLatest(ref, id, request)) return;
        // The insert reports true only for a new key. The bundle is part of the key, so the same
        // name missing from two bundles is logged twice.
        if (LoggedMissing().insert(bundle + "/" + name).second) {
          LoggerUtil::LogWarning(LoggerTags::Items, "Picture '{0}' of bundle '{1}' missing: {2}",
                                 name, bundle, fallback);
        }
        LoadPicture(bundle, fallback)
            .OnSuccess([ref, id, request, bundle](const std::shared_ptr<engine::SpriteAsset>& p) {
              // The fallback runs under the original request number, so a newer Show made while it
              // loads still wins.
              if (IsLatest(ref, id, request)) ref->SetSprite(p->SpriteIn(bundle));
            })
            .OnFail(GeneralUtils::DefaultErrorLogger);
        (void)error;
      });
}

void CardPictures::ShowPortrait(engine::Image* image, const std::string& photoID) {
  Show(image, kPortraitBundle, photoID, kPortraitPlaceholder);
}

void CardPictures::ShowFlag(engine::Image* image, const std::string& nationality) {
  Show(image, kFlagBundle, nationality, kFlagUnknown);
}

void CardPictures::ShowCrest(engine::Image* image, const std::string& club) {
  Show(image, kCrestBundle, club, kCrestUnknown);
}

void CardPictures::ForgetLoggedMissing() {
  LoggedMissing().clear();
}

// The result refers to the builder itself and holds only until the builder is next changed. A type
// with value 3 gives "unit_type_3".
const std::string& CardPictures::TypeLabelKey(std::string& builder, EUnitType type) {
  builder.clear();
  builder += "unit_type_";
  builder += std::to_string(static_cast<int32_t>(type));
  return builder;
}

// Without a registered localization manager the raw key is shown as the label.
std::string CardPictures::TypeLabel(std::string& builder, EUnitType type) {
  const std::string& key = TypeLabelKey(builder, type);
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

const FrameLibrary& CardPictures::Frames(std::shared_ptr<const FrameLibrary>& slot) {
  if (!slot) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<FrameLibrary>("libraries", "FrameLibrary", LoadingAssetType::Synchronous)
        .OnSuccess([&slot](const std::shared_ptr<FrameLibrary>& library) { slot = library; })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Items, "The card frames are drawn empty: {0}",
                               error.ToString());
        });
    // Filling the slot even after a failure means later calls with it return at once, with no
    // second load or log entry.
    if (!slot) slot = std::make_shared<const FrameLibrary>();
  }
  return *slot;
}

// The sprite depends on both rarities, the rectangle on the frame rarity alone. Either target may
// be null and is then skipped.
void CardPictures::SetStatBackground(const FrameLibrary& library, engine::Image* backgroundImage,
                                     engine::RectTransform* backgroundRect, Rarity frame,
                                     Rarity metal) {
  if (backgroundImage) backgroundImage->SetSprite(library.GetStatBackground(frame, metal));
  if (backgroundRect) {
    const engine::Rect rect = library.GetStatBackgroundRect(frame);
    backgroundRect->SetAnchoredPosition({rect.x, rect.y});
    backgroundRect->SetSizeDelta({rect.width, rect.height});
  }
}

// The zero test comes before the division, and the casts keep the fraction: 30 of 120 gives 0.25,
// 150 of 120 is cut to 1.
float CardPictures::XpFraction(int32_t xp, int32_t xpMax) {
  if (xpMax <= 0) return 0.0f;
  return std::clamp(static_cast<float>(xp) / static_cast<float>(xpMax), 0.0f, 1.0f);
}

void CardPictures::FillXPBar(engine::RectTransform* fill, int32_t xp, int32_t xpMax) {
  if (!fill) return;
  const float t = XpFraction(xp, xpMax);
  // The right anchor carries the fraction, and a horizontal size delta of 0 makes the fill exactly
  // as wide as the gap between its anchors. The vertical offset and size delta keep their values.
  fill->SetAnchorMax({t, 1.0f});
  fill->SetAnchoredPosition({0.0f, fill->AnchoredPosition().y});
  fill->SetSizeDelta({0.0f, fill->SizeDelta().y});
}

}  // namespace zq
