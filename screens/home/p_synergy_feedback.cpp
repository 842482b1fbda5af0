/*
 * Draws a line-up's synergies over the field and fills in the field's number read-outs. Setup
 * loads the arrow and line prefabs into pool helpers, without which Refresh still lights slots and
 * areas but draws nothing between them. A Refresh wipes the last drawing, colours the slots, then
 * takes each synergy's end points in world space from the slot and area anchors and hands them to
 * a pooled arrow or line, which converts them into its own parent's space. Area state builds up
 * from one synergy to the next, so the wipe has to come first. The number of met synergies is kept
 * between refreshes, because the sound depends on how it changes.
 */
#include "screens/home/p_synergy_feedback.h"

#include <cmath>

#include "backend/assets/uc_load_asset.h"
#include "frame/audio/sound.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sibling_order.h"
#include "screens/home/home_ui.h"
#include "screens/home/line_up_rules.h"
#include "screens/home/p_line_up_card_container.h"
#include "ui/libraries/stars_library.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

constexpr float kPi = 3.14159265358979f;

// Degrees from the up vector to `direction`, counter-clockwise positive.
float AngleFromUp(engine::Vector2 direction) {
  // Two points that coincide have no direction, so the image is left upright.
  if (direction.x == 0.0f && direction.y == 0.0f) return 0.0f;
  // Swapping the arguments and negating x makes up the zero angle. Up (0, 1) gives 0, left (-1, 0)
  // gives 90, and right (1, 0) gives -90, a quarter turn clockwise.
  return std::atan2(-direction.x, direction.y) * 180.0f / kPi;
}

// Without a parent rectangle, or when the conversion fails, the world point is used as it is. On
// failure `local` is set again, so nothing the failed call may have written gets through.
engine::Vector2 ToParentSpace(const engine::RectTransform& rect, engine::Vector2 world) {
  engine::RectTransform* parent = rect.ParentRect();
  engine::Vector2 local = world;
  if (parent != nullptr && !parent->WorldToLocal(world, local)) local = world;
  return local;
}

// Puts the image's rectangle at `origin` (its parent's space), turned by `angle`, as long as
// `length`, its width kept.
void Stretch(engine::Image* image, engine::Vector2 origin, float angle, float length) {
  if (image == nullptr) return;
  auto* rect = image->GetGameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // The depth is carried over, since the end points are two-dimensional and say nothing about it.
  rect->SetLocalPosition({origin.x, origin.y, rect->LocalPosition().z});
  rect->SetLocalEulerAngles({0, 0, angle});
  // The length goes into the height because the angle is measured from the up vector.
  rect->SetSizeDelta({rect->SizeDelta().x, length});
}

// Switches the image's whole object, not just the image component.
void SetObjectActive(engine::Image* image, bool active) {
  if (image != nullptr) image->GetGameObject().SetActive(active);
}

// Guards the Formation look-ups of a slot's line and column. Slot() checks against the template's
// slot list instead, which may have another length, so Refresh asks both.
bool InSlots(int slot) {
  return slot >= 0 && slot < GlobalValues::Formation::FORMATION_SIZE;
}

}  // namespace

void RegisterSynergyFeedbackComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<P_SynergyArrow>("P_SynergyArrow");
  registry.Register<P_SynergyLine>("P_SynergyLine");
  registry.Register<P_SynergyStarCondition>("P_SynergyStarCondition");
  registry.Register<SynergyLibrary>("SynergyLibrary");
  registry.Register<SynergyFeedbackAreaAnchors>("SynergyFeedbackAreaAnchors");
  registry.Register<P_SynergyFeedback>("P_SynergyFeedback");
  registry.Register<P_FieldAreaValues>("P_FieldAreaValues");
  registry.Register<P_FieldStatComparision>("P_FieldStatComparision");
}

// --- P_SynergyArrow

