// TourPanelParams: the parameters of the tours panel ("ui"/"ToursPanel" on the upper panel
// layer). After a tour match a filled instance, carrying the tour id record as its deep-link
// information, is the home scene's deep link back to the panel.
#pragma once

#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class TourPanelParams final : public AUiPresenterParams {
 public:
  TourPanelParams() : AUiPresenterParams("ui", "ToursPanel", ELayers::UPPER_PANEL) {}
};

}  // namespace zq
