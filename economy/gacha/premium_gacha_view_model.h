// PremiumGachaViewModel: what one premium gacha card of the market shows, filled by the premium
// gacha presenter from the server's PremiumGachaInfo: the look (image, material and font names,
// localised texts, parsed colours), the price and its text, the countdown to the schedule's
// end, the featured card, the two layout flags, the buttons' state and the buy command.
//
// PremiumGachasModel: the home scene's premium gacha cards by gacha id; a second model under an
// id already held is refused.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/time.h"
#include "frame/localization/i_localization_manager.h"
#include "match/engine/units/unit.h"
#include "platform/engine/math.h"
#include "platform/rx/reactive_command.h"
#include "platform/rx/reactive_property.h"
#include "records/gacha_records.h"
#include "records/shared_values.h"

namespace zq {

class PremiumGachaViewModel {
 public:
  explicit PremiumGachaViewModel(std::string gachaId) : GachaId(std::move(gachaId)) {}
  PremiumGachaViewModel(const PremiumGachaViewModel&) = delete;
  PremiumGachaViewModel& operator=(const PremiumGachaViewModel&) = delete;

  // "<sprite name=HC> 300": the price as the buy button shows it.
  static std::string MakeCostText(const Server::Currency& cost);

  // Everything but the featured card from the server's record, at the server time `now`: the
  // price and its text, the two layout flags, the countdown (seconds to the schedule's end,
  // rounded to the nearest, never below 0), the image, material and font names, the texts of
  // the configuration's keys (the keys themselves without a localisation) and the colours. A
  // colour text that is not an HTML colour is logged and shown white.
  void Fill(const Server::PremiumGachaInfo& info, base::TimePoint now,
            const ILocalizationManager* localization);

  std::string GachaId;
  std::string PlayerImage;
  std::string TopBarImage;
  std::string BackgroundImage;
  std::string BasePanelImage;
  std::string OutlineMaterial;
  std::string TitleText;
  std::string EventDescriptionText;
  std::string EventSubDescriptionText;
  std::string FeaturedSubDescriptionText;
  std::string FeaturedDescriptionText;
  engine::Color TitleTextColor;
  engine::Color EventTextColor;
  engine::Color FeaturedTextColor;
  engine::Color TimerTextColor;
  engine::Color HeaderTimerImageColorTint;
  std::string EventFontMaterial;
  std::string FeaturedFontMaterial;
  std::string CostText;
  Server::Currency Cost;
  bool HasToShowTimer = false;
  base::TimePoint StartTime{};
  int32_t DurationInSeconds = 0;
  std::shared_ptr<Unit> UnitInfo;
  rx::ReactiveProperty<bool> ShowFeatured{false};
  rx::ReactiveProperty<bool> ShowEvent{false};
  rx::ReactiveProperty<bool> ButtonsActive{true};
  rx::ReactiveCommand<> BuyPressed;
};

class PremiumGachasModel {
 public:
  // False, and nothing stored, when a model of that gacha id is already held (or none given).
  bool AddPremiumGacha(std::shared_ptr<PremiumGachaViewModel> viewModel);
  // The model of that id; null when none is held.
  std::shared_ptr<PremiumGachaViewModel> Get(const std::string& id) const;
  // The number of models held.
  int32_t GetNextId() const { return static_cast<int32_t>(models_.size()); }

 private:
  std::map<std::string, std::shared_ptr<PremiumGachaViewModel>> models_;
};

}  // namespace zq