void P_SynergyArrow::DescribeFields(engine::FieldList<P_SynergyArrow>& f) {
  f.Add("arrowImage", &P_SynergyArrow::arrowImage)
      .Add("glowFxImage", &P_SynergyArrow::glowFxImage)
      .Add("arrowSprite", &P_SynergyArrow::arrowSprite)
      .Add("arrowGlowSprite", &P_SynergyArrow::arrowGlowSprite)
      .Add("bronzeColor", &P_SynergyArrow::bronzeColor)
      .Add("bronzeGlowColor", &P_SynergyArrow::bronzeGlowColor)
      .Add("silverColor", &P_SynergyArrow::silverColor)
      .Add("silverGlowColor", &P_SynergyArrow::silverGlowColor)
      .Add("goldColor", &P_SynergyArrow::goldColor)
      .Add("goldGlowColor", &P_SynergyArrow::goldGlowColor);
}

// The first index belongs to the starting slot's anchors and the second to the target slot's; they
// are not interchangeable.
void P_SynergyArrow::GetAnchorIndices(int lineDiff, int columnDiff, int& fromIndex, int& toIndex) {
  const lineup::AnchorPair pair = lineup::ArrowAnchorIndices(lineDiff, columnDiff);
  fromIndex = pair.from;
  toIndex = pair.to;
}

// Both points are in world space. The instance comes from a pool, so the sprite and the glow's
// visibility are set on each call, whichever way the last use left them.
void P_SynergyArrow::SetInfo(const SynergyFeedbackData& data, engine::Vector2 origin,
                             engine::Vector2 destination) {
  const bool active = data.condition.isActive;
  // These stay null for a metal outside 1 to 3, and the images then keep the colour they have.
  const engine::Color* normal = nullptr;
  const engine::Color* glow = nullptr;
  switch (static_cast<int>(data.condition.metal)) {
    case 1:
      normal = &bronzeColor;
      glow = &bronzeGlowColor;
      break;
    case 2:
      normal = &silverColor;
      glow = &silverGlowColor;
      break;
    case 3:
      normal = &goldColor;
      glow = &goldGlowColor;
      break;
    default:
      break;
  }
  if (arrowImage) arrowImage->SetSprite(active ? arrowGlowSprite : arrowSprite);
  // An unmet synergy hides the glow object, which is why the branch for the normal colour below
  // leaves the glow image alone.
  SetObjectActive(glowFxImage.Get(), active);
  if (active && glow != nullptr) {
    if (arrowImage) arrowImage->SetColor(*glow);
    if (glowFxImage) glowFxImage->SetColor(*glow);
  } else if (!active && normal != nullptr && arrowImage) {
    arrowImage->SetColor(*normal);
  }
  // Taken from the world points, while the length is measured in the parent's space. The two agree
  // as long as the parent is neither turned nor unevenly scaled.
  const float angle = AngleFromUp(destination - origin);
  for (engine::Image* image : {arrowImage.Get(), glowFxImage.Get()}) {
    if (image == nullptr) continue;
    auto* rect = image->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    // The points are converted for each image separately, as the two may have different parents.
    // Measuring after the conversion takes the parent's scale into account: under a parent scaled
    // by 2, points 100 apart in the world give a length of 50.
    const engine::Vector2 o = ToParentSpace(*rect, origin);
    const engine::Vector2 d = ToParentSpace(*rect, destination);
    Stretch(image, o, angle, (d - o).Magnitude());
  }
}

// --- P_SynergyLine

void P_SynergyLine::DescribeFields(engine::FieldList<P_SynergyLine>& f) {
  f.Add("arrowImage", &P_SynergyLine::arrowImage)
      .Add("glowFxImage", &P_SynergyLine::glowFxImage)
      .Add("normalSprite", &P_SynergyLine::normalSprite)
      .Add("glowSprite", &P_SynergyLine::glowSprite);
}

void P_SynergyLine::SetInfo(const SynergyFeedbackData& data, engine::Vector2 origin,
                            engine::Vector2 destination) {
  const bool active = data.condition.isActive;
  if (arrowImage) {
    // Sets the component's own switch, as a disabled image would not draw even on an active
    // object.
    arrowImage->SetEnabled(true);
    arrowImage->SetSprite(active ? glowSprite : normalSprite);
  }
  // The glow's component is enabled in either case; whether it shows is decided by its object,
  // switched on the next line.
  if (glowFxImage) glowFxImage->SetEnabled(true);
  SetObjectActive(glowFxImage.Get(), active);
  const float angle = AngleFromUp(destination - origin);
  for (engine::Image* image : {arrowImage.Get(), glowFxImage.Get()}) {
    if (image == nullptr) continue;
    auto* rect = image->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const engine::Vector2 o = ToParentSpace(*rect, origin);
    engine::Vector2 d = ToParentSpace(*rect, destination);
    // The overshoot is added after the conversion, so it is in the parent's units. From (0, 0) to
    // (30, 40) the length is 50, the end moves on by (4.8, 6.4) to (34.8, 46.4), and the line
    // becomes 58 long. A line of no length is not extended, which avoids a division by zero.
    const engine::Vector2 along = d - o;
    const float length = along.Magnitude();
    // Reaching a little under the area's edge, so no gap shows between line and area.
    if (length > 0.0f) d += along / length * kOvershoot;
    Stretch(image, o, angle, (d - o).Magnitude());
  }
}

