// OpponentSelectionPanelParams: the parameters of the opponent selection panel ("ui" /
// "OpponentSelectionPanel" on the upper panel layer), shown before every match: the match type,
// its extra data (empty for an exhibition, the tour's full id as JSON for a tour, the league id
// for a league), the energy the match will cost, when a tour ends (seconds of the engine's real
// time clock), whether the last opponents are shown again instead of new ones, and whether the
// UI input is switched back on when the content shows. Pooled: a recycled instance has no extra
// data, no cost and both flags off (the match type and the tour's end stay until set).
#pragma once

#include <cstdint>
#include <string>

#include "records/match_records.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class OpponentSelectionPanelParams final : public AUiPresenterParams {
 public:
  OpponentSelectionPanelParams()
      : AUiPresenterParams("ui", "OpponentSelectionPanel", ELayers::UPPER_PANEL) {}

  Server::EMatchType MatchType = Server::EMatchType::EXIBITION;
  std::string MatchExtraData;
  int32_t EnergyCost = 0;
  double RealTimeToEndTour = 0;
  bool UseLastOpponents = false;
  bool ShouldEnableInputOnShowContent = false;

  // Copies the asset, the layer and the six fields into `destination`.
  void Copy(OpponentSelectionPanelParams& destination) const {
    destination.SetAssetBundleName(AssetBundleName());
    destination.SetAssetName(AssetName());
    destination.SetContainer(Container());
    destination.MatchType = MatchType;
    destination.MatchExtraData = MatchExtraData;
    destination.EnergyCost = EnergyCost;
    destination.RealTimeToEndTour = RealTimeToEndTour;
    destination.UseLastOpponents = UseLastOpponents;
    destination.ShouldEnableInputOnShowContent = ShouldEnableInputOnShowContent;
  }

 protected:
  void ResetParams() override {
    UseLastOpponents = false;
    EnergyCost = 0;
    ShouldEnableInputOnShowContent = false;
    MatchExtraData.clear();
  }
};

}  // namespace zq
