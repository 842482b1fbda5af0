/*
 * Copies a unit's level, experience, role and flag into the widgets of a card. SetUnit is the way
 * in for each size, and CardPictures does the shared work of flags, role labels and experience
 * bars. The small view inherits SetUnit from the big one and differs only in registering its
 * fields under its own type. The medium view has its own SetUnit, which goes on to pick a
 * background and a colour from a frame library.
 */
#include "ui/cards/v_unit_layout_level.h"

#include "ui/cards/card_pictures.h"

namespace zq {
namespace {

// Naming an inherited member through V_UnitLayout_LEVEL_SMALL gives a pointer to a member of
// V_UnitLayout_LEVEL_BIG. The casts convert it to a pointer to a member of View, so one function
// can serve the field lists of both classes.
template <class View>
void DescribeScrollbarLevel(engine::FieldList<View>& f) {
  f.Add("flag", static_cast<engine::Ref<engine::Image> View::*>(&View::flag))
      .Add("actualLevel", static_cast<engine::Ref<engine::Label> View::*>(&View::actualLevel))
      .Add("maxLevel", static_cast<engine::Ref<engine::Label> View::*>(&View::maxLevel))
      .Add("xpScrollbar", static_cast<engine::Ref<engine::Scrollbar> View::*>(&View::xpScrollbar))
      .Add("playerType", static_cast<engine::Ref<engine::Label> View::*>(&View::playerType));
}

}  // namespace

void V_UnitLayout_LEVEL_BIG::DescribeFields(engine::FieldList<V_UnitLayout_LEVEL_BIG>& f) {
  DescribeScrollbarLevel(f);
}

void V_UnitLayout_LEVEL_SMALL::DescribeFields(engine::FieldList<V_UnitLayout_LEVEL_SMALL>& f) {
  DescribeScrollbarLevel(f);
}

void V_UnitLayout_LEVEL_BIG::SetUnit(const std::shared_ptr<const Unit>& unit) {
  // A null unit leaves the card showing whatever it showed before; nothing is cleared.
  if (!unit) return;
  CardPictures::ShowFlag(flag.Get(), unit->nationality);
  if (playerType) playerType->SetText(CardPictures::TypeLabel(stringBuilder, unit->unitType));
  if (actualLevel) actualLevel->SetText(std::to_string(unit->level));
  if (maxLevel) maxLevel->SetText(std::to_string(unit->levelMax));
  if (xpScrollbar) xpScrollbar->SetValue(CardPictures::XpFraction(unit->xp, unit->xpMax));
}

void V_UnitLayout_LEVEL_MEDIUM::DescribeFields(engine::FieldList<V_UnitLayout_LEVEL_MEDIUM>& f) {
  f.Add("flag", &V_UnitLayout_LEVEL_MEDIUM::flag)
      .Add("levelTitle", &V_UnitLayout_LEVEL_MEDIUM::levelTitle)
      .Add("levelSlash", &V_UnitLayout_LEVEL_MEDIUM::levelSlash)
      .Add("actualLevel", &V_UnitLayout_LEVEL_MEDIUM::actualLevel)
      .Add("maxLevel", &V_UnitLayout_LEVEL_MEDIUM::maxLevel)
      .Add("xpBarFillingImage", &V_UnitLayout_LEVEL_MEDIUM::xpBarFillingImage)
      .Add("xpBarFilling", &V_UnitLayout_LEVEL_MEDIUM::xpBarFilling)
      .Add("playerType", &V_UnitLayout_LEVEL_MEDIUM::playerType)
      .Add("backgroundRect", &V_UnitLayout_LEVEL_MEDIUM::backgroundRect)
      .Add("backgroundImage", &V_UnitLayout_LEVEL_MEDIUM::backgroundImage);
}

void V_UnitLayout_LEVEL_MEDIUM::SetUnit(const std::shared_ptr<const Unit>& unit) {
  if (!unit) return;
  CardPictures::ShowFlag(flag.Get(), unit->nationality);
  if (playerType) playerType->SetText(CardPictures::TypeLabel(stringBuilder, unit->unitType));
  if (actualLevel) actualLevel->SetText(std::to_string(unit->level));
  if (maxLevel) maxLevel->SetText(std::to_string(unit->levelMax));
  CardPictures::FillXPBar(xpBarFilling.Get(), unit->xp, unit->xpMax);
  // The background and the colour below are both taken from this one library, so they stay
  // consistent with each other.
  const FrameLibrary& library = CardPictures::Frames(frameLibrary);
  CardPictures::SetStatBackground(library, backgroundImage.Get(), backgroundRect.Get(), unit->frame,
                                  unit->metal);
  // The colour depends on metal alone, whereas the background above is chosen by frame and metal
  // together.
  const engine::Color color = library.GetColor(unit->metal);
  if (xpBarFillingImage) xpBarFillingImage->SetColor(color);
  // Labels not assigned in the template come through as null pointers and are skipped.
  for (engine::Label* label :
       {maxLevel.Get(), actualLevel.Get(), levelSlash.Get(), levelTitle.Get()}) {
    if (label) label->SetColor(color);
  }
}

}  // namespace zq
