/*
 * Writes a unit's area stats and names into the labels of a card. Two templates hold the work
 * common to the views, one registering the fields and one setting the texts, because the big and
 * medium views share member names but neither derives from the other. The small view inherits the
 * big view's SetUnit. The medium view runs the shared step first, then adds its background and
 * colours from a frame library.
 */
#include "ui/cards/v_unit_layout_stats.h"

#include <string>

#include "ui/cards/card_pictures.h"

namespace zq {
namespace {

// Works on any view with public members of these five names. Each label is tested first, so a
// template may leave some out.
template <class View>
void ShowStats(View& view, const Unit& unit) {
  if (view.attack) view.attack->SetText(std::to_string(unit.GetAreaStat(EStatType::ATTACK)));
  if (view.defense) view.defense->SetText(std::to_string(unit.GetAreaStat(EStatType::DEFENSE)));
  if (view.pass) view.pass->SetText(std::to_string(unit.GetAreaStat(EStatType::PASS)));
  if (view.playerName) view.playerName->SetText(unit.name);
  if (view.playerSurname) view.playerSurname->SetText(unit.surname);
}

// The casts are needed for the small view, whose labels are inherited: without them the member
// pointers would have the big view's type instead of View's.
template <class View>
void DescribeStats(engine::FieldList<View>& f) {
  using LabelField = engine::Ref<engine::Label> View::*;
  f.Add("playerName", static_cast<LabelField>(&View::playerName))
      .Add("playerSurname", static_cast<LabelField>(&View::playerSurname))
      .Add("attack", static_cast<LabelField>(&View::attack))
      .Add("pass", static_cast<LabelField>(&View::pass))
      .Add("defense", static_cast<LabelField>(&View::defense));
}

}  // namespace

void V_UnitLayout_STATS_BIG::DescribeFields(engine::FieldList<V_UnitLayout_STATS_BIG>& f) {
  DescribeStats(f);
}

void V_UnitLayout_STATS_BIG::SetUnit(const std::shared_ptr<const Unit>& unit) {
  // A null unit changes nothing, so the former texts remain.
  if (unit) ShowStats(*this, *unit);
}

void V_UnitLayout_STATS_SMALL::DescribeFields(engine::FieldList<V_UnitLayout_STATS_SMALL>& f) {
  DescribeStats(f);
}

void V_UnitLayout_STATS_MEDIUM::DescribeFields(engine::FieldList<V_UnitLayout_STATS_MEDIUM>& f) {
  // The five common labels are registered here; the calls below add just what this size has on
  // top.
  DescribeStats(f);
  f.Add("attackIcon", &V_UnitLayout_STATS_MEDIUM::attackIcon)
      .Add("passIcon", &V_UnitLayout_STATS_MEDIUM::passIcon)
      .Add("defenseIcon", &V_UnitLayout_STATS_MEDIUM::defenseIcon)
      .Add("backgroundRect", &V_UnitLayout_STATS_MEDIUM::backgroundRect)
      .Add("backgroundImage", &V_UnitLayout_STATS_MEDIUM::backgroundImage);
}

void V_UnitLayout_STATS_MEDIUM::SetUnit(const std::shared_ptr<const Unit>& unit) {
  if (!unit) return;
  ShowStats(*this, *unit);
  const FrameLibrary& library = CardPictures::Frames(frameLibrary);
  CardPictures::SetStatBackground(library, backgroundImage.Get(), backgroundRect.Get(), unit->frame,
                                  unit->metal);
  // One lookup by metal colours both the labels and the icons, so a stat's number and its icon
  // match.
  const engine::Color color = library.GetColor(unit->metal);
  for (engine::Label* label : {attack.Get(), pass.Get(), defense.Get()}) {
    if (label) label->SetColor(color);
  }
  for (engine::Image* icon : {attackIcon.Get(), passIcon.Get(), defenseIcon.Get()}) {
    if (icon) icon->SetColor(color);
  }
}

}  // namespace zq
