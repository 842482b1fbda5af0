// The competition panel (template "CompetitionPanel" of bundle "ui"): the menu the main screen's
// competition button opens, with the way to the tours panel and the way to the leagues panel.
// The tournaments button only plays its sound; back closes the panel.
//
//   ui->Show(ObjectPool::Get<CompetitionPanelParams>());
#pragma once

#include <memory>

#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/competition_panel_params.h"

namespace zq {

class P_CompetitionPanel : public AUiPresenter<CompetitionPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_CompetitionPanel>& f) {
    f.Add("tournamentButton", &P_CompetitionPanel::tournamentButton)
        .Add("toursButton", &P_CompetitionPanel::toursButton)
        .Add("leaguesButton", &P_CompetitionPanel::leaguesButton)
        .Add("backButton", &P_CompetitionPanel::backButton);
  }

  CommonButton* defaultBackButton() override { return backButton.Get(); }
  void Show(std::shared_ptr<CompetitionPanelParams> parameters) override;

  void OnToursClick();
  void OnLeaguesClick();
  void OnTournamentsClick();
  void OnBackClick();

  engine::Ref<CommonButton> tournamentButton;
  engine::Ref<CommonButton> toursButton;
  engine::Ref<CommonButton> leaguesButton;
  engine::Ref<CommonButton> backButton;

 protected:
  void Awake() override;
};

}  // namespace zq
