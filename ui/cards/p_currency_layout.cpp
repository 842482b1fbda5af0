/*
 * Turns a currency into the icon and amount text of its card. SetCurrency stores the value, takes
 * the icon from a library that each card loads at first need, and writes the text built by the
 * static AmountText. The two classes treat codes outside their lists in opposite ways:
 * P_CurrencyLayout adds the multiplier sign to them, P_CurrencyMatchReward leaves them bare.
 */
#include "ui/cards/p_currency_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

namespace {

constexpr std::array<std::string_view, 6> kSpriteCodes = {"CR", "HC", "EN", "DGC", "PGC", "AGC"};
constexpr std::array<std::string_view, 9> kMeritCodes = {"BAM", "BDM", "BPM", "SAM", "SDM",
                                                         "SPM", "GAM", "GDM", "GPM"};

// Templated on the length so that the lists of six and nine codes share it. The match is exact and
// case-sensitive: "hc" is not "HC".
template <size_t N>
bool Contains(const std::array<std::string_view, N>& codes, const std::string& id) {
  return std::find(codes.begin(), codes.end(), id) != codes.end();
}

}  // namespace

void P_CurrencyLayout::DescribeFields(engine::FieldList<P_CurrencyLayout>& f) {
  f.Add("canvasGroup", &P_CurrencyLayout::canvasGroup)
      .Add("icon", &P_CurrencyLayout::icon)
      .Add("amount", &P_CurrencyLayout::amount);
}

bool P_CurrencyLayout::UsesSpriteTag(const std::string& id) {
  return Contains(kSpriteCodes, id);
}

std::string P_CurrencyLayout::AmountText(const Server::Currency& currency) {
  const std::string number = std::to_string(currency.Amount);
  if (UsesSpriteTag(currency.Id)) return "<sprite name=" + currency.Id + "> " + number;
  return std::string(1, P_CurrencyMatchReward::MULTIPLIER_SYMBOL) + number;
}

const CurrenciesCardIconsLibrary& P_CurrencyLayout::Library() {
  if (!library_) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<CurrenciesCardIconsLibrary>(kLibraryBundle, kLibraryAsset,
                                                LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<CurrenciesCardIconsLibrary>& loaded) {
          library_ = loaded;
        })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Items, "Currency cards are drawn without icons: {0}",
                               error.ToString());
        });
    // An empty library stands in after a failed load, so this card neither retries nor logs again.
    // Recycling leaves it in place.
    if (!library_) library_ = std::make_shared<const CurrenciesCardIconsLibrary>();
  }
  return *library_;
}

void P_CurrencyLayout::SetCurrency(const Server::Currency& currency) {
  currency_ = currency;
  // The library is touched only when the card has an icon, so a card without one never starts the
  // load.
  if (engine::Image* image = icon.Get()) image->SetSprite(Library().GetCurrencySprite(currency.Id));
  if (engine::Label* label = amount.Get()) label->SetText(AmountText(currency));
}

void P_CurrencyLayout::SetVisible(bool visible) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // The card is hidden by transparency, which does not by itself stop input; the two flags below
  // do that.
  group->SetAlpha(visible ? 1.f : 0.f);
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

void P_CurrencyLayout::OnRecycled() {
  // The icon and text keep their old content until the next SetCurrency. Visibility is restored so
  // that a card hidden by its last user does not reappear invisible.
  currency_ = {};
  SetVisible(true);
}

std::string P_CurrencyMatchReward::GetPrefabName(const Server::Currency& currency) {
  return "CurrencyReward_" + currency.Id;
}

// A code in neither list shows the difference: "ABC" with amount 5 gives "5" here and "x5" in
// P_CurrencyLayout.
std::string P_CurrencyMatchReward::AmountText(const Server::Currency& currency) {
  const std::string number = std::to_string(currency.Amount);
  if (Contains(kMeritCodes, currency.Id)) return std::string(1, MULTIPLIER_SYMBOL) + number;
  return number;
}

void P_CurrencyMatchReward::SetInfo(const Server::Currency& currency) {
  if (engine::Label* label = amountText.Get()) label->SetText(AmountText(currency));
}

}  // namespace zq
