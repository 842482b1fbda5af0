/*
 * Turns the server's record of a premium gacha into values ready to show and keeps the models by
 * gacha id. Fill gets the time and the localisation from its caller and sets the id first, since
 * the colour parsing logs under it. The map's key is a copy taken at insertion, so filling a
 * stored model with another id does not move it.
 */
#include "economy/gacha/premium_gacha_view_model.h"

#include <algorithm>
#include <cmath>

#include "frame/logging/logger_util.h"
#include "frame/utils/color_parser.h"

namespace zq {

namespace {
engine::Color ParseColor(const std::string& gachaId, const std::string& text) {
  engine::Color color = engine::Color::White();
  if (ZqError status = ColorParser::FromHtmlString(text, color); !status.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Premium gacha {0}: {1}", gachaId, status.ToString());
    // A fresh white rather than color, so the result does not depend on what a failed parse left
    // there.
    return engine::Color::White();
  }
  return color;
}
}  // namespace

void PremiumGachaViewModel::Fill(const Server::PremiumGachaInfo& info, base::TimePoint now,
                                 const ILocalizationManager* localization) {
  const auto text = [localization](const std::string& key) {
    return localization ? localization->GetText(key) : key;
  };
  const Server::GachaUIConfiguration& ui = info.uiConfiguration;
  GachaId = info.gachaId;
  Cost = info.cost;
  CostText = MakeCostText(info.cost);
  // After these two calls exactly one flag is true; a model not yet filled has both false.
  ShowFeatured.SetValue(ui.showFeatured);
  ShowEvent.SetValue(!ui.showFeatured);
  HasToShowTimer = info.hasSchedule;
  // Without a schedule StartTime and DurationInSeconds keep their earlier values, so
  // HasToShowTimer has to be read first.
  if (info.hasSchedule) {
    StartTime = now;
    // Both times are in milliseconds: an end 90,600 ms after now gives 90.6 and so 91 seconds.
    const double seconds = std::nearbyint(
        (static_cast<double>(info.schedule.end) - static_cast<double>(base::ToUnixMillis(now))) /
        1000.0);
    // Clamped before the cast, since converting a double outside the range of int32_t is
    // undefined.
    DurationInSeconds = static_cast<int32_t>(std::clamp(seconds, 0.0, 2147483647.0));
  }
  TitleText = text(ui.titleTextKey);
  EventDescriptionText = text(ui.eventDescriptionTextKey);
  EventSubDescriptionText = text(ui.eventSubDescriptionTextKey);
  FeaturedSubDescriptionText = text(ui.featuredSubDescriptionTextKey);
  TitleTextColor = ParseColor(GachaId, ui.titleTextColor);
  EventTextColor = ParseColor(GachaId, ui.eventTextColor);
  FeaturedTextColor = ParseColor(GachaId, ui.featuredTextColor);
  TimerTextColor = ParseColor(GachaId, ui.timerTextColor);
  HeaderTimerImageColorTint = ParseColor(GachaId, ui.headerTimerImageColorTint);
  EventFontMaterial = ui.eventFontMaterial;
  FeaturedFontMaterial = ui.featuredFontMaterial;
  PlayerImage = ui.playerImage;
  TopBarImage = ui.topBarImage;
  BackgroundImage = ui.backgroundImage;
  BasePanelImage = ui.basePanelImage;
  OutlineMaterial = ui.outlineMaterial;
}

std::string PremiumGachaViewModel::MakeCostText(const Server::Currency& cost) {
  return "<sprite name=" + cost.Id + "> " + std::to_string(cost.Amount);
}

bool PremiumGachasModel::AddPremiumGacha(std::shared_ptr<PremiumGachaViewModel> viewModel) {
  if (!viewModel) return false;
  const std::string id = viewModel->GachaId;
  // emplace leaves an entry already held untouched, and second tells whether the insertion
  // happened.
  return models_.emplace(id, std::move(viewModel)).second;
}

std::shared_ptr<PremiumGachaViewModel> PremiumGachasModel::Get(const std::string& id) const {
  auto found = models_.find(id);
  return found == models_.end() ? nullptr : found->second;
}

}  // namespace zq
