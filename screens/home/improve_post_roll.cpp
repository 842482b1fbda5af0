/*
 * Fills and closes the panel that shows a unit before and after an upgrade. Show resets the two
 * per-showing flags, writes the old values and goes straight on to SkipToFinalValues, which writes
 * the new level and either starts the stat counters or writes the stats itself. The continue
 * button leads through OnContinue to Close, which reads the parameters first, lets the base class
 * close the panel and runs the caller's callback last. The label colours outlive a showing, so
 * each one starts by resetting them.
 */
#include "screens/home/improve_post_roll.h"

#include <algorithm>
#include <cstdlib>

#include "frame/locator/unique_instance_locator.h"
#include "match/engine/units/unit.h"
#include "platform/di/signal_bus.h"
#include "screens/home/home_signals.h"
#include "screens/home/home_ui.h"
#include "screens/home/p_home_scene.h"
#include "ui/cards/card_pictures.h"

namespace zq {

// --- ClubCrest

std::string ClubCrest::AssetName(const std::string& clubId) {
  // Only an integer names a crest: the id is a key in the bundle, never part of a path.
  if (clubId.empty() || clubId.size() > 9 ||
      !std::all_of(clubId.begin(), clubId.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return kFallback;
  }
  // At most nine digits reach this point, which fits even a 32-bit long. Going through a number
  // drops leading zeros: "007" gives "crest_7".
  return "crest_" + std::to_string(std::strtol(clubId.c_str(), nullptr, 10));
}

void ClubCrest::SetClubImage(const std::string& clubId) {
  // The fallback is passed as well, because a well-formed id does not tell whether the bundle
  // holds its crest.
  CardPictures::Show(image.Get(), CardPictures::kCrestBundle, AssetName(clubId), kFallback);
}

// --- P_ImprovePostRollPanel

void P_ImprovePostRollPanel::Awake() {
  AUiPresenter::Awake();
  if (continueButton) continueButton->AddListener([this] { OnContinue(); });
}

std::string P_ImprovePostRollPanel::FinalLevelText(const Unit& before, const Unit& after,
                                                   int32_t fontSize, const engine::Color& better) {
  // A fall in level counts as no change: from 12 to 10 of 20 gives plain "10/20". A rise from 10
  // to 12 marks up the 12 alone, and "/20" keeps the label's own style.
  const int delta = std::max(after.level - before.level, 0);
  if (delta == 0) return std::to_string(after.level) + "/" + std::to_string(after.levelMax);
  return "<b><size=" + std::to_string(fontSize) + "><color=#" + home::Hex8(better) + ">" +
         std::to_string(after.level) + "</color></size></b>/" + std::to_string(after.levelMax);
}

void P_ImprovePostRollPanel::SetPreviousValues(const Unit& unit,
                                               const std::string& continueButtonTextKey) {
  home::SetText(continueText, home::Text(continueButtonTextKey));
  if (crest) crest->SetClubImage(unit.club);
  home::SetText(unitName, unit.name + " " + unit.surname);
  home::SetText(levelValue, std::to_string(unit.level) + "/" + std::to_string(unit.levelMax));
  home::SetText(levelTitle, home::Text("common_level"));
  // An earlier showing may have left the title in the better colour, and the stats in a better or
  // worse one.
  if (levelTitle) levelTitle->SetColor(normalColor);
  const auto stat = [&](const engine::Ref<engine::Label>& text, EStatType type) {
    home::SetText(text, std::to_string(unit.GetStatBaseValue(type)));
    if (text) text->SetColor(normalColor);
  };
  stat(attackText, EStatType::ATTACK);
  stat(passText, EStatType::PASS);
  stat(defenseText, EStatType::DEFENSE);
}

void P_ImprovePostRollPanel::Show(std::shared_ptr<ImprovePostRollPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  closing_ = false;
  finalValuesSet_ = false;
  ImprovePostRollPanelParams* params = Params();
  if (auto bus = home::SceneBus()) bus->TryFire(UnitPanelOpenedSignal{});
  if (panel && resultCardPanelHeight > 0.f) {
    // Read once, before the first resize; a later read could take the result card's height for the
    // template's. The negative start value means not read yet.
    if (panelHeight_ < 0.f) panelHeight_ = panel->SizeDelta().y;
    const bool card = params && params->ShowResultCard;
    panel->SetSizeDelta({panel->SizeDelta().x, card ? resultCardPanelHeight : panelHeight_});
  }
  if (!params || !params->UnitBefore || !params->UnitAfter) return;
  if (params->ShowResultCard && cardContainer) {
    cardContainer->SetUnitCard(params->UnitBefore, ELayoutViewType::STANDARD, ELayoutViewSize::BIG);
  }
  SetPreviousValues(*params->UnitBefore, params->ContinueButtonTextKey);
  // This runs within the same call, so the old level is replaced at once; only a stat with a
  // counter still starts from its old value.
  SkipToFinalValues();
}

void P_ImprovePostRollPanel::SkipToFinalValues() {
  ImprovePostRollPanelParams* params = Params();
  // The flag stops a second call in the same showing from starting the counters again from the old
  // values.
  if (!params || !params->UnitBefore || !params->UnitAfter || finalValuesSet_) return;
  finalValuesSet_ = true;
  const Unit& before = *params->UnitBefore;
  const Unit& after = *params->UnitAfter;
  if (params->ShowResultCard && cardContainer) {
    cardContainer->SetUnitCard(params->UnitAfter, ELayoutViewType::STANDARD, ELayoutViewSize::BIG);
  }
  home::SetText(levelValue, FinalLevelText(before, after, currentLevelFontSize, betterColor));
  // Below the maximum the title keeps the text and normal colour from SetPreviousValues.
  if (after.level >= after.levelMax) {
    home::SetText(levelTitle, home::Text("common_max_level"));
    if (levelTitle) levelTitle->SetColor(betterColor);
  }
  const auto stat = [&](const engine::Ref<engine::Label>& text,
                        const engine::Ref<TextIncrementer>& counter, EStatType type) {
    const int was = before.GetStatBaseValue(type);
    const int is = after.GetStatBaseValue(type);
    const engine::Color style = is > was ? betterColor : is < was ? worseColor : normalColor;
    // The counter rolls the number, so the colour waits for its completion callback. The callback
    // holds its own label reference and does not capture the panel.
    if (counter && counter->_textField && statsIncrementDuration > 0.f) {
      engine::Ref<engine::Label> label = counter->_textField;
      counter->IncrementTo(was, is, statsIncrementDuration, [label, style] {
        if (label) label->SetColor(style);
      });
      return;
    }
    home::SetText(text, std::to_string(is));
    if (text) text->SetColor(style);
  };
  stat(attackText, attackCounter, EStatType::ATTACK);
  stat(passText, passCounter, EStatType::PASS);
  stat(defenseText, defenseCounter, EStatType::DEFENSE);
  if (continueButton) continueButton->SetEnabled(true);
}

void P_ImprovePostRollPanel::OnContinue() {
  if (closing_ || !IsShown()) return;
  // Set before closing, so a second press neither repeats the sound nor closes again.
  closing_ = true;
  home::Play(Sound::RewardingButton);
  Close();
}

void P_ImprovePostRollPanel::Close() {
  if (!IsShown()) return;
  std::function<void()> onClose;
  bool headerButtons = false;
  if (ImprovePostRollPanelParams* params = Params()) {
    // Copied out before the base class closes, because the pooled parameters lose their values
    // when recycled.
    onClose = params->OnCloseCallback;
    headerButtons = params->EnableHeaderButtonsOnClose;
  }
  if (auto bus = home::SceneBus()) bus->TryFire(UnitPanelClosedSignal{});
  if (headerButtons) home::SetHeaderButtons(true);
  if (cardContainer) cardContainer->RemoveUnit();
  AUiPresenter::Close();
  // Last, so the callback finds the panel closed and may show another one.
  if (onClose) onClose();
}

}  // namespace zq