// --- P_SynergyStarCondition

void P_SynergyStarCondition::DescribeFields(engine::FieldList<P_SynergyStarCondition>& f) {
  f.Add("canvasGroup", &P_SynergyStarCondition::canvasGroup)
      .Add("stars", &P_SynergyStarCondition::stars);
}

const StarsLibrary& P_SynergyStarCondition::Library() {
  // Loaded at the first Show, unless SetLibrary has supplied one before that.
  if (!starsLibrary) {
    // The load has to be synchronous: the check after it expects the callbacks to have run
    // already.
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<StarsLibrary>("libraries", "StarsLibrary", LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<StarsLibrary>& library) { starsLibrary = library; })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Items, "Synergy stars are drawn without sprites: {0}",
                               error.ToString());
        });
    // An empty library stands in after a failed load. It keeps the returned reference valid and,
    // being stored, stops later calls from loading and logging again.
    if (!starsLibrary) starsLibrary = std::make_shared<const StarsLibrary>();
  }
  return *starsLibrary;
}

void P_SynergyStarCondition::Show(const Unit*, const SynergyFeedbackConditionData& condition) {
  if (canvasGroup) canvasGroup->SetAlpha(1);
  const engine::Sprite sprite = Library().GetStar(condition.metal);
  // The template has a fixed number of star images. With three of them, a condition of five stars
  // shows three, and a negative count shows none.
  const int shown = std::clamp(condition.stars, 0, static_cast<int>(stars.size()));
  // The first star's width stands for the whole row, so the images are expected to be equally
  // wide. It stays 0 when that star or its rectangle is missing.
  float starWidth = 0.0f;
  if (!stars.empty() && stars[0]) {
    if (auto* rect = stars[0]->GetGameObject().GetComponent<engine::RectTransform>()) {
      starWidth = rect->Size().x;
    }
  }
  float ownWidth = 0.0f;
  if (auto* own = GetGameObject().GetComponent<engine::RectTransform>()) ownWidth = own->Size().x;
  for (size_t j = 0; j < stars.size(); ++j) {
    engine::Image* star = stars[j].Get();
    if (star == nullptr) continue;
    // Stars are filled from the front of the list, and the rest are disabled, which also clears
    // what an earlier, longer row left on.
    const bool on = static_cast<int>(j) < shown;
    star->SetEnabled(on);
    if (!on) continue;
    star->SetSprite(sprite);
    if (auto* rect = star->GetGameObject().GetComponent<engine::RectTransform>()) {
      // The position depends on the number of stars shown, not on the number of images, so a
      // shorter row is laid out anew. The height stays as the template has it.
      const float x = lineup::StarX(static_cast<int>(j), shown, starWidth, ownWidth);
      rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
  }
}

void P_SynergyStarCondition::Hide() {
  // Only the alpha changes. The star images keep their state until the next Show, which sets them
  // again.
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

bool P_SynergyStarCondition::IsVisible() const {
  // Read from the canvas group itself, so it follows whoever changes the alpha; without a group
  // the answer is false.
  return canvasGroup && canvasGroup->Alpha() > 0.0f;
}

// --- SynergyLibrary

void SynergyLibrary::DescribeFields(engine::FieldList<SynergyLibrary>& f) {
  f.Add("attack", &SynergyLibrary::attack)
      .Add("attackDisabled", &SynergyLibrary::attackDisabled)
      .Add("midfield", &SynergyLibrary::midfield)
      .Add("midfieldDisabled", &SynergyLibrary::midfieldDisabled)
      .Add("defense", &SynergyLibrary::defense)
      .Add("defenseDisabled", &SynergyLibrary::defenseDisabled);
}

// Takes a plain number because a synergy's target arrives as one. The overload for EFieldAreas
// ends up here too.
engine::Sprite SynergyLibrary::GetSprite(int area, bool enabled) const {
  switch (area) {
    case static_cast<int>(EFieldAreas::DEFENSE):
      return enabled ? defense : defenseDisabled;
    case static_cast<int>(EFieldAreas::MIDFIELD):
      return enabled ? midfield : midfieldDisabled;
    case static_cast<int>(EFieldAreas::ATTACK):
      return enabled ? attack : attackDisabled;
    default:
      return {};
  }
}

// --- SynergyFeedbackAreaAnchors

void SynergyFeedbackAreaAnchors::DescribeFields(engine::FieldList<SynergyFeedbackAreaAnchors>& f) {
  f.Add("rectTransform", &SynergyFeedbackAreaAnchors::rectTransform)
      .Add("synergyLibrary", &SynergyFeedbackAreaAnchors::synergyLibrary)
      .Add("fieldAreaImages", &SynergyFeedbackAreaAnchors::fieldAreaImages)
      .Add("fieldAreaFxsImages", &SynergyFeedbackAreaAnchors::fieldAreaFxsImages);
}

// Has to run before a new round of SetAreaActive calls, since those can light an area but not put
// it out again.
void SynergyFeedbackAreaAnchors::DisableAllAreas() {
  for (size_t i = 0; i < kAreas; ++i) {
    // The image lists come from the template and may be shorter than kAreas or have empty entries;
    // the flags are cleared regardless.
    if (i < fieldAreaImages.size() && fieldAreaImages[i]) fieldAreaImages[i]->SetEnabled(false);
    if (i < fieldAreaFxsImages.size() && fieldAreaFxsImages[i]) {
      fieldAreaFxsImages[i]->SetEnabled(false);
    }
    fieldAreaActive[i] = false;
    fieldAreaPresent[i] = false;
  }
}

void SynergyFeedbackAreaAnchors::SetAreaActive(int index, bool isActive) {
  if (index < 0 || static_cast<size_t>(index) >= kAreas) {
    LoggerUtil::LogWarning(LoggerTags::Items, "A synergy targets field area " +
                                                  std::to_string(index) +
                                                  ", which the field does not have");
    return;
  }
  const auto i = static_cast<size_t>(index);
  // Several synergies may target one area, and a single met one is enough to light it. Calls with
  // false, true, false leave the flag true, and the sprite below is chosen by this flag rather
  // than by the latest call.
  fieldAreaActive[i] = fieldAreaActive[i] || isActive;
  // Present means targeted since the last DisableAllAreas, whether the synergy is met or not.
  fieldAreaPresent[i] = true;
  if (i < fieldAreaImages.size() && fieldAreaImages[i]) {
    engine::Image* image = fieldAreaImages[i].Get();
    image->GetGameObject().SetActive(true);
    image->SetEnabled(true);
    if (synergyLibrary) image->SetSprite(synergyLibrary->GetSprite(index, fieldAreaActive[i]));
  }
  if (i < fieldAreaFxsImages.size() && fieldAreaFxsImages[i]) {
    engine::Image* fx = fieldAreaFxsImages[i].Get();
    // Here the image's enabled state does the collecting, which works because DisableAllAreas has
    // switched it off beforehand.
    fx->SetEnabled(fx->Enabled() || isActive);
  }
}

bool SynergyFeedbackAreaAnchors::IsAreaActive(int index) const {
  // The range is tested first, so an index outside the areas gives false without touching the
  // array.
  return index >= 0 && static_cast<size_t>(index) < kAreas &&
         fieldAreaActive[static_cast<size_t>(index)];
}

bool SynergyFeedbackAreaAnchors::IsAreaPresent(int index) const {
  return index >= 0 && static_cast<size_t>(index) < kAreas &&
         fieldAreaPresent[static_cast<size_t>(index)];
}

engine::Vector2 SynergyFeedbackAreaAnchors::GetAnchorPosition(engine::Vector2 origin,
                                                              int toArea) const {
  // Falling back to the origin gives a line of no length, which P_SynergyLine draws without
  // overshoot.
  if (!rectTransform) return origin;
  engine::Vector2 local;
  if (!rectTransform->WorldToLocal(origin, local)) return origin;
  // The end point is worked out in the field rectangle's own space and then turned back into world
  // space, the space in which lines and arrows take their points.
  return rectTransform->LocalToWorld(lineup::AreaAnchorLocal(local, toArea));
}

int SynergyFeedbackAreaAnchors::GetAnchorIndices(int slotColumnFrom, int rowFrom, int areaTo) {
  // The index is for an anchor of the starting slot, not of the area; Refresh passes it to that
  // slot's GetAnchorPosition.
  return lineup::AreaAnchorIndex(slotColumnFrom, rowFrom, static_cast<EFieldAreas>(areaTo));
}

float SynergyFeedbackAreaAnchors::GetWidthAtY(float y) {
  return lineup::FieldWidthAtY(y);
}

// --- P_SynergyFeedback

void P_SynergyFeedback::DescribeFields(engine::FieldList<P_SynergyFeedback>& f) {
  f.Add("container", &P_SynergyFeedback::container)
      .Add("fieldAreaFeedback", &P_SynergyFeedback::fieldAreaFeedback)
      .Add("slots", &P_SynergyFeedback::slots);
}

void P_SynergyFeedback::Setup(std::function<void()> onSetupComplete) {
  OnSetupComplete = std::move(onSetupComplete);
  // Existing helpers are kept when Setup is called again; after Clear new ones are fetched.
  if (!_arrowPrefabHelper) _arrowPrefabHelper = ObjectPool::Get<PrefabPoolHelper<P_SynergyArrow>>();
  if (!_linePrefabHelper) _linePrefabHelper = ObjectPool::Get<PrefabPoolHelper<P_SynergyLine>>();
  // Set before the loads start, because a synchronous load may report, and so call StepDone,
  // before LoadAsset's chain is finished.
  _setupSteps = 2;
  // The callbacks hold this reference instead of `this` and test it, along with the helper, which
  // Clear may have dropped in the meantime.
  engine::Ref<P_SynergyFeedback> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_SynergyArrow>("ui", "SynergyArrow", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<P_SynergyArrow>& prefab) {
        if (!self || !self->_arrowPrefabHelper) return;
        self->_arrowPrefabHelper->RegisterPrefab(prefab.get());
        self->StepDone();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  // A failed load goes to the fatal error handler and does not count as a step, so completion is
  // not reported.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_SynergyLine>("ui", "SynergyLine", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<P_SynergyLine>& prefab) {
        if (!self || !self->_linePrefabHelper) return;
        self->_linePrefabHelper->RegisterPrefab(prefab.get());
        self->StepDone();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_SynergyFeedback::StepDone() {
  // Each loaded prefab takes one step off, 2 to 1 to 0, so whichever load comes last makes the
  // call.
  if (--_setupSteps == 0 && OnSetupComplete) OnSetupComplete();
}

void P_SynergyFeedback::Clear() {
  // The instances are recycled while the helpers still exist; once the helpers are reset, this
  // object has no way to reach them.
  if (_arrowPrefabHelper) _arrowPrefabHelper->ForceRecycle();
  if (_linePrefabHelper) _linePrefabHelper->ForceRecycle();
  _arrowPrefabHelper.reset();
  _linePrefabHelper.reset();
  _currentActiveSynergies = 0;
}

P_LineUpCardContainer* P_SynergyFeedback::Slot(int index) const {
  // A negative index, one past the list and an empty entry all come out as null, so callers need a
  // single test.
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
  return slots[static_cast<size_t>(index)].Get();
}

std::vector<P_SynergyArrow*> P_SynergyFeedback::Arrows() const {
  std::vector<P_SynergyArrow*> out;
  if (_arrowPrefabHelper) {
    // The pointers are to pooled instances that the next Refresh recycles, so they should not be
    // kept beyond it.
    for (const auto& arrow : _arrowPrefabHelper->GetAllInstances()) {
      if (arrow) out.push_back(arrow.Get());
    }
  }
  return out;
}

std::vector<P_SynergyLine*> P_SynergyFeedback::Lines() const {
  std::vector<P_SynergyLine*> out;
  if (_linePrefabHelper) {
    for (const auto& line : _linePrefabHelper->GetAllInstances()) {
      if (line) out.push_back(line.Get());
    }
  }
  return out;
}

void P_SynergyFeedback::Refresh(const std::vector<SynergyFeedbackData>& feedbackData) {
  using Formation = GlobalValues::Formation;
  // Last time's arrows and lines go back to the pool before new ones are requested.
  if (_arrowPrefabHelper) _arrowPrefabHelper->RecycleAllInstances();
  if (_linePrefabHelper) _linePrefabHelper->RecycleAllInstances();
  if (fieldAreaFeedback) fieldAreaFeedback->DisableAllAreas();
  // Slots are reset even if the new data does not mention them; otherwise a slot whose synergy has
  // gone would keep its colours.
  for (const auto& slot : slots) {
    if (slot) slot->ResetSynergyFeedback();
  }
  // A pass of its own, by the slot the condition looks at, which need not be an end of the
  // synergy. Entries that are skipped further down for lack of a drawable end still colour their
  // slot here.
  for (const SynergyFeedbackData& entry : feedbackData) {
    if (P_LineUpCardContainer* slot = Slot(entry.condition.position)) {
      slot->SetSynergyFeedback(entry);
    }
  }
  engine::GameObject* parent = container ? &container->GetGameObject() : nullptr;
  int active = 0;
  for (const SynergyFeedbackData& entry : feedbackData) {
    const int from = entry.modifier.slotFrom;
    const int to = entry.modifier.slotTo;
    P_LineUpCardContainer* origin = Slot(from);
    // Both tests are needed: the number must be valid for the Formation tables and the template
    // must have a slot there.
    if (!InSlots(from) || origin == nullptr) {
      LoggerUtil::LogWarning(LoggerTags::Items,
                             "A synergy starts from slot " + std::to_string(from) +
                                 ", which the field does not have; it is not drawn");
      continue;
    }
    // For an area synergy `slotTo` holds a field area's number, not a slot's, so it must not reach
    // Slot() or the Formation look-ups.
    if (entry.modifier.isArea) {
      const int index = SynergyFeedbackAreaAnchors::GetAnchorIndices(
          Formation::GetSlotColumn(from), Formation::GetSlotLine(from), to);
      const engine::Vector2 start = origin->GetAnchorPosition(index);
      // The area is lit before a line is requested, so it shows even when no line can be had from
      // the pool.
      if (fieldAreaFeedback) fieldAreaFeedback->SetAreaActive(to, entry.condition.isActive);
      P_SynergyLine* line = _linePrefabHelper ? _linePrefabHelper->GetNewInstance(parent) : nullptr;
      if (line != nullptr) {
        const engine::Vector2 end =
            fieldAreaFeedback ? fieldAreaFeedback->GetAnchorPosition(start, to) : start;
        line->SetInfo(entry, start, end);
        // Lines run beneath the arrows.
        engine::SetAsFirstSibling(line->GetGameObject());
      }
      // Counted from the data, whether or not a line was drawn, so the sound does not depend on
      // the prefabs.
      if (entry.condition.isActive) ++active;
      continue;
    }
    // A synergy of a slot with itself has no arrow to draw. It is not counted either, so it has no
    // part in the sound.
    if (to == from) continue;
    P_LineUpCardContainer* target = Slot(to);
    if (!InSlots(to) || target == nullptr) {
      LoggerUtil::LogWarning(LoggerTags::Items,
                             "A synergy targets slot " + std::to_string(to) +
                                 ", which the field does not have; it is not drawn");
      continue;
    }
    int fromIndex = 0;
    int toIndex = 0;
    P_SynergyArrow::GetAnchorIndices(Formation::GetSlotLine(from) - Formation::GetSlotLine(to),
                                     Formation::GetSlotColumn(from) - Formation::GetSlotColumn(to),
                                     fromIndex, toIndex);
    P_SynergyArrow* arrow =
        _arrowPrefabHelper ? _arrowPrefabHelper->GetNewInstance(parent) : nullptr;
    if (arrow != nullptr) {
      arrow->SetInfo(entry, origin->GetAnchorPosition(fromIndex),
                     target->GetAnchorPosition(toIndex));
    }
    if (entry.condition.isActive) ++active;
  }
  // Compares the previous count with the new one, so the member may only be overwritten
  // afterwards. Counts alone are compared: one met synergy replaced by another looks the same as
  // no change.
  switch (lineup::SynergySoundFor(_currentActiveSynergies, active)) {
    case lineup::ESynergySound::ON:
      home::Play(Sound::SynergyOn);
      break;
    case lineup::ESynergySound::OFF:
      home::Play(Sound::SynergyOff);
      break;
    case lineup::ESynergySound::NONE:
      break;
  }
  _currentActiveSynergies = active;
}

// --- P_FieldAreaValues

void P_FieldAreaValues::DescribeFields(engine::FieldList<P_FieldAreaValues>& f) {
  f.Add("title", &P_FieldAreaValues::title)
      .Add("playerAttack", &P_FieldAreaValues::playerAttack)
      .Add("playerPass", &P_FieldAreaValues::playerPass)
      .Add("playerDefense", &P_FieldAreaValues::playerDefense)
      .Add("opponentAttack", &P_FieldAreaValues::opponentAttack)
      .Add("opponentPass", &P_FieldAreaValues::opponentPass)
      .Add("opponentDefense", &P_FieldAreaValues::opponentDefense)
      .Add("normalFont", &P_FieldAreaValues::normalFont)
      .Add("selectedFont", &P_FieldAreaValues::selectedFont);
}

void P_FieldAreaValues::Setup(EFieldAreas area, const ILineUp& player, const ILineUp& opponent) {
  // Labels are optional, and a missing one is skipped. The title is not written here and keeps the
  // text it has.
  auto write = [area](const engine::Ref<engine::Label>& label, const ILineUp& lineUp,
                      EStatType stat) {
    if (label)
      label->SetText(std::to_string(lineup::RoundHalfToEven(lineUp.GetFieldAreaValue(area, stat))));
  };
  write(playerAttack, player, EStatType::ATTACK);
  write(playerPass, player, EStatType::PASS);
  write(playerDefense, player, EStatType::DEFENSE);
  write(opponentAttack, opponent, EStatType::ATTACK);
  write(opponentPass, opponent, EStatType::PASS);
  write(opponentDefense, opponent, EStatType::DEFENSE);
}

void P_FieldAreaValues::SetSelected(bool isSelected) {
  const std::string& font = isSelected ? selectedFont : normalFont;
  // Without a font name for the wanted state, the labels keep their present font.
  if (font.empty()) return;
  // The list holds pointers to the Ref members, so `*label` tests the reference and `(*label)->`
  // reaches the label behind it.
  for (const auto* label : {&title, &playerAttack, &playerPass, &playerDefense, &opponentAttack,
                            &opponentPass, &opponentDefense}) {
    if (*label) (*label)->SetFont(font);
  }
}

// --- P_FieldStatComparision

void P_FieldStatComparision::DescribeFields(engine::FieldList<P_FieldStatComparision>& f) {
  f.Add("_beforePlayer", &P_FieldStatComparision::_beforePlayer)
      .Add("_beforeEnemy", &P_FieldStatComparision::_beforeEnemy)
      .Add("_afterPlayer", &P_FieldStatComparision::_afterPlayer)
      .Add("_afterEnemy", &P_FieldStatComparision::_afterEnemy);
}

void P_FieldStatComparision::Setup(const ILineUp& player, const ILineUp* enemy) {
  // Before and after start from the same line-up, so they show no difference until AddComparision
  // is called.
  if (_beforePlayer) _beforePlayer->Setup(Field(player));
  if (_afterPlayer) _afterPlayer->Setup(Field(player));
  // At home there is no opponent: the enemy's side stays as the template has it.
  if (enemy == nullptr) return;
  if (_beforeEnemy) _beforeEnemy->Setup(Field(*enemy));
  if (_afterEnemy) _afterEnemy->Setup(Field(*enemy));
}

void P_FieldStatComparision::AddComparision(const ILineUp& playerComparision) {
  // Goes to the after side alone; the before side keeps the line-up given to Setup as the base to
  // compare with.
  if (_afterPlayer) _afterPlayer->AddComparision(playerComparision);
}

void P_FieldStatComparision::CleanComparision() {
  // Undoes the preview where AddComparision put it; the other three panels were not touched by it.
  if (_afterPlayer) _afterPlayer->CleanComparision();
}

}  // namespace zq
