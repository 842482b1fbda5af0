// The parameters of the competition panel ("ui" / "CompetitionPanel") and of the tours panel
// ("ui" / "ToursPanel"), both on the upper panel layer. Neither carries data of its own. After a
// tour match a filled tours panel instance, carrying the tour id record as its deep-link
// information, is the home scene's deep link back to the panel.
//
//   ui->Show(ObjectPool::Get<TourPanelParams>());
#pragma once

#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class CompetitionPanelParams final : public AUiPresenterParams {
 public:
  CompetitionPanelParams() : AUiPresenterParams("ui", "CompetitionPanel", ELayers::UPPER_PANEL) {}
};

class TourPanelParams final : public AUiPresenterParams {
 public:
  TourPanelParams() : AUiPresenterParams("ui", "ToursPanel", ELayers::UPPER_PANEL) {}
};

}  // namespace zq
