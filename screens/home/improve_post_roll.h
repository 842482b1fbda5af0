// The unit post-roll panel that ends every unit upgrade (and presents a new card in the gacha
// screens): the unit's club crest, name, level and attack, pass and defense before the upgrade,
// then the values after it, a risen level marked in the better colour and each stat in the
// style of its change. It raises UnitPanelOpenedSignal when shown and UnitPanelClosedSignal when
// its continue button closes it.
//
//   auto params = ObjectPool::Get<ImprovePostRollPanelParams>();
//   params->UnitBefore = before;  params->UnitAfter = after;
//   params->EnableHeaderButtonsOnClose = true;       // after an improve
//   params->OnCloseCallback = [] { ... };
//   ui->Show(params);
//
// Its parameters (ImprovePostRollPanelParams, ui/presenters/improve_post_roll_panel_params.h,
// shared with the gacha screens) reset every field when recycled (ShowResultCard false, the
// continue text "common_button_ok"), so the values a gacha set never reach an upgrade's panel.
//
// ClubCrest shows the crest "crest_<club id>" of bundle "ui_crests", the club id read as an
// integer and used as an asset key only; a club without one shows "crest_99".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/counters/text_incrementer.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"
#include "ui/presenters/improve_post_roll_panel_params.h"

namespace zq {

class Unit;

class ClubCrest : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<ClubCrest>& f) { f.Add("image", &ClubCrest::image); }
  static constexpr const char* kFallback = "crest_99";
  // "crest_" and the club id as an integer; kFallback for an id that is no integer.
  static std::string AssetName(const std::string& clubId);
  void SetClubImage(const std::string& clubId);
  engine::Image* GetClubImage() const { return image.Get(); }

  engine::Ref<engine::Image> image;
};

class P_ImprovePostRollPanel : public AUiPresenter<ImprovePostRollPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_ImprovePostRollPanel>& f) {
    f.Add("unitName", &P_ImprovePostRollPanel::unitName)
        .Add("levelValue", &P_ImprovePostRollPanel::levelValue)
        .Add("levelTitle", &P_ImprovePostRollPanel::levelTitle)
        .Add("attackText", &P_ImprovePostRollPanel::attackText)
        .Add("passText", &P_ImprovePostRollPanel::passText)
        .Add("defenseText", &P_ImprovePostRollPanel::defenseText)
        .Add("cardContainer", &P_ImprovePostRollPanel::cardContainer)
        .Add("continueButton", &P_ImprovePostRollPanel::continueButton)
        .Add("continueText", &P_ImprovePostRollPanel::continueText)
        .Add("crest", &P_ImprovePostRollPanel::crest)
        .Add("normalColor", &P_ImprovePostRollPanel::normalColor)
        .Add("betterColor", &P_ImprovePostRollPanel::betterColor)
        .Add("worseColor", &P_ImprovePostRollPanel::worseColor)
        .Add("currentLevelFontSize", &P_ImprovePostRollPanel::currentLevelFontSize)
        .Add("attackCounter", &P_ImprovePostRollPanel::attackCounter)
        .Add("passCounter", &P_ImprovePostRollPanel::passCounter)
        .Add("defenseCounter", &P_ImprovePostRollPanel::defenseCounter)
        .Add("statsIncrementDuration", &P_ImprovePostRollPanel::statsIncrementDuration)
        .Add("panel", &P_ImprovePostRollPanel::panel)
        .Add("resultCardPanelHeight", &P_ImprovePostRollPanel::resultCardPanelHeight);
  }

  // No back button: the device back key does nothing while the panel shows.
  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<ImprovePostRollPanelParams> parameters) override;
  void Close() override;
  // The unit's values before the upgrade, without showing the panel.
  void SetPreviousValues(const Unit& unit, const std::string& continueButtonTextKey);
  // The values after the upgrade: level and title at once, each stat rolled by its counter (at
  // once without one) and styled by its change when the count ends. Runs once per showing.
  void SkipToFinalValues();

  // The level after the upgrade: plain "level/max" without a rise, else the level bold in the
  // better colour at the current level's size.
  static std::string FinalLevelText(const Unit& before, const Unit& after, int32_t fontSize,
                                    const engine::Color& better);

  engine::Ref<engine::Label> unitName;
  engine::Ref<engine::Label> levelValue;
  engine::Ref<engine::Label> levelTitle;
  engine::Ref<engine::Label> attackText;
  engine::Ref<engine::Label> passText;
  engine::Ref<engine::Label> defenseText;
  engine::Ref<P_UnitCardContainer> cardContainer;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<engine::Label> continueText;
  engine::Ref<ClubCrest> crest;
  engine::Color normalColor{1, 1, 1, 1};
  engine::Color betterColor{0.3f, 0.85f, 0.4f, 1};
  engine::Color worseColor{0.95f, 0.35f, 0.35f, 1};
  int32_t currentLevelFontSize = 56;
  // The stats' counters on their texts; a stat without one shows its final value at once.
  engine::Ref<TextIncrementer> attackCounter;
  engine::Ref<TextIncrementer> passCounter;
  engine::Ref<TextIncrementer> defenseCounter;
  float statsIncrementDuration = 0.5f;
  // With the result card (a gacha's new card) the panel takes this height, so the card fits
  // between the level and the stats; 0 keeps the template's.
  engine::Ref<engine::RectTransform> panel;
  float resultCardPanelHeight = 0.f;

 protected:
  void Awake() override;

 private:
  void OnContinue();
  bool closing_ = false;
  bool finalValuesSet_ = false;
  float panelHeight_ = -1.f;  // the template's, once read
};

}  // namespace zq
