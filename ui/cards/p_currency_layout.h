// P_CurrencyLayout: the currency card of the reward rows and the prize wheel, a pooled card
// view. SetCurrency shows the card icon of the currency (CurrenciesCardIconsLibrary of bundle
// "libraries", loaded on first use) and its amount: the six spendable codes with their sprite
// tag ("<sprite name=HC> 50"), every other code with the multiplier sign ("x2").
//
//   card->SetCurrency({.Id = "HC", .Amount = 50});
//
// P_CurrencyMatchReward: the plain amount card of the reward lists: the bare number, "x" before
// the nine merits only ("x2" for GAM 2, "100" for CR 100).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "records/shared_values.h"
#include "ui/cards/a_card_layout.h"
#include "ui/libraries/currencies_card_icons_library.h"

namespace zq {

class P_CurrencyLayout : public ACardLayout {
 public:
  static constexpr const char* kBundle = "currencies";
  static constexpr const char* kLibraryBundle = "libraries";
  static constexpr const char* kLibraryAsset = "CurrenciesCardIconsLibrary";

  static void DescribeFields(engine::FieldList<P_CurrencyLayout>& f);

  void SetCurrency(const Server::Currency& currency);
  void SetVisible(bool visible);
  const Server::Currency& Currency() const { return currency_; }

  // The amount as the card writes it.
  static std::string AmountText(const Server::Currency& currency);
  // Whether the code is written with its sprite tag (CR, HC, EN, DGC, PGC, AGC).
  static bool UsesSpriteTag(const std::string& id);

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> amount;

 protected:
  void OnRecycled() override;

 private:
  const CurrenciesCardIconsLibrary& Library();

  Server::Currency currency_;
  std::shared_ptr<const CurrenciesCardIconsLibrary> library_;
};

class P_CurrencyMatchReward : public PoolableComponent {
 public:
  static constexpr char MULTIPLIER_SYMBOL = 'x';

  static void DescribeFields(engine::FieldList<P_CurrencyMatchReward>& f) {
    f.Add("amountText", &P_CurrencyMatchReward::amountText);
  }

  // "CurrencyReward_" + the code: the template of the currency's amount card.
  static std::string GetPrefabName(const Server::Currency& currency);
  static std::string AmountText(const Server::Currency& currency);
  void SetInfo(const Server::Currency& currency);

  engine::Ref<engine::Label> amountText;
};

}  // namespace zq
