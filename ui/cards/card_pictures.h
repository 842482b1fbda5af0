// CardPictures: the pictures a unit card shows, each out of its own bundle by name: the
// portrait by `photoID` ("unit_pictures"), the flag by `nationality` ("ui_flags") and the club
// crest by `club` ("ui_crests"). A picture that cannot be loaded is replaced by its bundle's
// neutral one ("0000_placeholder", "flag_unknown", "crest_unknown"); the missing name is logged
// once, not on every card that shows it. A missing neutral picture goes to the default error
// logger and the image keeps its previous sprite.
//
// Loads are synchronous when the bundle is already loaded (the usual case after start-up); a
// load that completes later only lands on its image when no newer picture was asked for it.
//
//   CardPictures::ShowPortrait(portrait.Get(), unit.photoID);
//
// The shared steps of the content views are here too: the type label's key, the stat
// background of the medium views and the experience fill bar.
#pragma once

#include <memory>
#include <string>

#include "match/engine/units/unit_enums.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/libraries/frame_library.h"

namespace zq {

class CardPictures {
 public:
  static constexpr const char* kPortraitBundle = "unit_pictures";
  static constexpr const char* kPortraitPlaceholder = "0000_placeholder";
  static constexpr const char* kFlagBundle = "ui_flags";
  static constexpr const char* kFlagUnknown = "flag_unknown";
  static constexpr const char* kCrestBundle = "ui_crests";
  static constexpr const char* kCrestUnknown = "crest_unknown";

  static void ShowPortrait(engine::Image* image, const std::string& photoID);
  static void ShowFlag(engine::Image* image, const std::string& nationality);
  static void ShowCrest(engine::Image* image, const std::string& club);
  // Forgets which missing pictures were logged (tests; a restart keeps them).
  static void ForgetLoggedMissing();

  // "unit_type_" followed by the role's number, built into `builder` (kept by the view).
  static const std::string& TypeLabelKey(std::string& builder, EUnitType type);
  // The localized type label of a role.
  static std::string TypeLabel(std::string& builder, EUnitType type);

  // The card's FrameLibrary: `slot` when set, else the "FrameLibrary" asset of bundle
  // "libraries" (an empty library, logged, without one), kept in `slot`.
  static const FrameLibrary& Frames(std::shared_ptr<const FrameLibrary>& slot);

  // The stat background of the medium views: sprite of (frame, metal), placed at the frame
  // rarity's rectangle.
  static void SetStatBackground(const FrameLibrary& library, engine::Image* backgroundImage,
                                engine::RectTransform* backgroundRect, Rarity frame, Rarity metal);
  // The fill spans the fraction clamp(xp / xpMax, 0, 1) of its parent (empty for xpMax <= 0).
  static void FillXPBar(engine::RectTransform* fill, int32_t xp, int32_t xpMax);
  // xp / xpMax for a scrollbar, clamped to [0, 1] (0 for xpMax <= 0).
  static float XpFraction(int32_t xp, int32_t xpMax);

  // The sprite `name` of `bundle`, else `fallback` of the same bundle (the first miss of each
  // name is logged).
  static void Show(engine::Image* image, const std::string& bundle, const std::string& name,
                   const std::string& fallback);
};

}  // namespace zq
